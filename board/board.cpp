#include "board/board.h"

#include <utility>

#include "game/rules.h"
#include "game/win_animation.h"

namespace pilora {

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
    if (dropped_) return unchanged();
    change();
    Scene after = buildScene(state_, typesetter_);
    Update update{changedAreas(scene_, after), state_.timers, Action::None};
    scene_ = std::move(after);
    return update;
}

Update Board::unchanged() const {
    return Update{{}, dropped_ ? Timers{} : state_.timers, Action::None};
}

Update Board::press(Point point) {
    pressed_.reset();
    const SceneItem* under = dropped_ ? nullptr : itemAt(scene_, point);
    if (!under) return unchanged();
    if (under->item == Item::Tile) return clickTile(under->tile);
    // The other pictures and the labels take the press; only the link does anything with it.
    pressed_ = *under;
    return unchanged();
}

Update Board::release(Point point) {
    const std::optional<SceneItem> pressed = std::exchange(pressed_, std::nullopt);
    Update update = unchanged();
    if (dropped_ || !pressed) return update;
    const SceneItem* under = itemAt(scene_, point);
    if (under && under->sameThing(*pressed) && under->item == Item::ReadmeLink)
        update.action = Action::OpenReadme;
    return update;
}

bool Board::pointsAtLink(Point point) const {
    const SceneItem* under = itemAt(scene_, point);
    return under && under->item == Item::ReadmeLink;
}

Update Board::clickTile(int index) {
    return apply([&] { pilora::clickTile(state_, index, random_, sound_); });
}

Update Board::fallTick(int floor) {
    return apply([&] { pilora::fallTick(state_, floor, random_, sound_); });
}

Update Board::blinkTick() {
    return apply([&] { pilora::blinkTick(state_); });
}

Update Board::scrollTick(int floor) {
    return apply([&] { pilora::scrollTick(state_, floor, bannerPasses_); });
}

void Board::drop() {
    dropped_ = true;
    pressed_.reset();
}

bool pressesFocusedButton(Key key) {
    return key == Key::Space || key == Key::Return || key == Key::Enter;
}

Button nextInFocusOrder(Button from, bool backwards) {
    const auto& buttons = buttonDesigns();
    const int count = static_cast<int>(buttons.size());
    int at = 0;
    while (at < count && buttons[at].button != from) ++at;
    const int next = backwards ? (at + count - 1) % count : (at + 1) % count;
    return buttons[next].button;
}

}  // namespace pilora
