#include "board/board.h"

#include <utility>

#include "board/paint.h"
#include "game/geometry.h"
#include "game/rules.h"
#include "game/win_animation.h"

namespace pilora {
namespace {

// The floor of the fall and of the banner: the client area's height in the
// design, whatever the window's size on screen, so that the game plays the
// same in a small window and a large one.
constexpr int kFloor = kClientHeight;

Action actionOf(Button button) {
    switch (button) {
        case Button::Reset:
            return Action::Reset;
        case Button::End:
            return Action::End;
        case Button::Homepage:
            break;
    }
    return Action::OpenHomepage;
}

}  // namespace

Board::Board(Random& random, std::int32_t& bannerPasses, Typesetter& typesetter)
    : random_(random),
      bannerPasses_(bannerPasses),
      typesetter_(typesetter),
      state_(newGameState()) {
    sendIntroCue(sound_);
    deal(state_, random_);
    scene_ = buildScene(state_, typesetter_, std::nullopt, scale_.layout());
    sound_.told.push_back(announceNewGame(state_, typesetter_.language()));
}

Update Board::loaded() {
    Update update = unchanged();
    update.told = std::exchange(sound_.told, {});
    return update;
}

void Board::setScale(const BoardScale& scale) {
    const bool newLayout = scale.layout() != scale_.layout();
    scale_ = scale;
    if (!newLayout) return;
    // Nothing stands where it stood: a label half pressed is let go.
    pressed_.reset();
    scene_ = buildScene(state_, typesetter_, cursor(), scale_.layout());
}

template <class Change>
Update Board::apply(Change&& change) {
    const GameState before = state_;
    change();
    // Where its tile has gone, the cursor goes to the nearest one left.
    if (const std::optional<int> left = nearestStanding(state_, cursor_))
        cursor_ = *left;
    else
        cursorShown_ = false;
    Update update = rebuilt();
    // The rules' sounds first, as they sent them; then what the change says.
    update.told = std::exchange(sound_.told, {});
    for (Told& words : announceChange(before, state_, scene_, typesetter_.language()))
        update.told.push_back(std::move(words));
    return update;
}

Update Board::rebuilt() {
    Scene after = buildScene(state_, typesetter_, cursor(), scale_.layout());
    Update update{{}, {}, timersToRun(), Action::None, {}};
    const std::vector<SlidItem> slid = slidItems(scene_, after, scale_);
    for (const SlidItem& s : slid) update.shifted.push_back(s.shift);
    // A slid item is moved, not painted: the rest is compared without it,
    // in copies made only when something slid.
    Scene before;
    Scene rest;
    if (!slid.empty()) {
        std::vector<bool> movedBefore(scene_.size()), movedAfter(after.size());
        for (const SlidItem& s : slid) movedBefore[s.before] = movedAfter[s.after] = true;
        for (std::size_t i = 0; i < scene_.size(); ++i)
            if (!movedBefore[i]) before.push_back(scene_[i]);
        for (std::size_t i = 0; i < after.size(); ++i)
            if (!movedAfter[i]) rest.push_back(after[i]);
    }
    for (const Rect& area : slid.empty() ? changedAreas(scene_, after) : changedAreas(before, rest))
        update.changed.push_back(scale_.covering(area));
    scene_ = std::move(after);
    return update;
}

Update Board::unchanged() const { return Update{{}, {}, timersToRun(), Action::None, {}}; }

Timers Board::timersToRun() const {
    Timers timers = state_.timers;
    // The game's fall tick runs on after every click, but while no tile can
    // drop or lies on the floor it changes nothing until the next click: no
    // timer need wake the window for it.
    timers.fall = timers.fall && fallTickWouldAct(state_, kFloor);
    return timers;
}

void Board::paint(Canvas& canvas, const Rect& dirty, double pixelRatio) const {
    paintBoard(canvas, scene_, scale_, dirty, pixelRatio);
}

Update Board::press(Point point, PointerKind pointer) {
    pressed_.reset();
    // The mouse's player sees no cursor.
    const bool hid = std::exchange(cursorShown_, false);
    const Point at = scale_.toDesign(point);
    const SceneItem* under = itemAt(scene_, at);
    const auto answers = [&](int tile) { return state_.tiles[tile].clickable; };
    if (pointer == PointerKind::Touch &&
        !(under && under->kind == Item::Tile && answers(under->tile)))
        if (const SceneItem* near = tileNear(scene_, at, answers)) under = near;
    if (under && under->kind == Item::Tile) return clickTile(under->tile);
    // The other pictures and the labels take the press; only the link does anything with it.
    if (under) pressed_ = *under;
    return hid ? rebuilt() : unchanged();
}

Update Board::release(Point point) {
    const std::optional<SceneItem> pressed = std::exchange(pressed_, std::nullopt);
    Update update = unchanged();
    if (!pressed) return update;
    const SceneItem* under = itemAt(scene_, scale_.toDesign(point));
    if (under && under->sameThing(*pressed) && under->kind == Item::ReadmeLink)
        update.action = Action::OpenReadme;
    return update;
}

bool Board::pointsAtLink(Point point) const {
    const SceneItem* under = itemAt(scene_, scale_.toDesign(point));
    return under && under->kind == Item::ReadmeLink;
}

Update Board::pressButton(Button button) const {
    Update update = unchanged();
    update.action = actionOf(button);
    return update;
}

Update Board::clickTile(int index) {
    return apply([&] { pilora::clickTile(state_, index, random_, sound_); });
}

Update Board::tick(Tick tick) {
    return apply([&] {
        switch (tick) {
            case Tick::Fall:
                fallTick(state_, kFloor, random_, sound_);
                break;
            case Tick::Blink:
                blinkTick(state_);
                break;
            case Tick::Scroll:
                scrollTick(state_, kFloor, bannerPasses_);
                break;
        }
    });
}

Update Board::relabel() { return rebuilt(); }

std::optional<int> Board::cursor() const {
    if (!cursorShown_ || !state_.tiles[cursor_].visible) return std::nullopt;
    return cursor_;
}

Update Board::showCursor() {
    if (cursorShown_) return unchanged();
    const std::optional<int> left = nearestStanding(state_, cursor_);
    if (!left) return unchanged();
    cursor_ = *left;
    cursorShown_ = true;
    return rebuilt();
}

Update Board::hideCursor() {
    if (!cursorShown_) return unchanged();
    cursorShown_ = false;
    return rebuilt();
}

Update Board::moveCursor(CursorMove move) {
    if (!cursorShown_) return showCursor();
    const int to = movedCursor(state_, cursor_, move);
    if (to == cursor_) return unchanged();
    cursor_ = to;
    return rebuilt();
}

Update Board::takeAtCursor() {
    if (!cursorShown_) return showCursor();
    return clickTile(cursor_);
}

Update Board::catchFalling() {
    const std::optional<int> falling = fallingTile(state_, kFloor);
    return falling ? clickTile(*falling) : unchanged();
}

Rect buttonBox(Button button, const BoardScale& scale) {
    return scale.toWindow(buttonDesign(button, scale.layout()).box);
}

}  // namespace pilora
