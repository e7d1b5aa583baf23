#include "qt/accessible_board.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "qt/conversions.h"
#include "qt/pilora_window.h"

namespace pilora {
namespace {

class BoardItem;

const AccessibleOutlet kQtOutlet{&QAccessible::isActive, &QAccessible::updateAccessibility};
const AccessibleOutlet* outlet = &kQtOutlet;

// An item inside the board with no object and no children of its own: it
// lives, and lies in the window, as long as the board does.
class BoardPart : public QAccessibleInterface {
public:
    explicit BoardPart(BoardItem& board) : board_(board) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    BoardItem& board_;
};

// A standing tile: the game's index names it for as long as it stands.
class TileItem final : public BoardPart {
public:
    TileItem(BoardItem& board, int tile) : BoardPart(board), tile_(tile) {}

    int tile() const { return tile_; }

    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    // A tile is pressed to be taken, as a button is.
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;

private:
    int tile_;
};

// What the board says: the words of the last moment that said any.
class NotificationItem final : public BoardPart {
public:
    explicit NotificationItem(BoardItem& board) : BoardPart(board) {}

    void say(QString words) { words_ = std::move(words); }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? words_ : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    QString words_;
};

const AccessibleTile* findTile(const AccessibleBoard& board, int tile) {
    for (const AccessibleTile& t : board.tiles)
        if (t.tile == tile) return &t;
    return nullptr;
}

void send(QAccessibleInterface* item, QAccessible::Event type) {
    QAccessibleEvent event(item, type);
    outlet->tell(&event);
}

// The window itself: the board's item. Its tiles' items live as long as
// their tiles stand, registered with Qt's cache so that AT-SPI can name
// them between calls; the board's item deletes them when it goes.
class BoardItem final : public QAccessibleWidget {
public:
    explicit BoardItem(PiloraWindow* window)
        : QAccessibleWidget(window, QAccessible::Window),
          window_(window),
          seen_(window->session().accessible()),
          notification_(new NotificationItem(*this)),
          notificationId_(QAccessible::registerAccessibleInterface(notification_)) {}

    ~BoardItem() override {
        for (const auto& [tile, id] : tileIds_) forget(id);
        forget(notificationId_);
    }

    const AccessibleBoard& seen() const { return seen_; }
    QPoint onScreen(QPoint point) const { return window_->mapToGlobal(point); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QString::fromStdString(seen_.name);
        if (t == QAccessible::Description) return QString::fromStdString(seen_.summary());
        return QAccessibleWidget::text(t);
    }

    int childCount() const override {
        return buttonCount() + static_cast<int>(seen_.tiles.size()) + 1;
    }

    QAccessibleInterface* child(int index) const override {
        const int buttons = buttonCount();
        if (index < 0) return nullptr;
        if (index < buttons) return QAccessibleWidget::child(index);
        const auto tile = static_cast<std::size_t>(index - buttons);
        if (tile < seen_.tiles.size()) return tileItem(seen_.tiles[tile].tile);
        if (tile == seen_.tiles.size()) return notification_;
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == notification_) return childCount() - 1;
        if (const auto* tile = dynamic_cast<const TileItem*>(child)) {
            for (std::size_t i = 0; i < seen_.tiles.size(); ++i)
                if (seen_.tiles[i].tile == tile->tile()) return buttonCount() + static_cast<int>(i);
            return -1;
        }
        return QAccessibleWidget::indexOfChild(child);
    }

    // In the screen's coordinates, as AT-SPI asks.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (QAccessibleInterface* button = QAccessibleWidget::childAt(x, y)) return button;
        const QPoint at = window_->mapFromGlobal(QPoint(x, y));
        // A falling tile passes in front of those standing: the last one found.
        for (auto t = seen_.tiles.rbegin(); t != seen_.tiles.rend(); ++t)
            if (toQRect(t->box).contains(at)) return tileItem(t->tile);
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        if (const AccessibleTile* focused = seen_.focused()) return tileItem(focused->tile);
        return QAccessibleWidget::focusChild();
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Under the cursor, the tile has the focus, not the board around it.
        if (seen_.focused()) s.focused = false;
        return s;
    }

    // The description has changed: Qt's events for what a screen reader
    // has to hear of it.
    void follow() {
        AccessibleBoard was = std::move(seen_);
        seen_ = window_->session().accessible();
        if (was.name != seen_.name) send(this, QAccessible::NameChanged);
        if (was.summary() != seen_.summary()) send(this, QAccessible::DescriptionChanged);
        for (const AccessibleTile& old : was.tiles) {
            const AccessibleTile* now = findTile(seen_, old.tile);
            const auto id = tileIds_.find(old.tile);
            if (!now) {
                // Told while the item still answers, then deleted.
                if (id == tileIds_.end()) continue;
                send(QAccessible::accessibleInterface(id->second), QAccessible::ObjectDestroyed);
                forget(id->second);
                tileIds_.erase(id);
                continue;
            }
            // An item no screen reader has asked for yet has no one to tell.
            if (id == tileIds_.end()) continue;
            QAccessibleInterface* item = QAccessible::accessibleInterface(id->second);
            if (now->name != old.name) send(item, QAccessible::NameChanged);
            if (now->takeable != old.takeable) {
                QAccessible::State changed;
                changed.disabled = true;
                QAccessibleStateChangeEvent event(item, changed);
                outlet->tell(&event);
            }
        }
        for (const AccessibleTile& now : seen_.tiles)
            if (!findTile(was, now.tile)) send(tileItem(now.tile), QAccessible::ObjectCreated);
        const AccessibleTile* before = was.focused();
        const AccessibleTile* after = seen_.focused();
        if (after && (!before || before->tile != after->tile || !was.boardFocused))
            send(tileItem(after->tile), QAccessible::Focus);
        else if (!after && before && seen_.boardFocused)
            send(this, QAccessible::Focus);  // the cursor went: the board keeps the focus
    }

