#include "win32/game_window.h"

#include <windowsx.h>

#include <algorithm>

#include "board/design.h"
#include "board/paint.h"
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
// A smaller board is no longer playable.
constexpr double kSmallestScale = 0.4;
constexpr int kFirstButtonId = 100;
// Posted by End: the window goes once the click that asked for it is over.
constexpr UINT kEndMessage = WM_APP + 2;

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

RECT windowRectFor(Size client, int dpi) {
    RECT r{0, 0, client.width, client.height};
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = user32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
    if (!adjustForDpi || !adjustForDpi(&r, kStyle, FALSE, 0, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&r, kStyle, FALSE, 0);
    return r;
}

Point clientPoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

Key boardKey(const MSG& msg) {
    switch (msg.wParam) {
        case VK_TAB:
            return GetKeyState(VK_SHIFT) < 0 ? Key::BackTab : Key::Tab;
        case VK_SPACE:
            return Key::Space;
        case VK_RETURN:
            // The keypad's Enter is Return with the extended-key bit.
            return (msg.lParam & (1 << 24)) ? Key::Enter : Key::Return;
        default:
            return Key::Other;
    }
}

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

GameWindow::GameWindow(HINSTANCE instance)
    : instance_(instance),
      programFolder_(lookUpProgramFolder()),
      sound_(programFolder_),
      pictures_(instance) {
    registerClass(instance, windowProc);
    CreateWindowExW(0, kClassName, L"pilora", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, nullptr, nullptr, instance, this);
    timers_ = std::make_unique<TickTimers>(window_);
    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const DWORD look = designs[i].colours ? BS_OWNERDRAW : BS_PUSHBUTTON;
        buttons_[i] = CreateWindowExW(
            0, L"BUTTON", wide(utf8ToUtf16(designs[i].text)).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | look, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + i)), instance, nullptr);
    }
    pictureDc_ = CreateCompatibleDC(nullptr);
    useDpi(dpiOf(window_));
    const RECT sized = windowRectFor(firstClientSize(), dpi_);
    SetWindowPos(window_, nullptr, 0, 0, sized.right - sized.left, sized.bottom - sized.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

GameWindow::~GameWindow() {
    if (window_) DestroyWindow(window_);
    timers_.reset();
    if (backDc_) {
        SelectObject(backDc_, backOld_);
        DeleteDC(backDc_);
    }
    if (backBitmap_) DeleteObject(backBitmap_);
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
    // A new density may keep the client's size and still change the board's.
    scale_ = BoardScale();
    RECT client{};
    GetClientRect(window_, &client);
    fitClient({client.right, client.bottom});
}

Size GameWindow::firstClientSize() const {
    // The design's size at the screen's density, where it fits the work area
    // with its frame; else the largest size that does.
    const double factor = dpi_ / 96.0;
    const RECT work = workAreaOf(window_);
    const RECT frame = windowRectFor({0, 0}, dpi_);
    const Size room{(work.right - work.left) - (frame.right - frame.left),
                    (work.bottom - work.top) - (frame.bottom - frame.top)};
    const Size wanted = BoardScale::windowFor(factor);
    if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
    const double fits = BoardScale::fitting(room).factor();
    return BoardScale::windowFor(std::max(fits, kSmallestScale * factor));
}

void GameWindow::fitClient(Size client) {
    if (client.width <= 0 || client.height <= 0 || !buttons_.front()) return;
    const BoardScale scale = BoardScale::fitting(client, dpi_ / 96.0);
    const bool rescaled = scale.factor() != scale_.factor();
    scale_ = scale;
    if (board_) board_->setScale(scale_);

    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const Rect box = buttonBox(designs[i].button, scale_);
        MoveWindow(buttons_[i], box.x, box.y, box.width, box.height, FALSE);
        if (rescaled)
            SendMessageW(buttons_[i], WM_SETFONT,
                         reinterpret_cast<WPARAM>(fonts_.font(designs[i].font, scale_.factor())),
                         FALSE);
    }
    if (rescaled) {
        // Fonts and pictures of the old size are never drawn again.
        fonts_.keepOnly(scale_.factor());
        pictures_.forget();
    }

    // The buffer every paint is drawn in, the size of the client area.
    if (backDc_) {
        SelectObject(backDc_, backOld_);
        DeleteDC(backDc_);
        DeleteObject(backBitmap_);
    }
    HDC screen = GetDC(window_);
    backDc_ = CreateCompatibleDC(screen);
    backBitmap_ = CreateCompatibleBitmap(screen, client.width, client.height);
    backOld_ = SelectObject(backDc_, backBitmap_);
    ReleaseDC(window_, screen);
    InvalidateRect(window_, nullptr, FALSE);
    for (HWND b : buttons_) InvalidateRect(b, nullptr, TRUE);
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
    focused_ = button(buttonDesigns().front().button);
    SetFocus(focused_);
    UpdateWindow(window_);
}

