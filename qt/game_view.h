// One loaded game on screen: the widget that shows a Board, owns the game's
// three timers and its buttons, and forwards the mouse, the keys and the
// ticks to the board. The board and the rules hold all the game's logic.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

#include "board/board.h"
#include "board/text.h"
#include "game/random.h"
#include "game/sound_cues.h"
#include "qt/fonts.h"
#include "qt/pictures.h"

namespace pilora {

class GameView : public QWidget {
    Q_OBJECT

public:
    // Loads a game: every item at its starting value, the intro cue, the deal.
    // The count of banner passes, the artwork and the text measuring belong to
    // the window and outlive this game.
    GameView(SoundService& sound, Random& random, std::int32_t& bannerPasses, Artwork& artwork,
             QtTextMeasure& measure, Typesetter& typesetter, QWidget* parent = nullptr);
    ~GameView() override;

    // Ends this game for good: its timers stop and no click or tick reaches
    // its state any more. The caller sends the closing cue.
    void drop();

    const GameState& state() const { return board_.state(); }
    const Scene& scene() const { return board_.scene(); }

    QPushButton* button(Button which) const;
    QPushButton* homepageButton() const { return button(Button::Homepage); }
    QPushButton* endButton() const { return button(Button::End); }
    QPushButton* resetButton() const { return button(Button::Reset); }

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
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* makeButton(const ButtonDesign& design);
    // Repaints what the board says changed, lets the timers follow the game's
    // state and does what the board asks.
    void follow(const Update& change);
    void paintItem(QPainter& painter, const SceneItem& item, qreal dpr);
    // A label's text drawn once into a transparent picture of its paint area,
    // so that a moving or blinking banner only copies pixels.
    const QPixmap& textSprite(const SceneItem& item, const QColor& colour, qreal dpr);
    void showLinkPointer(bool overLink);

    Artwork& artwork_;
    QtTextMeasure& measure_;
    Board board_;
    QTimer* fallTimer_ = nullptr;
    QTimer* blinkTimer_ = nullptr;
    QTimer* scrollTimer_ = nullptr;
    std::array<QPushButton*, 3> buttons_{};  // in the board's focus order
    QString readmePath_;
    QHash<QString, QPixmap> sprites_;
    bool overLink_ = false;
};

}  // namespace pilora