    // Words of this moment; they go out once it is over.
    void hold(const std::string& text, Urgency urgency) {
        const bool first = polite_.isEmpty() && assertive_.isEmpty();
        QStringList& words = urgency == Urgency::Assertive ? assertive_ : polite_;
        words.append(QString::fromStdString(text));
        if (!first) return;
        QMetaObject::invokeMethod(
            window_,
            [window = QPointer<PiloraWindow>(window_)] {
                if (!window || !outlet->listening()) return;
                if (auto* board =
                        dynamic_cast<BoardItem*>(QAccessible::queryAccessibleInterface(window)))
                    board->sayHeld();
            },
            Qt::QueuedConnection);
    }

    // The held words as one notification, those that cannot wait first.
    void sayHeld() {
        QStringList words = assertive_ + polite_;
        assertive_.clear();
        polite_.clear();
        if (words.isEmpty()) return;
        notification_->say(words.join(QLatin1Char('\n')));
        send(notification_, QAccessible::NameChanged);
        send(notification_, QAccessible::ObjectShow);
    }

private:
    int buttonCount() const { return QAccessibleWidget::childCount(); }

    QAccessibleInterface* tileItem(int tile) const {
        auto found = tileIds_.find(tile);
        if (found == tileIds_.end())
            found = tileIds_
                        .emplace(tile, QAccessible::registerAccessibleInterface(
                                           new TileItem(*const_cast<BoardItem*>(this), tile)))
                        .first;
        return QAccessible::accessibleInterface(found->second);
    }

    static void forget(QAccessible::Id id) {
        if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    }

    PiloraWindow* window_;
    AccessibleBoard seen_;  // the description the events so far have told
    mutable std::map<int, QAccessible::Id> tileIds_;
    NotificationItem* notification_;  // Qt's cache owns it
    QAccessible::Id notificationId_;
    QStringList assertive_;
    QStringList polite_;
};

bool BoardPart::isValid() const { return board_.isValid(); }
QWindow* BoardPart::window() const { return board_.window(); }
QAccessibleInterface* BoardPart::parent() const { return &board_; }

QString TileItem::text(QAccessible::Text t) const {
    const AccessibleTile* tile = findTile(board_.seen(), tile_);
    return t == QAccessible::Name && tile ? QString::fromStdString(tile->name) : QString();
}

QRect TileItem::rect() const {
    const AccessibleTile* tile = findTile(board_.seen(), tile_);
    if (!tile) return {};
    QRect box = toQRect(tile->box);
    box.moveTopLeft(board_.onScreen(box.topLeft()));
    return box;
}

QAccessible::State TileItem::state() const {
    QAccessible::State s;
    const AccessibleTile* tile = findTile(board_.seen(), tile_);
    s.focusable = true;
    s.disabled = !tile || !tile->takeable;
    const AccessibleTile* focused = board_.seen().focused();
    s.focused = tile && focused && focused->tile == tile_;
    return s;
}

QAccessibleInterface* boardFactory(const QString&, QObject* object) {
    if (auto* window = qobject_cast<PiloraWindow*>(object)) return new BoardItem(window);
    return nullptr;
}

// The board's item for the window, made now if no one asked before.
BoardItem* boardItemOf(PiloraWindow& window) {
    return dynamic_cast<BoardItem*>(QAccessible::queryAccessibleInterface(&window));
}

}  // namespace

void installBoardAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    (void)installed;
}

void useAccessibleOutlet(const AccessibleOutlet* use) { outlet = use ? use : &kQtOutlet; }

void tellAccessibleChange(PiloraWindow& window, const AccessibleChange& change) {
    // Without a screen reader nothing asks, and nothing is made.
    if (!change.any() || !outlet->listening()) return;
    if (BoardItem* board = boardItemOf(window)) board->follow();
}

void tellAnnouncement(PiloraWindow& window, const std::string& text, Urgency urgency) {
    if (text.empty() || !outlet->listening()) return;
    if (BoardItem* board = boardItemOf(window)) board->hold(text, urgency);
}

// The window's part of the host: what its screen reader is told.
void PiloraWindow::accessibleChanged(const AccessibleChange& change) {
    tellAccessibleChange(*this, change);
}

// Only a listening screen reader reads the board's description.
bool PiloraWindow::describing() const { return outlet->listening(); }

void PiloraWindow::announce(const std::string& text, Urgency urgency) {
    tellAnnouncement(*this, text, urgency);
}

}  // namespace pilora
