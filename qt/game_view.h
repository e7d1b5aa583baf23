// One loaded game on screen: the widget that shows a Board, owns the game's
// timers and its buttons, and forwards the mouse, the keys and the ticks to
// the board. The board decides what is drawn and what input means; this
// widget knows Qt.
#pragma once

#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

#include "board/board.h"
#include "board/text.h"
#include "game/random.h"
#include "game/sound_cues.h"
#include "qt/button_row.h"
#include "qt/fonts.h"
#include "qt/painter_canvas.h"
#include "qt/pictures.h"

namespace pilora {

class GameView : public QWidget {
    Q_OBJECT

public:
    // Loads a game: every item at its starting value, the intro cue, the deal.
    // The count of banner passes, the artwork, the text measuring, the text
    // sprites and the buttons belong to the window and outlive this game.
    GameView(SoundService& sound, Random& random, std::int32_t& bannerPasses, Artwork& artwork,
             QtTextMeasure& measure, Typesetter& typesetter, TextSprites& sprites,
             ButtonRow& buttons, QWidget* parent = nullptr);
    ~GameView() override;

    // Ends this game for good: its timers stop and no click or tick reaches
    // its state any more. The caller sends the closing cue.
    void unload();

    const GameState& state() const { return board_.state(); }
    const Scene& scene() const { return board_.scene(); }
    const BoardScale& scale() const { return board_.scale(); }

    QPushButton* button(Button which) const;
    const QTimer& timer(Tick tick) const;

public slots:
    void clickTile(int index);
    void tick(Tick tick);

signals:
    // The board asks the window for something beyond this game: the read-me,
    // the homepage, a new game or the end.
    void actionAsked(Action action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The board fits itself into the new size; the buttons follow.
    void resizeEvent(QResizeEvent* event) override;
    // The buttons' keys go to the board before Qt's own handling.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Repaints what the board says changed, lets the timers follow the game's
    // state and passes on what the board asks.
    void follow(const Update& change);
    void showLinkPointer(bool overLink);

    Artwork& artwork_;
    QtTextMeasure& measure_;
    TextSprites& sprites_;
    ButtonRow& buttons_;
    Board board_;
    std::array<QMetaObject::Connection, 3> clicks_;  // the buttons' clicks while this game lasts
    std::array<QTimer*, kTicks.size()> timers_{};  // in the order of kTicks
    bool overLink_ = false;
};

}  // namespace pilora
