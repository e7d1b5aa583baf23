// What the game asks of its sound: short fixed sequences of command texts.
#pragma once

#include <string>

namespace pilora {

class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void send(
        const std::string& command) = 0;  // one command text, UTF-8, e.g. play "111.mid"
};

inline constexpr const char* kIntroMusic = "111.mid";
inline constexpr const char* kWinMusic = "222.mid";
inline constexpr const char* kLossSound = "lose3.mp3";

std::string playCommand(const std::string& file);
std::string closeCommand(const std::string& file);

void sendIntroCue(SoundService&);
void sendLossCue(SoundService&);
void sendWinCue(SoundService&);
void sendClosingCue(SoundService&);

}  // namespace pilora
