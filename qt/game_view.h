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
#include "game/sound_cues.h"
#include "qt/look.h"
#include "qt/pictures.h"
#include "qt/scene.h"

namespace pilora {

class GameView : public QWidget {
    Q_OBJECT

public:
    // Loads a game: every item at its starting value, the intro cue, the deal.
    // bannerPasses, the artwork and the look belong to the window and outlive this game.
    GameView(SoundService& sound, Random& random, std::int32_t& bannerPasses, Artwork& artwork,
             const Look& look, QWidget* parent = nullptr);
    ~GameView() override;

    // Ends this game for good: its timers stop and no click or tick reaches
    // its state any more. The caller sends the closing cue.
    void drop();

    const GameState& state() const { return state_; }
    const Scene& scene() const { return scene_; }

    QPushButton* homepageButton() const { return homepageButton_; }
    QPushButton* endButton() const { return endButton_; }
    QPushButton* resetButton() const { return resetButton_; }

    // The read-me path the link last asked the desktop to open.
    const QString& readmePath() const { return readmePath_; }
    void setReadmePath(const QString& path) { readmePath_ = path; }

    // The client height in twips: the floor of the fall and the banner.
    int floorTwips() const;

    bool fallTimerActive() const { return fallTimer_->isActive(); }
    bool blinkTimerActive() const { return blinkTimer_->isActive(); }
    bool scrollTimerActive() const { return scrollTimer_->isActive(); }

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
    const QPixmap& textSprite(const SceneItem& item, const LabelLook& look, const QColor& colour,
                              qreal dpr);
    void routeClick(const SceneItem& item);
    void showLinkPointer(bool overLink);

    SoundService& sound_;
    Random& random_;
    std::int32_t& bannerPasses_;
    Artwork& artwork_;
    GameState state_;
    const Look& look_;
    Scene scene_;
    QTimer* fallTimer_ = nullptr;
    QTimer* blinkTimer_ = nullptr;
    QTimer* scrollTimer_ = nullptr;
    QPushButton* homepageButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    QString readmePath_;
    QHash<QString, QPixmap> sprites_;
    std::optional<SceneItem> pressed_;
    bool overLink_ = false;
    bool dropped_ = false;
};

}  // namespace pilora
