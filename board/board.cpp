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

Button nextInFocusOrder(Button from, bool backwards) {
    const auto& buttons = buttonDesigns();
    const int count = static_cast<int>(buttons.size());
    int at = 0;
    while (at < count && buttons[at].button != from) ++at;
    const int next = backwards ? (at + count - 1) % count : (at + 1) % count;
    return buttons[next].button;
}

}  // namespace

Board::Board(SoundService& sound, Random& random, std::int32_t& bannerPasses,
             Typesetter& typesetter)
    : sound_(sound),
      random_(random),
      bannerPasses_(bannerPasses),
      typesetter_(typesetter),
      state_(newGameState()) {
    sendIntroCue(sound_);
    deal(state_, random_);
    scene_ = buildScene(state_, typesetter_);
}

template <class Change>
Update Board::apply(Change&& change) {
    if (unloaded_) return unchanged();
    change();
    Scene after = buildScene(state_, typesetter_);
    Update update{{}, timersToRun(), Action::None};
    for (const Rect& area : changedAreas(scene_, after))
        update.changed.push_back(scale_.covering(area));
    scene_ = std::move(after);
    return update;
}

Update Board::unchanged() const {
    return Update{{}, unloaded_ ? Timers{} : timersToRun(), Action::None};
}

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

Update Board::press(Point point) {
    pressed_.reset();
    const SceneItem* under = unloaded_ ? nullptr : itemAt(scene_, scale_.toDesign(point));
    if (!under) return unchanged();
    if (under->kind == Item::Tile) return clickTile(under->tile);
    // The other pictures and the labels take the press; only the link does anything with it.
    pressed_ = *under;
    return unchanged();
}

Update Board::release(Point point) {
    const std::optional<SceneItem> pressed = std::exchange(pressed_, std::nullopt);
    Update update = unchanged();
    if (unloaded_ || !pressed) return update;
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
    if (!unloaded_) update.action = actionOf(button);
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

void Board::unload() {
    unloaded_ = true;
    pressed_.reset();
}

Rect buttonBox(Button button, const BoardScale& scale) {
    return scale.toWindow(buttonDesign(button).box);
}

KeyAnswer answerKey(Key key, Button focused, bool repeated) {
    switch (key) {
        case Key::Space:
        case Key::Return:
        case Key::Enter:
            // A held key presses once: a repeated Reset would deal game after game.
            if (repeated) return {KeyAnswer::Does::Swallow, focused};
            return {KeyAnswer::Does::Press, focused};
        case Key::Tab:
        case Key::BackTab:
            return {KeyAnswer::Does::MoveFocus, nextInFocusOrder(focused, key == Key::BackTab)};
        case Key::Other:
            break;
    }
    return {KeyAnswer::Does::Pass, focused};
}

}  // namespace pilora
