// Builds the Windows backends into a program: run with no argument it only shows how the
// game's texts come out in the ANSI code page; "sound" plays the intro for three seconds,
// "readme PATH" and "homepage URL" call the shell.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game/sound_cues.h"
#include "win32_services/ansi_text.h"
#include "win32_services/mci_sound_service.h"
#include "win32_services/shell_execute.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string arg = argc > 2 ? argv[2] : "";
    if (mode == "sound") {
        pilora::MciSoundService sound;
        pilora::sendIntroCue(sound);
        Sleep(3000);
        pilora::sendLossCue(sound);
        Sleep(2000);
        pilora::sendClosingCue(sound);
        return 0;
    }
    if (mode == "readme") return pilora::openLocalFile(arg) ? 0 : 1;
    if (mode == "homepage") {
        pilora::openHomepage(nullptr, arg);
        return 0;
    }
    const std::string readme =
        "\xE3\x81\x8A\xE8\xAA\xAD\xE3\x81\xBF\xE3\x81\x8F\xE3\x81\xA0\xE3\x81\x95\xE3\x81\x84.txt";
    for (const std::string& text : {pilora::playCommand(pilora::kIntroMusic), readme}) {
        const std::string ansi = pilora::utf8ToAnsi(text);
        std::printf("%zu UTF-8 bytes -> %zu ANSI bytes\n", text.size(), ansi.size());
    }
    return 0;
}
