// The window as a screen reader knows it through Qt: the board's item, its
// tiles' items with their names, boxes on the screen and states, the focus
// under the cursor, and the events Qt hands to AT-SPI as the game goes on,
// recorded where they would go to Qt's platform bridge.
#include <QAccessible>

#include "board/design.h"
#include "qt/accessible_board.h"
#include "window_fixture.h"

namespace pilora::testing {
namespace {

struct Heard {
    QAccessible::Event type;
    QAccessibleInterface* item;
    QString name;  // the item's, when it was told
};

std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}

void record(QAccessibleEvent* event) {
    QAccessibleInterface* item = event->accessibleInterface();
    heard().push_back({event->type(), item, item ? item->text(QAccessible::Name) : QString()});
}

bool listening() { return true; }

const AccessibleOutlet kRecorder{&listening, &record};

constexpr int kButtons = 3;

class AccessibleTest : public WindowTest {
protected:
    void SetUp() override {
        heard().clear();
        // As with a screen reader listening.
        useAccessibleOutlet(&kRecorder);
    }
    void TearDown() override {
        window.reset();
        useAccessibleOutlet(nullptr);
    }

    QAccessibleInterface* board() { return QAccessible::queryAccessibleInterface(window.get()); }
    QAccessibleInterface* tileItem(std::size_t at) {
        return board()->child(kButtons + static_cast<int>(at));
    }
    // Every item made, as a screen reader reading the tree makes them.
    void readTree() {
        for (int i = 0; i < board()->childCount(); ++i) board()->child(i);
    }
    // The posted events of this moment, the held words among them.
    static void endMoment() { QCoreApplication::processEvents(); }

    std::vector<Heard> heardOf(QAccessible::Event type) {
        std::vector<Heard> found;
        for (const Heard& h : heard())
            if (h.type == type) found.push_back(h);
        return found;
    }
};

TEST_F(AccessibleTest, TheBoardItemNamesTheGameAndHoldsAnItemPerStandingTile) {
    start(facesWith({{5, 1}}));
    const AccessibleBoard& described = session().accessible();
    QAccessibleInterface* item = board();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("pilora"));
    const QString summary = item->text(QAccessible::Description);
    EXPECT_EQ(summary, QString::fromStdString(described.summary()));
    EXPECT_TRUE(summary.contains(QStringLiteral("目標：ねこ"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("獲得ポイント：0"))) << summary.toStdString();

    ASSERT_EQ(item->childCount(), kButtons + kTileCount + 1);
    for (int i = 0; i < kButtons; ++i)
        EXPECT_EQ(item->child(i)->object(), window->button(buttonDesigns()[i].button)) << i;
    for (int i = 0; i < kTileCount; ++i) {
        QAccessibleInterface* tile = tileItem(i);
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->text(QAccessible::Name), QString::fromStdString(described.tiles[i].name));
        EXPECT_EQ(tile->parent(), item);
        EXPECT_EQ(item->indexOfChild(tile), kButtons + i);
        // On the screen, where the board draws it; found there again.
        const QRect box(window->mapToGlobal(tileRect(i).topLeft()), tileRect(i).size());
        EXPECT_EQ(tile->rect(), box) << i;
        EXPECT_EQ(item->childAt(box.center().x(), box.center().y()), tile) << i;
        const QAccessible::State state = tile->state();
        EXPECT_TRUE(state.focusable);
        EXPECT_FALSE(state.focused);
        // Tile 5 wears another face than the target's: a click would not take it.
        EXPECT_EQ(state.disabled, i == 5) << i;
    }
    EXPECT_EQ(item->child(kButtons + kTileCount)->role(), QAccessible::Notification);
}

