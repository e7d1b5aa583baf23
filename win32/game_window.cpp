#include "win32/game_window.h"

#include <windowsx.h>

#include <algorithm>

#include "board/design.h"
#include "win32/board_accessible.h"
#include "win32/gdi_canvas.h"
#include "win32/key_map.h"
#include "win32/resource.h"
#include "win32_services/folders.h"
#include "win32_services/shell_execute.h"
#include "win32_services/utf16.h"
#include "win32_services/wide.h"

namespace pilora {
namespace {

constexpr wchar_t kClassName[] = L"pilora";
// A sizing border and the maximize box: the board grows with the window.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int kFirstButtonId = 100;
// Posted by End: the window goes once the click that asked for it is over.
constexpr UINT kEndMessage = WM_APP + 2;
// Posted by the first words of a moment: they are said once it is over.
constexpr UINT kSayMessage = WM_APP + 3;

DWORD winEventOf(WinNotice::Event event) {
    using Event = WinNotice::Event;
    switch (event) {
        case Event::Focus:
            return EVENT_OBJECT_FOCUS;
        case Event::NameChange:
            return EVENT_OBJECT_NAMECHANGE;
        case Event::ValueChange:
            return EVENT_OBJECT_VALUECHANGE;
        case Event::DescriptionChange:
            return EVENT_OBJECT_DESCRIPTIONCHANGE;
        case Event::StateChange:
            return EVENT_OBJECT_STATECHANGE;
        case Event::LocationChange:
            return EVENT_OBJECT_LOCATIONCHANGE;
        case Event::Create:
            return EVENT_OBJECT_CREATE;
        case Event::Destroy:
            return EVENT_OBJECT_DESTROY;
        case Event::Reorder:
            return EVENT_OBJECT_REORDER;
    }
    return EVENT_OBJECT_NAMECHANGE;
}

template <class Function>
Function user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    FARPROC found = user32 ? GetProcAddress(user32, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

// The density of the screen the window is on. Windows before 10 know only
// the system's one density.
int dpiOf(HWND window) {
    using GetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto forWindow = user32Function<GetDpiForWindow>("GetDpiForWindow");
    if (forWindow) {
        const UINT dpi = forWindow(window);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The work area of the screen the window is on: the screen without the taskbar.
RECT workAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

// The window's size with its frame for a client area of `client`.
Size windowSizeFor(Size client, int dpi) {
    RECT r{0, 0, client.width, client.height};
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = user32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
    if (!adjustForDpi || !adjustForDpi(&r, kStyle, FALSE, 0, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&r, kStyle, FALSE, 0);
    return {r.right - r.left, r.bottom - r.top};
}

Point clientPoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

Rect rectOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

void registerClass(HINSTANCE instance, WNDPROC proc) {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(PILORA_ICON));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
}

}  // namespace

GameWindow::GameWindow(HINSTANCE instance, Language language)
    : instance_(instance),
      programFolder_(lookUpProgramFolder()),
      sound_(programFolder_),
      pictures_(instance) {
    registerClass(instance, windowProc);
    CreateWindowExW(0, kClassName, L"pilora", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, nullptr, nullptr, instance, this);
    timers_ = std::make_unique<TickTimers>(window_);
    session_.setLanguage(language);
    buttons_ = std::make_unique<Buttons>(window_, instance, kFirstButtonId, language);
    pictureDc_ = CreateCompatibleDC(nullptr);
    useDpi(dpiOf(window_));

    const RECT work = workAreaOf(window_);
    const Size frame = windowSizeFor({0, 0}, dpi_);
    const Size room{(work.right - work.left) - frame.width,
                    (work.bottom - work.top) - frame.height};
    const Size sized = windowSizeFor(Session::firstSize(room, dpi_ / 96.0), dpi_);
    SetWindowPos(window_, nullptr, 0, 0, sized.width, sized.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the first size was the size already, no WM_SIZE came.
    RECT client{};
    GetClientRect(window_, &client);
    fitClient({client.right, client.bottom});
}

GameWindow::~GameWindow() {
    if (window_) DestroyWindow(window_);
    disconnectBoardAccessible(accessible_);
    timers_.reset();
    if (pictureDc_) DeleteDC(pictureDc_);
    for (HICON icon : {bigIcon_, smallIcon_, pointer_})
        if (icon) DestroyIcon(icon);
}

void GameWindow::useDpi(int dpi) {
    dpi_ = dpi > 0 ? dpi : 96;
    for (HICON icon : {bigIcon_, smallIcon_, pointer_})
        if (icon) DestroyIcon(icon);
    const auto icon = [&](int size) {
        const int scaled = MulDiv(size, dpi_, 96);
        return static_cast<HICON>(
            LoadImageW(instance_, MAKEINTRESOURCEW(PILORA_ICON), IMAGE_ICON, scaled, scaled, 0));
    };
    bigIcon_ = icon(32);
    smallIcon_ = icon(16);
    pointer_ = icon(32);
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
}

void GameWindow::fitClient(Size client) {
    back_.fit(window_, client);
    session_.resize(client, dpi_ / 96.0, 1.0);
}

void GameWindow::showFirst(int showCommand) {
    // Centred on the work area of its screen, never above or left of it.
    const RECT work = workAreaOf(window_);
    RECT frame{};
    GetWindowRect(window_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = work.left + std::max(0L, (work.right - work.left - width) / 2);
    const int y = work.top + std::max(0L, (work.bottom - work.top - height) / 2);
    SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window_, showCommand);
    // The focus is drawn from the start, not only once a key was pressed.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    if (focused_) SetFocus(focused_);
    UpdateWindow(window_);
}

bool GameWindow::takeKey(const MSG& msg) {
    const bool down = msg.message == WM_KEYDOWN;
    if (!down && msg.message != WM_KEYUP) return false;
    if (msg.hwnd != window_ && !buttons_->of(msg.hwnd)) return false;
    const Key key =
        keyOf(static_cast<unsigned>(msg.wParam), GetKeyState(VK_SHIFT) < 0, isExtended(msg.lParam));
    return session_.key(key, down, repeats(down, msg.lParam));
}

void GameWindow::repaint(const Rect& area) {
    const RECT r{area.left(), area.top(), area.right(), area.bottom()};
    InvalidateRect(window_, &r, FALSE);
}

void GameWindow::startTick(Tick tick, int periodMs) {
    timers_->keepRunning(static_cast<int>(tickIndex(tick)), periodMs, true);
}

void GameWindow::stopTick(Tick tick) {
    timers_->keepRunning(static_cast<int>(tickIndex(tick)), 0, false);
}

void GameWindow::focusButton(Button button) {
    focused_ = buttons_->handle(button);
    // A hidden window takes it when first shown.
    if (IsWindowVisible(window_)) SetFocus(focused_);
}

void GameWindow::focusBoard() {
    focused_ = window_;
    if (IsWindowVisible(window_)) SetFocus(window_);
}

void GameWindow::placeButtons(const BoardScale& scale) {
    const bool rescaled = scale.factor() != placedFactor_;
    // A turned window's buttons wear their layout's fonts.
    const bool relaid = scale.layout() != placedLayout_;
    buttons_->place(scale, fonts_, rescaled || relaid);
    placedLayout_ = scale.layout();
    if (!rescaled) return;
    placedFactor_ = scale.factor();
    // Fonts and pictures of the old size are never drawn again.
    fonts_.keepOnly(scale.factor());
    pictures_.forget();
}

void GameWindow::showLinkPointer(bool overLink) {
    overLink_ = overLink;
    // Shown at once where the pointer is over the board, not at its next move.
    POINT at{};
    if (GetCursorPos(&at) && WindowFromPoint(at) == window_)
        SetCursor(overLink ? pointer_ : LoadCursorW(nullptr, IDC_ARROW));
}

void GameWindow::openReadme() {
    openLocalFile(pathIn(programFolder_, utf8ToUtf16(readmeFileName(session_.language()))));
}

void GameWindow::openHomepage() {
    openAddress(window_, wide(utf8ToUtf16(kHomepageAddress)).c_str());
}

void GameWindow::quit() { PostMessageW(window_, kEndMessage, 0, 0); }

void GameWindow::accessibleChanged(const AccessibleChange&) {
    const AccessibleBoard& now = session_.accessible();
    if (window_)
        for (const WinNotice& notice : noticesFor(told_, now))
            NotifyWinEvent(winEventOf(notice.event), window_, OBJID_CLIENT,
                           notice.child == 0 ? CHILDID_SELF : notice.child);
    told_ = now;
}

void GameWindow::announce(const std::string& text, Urgency urgency) {
    if (heldWords_.hold(text, urgency) && window_) PostMessageW(window_, kSayMessage, 0, 0);
}

void GameWindow::sayHeldWords() {
    std::u16string words = utf8ToUtf16(heldWords_.take());
    if (words.empty() || !window_) return;
    words_ = std::move(words);
    // Screen readers speak an alert as it is raised, over what they were saying.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, kWordsChild);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, window_, OBJID_CLIENT, kWordsChild);
}

bool GameWindow::setPointer(HWND under) {
    if (buttons_->of(under)) {
        session_.pointerLeft();
        SetCursor(pointer_);
        return true;
    }
    if (under != window_) return false;
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(window_, &at);
    session_.pointerMoved({at.x, at.y});
    if (overLink_) SetCursor(pointer_);
    return overLink_;
}

void GameWindow::paintTo(HDC target, const Rect& dirty) {
    back_.paint(target, dirty, [&](HDC dc) {
        GdiCanvas canvas(dc, pictureDc_, pictures_, fonts_);
        session_.paint(canvas, dirty);
    });
}

void GameWindow::drawButton(const DRAWITEMSTRUCT& item) {
    const auto button = buttons_->of(item.hwndItem);
    if (!button) return;
    GdiCanvas canvas(item.hDC, pictureDc_, pictures_, fonts_);
    session_.paintButton(
        canvas, *button, rectOf(item.rcItem),
        ButtonLook{(item.itemState & ODS_FOCUS) != 0, (item.itemState & ODS_SELECTED) != 0});
}

LRESULT CALLBACK GameWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<GameWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<GameWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT GameWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // The buttons come just after the window: what it hears before them
    // (its first sizes) is Windows' own business.
    if (!buttons_) return DefWindowProcW(window_, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window_, &ps);
            paintTo(dc, rectOf(ps.rcPaint));
            EndPaint(window_, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: {
            // A themed button draws what lies behind its round corners from here.
            RECT area{};
            if (GetClipBox(reinterpret_cast<HDC>(wParam), &area) == NULLREGION ||
                area.right <= area.left)
                GetClientRect(window_, &area);
            paintTo(reinterpret_cast<HDC>(wParam), rectOf(area));
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers everything
        case WM_LBUTTONDOWN:
            SetCapture(window_);
            session_.press(clientPoint(lParam),
                           pointerOf(static_cast<unsigned long long>(GetMessageExtraInfo())));
            return 0;
        case WM_LBUTTONUP:
            // The release first: letting the pointer go cancels the press.
            session_.release(clientPoint(lParam));
            if (GetCapture() == window_) ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            session_.cancelPress();
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) != HTCLIENT) {
                session_.pointerLeft();
                break;
            }
            if (setPointer(reinterpret_cast<HWND>(wParam))) return TRUE;
            break;
        case WM_COMMAND: {
            const auto button = buttons_->ofCommand(LOWORD(wParam));
            if (!button) break;
            // A quick second click arrives as a double-click: it is a click too.
            if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED)
                session_.clickButton(*button);
            if (HIWORD(wParam) == BN_SETFOCUS) {
                focused_ = reinterpret_cast<HWND>(lParam);
                session_.focusMoved(*button);
            }
            return 0;
        }
        case WM_DRAWITEM:
            drawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case TickTimers::kTickMessage: {
            const int slot = timers_ ? timers_->take(wParam, lParam) : -1;
            if (slot >= 0 && slot < static_cast<int>(kTicks.size()))
                session_.tick(kTicks[static_cast<std::size_t>(slot)].tick);
            return 0;
        }
        case WM_ACTIVATE:
            // Back from another window, the focus returns where it was: a
            // button, or the board.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND had = GetFocus();
                if (had == window_ || buttons_->of(had)) focused_ = had;
            } else if (focused_) {
                SetFocus(focused_);
            }
            return 0;
        case WM_SETFOCUS:
            // The window itself has the focus only while the board has it.
            if (focused_ && focused_ != window_) SetFocus(focused_);
            return 0;
        case WM_DPICHANGED: {
            // Windows keeps the window's proportion on the new screen; the
            // board then fits the new client area.
            useDpi(HIWORD(wParam));
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // A new density may keep the client's size and still change the board's.
            RECT client{};
            GetClientRect(window_, &client);
            fitClient({client.right, client.bottom});
            return 0;
        }
        case WM_SIZE:
            // A minimized window has no client area to fit.
            if (wParam != SIZE_MINIMIZED) fitClient({LOWORD(lParam), HIWORD(lParam)});
            return 0;
        case WM_GETMINMAXINFO: {
            const Size smallest = windowSizeFor(Session::smallestSize(dpi_ / 96.0), dpi_);
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {smallest.width,
                                                                     smallest.height};
            return 0;
        }
        case WM_SYSCOLORCHANGE:
            // The score wears the desktop's button-text colour.
            InvalidateRect(window_, nullptr, FALSE);
            break;
        case WM_CLOSE:
            // The close box is End.
            session_.end();
            return 0;
        case kEndMessage:
            DestroyWindow(window_);
            return 0;
        case kSayMessage:
            sayHeldWords();
            return 0;
        case WM_GETOBJECT:
            // The client area is the board; the window's frame stays Windows' own.
            if (static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
                if (!accessible_) accessible_ = makeBoardAccessible(window_, session_, words_);
                if (accessible_) return LresultFromObject(__uuidof(IAccessible), wParam, accessible_);
            }
            break;
        case WM_DESTROY:
            // A screen reader holding the board hears from now on that it has gone.
            disconnectBoardAccessible(accessible_);
            accessible_ = nullptr;
            session_.unload();
            if (timers_) timers_->stopAll();
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace pilora
