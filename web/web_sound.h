// The game's sound in the browser: the portable device table and held cues
// (sound_commands/) over a backend whose devices are the page's Web Audio
// sounds. The page fetches and decodes the files; a device only starts and
// stops the sound of its name.
#pragma once

#include <memory>
#include <string>

#include "game/sound_cues.h"
#include "sound_commands/device_table.h"
#include "sound_commands/held_sound.h"
#include "sound_commands/sound_backend.h"

namespace pilora::web {

class PageSoundBackend final : public SoundBackend {
public:
    // Null for a name the page has no sound for.
    std::unique_ptr<SoundDevice> open(const std::string& name) override;
};

// Runs each command text through the device table.
class CommandPlayer final : public SoundService {
public:
    CommandPlayer();
    void send(const std::string& command) override;

private:
    PageSoundBackend backend_;
    DeviceTable table_;
};

// What the session sends: each command is shown to the page (for its checks),
// then held until the browser lets the page sound (its first gesture), and
// carried out from then on.
class PageSound final : public SoundService {
public:
    PageSound();
    void send(const std::string& command) override;
    // The browser lets the page sound now: what was held is carried out, in order.
    void mayStart() { held_.release(); }

private:
    HeldSound held_;
};

}  // namespace pilora::web