TEST_F(AccessibleTest, TheFocusFollowsTheCursorOneEventAMove) {
    start();
    QAccessibleInterface* item = board();
    const struct {
        const char* move;
        Qt::Key key;
    } moves[] = {{"onto the apex", Qt::Key_Up},
                 {"down a row", Qt::Key_Down},
                 {"along the row", Qt::Key_Right}};
    for (const auto& move : moves) {
        heard().clear();
        key(move.key);
        endMoment();
        SCOPED_TRACE(move.move);
        const AccessibleTile* cursor = session().accessible().focused();
        ASSERT_NE(cursor, nullptr);
        QAccessibleInterface* focused = item->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(QAccessible::Name), QString::fromStdString(cursor->name));
        EXPECT_TRUE(focused->state().focused);
        EXPECT_FALSE(item->state().focused);
        // The tile's focus is the last word of the move, and nothing else is said.
        std::vector<Heard> focus;
        for (const Heard& h : heardOf(QAccessible::Focus))
            if (h.item != item) focus.push_back(h);
        ASSERT_EQ(focus.size(), 1u);
        EXPECT_EQ(focus[0].item, focused);
        EXPECT_EQ(heard().back().type, QAccessible::Focus);
        EXPECT_TRUE(heardOf(QAccessible::ObjectShow).empty());
    }
    // Tab goes to a button: no tile has the focus.
    key(Qt::Key_Tab);
    ASSERT_NE(item->focusChild(), nullptr);
    EXPECT_NE(qobject_cast<QPushButton*>(item->focusChild()->object()), nullptr);
    for (int i = 0; i < kTileCount; ++i) EXPECT_FALSE(tileItem(i)->state().focused) << i;
}

TEST_F(AccessibleTest, ATakeIsToldOnceAfterTheMomentsOtherEvents) {
    start();
    endMoment();
    readTree();
    key(Qt::Key_Up);
    QAccessibleInterface* apex = tileItem(0);
    heard().clear();
    key(Qt::Key_Space);

    endMoment();

    // The apex's item goes, told while it still answers, and the board's
    // description changes; then, last of the moment, the words, once.
    const std::vector<Heard> gone = heardOf(QAccessible::ObjectDestroyed);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].item, apex);
    EXPECT_EQ(heardOf(QAccessible::DescriptionChanged).size(), 1u);
    EXPECT_TRUE(
        board()->text(QAccessible::Description).contains(QStringLiteral("獲得ポイント：1")));
    EXPECT_EQ(board()->childCount(), kButtons + kTileCount - 1 + 1);
    const std::vector<Heard> said = heardOf(QAccessible::ObjectShow);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].item->role(), QAccessible::Notification);
    EXPECT_TRUE(said[0].name.contains(QStringLiteral("獲得ポイント：1")))
        << said[0].name.toStdString();
    EXPECT_EQ(heard().back().type, QAccessible::ObjectShow);
    endMoment();
    EXPECT_EQ(heardOf(QAccessible::ObjectShow).size(), 1u);
}

TEST_F(AccessibleTest, AFallIsSaidWithItsKey) {
    start();
    clickTileAt(35);
    clickTileAt(1);
    endMoment();
    heard().clear();
    session().tick(Tick::Fall);  // tile 8 starts to fall
    endMoment();
    const std::vector<Heard> said = heardOf(QAccessible::ObjectShow);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].name.contains(QStringLiteral("Z"))) << said[0].name.toStdString();
}

TEST_F(AccessibleTest, ANewGameMakesItsTilesAfresh) {
    start();
    endMoment();
    readTree();
    heard().clear();
    session().reset();
    EXPECT_EQ(heardOf(QAccessible::ObjectDestroyed).size(), std::size_t{kTileCount});
    EXPECT_EQ(heardOf(QAccessible::ObjectCreated).size(), std::size_t{kTileCount});
    EXPECT_EQ(board()->childCount(), kButtons + kTileCount + 1);
    endMoment();
    const std::vector<Heard> said = heardOf(QAccessible::ObjectShow);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].name.contains(QStringLiteral("新しいゲーム")))
        << said[0].name.toStdString();
}

TEST_F(AccessibleTest, TheWordsOfOneMomentAreOneNotificationTheUrgentFirst) {
    start();
    endMoment();
    heard().clear();
    tellAnnouncement(*window, "polite", Urgency::Polite);
    tellAnnouncement(*window, "at once", Urgency::Assertive);
    EXPECT_TRUE(heardOf(QAccessible::ObjectShow).empty());
    endMoment();
    const std::vector<Heard> said = heardOf(QAccessible::ObjectShow);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].name, QStringLiteral("at once\npolite"));
}

}  // namespace
}  // namespace pilora::testing
