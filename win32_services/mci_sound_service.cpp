/*
 * Passes each command text to the Windows multimedia call and reports a failure as UTF-8 words,
 * with an empty string for success. The service gives its command handler the interface object and
 * the file test, so that handler needs no Windows calls of its own for either.
 */
#include "win32_services/mci_sound_service.h"

#include <windows.h>

// Needs windows.h before it.
#include <mmsystem.h>

#include <iterator>
#include <string>
#include <utility>

#include "win32_services/utf16.h"
#include "win32_services/wide.h"

namespace pilora {
namespace {

// A folder of that name counts as no file, as does a path whose attributes cannot be read.
bool isFile(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string MciSoundService::Interface::send(const std::u16string& command) {
    const std::wstring text = wide(command);
    // An answer of length 0 and no window to notify: only the error is looked at.
    wchar_t answer[1] = L"";
    const MCIERROR error = mciSendStringW(text.c_str(), answer, 0, nullptr);
    if (error == 0) return {};
    wchar_t words[256] = L"";
    if (!mciGetErrorStringW(error, words, static_cast<UINT>(std::size(words))))
        return "error " + std::to_string(error);
    return utf16ToUtf8(fromWide(words));
}

MciSoundService::MciSoundService(std::u16string programFolder)
    : commands_(mci_, std::move(programFolder), isFile) {}

void MciSoundService::send(const std::string& command) { commands_.send(command); }

}  // namespace pilora
