#include "board/session.h"

#include <algorithm>
#include <utility>

#include "board/paint.h"

namespace pilora {

Session::Session(Host& host, SoundService& sound, Random& random, TextMeasure& measure)
    : host_(host),
      sound_(sound),
      random_(random),
      measure_(measure),
      typesetter_(measure) {
    accessible_ = describeEmptyBoard(scale_, language());
}

Session::~Session() {
    // The window is going: its game ends with the closing cue, but the host,
    // half gone itself, hears nothing more.
    if (board_) sendClosingCue(sound_);
}

void Session::load() {
    if (board_) return;
    board_ = std::make_unique<Board>(random_, bannerPasses_, typesetter_);
    board_->setScale(scale_);
    repaintAll();
    moveFocus(buttonDesigns().front().button);
    // The intro cue and the new game's words; the ticks it wants.
    follow(board_->loaded());
}

void Session::unload() {
    if (!board_) return;
    sendClosingCue(sound_);
    runTicks({});
    held_.clear();  // the whole window is painted again
    board_.reset();
    if (overLink_) {
        overLink_ = false;
        host_.showLinkPointer(false);
    }
    repaintAll();
    describe();
}

void Session::reset() {
    unload();
    load();
}

void Session::end() {
    unload();
    host_.quit();
}

void Session::resize(Size client, double density, double pixelRatio) {
    if (client.width <= 0 || client.height <= 0) return;  // a minimised window, say
    const BoardScale scale = BoardScale::fitting(client, density);
    const bool same = fitted_ && scale == scale_ && pixelRatio == pixelRatio_ && client == client_;
    client_ = client;
    if (same) return;
    fitted_ = true;
    scale_ = scale;
    pixelRatio_ = pixelRatio;
    if (board_) board_->setScale(scale_);
    host_.placeButtons(scale_);
    repaintAll();
    describe();
}

Size Session::firstSize(Size room, double density) {
    const Size wanted = BoardScale::windowFor(density);
    if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
    // The design's own layout, however the screen stands: a desktop window
    // opens wider than tall.
    const Size design = canvasSize(Layout::Wide);
    const double fits = std::min(static_cast<double>(room.width) / design.width,
                                 static_cast<double>(room.height) / design.height);
    return BoardScale::windowFor(std::max(fits, kSmallestScale * density));
}

Size Session::smallestSize(double density) {
    return BoardScale::windowFor(kSmallestScale * density);
}

void Session::paint(Canvas& canvas, const Rect& dirty) const {
    if (board_)
        board_->paint(canvas, dirty, pixelRatio_);
    else
        paintBoard(canvas, {}, scale_, dirty, pixelRatio_);
}

bool Session::paintButton(Canvas& canvas, Button button, const Rect& box, ButtonLook look) const {
    const ButtonDesign& design = buttonDesign(button, scale_.layout());
    if (!design.colours) return false;
    // Measured once: a button is painted again at each change of its look.
    const std::string text = buttonText(button, language());
    std::optional<LineMetrics>& line =
        buttonText_[static_cast<std::size_t>(scale_.layout())][buttonIndex(button)];
    if (!line) line = measure_.measureLine(design.font, text);
    paintColouredButton(canvas, text, *line, design, box, scale_.factor(), look);
    return true;
}

void Session::setLanguage(Language language) {
    if (language == typesetter_.language()) return;
    typesetter_.setLanguage(language);
    buttonText_ = {};
    if (board_) follow(board_->relabel());
    describe();
}

void Session::press(Point point, PointerKind pointer) {
    if (board_) follow(board_->press(point, pointer));
}

void Session::release(Point point) {
    if (board_) follow(board_->release(point));
}

void Session::cancelPress() {
    if (board_) board_->cancelPress();
}

void Session::pointerMoved(Point point) {
    const bool over = board_ && board_->pointsAtLink(point);
    if (over == overLink_) return;
    overLink_ = over;
    host_.showLinkPointer(over);
}

void Session::pointerLeft() {
    if (!overLink_) return;
    overLink_ = false;
    host_.showLinkPointer(false);
}

void Session::clickButton(Button button) {
    if (board_) follow(board_->pressButton(button));
}

bool Session::key(Key key, bool down, bool repeated) {
    using Does = KeyAnswer::Does;
    const KeyAnswer answer = answerKey(key, focus_, repeated);
    if (answer.does == Does::Pass) return false;
    // The session's keys act as they go down; their release is the session's
    // too, so a toolkit's button never presses itself on Space.
    if (!down) return true;
    switch (answer.does) {
        case Does::Press:
            clickButton(*answer.focus);
            break;
        case Does::MoveFocus:
            moveFocus(answer.focus);
            break;
        case Does::MoveCursor:
            moveFocus(std::nullopt);
            if (board_) follow(board_->moveCursor(answer.move));
            break;
        case Does::TakeAtCursor:
            if (board_) follow(board_->takeAtCursor());
            break;
        case Does::Catch:
            if (board_) follow(board_->catchFalling());
            break;
        case Does::Pass:
        case Does::Swallow:
            break;
    }
    return true;
}

void Session::focusMoved(Button button) {
    const bool wasOnBoard = !focus_;
    focus_ = button;
    if (wasOnBoard && board_) follow(board_->hideCursor());
    describe();
}

void Session::tick(Tick tick) {
    if (!board_ || !ticking_[tickIndex(tick)]) return;
    Update update = board_->tick(tick);
    // While a quicker tick runs (the banner's steps), a slower one's change
    // (its colour) shows with the next step: one frame where there were two.
    const bool quickerRuns = std::any_of(kTicks.begin(), kTicks.end(), [&](const TickDesign& t) {
        return t.periodMs < periodOf(tick) && isRunning(update.timers, t.tick);
    });
    std::vector<Rect> held = quickerRuns ? std::exchange(update.changed, {}) : std::vector<Rect>{};
    // What waits for the next step cannot be moved then: it is painted.
    if (quickerRuns)
        for (const Shift& shift : std::exchange(update.shifted, {})) held.push_back(shift.area);
    follow(update);
    held_.insert(held_.end(), held.begin(), held.end());
}

void Session::follow(const Update& update) {
    std::vector<Rect> changed = std::exchange(held_, {});
    // A held change is not on screen yet: pixels under it are painted, not moved.
    const std::size_t heldCount = changed.size();
    for (const Shift& shift : update.shifted) {
        const bool stale = std::any_of(changed.begin(), changed.begin() + heldCount,
                                       [&](const Rect& r) { return r.intersects(shift.area); });
        if (stale || !host_.shift(shift.area, shift.by)) changed.push_back(shift.area);
    }
    changed.insert(changed.end(), update.changed.begin(), update.changed.end());
    for (const Rect& area : mergeAreas(std::move(changed))) host_.repaint(area);
    runTicks(update.timers);
    for (const Told& told : update.told) {
        if (told.kind == Told::Kind::Sound)
            sound_.send(told.text);
        else
            host_.announce(told.text, told.urgency);
    }
    describe();
    switch (update.action) {
        case Action::OpenReadme:
            host_.openReadme();
            break;
        case Action::OpenHomepage:
            host_.openHomepage();
            break;
        case Action::Reset:
            reset();
            break;
        case Action::End:
            end();
            break;
        case Action::None:
            break;
    }
}

void Session::runTicks(const Timers& timers) {
    for (std::size_t i = 0; i < kTicks.size(); ++i) {
        const bool wanted = isRunning(timers, kTicks[i].tick);
        if (wanted == ticking_[i]) continue;
        ticking_[i] = wanted;
        // A running tick is left alone: starting it again would put its next tick off.
        if (wanted)
            host_.startTick(kTicks[i].tick, kTicks[i].periodMs);
        else
            host_.stopTick(kTicks[i].tick);
    }
}

void Session::moveFocus(Focus to) {
    const bool wasOnBoard = !focus_;
    focus_ = to;
    if (to) {
        host_.focusButton(*to);
        // The cursor says where the board's keys act: it goes with the focus.
        if (wasOnBoard && board_) follow(board_->hideCursor());
    } else if (!wasOnBoard) {
        host_.focusBoard();
    }
    describe();
}

AccessibleBoard Session::describedNow() const {
    return board_ ? describeBoard(board_->state(), board_->scene(), scale_, board_->cursor(),
                                  !focus_, language())
                  : describeEmptyBoard(scale_, language());
}

const AccessibleBoard& Session::accessible() const {
    if (describedLate_) {
        accessible_ = describedNow();
        describedLate_ = false;
    }
    return accessible_;
}

void Session::describe() {
    // Describing all 36 tiles at each step of a fall costs more than the step
    // itself: without a reader it waits until one asks.
    if (!host_.describing()) {
        describedLate_ = true;
        return;
    }
    AccessibleBoard now = describedNow();
    // Against what was last told, however old: a reader that starts listening
    // after a while hears everything that changed since.
    const AccessibleChange change = compareDescriptions(accessible_, now);
    describedLate_ = false;
    if (!change.any()) return;
    accessible_ = std::move(now);
    host_.accessibleChanged(change);
}

void Session::repaintAll() {
    if (client_.width > 0 && client_.height > 0)
        host_.repaint(Rect{0, 0, client_.width, client_.height});
    else
        host_.repaint(scale_.boardArea());
}

}  // namespace pilora
