/*
 * Finds the running program's folder and hands files and addresses to the Windows shell. Both
 * openers pass the shell's result through one check, which logs a refusal; only the file opener
 * reports it to its caller.
 */
#include "win32_services/shell_execute.h"

#include <shellapi.h>

#include <vector>

#include "log/log.h"
#include "win32_services/folders.h"
#include "win32_services/utf16.h"
#include "win32_services/wide.h"

namespace pilora {
namespace {

// Empty when unset.
std::wstring windowsFolder() {
    // With no buffer the call returns the size needed, terminator included; the second call
    // returns the length without it.
    const DWORD size = GetEnvironmentVariableW(L"windir", nullptr, 0);
    if (size == 0) return {};
    std::vector<wchar_t> value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"windir", value.data(), size);
    // A length not below `size` means the value grew between the two calls and was not copied
    // whole.
    if (length == 0 || length >= size) return {};
    return std::wstring(value.data(), length);
}

// Values above 32 mean success; the rest are error codes.
bool opened(HINSTANCE result, const std::u16string& what) {
    // The shell returns a plain number dressed as a handle, so it is compared as an integer and
    // never used as a module.
    const auto code = reinterpret_cast<INT_PTR>(result);
    if (code > 32) return true;
    PILORA_WARNING(LogCategory::Shell, "the desktop cannot open \"%s\" (the shell's error %d)",
                   utf16ToUtf8(what).c_str(), static_cast<int>(code));
    return false;
}

}  // namespace

std::u16string lookUpProgramFolder() {
    // A path may be longer than MAX_PATH; the buffer grows until it fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) break;
        // A path that does not fit is cut and the length returned equals the buffer's size, so
        // only a smaller length proves it whole.
        if (length < buffer.size()) {
            std::u16string folder = folderOfProgram(fromWide(std::wstring(buffer.data(), length)));
            PILORA_DEBUG(LogCategory::Shell, "the program's folder is \"%s\"",
                         utf16ToUtf8(folder).c_str());
            return folder;
        }
        // Doubling from 260 gives 520, 1040 and so on to 33280; a path still cut at that size ends
        // the search.
        if (buffer.size() >= 32768) break;
        buffer.resize(buffer.size() * 2);
    }
    PILORA_WARNING(LogCategory::Shell,
                   "Windows does not say where the program is (error %lu); its sounds and "
                   "read-me are looked for in the current folder only",
                   static_cast<unsigned long>(GetLastError()));
    return {};
}

bool openLocalFile(const std::u16string& path) {
    // Kept in locals so that the pointers given to the shell stay valid through the call.
    const std::wstring file = wide(path);
    const std::wstring folder = windowsFolder();
    PILORA_DEBUG(LogCategory::Shell, "asking the desktop to open \"%s\"",
                 utf16ToUtf8(path).c_str());
    return opened(
        ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL),
        path);
}

void openAddress(HWND owner, const wchar_t* address) {
    const std::u16string shown = fromWide(address);
    PILORA_DEBUG(LogCategory::Shell, "asking the desktop to open \"%s\"",
                 utf16ToUtf8(shown).c_str());
    (void)opened(ShellExecuteW(owner, L"open", address, nullptr, nullptr, SW_SHOWNORMAL), shown);
}

}  // namespace pilora
