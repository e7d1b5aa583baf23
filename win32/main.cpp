// pilora on Windows: the program starts here, makes the window object and runs it.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "win32/game_window.h"
#include "win32_services/debugger_log.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Before anything can go wrong: a program without a console says why to the debugger.
    pilora::installDebuggerLogSink();
    // The imaging component and the shell both want COM on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    MSG msg{};
    {
        pilora::GameWindow window(instance);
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
