#include "win32_services/mci_sound_service.h"

#include <windows.h>

// Needs windows.h before it.
#include <mmsystem.h>

#include <utility>

#include "win32_services/utf16.h"
#include "win32_services/wide.h"

namespace pilora {
namespace {

bool isFile(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

MciSoundService::MciSoundService(std::u16string programFolder)
    : paths_(std::move(programFolder), isFile) {}

void MciSoundService::send(const std::string& command) {
    for (const std::u16string& each : paths_.commandsFor(utf8ToUtf16(command))) {
        const std::wstring text = wide(each);
        // An empty answer of length 0 and no window to notify: sent and forgotten.
        wchar_t answer[1] = L"";
        mciSendStringW(text.c_str(), answer, 0, nullptr);
    }
}

}  // namespace pilora
