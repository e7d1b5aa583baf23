// pilora on Windows: the program starts here, reads its command line, makes
// the window object and runs it.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "board/language.h"
#include "win32/command_line.h"
#include "win32/game_window.h"
#include "win32_services/debugger_log.h"
#include "win32_services/utf16.h"
#include "win32_services/wide.h"

namespace {

// The arguments after the program's name, UTF-8.
std::vector<std::string> startArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(pilora::utf16ToUtf8(reinterpret_cast<const char16_t*>(words[i])));
    LocalFree(words);
    return arguments;
}

// The user's display languages, best first, as Windows names them ("en-US").
std::vector<std::string> userLanguages() {
    std::vector<std::string> tags;
    ULONG count = 0;
    ULONG size = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        std::wstring names(size, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
            // One name after another, each ending in a zero; two zeros end the list.
            for (const wchar_t* name = names.c_str(); *name; name += wcslen(name) + 1)
                tags.push_back(pilora::utf16ToUtf8(reinterpret_cast<const char16_t*>(name)));
        }
    }
    if (tags.empty()) {
        wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
        if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                             LOCALE_NAME_MAX_LENGTH, 0) > 0)
            tags.push_back(pilora::utf16ToUtf8(reinterpret_cast<const char16_t*>(name)));
    }
    return tags;
}

// A program without a console says its help or its refusal where it was
// started from: the console or file it inherited, its parent's console, or
// else a message box.
void say(const std::string& text, bool refusal) {
    HANDLE out = GetStdHandle(refusal ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if ((!out || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS))
        out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                          nullptr);
    const std::u16string wide = pilora::utf8ToUtf16(text);
    DWORD mode = 0;
    DWORD written = 0;
    if (out && out != INVALID_HANDLE_VALUE && GetConsoleMode(out, &mode)) {
        WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else if (out && out != INVALID_HANDLE_VALUE) {
        WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    } else {
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(wide.c_str()), L"pilora",
                    refusal ? MB_ICONERROR : MB_ICONINFORMATION);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Before anything can go wrong: a program without a console says why to the debugger.
    pilora::installDebuggerLogSink();
    const pilora::StartAnswer start = pilora::readStartArguments(startArguments());
    switch (start.kind) {
        case pilora::StartAnswer::Kind::Help:
            say(start.text, false);
            return 0;
        case pilora::StartAnswer::Kind::Refused:
            say(start.text + "\n", true);
            return pilora::kRefusedStart;
        case pilora::StartAnswer::Kind::Play:
            break;
    }
    const pilora::Language language =
        start.language ? *start.language : pilora::chooseLanguage(userLanguages());

    // The imaging component and the shell both want COM on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    MSG msg{};
    {
        pilora::GameWindow window(instance, language);
        window.load();
        window.showFirst(showCommand);
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (window.takeKey(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return static_cast<int>(msg.wParam);
}