void GameWindow::load() {
    if (board_) return;
    board_ = std::make_unique<Board>(sound_, random_, bannerPasses_, typesetter_);
    board_->setScale(scale_);
    follow(Update{{}, board_->state().timers, Action::None});
    InvalidateRect(window_, nullptr, FALSE);
}

void GameWindow::unload() {
    if (!board_) return;
    sendClosingCue(sound_);
    board_->unload();
    timers_->stopAll();
    board_.reset();
}

void GameWindow::end() {
    unload();
    PostMessageW(window_, kEndMessage, 0, 0);
}

void GameWindow::reset() {
    unload();
    load();
    focused_ = button(buttonDesigns().front().button);
    SetFocus(focused_);
}

void GameWindow::press(Button which) {
    if (board_) follow(board_->pressButton(which));
}

void GameWindow::follow(const Update& change) {
    if (!board_) return;
    for (const Rect& r : change.changed) {
        const RECT area{r.left(), r.top(), r.right(), r.bottom()};
        InvalidateRect(window_, &area, FALSE);
    }
    for (std::size_t i = 0; i < kTicks.size(); ++i)
        timers_->keepRunning(static_cast<int>(i), kTicks[i].periodMs, change.runs(kTicks[i].tick));
    carryOut(change.action, *this);
}

void GameWindow::openReadme() {
    openLocalFile(pathIn(programFolder_, utf8ToUtf16(kReadmeFileName)));
}

void GameWindow::openHomepage() {
    openAddress(window_, wide(utf8ToUtf16(kHomepageAddress)).c_str());
}

HWND GameWindow::button(Button which) const {
    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i)
        if (designs[i].button == which) return buttons_[i];
    return nullptr;
}

int GameWindow::buttonIndex(HWND control) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (control && buttons_[i] == control) return static_cast<int>(i);
    return -1;
}

bool GameWindow::takeKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP) return false;
    const int index = buttonIndex(msg.hwnd);
    if (index < 0) return false;
    const bool repeated = (msg.lParam & (1 << 30)) != 0;
    const KeyAnswer answer = answerKey(boardKey(msg), buttonDesigns()[index].button, repeated);
    if (answer.does == KeyAnswer::Does::Pass) return false;
    // The board's keys act as they go down; their release is the board's too,
    // so a button never presses itself on Space.
    if (msg.message == WM_KEYDOWN) {
        if (answer.does == KeyAnswer::Does::Press) {
            press(answer.button);
        } else if (answer.does == KeyAnswer::Does::MoveFocus) {
            focused_ = button(answer.button);
            SetFocus(focused_);
        }
    }
    return true;
}

bool GameWindow::setPointer(HWND under) {
    bool ours = buttonIndex(under) >= 0;
    if (!ours && under == window_ && board_) {
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(window_, &at);
        ours = board_->pointsAtLink({at.x, at.y});
    }
    if (ours) SetCursor(pointer_);
    return ours;
}

void GameWindow::paintTo(HDC target, const RECT& dirtyArea) {
    const Rect dirty{dirtyArea.left, dirtyArea.top, dirtyArea.right - dirtyArea.left,
                     dirtyArea.bottom - dirtyArea.top};
    if (dirty.isEmpty() || !backDc_) return;
    HRGN clip = CreateRectRgn(dirty.left(), dirty.top(), dirty.right(), dirty.bottom());
    SelectClipRgn(backDc_, clip);
    GdiCanvas canvas(backDc_, pictureDc_, pictures_, fonts_);
    if (board_)
        board_->paint(canvas, dirty);
    else
        paintBoard(canvas, {}, scale_, dirty);
    SelectClipRgn(backDc_, nullptr);
    DeleteObject(clip);
    BitBlt(target, dirty.left(), dirty.top(), dirty.width, dirty.height, backDc_, dirty.left(),
           dirty.top(), SRCCOPY);
}

