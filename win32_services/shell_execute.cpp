#include "win32_services/shell_execute.h"

#include <shellapi.h>

#include <vector>

#include "win32_services/folders.h"
#include "win32_services/wide.h"

namespace pilora {
namespace {

// Empty when unset.
std::wstring windowsFolder() {
    const DWORD size = GetEnvironmentVariableW(L"windir", nullptr, 0);
    if (size == 0) return {};
    std::vector<wchar_t> value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"windir", value.data(), size);
    if (length == 0 || length >= size) return {};
    return std::wstring(value.data(), length);
}

}  // namespace

std::u16string lookUpProgramFolder() {
    // A path may be longer than MAX_PATH; the buffer grows until it fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size())
            return folderOfProgram(fromWide(std::wstring(buffer.data(), length)));
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool openLocalFile(const std::u16string& path) {
    const std::wstring file = wide(path);
    const std::wstring folder = windowsFolder();
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
    // Values above 32 mean success; the rest are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void openAddress(HWND owner, const wchar_t* address) {
    ShellExecuteW(owner, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace pilora
