// A sound service that only writes down the command texts it is sent, for
// the rules' and the window's tests alike.
#pragma once

#include <string>
#include <vector>

#include "game/sound_cues.h"

namespace pilora::testing {

class RecordingSound : public SoundService {
public:
    void send(const std::string& command) override { commands.push_back(command); }
    std::vector<std::string> commands;
};

}  // namespace pilora::testing
