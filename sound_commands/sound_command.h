// The two command texts the game's sound understands: play "NAME" and close "NAME".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pilora {

struct SoundCommand {
    enum class Verb { Play, Close };
    Verb verb = Verb::Play;
    std::string device;  // the quoted name: both the file to open and the device's name

    bool operator==(const SoundCommand&) const = default;
};

// Nothing for any text that is not exactly a verb, blanks and one quoted, non-empty name
// (surrounding blanks allowed, verb in any case). Flags such as "wait" or "repeat" are
// refused rather than half-obeyed.
std::optional<SoundCommand> parseSoundCommand(std::string_view text);

}  // namespace pilora
