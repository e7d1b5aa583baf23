#include "win32_services/shell_execute.h"

#include <shellapi.h>

#include <vector>

#include "win32_services/ansi_text.h"

namespace pilora {

namespace {

// The variable comes from the system already in the ANSI code page; empty when unset.
std::string windowsFolder() {
    const DWORD size = GetEnvironmentVariableA("windir", nullptr, 0);
    if (size == 0) return {};
    std::vector<char> value(size, '\0');
    const DWORD length = GetEnvironmentVariableA("windir", value.data(), size);
    if (length == 0 || length >= size) return {};
    return std::string(value.data(), length);
}

}  // namespace

bool openLocalFile(const std::string& fileNameUtf8) {
    const std::string file = utf8ToAnsi(fileNameUtf8);
    const std::string folder = windowsFolder();
    const HINSTANCE result =
        ShellExecuteA(nullptr, "open", file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
    // Values above 32 mean success; the rest are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void openHomepage(HWND owner, const std::string& urlUtf8) {
    const std::string url = utf8ToAnsi(urlUtf8);
    ShellExecuteA(owner, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace pilora
