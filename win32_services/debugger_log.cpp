#include "win32_services/debugger_log.h"

#include <windows.h>

#include <string>
#include <vector>

#include "win32_services/utf16.h"
#include "win32_services/wide.h"

namespace pilora {
namespace {

// Empty when unset.
std::u16string environment(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::vector<wchar_t> value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    if (length == 0 || length >= size) return {};
    return fromWide(std::wstring(value.data(), length));
}

}  // namespace

void DebuggerLogSink::write(LogCategory category, LogLevel, std::string_view text) {
    // A line of its own in a debugger's output, which runs the texts together.
    const std::wstring line = wide(utf8ToUtf16(logLine(category, text) + '\n'));
    OutputDebugStringW(line.c_str());
}

void installDebuggerLogSink() {
    static DebuggerLogSink sink(
        LogSwitches::fromRules(utf16ToUtf8(environment(L"QT_LOGGING_RULES"))));
    installLogSink(&sink);
}

}  // namespace pilora
