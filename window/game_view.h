// One loaded game on screen: the board widget that owns the game's state, its
// three timers and its buttons. It draws the state and routes clicks and ticks
// into the rules; the rules hold all the game's logic.
#pragma once

#include <QCursor>
#include <QHash>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "game/game_state.h"
#include "game/random.h"
#include "media/sound_cues.h"
#include "window/look.h"
#include "window/pictures.h"
#include "window/scene.h"

namespace pilora {

class GameView : public QWidget {
    Q_OBJECT

public:
    // Loads a game: every item at its starting value, the intro cue, the deal.
    // nBanner, the artwork and the look belong to the window and outlive this game.
    GameView(SoundService& sound, Random& random, std::int32_t& nBanner, Artwork& artwork,
             const Look& look, QWidget* parent = nullptr);
    ~GameView() override;

    // Ends this game for good: its timers stop and no click or tick reaches
    // its state any more. The caller sends the closing cue.
    void drop();
    bool dropped() const { return dropped_; }

    const GameState& state() const { return state_; }
    const Scene& scene() const { return scene_; }

    QPushButton* homepageButton() const { return command2_; }
    QPushButton* endButton() const { return command1_; }
    QPushButton* resetButton() const { return stat_; }

    // The read-me path last asked for (the hidden field Text4).
    const QString& text4() const { return text4_; }
    void setText4(const QString& path) { text4_ = path; }

    // The client height in twips: the floor of the fall and the banner.
    int floorTwips() const;

    bool fallTimerActive() const { return timer1_->isActive(); }
    bool blinkTimerActive() const { return timer2_->isActive(); }
    bool scrollTimerActive() const { return timer3_->isActive(); }

public slots:
    void clickTile(int index);
    void fallTick();
    void blinkTick();
    void scrollTick();

signals:
    void homepageClicked();
    void endClicked();
    void resetClicked();
    void readmeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPushButton* makeButton(const ButtonLook& look);
    // Runs one handler of the rules, then repaints what it changed and lets
    // the timers follow the state.
    template <class Change>
    void apply(Change&& change);
    void followTimers();
    static bool showsPicture(const SceneItem& item);
    // Pictures and the banner cover their whole box.
    static bool isOpaque(const SceneItem& item);
    void paintItem(QPainter& painter, const SceneItem& item, qreal dpr);
    // A label's text drawn once into a transparent picture of its paint area,
    // so that a moving or blinking banner only copies pixels.
    const QPixmap& textSprite(const SceneItem& item, const LabelLook& look, const QColor& colour, qreal dpr);
    void routeClick(const SceneItem& item);
    void showLinkPointer(bool overLink);

    SoundService& sound_;
    Random& random_;
    std::int32_t& nBanner_;
    Artwork& artwork_;
    GameState state_;
    const Look& look_;
    Scene scene_;
    QTimer* timer1_ = nullptr;   // fall tick
    QTimer* timer2_ = nullptr;   // blink tick
    QTimer* timer3_ = nullptr;   // scroll tick
    QPushButton* command2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* stat_ = nullptr;
    QString text4_;
    QHash<QString, QPixmap> sprites_;
    std::optional<SceneItem> pressed_;
    bool overLink_ = false;
    bool dropped_ = false;
};

}  // namespace pilora
