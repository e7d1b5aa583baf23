// The window on Windows: the one top-level window of the program, alive for
// the whole run, and the host of the session that runs its games. It hands
// the session every click, key, tick and size, and does what the session
// asks with Win32 calls; the fonts, the pictures and the three buttons
// outlive each game.
#pragma once

#include <oleacc.h>
#include <windows.h>

#include <memory>
#include <string>

#include "board/host.h"
#include "board/session.h"
#include "game/random.h"
#include "win32/accessible_model.h"
#include "win32/back_buffer.h"
#include "win32/buttons.h"
#include "win32/gdi_text.h"
#include "win32/pictures.h"
#include "win32/tick_timers.h"
#include "win32_services/mci_sound_service.h"

namespace pilora {

class GameWindow final : private Host {
public:
    // Makes the window, hidden, at its first size for the screen it is on.
    // The window and its buttons, in `language`; no game is loaded yet.
    explicit GameWindow(HINSTANCE instance, Language language = Language::Japanese);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The first game: intro cue, then the deal.
    void load() { session_.load(); }
    // Shows the window, centred on the work area of its screen.
    void showFirst(int showCommand);

    // Every key going down or up in the window or on its buttons goes to the
    // session before it is dispatched; true when the session took it.
    bool takeKey(const MSG& msg);

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void repaint(const Rect& area) override;
    void startTick(Tick tick, int periodMs) override;
    void stopTick(Tick tick) override;
    void focusButton(Button button) override;
    void focusBoard() override;
    void placeButtons(const BoardScale& scale) override;
    void showLinkPointer(bool overLink) override;
    void openReadme() override;
    void openHomepage() override;
    void quit() override;
    // What a screen reader is told: win events, and the words as an alert.
    void announce(const std::string& text, Urgency urgency) override;
    void accessibleChanged(const AccessibleChange& change) override;
    void sayHeldWords();

    // The board fits the client area, of this size, at the window's density.
    void fitClient(Size client);
    // The icons and the pointer for a density.
    void useDpi(int dpi);
    void paintTo(HDC target, const Rect& dirty);
    void drawButton(const DRAWITEMSTRUCT& item);
    // Over the client area: the board's pointer, or a button's.
    bool setPointer(HWND under);

    HINSTANCE instance_;
    HWND window_ = nullptr;
    // Looked up once and kept for the whole run.
    std::u16string programFolder_;
    MciSoundService sound_;
    ClockRandom random_;  // seeded once, from the clock
    GdiFonts fonts_;
    GdiTextMeasure measure_{fonts_};
    Pictures pictures_;
    BackBuffer back_;
    HDC pictureDc_ = nullptr;
    std::unique_ptr<TickTimers> timers_;
    std::unique_ptr<Buttons> buttons_;
    double placedFactor_ = 0;             // the scale the buttons' fonts were made for
    Layout placedLayout_ = Layout::Wide;  // the layout whose fonts the buttons wear
    // The board itself or a button: what takes the focus back when the
    // window is activated again.
    HWND focused_ = nullptr;
    bool overLink_ = false;
    int dpi_ = 96;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HICON pointer_ = nullptr;  // the program's icon, over the buttons and the read-me link
    // The board as the win events so far have told it, the words of this
    // moment, and the latest words said; the client object screen readers
    // are handed, made when the first one asks.
    AccessibleBoard told_;
    HeldWords heldWords_;
    std::u16string words_;
    IAccessible* accessible_ = nullptr;
    // Last: it goes first, while everything it speaks to is still there.
    Session session_{*this, sound_, random_, measure_};
};

}  // namespace pilora
