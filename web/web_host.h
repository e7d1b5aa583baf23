// The browser as the session's window: the board's canvas on the page's
// canvas, text measured by the page's fonts, the host's calls done with the
// page's, the sound commands handed to the page's Web Audio, and the random
// source. Only the browser's calls are here; the session decides.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "board/canvas.h"
#include "board/design.h"
#include "board/host.h"
#include "board/session.h"
#include "board/speech.h"
#include "board/text.h"
#include "game/random.h"
#include "game/sound_cues.h"
#include "log/log.h"

namespace pilora::web {

// The CSS font the page draws a design font in, `pixels` high, with the
// board's families for the browser.
std::string cssFont(const FontStyle& font, double pixels);

class PageCanvas final : public Canvas {
public:
    void fill(const Rect& area, Rgb colour) override;
    bool drawPicture(const PictureFile& file, const Rect& box,
                     std::span<const Rect> parts) override;
    void drawLabel(const LabelPaint& label) override;
};

class PageMeasure final : public TextMeasure {
public:
    LineMetrics measureLine(const FontStyle& font, std::string_view text) override;
    int fontHeight(const FontStyle& font) override;
    // Every start of the line measured in one call to the page.
    std::vector<double> penPositions(const FontStyle& font, std::string_view text) override;
};

// What the board describes for a screen reader, as the page reads it (JSON).
std::string accessibleJson(const AccessibleBoard& board, Language language);

class PageHost final : public Host {
public:
    // The session whose description the page is given; set once it exists.
    void describe(const Session& session) { session_ = &session; }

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
    void announce(const std::string& text, Urgency urgency) override;
    void accessibleChanged(const AccessibleChange& change) override;

private:
    const Session* session_ = nullptr;
};

// The game's trace in the console: its warnings, which say why a sound, a
// picture or a link failed.
class ConsoleLog final : public LogSink {
public:
    bool enabled(LogCategory category, LogLevel level) const override;
    void write(LogCategory category, LogLevel level, std::string_view text) override;
};

// The browser's own randomness, unless the page scripts it (its checks do).
class PageRandom final : public Random {
public:
    double next() override;

private:
    ClockRandom clock_;
};

// The names a button and a tick cross to the page by, and back: the page
// keeps each under its name and hands the same name back.
const char* buttonName(Button button);
std::optional<Button> buttonNamed(std::string_view name);
const char* tickName(Tick tick);
std::optional<Tick> tickNamed(std::string_view name);

// The session's key for a key as the browser names it (KeyboardEvent.key,
// its location, Shift held); none for a key the game does not take, or one
// with Alt, Ctrl or Meta, which belongs to the browser.
std::optional<Key> keyFromPage(std::string_view key, int location, bool shift, bool modified);

// What pressed: the browser's PointerEvent.pointerType.
enum class PointerKind { Mouse, Touch, Pen };
PointerKind pointerKindNamed(std::string_view name);

}  // namespace pilora::web