void GameWindow::drawColouredButton(const DRAWITEMSTRUCT& item) {
    const int index = buttonIndex(item.hwndItem);
    if (index < 0 || !buttonDesigns()[index].colours) return;
    const ButtonDesign& design = buttonDesigns()[index];
    const ButtonColours& colours = *design.colours;
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focus = (item.itemState & ODS_FOCUS) != 0;
    SetDCBrushColor(dc, toColour(colours.face));
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    if (focus) {
        // A dark ring says which button Return presses.
        SetDCBrushColor(dc, toColour(colours.focusRing));
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        InflateRect(&r, -1, -1);
    }
    DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT text = r;
    if (pressed) OffsetRect(&text, 1, 1);
    const int saved = SaveDC(dc);
    SelectObject(dc, fonts_.font(design.font, scale_.factor()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, toColour(colours.text));
    const std::wstring label = wide(utf8ToUtf16(design.text));
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, saved);
    if (focus && !(item.itemState & ODS_NOFOCUSRECT)) {
        const int inset = scale_.toWindow(3);
        InflateRect(&r, -inset, -inset);
        DrawFocusRect(dc, &r);
    }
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
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window_, &ps);
            paintTo(dc, ps.rcPaint);
            EndPaint(window_, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: {
            // A themed button draws what lies behind its round corners from here.
            RECT area{};
            if (GetClipBox(reinterpret_cast<HDC>(wParam), &area) == NULLREGION ||
                area.right <= area.left)
                GetClientRect(window_, &area);
            paintTo(reinterpret_cast<HDC>(wParam), area);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers everything
        case WM_LBUTTONDOWN:
            if (board_) {
                SetCapture(window_);
                follow(board_->press(clientPoint(lParam)));
            }
            return 0;
        case WM_LBUTTONUP:
            // The release first: letting the pointer go cancels the press.
            if (board_) follow(board_->release(clientPoint(lParam)));
            if (GetCapture() == window_) ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            if (board_) board_->cancelPress();
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && setPointer(reinterpret_cast<HWND>(wParam)))
                return TRUE;
            break;
        case WM_COMMAND: {
            const int index = static_cast<int>(LOWORD(wParam)) - kFirstButtonId;
            if (index < 0 || index >= static_cast<int>(buttons_.size())) break;
            // A quick second click arrives as a double-click: it is a click too.
            if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED)
                press(buttonDesigns()[index].button);
            if (HIWORD(wParam) == BN_SETFOCUS) focused_ = buttons_[index];
            return 0;
        }
        case WM_DRAWITEM:
            drawColouredButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case TickTimers::kTickMessage:
            if (timers_ && board_) {
                const int index = timers_->take(wParam, lParam);
                if (index >= 0 && index < static_cast<int>(kTicks.size()))
                    follow(board_->tick(kTicks[static_cast<std::size_t>(index)].tick));
            }
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (buttonIndex(GetFocus()) >= 0) focused_ = GetFocus();
            } else if (focused_) {
                SetFocus(focused_);
            }
            return 0;
        case WM_SETFOCUS:
            if (focused_) SetFocus(focused_);
            return 0;
        case WM_DPICHANGED: {
            // Windows keeps the window's proportion on the new screen; the
            // board then fits the new client area.
            dpi_ = HIWORD(wParam);
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            useDpi(HIWORD(wParam));
            return 0;
        }
        case WM_SIZE:
            // A minimized window has no client area to fit.
            if (wParam != SIZE_MINIMIZED) fitClient({LOWORD(lParam), HIWORD(lParam)});
            return 0;
        case WM_GETMINMAXINFO: {
            const RECT smallest =
                windowRectFor(BoardScale::windowFor(kSmallestScale * dpi_ / 96.0), dpi_);
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize = {smallest.right - smallest.left,
                                      smallest.bottom - smallest.top};
            return 0;
        }
        case WM_SYSCOLORCHANGE:
            InvalidateRect(window_, nullptr, FALSE);
            break;
        case WM_CLOSE:
            // The close box is End.
            end();
            return 0;
        case kEndMessage:
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            unload();
            if (timers_) timers_->stopAll();
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace pilora
