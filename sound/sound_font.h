// Which General MIDI soundfont the MIDI synthesizer gets.
#pragma once

#include <functional>
#include <string>

namespace pilora {

// The small soundfont comes first: the synthesizer holds the whole file in memory.
inline constexpr const char* kSoundFontCandidates[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// One soundfont file, or empty when there is none (MIDI then stays silent).
// `fromEnvironment` is SDL_SOUNDFONTS (may be null): a ';'-separated list that, when set,
// is the only place looked at, so a user's choice is never silently replaced.
std::string chooseSoundFont(const char* fromEnvironment,
                            const std::function<bool(const std::string&)>& exists);

}  // namespace pilora
