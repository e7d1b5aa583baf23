/*
 * Sends quoted play and close commands, closing the intro before a win or loss sound starts.
 */
#include "game/sound_cues.h"

namespace pilora {

std::string playCommand(const std::string& file) { return "play \"" + file + "\""; }
std::string closeCommand(const std::string& file) { return "close \"" + file + "\""; }

void sendIntroCue(SoundService& sound) { sound.send(playCommand(kIntroMusic)); }

// Repeats for each landed tile in a fall tick.
void sendLossCue(SoundService& sound) {
    sound.send(closeCommand(kIntroMusic));
    sound.send(playCommand(kLossSound));
}

void sendWinCue(SoundService& sound) {
    sound.send(closeCommand(kIntroMusic));
    sound.send(playCommand(kWinMusic));
}

void sendClosingCue(SoundService& sound) {
    // No check is made that either was ever played.
    sound.send(closeCommand(kIntroMusic));
    sound.send(closeCommand(kWinMusic));
}

}  // namespace pilora
