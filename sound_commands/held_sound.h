// A SoundService that keeps what it is sent until it is let go, then passes
// everything on in order. The program holds its first cues this way while
// the window draws its first frame, so that opening the audio stack does not
// compete with it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/sound_cues.h"

namespace pilora {

class HeldSound final : public SoundService {
public:
    // `target` may be null: then everything sent is dropped, now and later.
    explicit HeldSound(std::unique_ptr<SoundService> target);

    void send(const std::string& command) override;
    // Passes on what was held; from here on, commands go straight through.
    void release();
    bool held() const { return held_; }
    // Commands that never reach a target: sent without one, or beyond what the
    // hold keeps.
    std::size_t dropped() const { return dropped_; }

private:
    std::unique_ptr<SoundService> target_;
    std::vector<std::string> waiting_;
    std::size_t dropped_ = 0;
    bool held_ = true;
};

}  // namespace pilora
