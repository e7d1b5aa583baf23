// The window object on Windows: the one top-level window of the program,
// alive for the whole run. Each load puts a fresh game (a Board) into it;
// each unload drops that game. The count of banner passes, the program's
// folder, the fonts and the pictures outlive an unload; so do the three
// buttons, which belong to the window.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "board/board.h"
#include "board/scale.h"
#include "board/text.h"
#include "game/random.h"
#include "win32/gdi_canvas.h"
#include "win32/gdi_text.h"
#include "win32/pictures.h"
#include "win32/tick_timers.h"
#include "win32_services/mci_sound_service.h"

namespace pilora {

class GameWindow : private WindowActions {
public:
    // Makes the window, hidden, at its size for the screen it is on.
    explicit GameWindow(HINSTANCE instance);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // A new game with every item at its starting value: intro cue, then the deal.
    void load();
    // The closing cue; the game and its timers go away.
    void unload();
    // Shows the window, centred on the work area of its screen.
    void showFirst(int showCommand);

    // Tab, Shift+Tab, Return and Enter on the buttons, before the message
    // is dispatched; true when it was one of them.
    bool takeKey(const MSG& msg);

    HWND handle() const { return window_; }

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void openReadme() override;
    void openHomepage() override;
    void reset() override;
    void end() override;
    // The board's answer to a button or a key on it.
    void press(Button which);

    // Repaints what the board says changed, lets the timers follow the
    // game's state and carries out what the board asks.
    void follow(const Update& change);

    void paintTo(HDC target, const RECT& dirty);
    // The buttons that wear colours of their own.
    void drawColouredButton(const DRAWITEMSTRUCT& item);
    bool setPointer(HWND under);

    // The icons and the pointer for a density; the board fits the client area again.
    void useDpi(int dpi);
    // The client area at its first show.
    Size firstClientSize() const;
    // The board fits a client area of this size: its scale, the buttons and
    // their fonts, the paint buffer.
    void fitClient(Size client);
    HWND button(Button which) const;
    int buttonIndex(HWND control) const;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    // Looked up once and kept for the whole run.
    std::u16string programFolder_;
    MciSoundService sound_;
    ClockRandom random_;  // seeded once, from the clock
    std::int32_t bannerPasses_ = 0;
    GdiFonts fonts_;
    GdiTextMeasure measure_{fonts_};
    // Placed texts: the same for every game, so made once.
    Typesetter typesetter_{measure_};
    Pictures pictures_;
    std::unique_ptr<TickTimers> timers_;
    std::unique_ptr<Board> board_;
    std::array<HWND, 3> buttons_{};  // in the board's focus order
    HWND focused_ = nullptr;         // the button that had the focus last
    int dpi_ = 96;
    BoardScale scale_;  // where the board stands in the client area
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HICON pointer_ = nullptr;  // the program's icon, over the buttons and the read-me link
    HDC backDc_ = nullptr;     // the buffer a paint is drawn in, then copied to the screen
    HBITMAP backBitmap_ = nullptr;
    HGDIOBJ backOld_ = nullptr;
    HDC pictureDc_ = nullptr;
};

}  // namespace pilora
