#include "win32_services/mci_sound_service.h"

#include <windows.h>

// Needs windows.h before it.
#include <mmsystem.h>

#include "win32_services/ansi_text.h"

namespace pilora {

void MciSoundService::send(const std::string& command) {
    const std::string text = utf8ToAnsi(command);
    char answer[1] = "";  // an empty text of length 0: no answer wanted
    mciSendStringA(text.c_str(), answer, 0, nullptr);
}

}  // namespace pilora
