// The window object: the one top-level window of the program, alive for the
// whole run. Each load puts a fresh game (a GameView) into it; each unload
// drops that game. Only the count of banner passes and the program's folder
// outlive an unload.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

#include "game/random.h"
#include "game/sound_cues.h"
#include "qt/game_view.h"
#include "qt/pictures.h"
#include "shell/shell.h"

namespace pilora {

class PiloraWindow : public QWidget, private WindowActions {
    Q_OBJECT

public:
    PiloraWindow(SoundService& sound, Random& random, Shell& shell,
                 ProgramFolder::Lookup folderLookup = {}, QWidget* parent = nullptr);
    ~PiloraWindow() override;

    // A new game with every item at its starting value: intro cue, then the deal.
    void load();
    // The closing cue; the game, its timers and its buttons go away.
    void unload();
    // Shows the window, centred on its screen the first time.
    void showGame();

    // What the board asks beyond its game: the buttons and the link.
    void perform(Action action) { carryOut(action, *this); }
    void end() override;
    void reset() override;

    // The loaded game, or null between an unload and the next load.
    GameView* view() const { return view_; }
    std::int32_t bannerPasses() const { return bannerPasses_; }

signals:
    // The window was unloaded for good (End or the close box): the program ends.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Once the window manager has framed the window: smaller if the frame
    // would reach past the work area, and centred with its frame.
    void fitFrameToScreen();
    void openReadme() override;
    void openHomepage() override;

private:
    SoundService& sound_;
    Random& random_;
    Shell& shell_;
    ProgramFolder folder_;
    std::int32_t bannerPasses_ = 0;
    QSize firstSize_;  // the design's size, or smaller where the screen's work area is
    Artwork artwork_;
    // Fonts, placed texts and their pictures: the same for every game, so made once.
    QtTextMeasure measure_;
    Typesetter typesetter_{measure_};
    TextSprites sprites_;
    ButtonRow buttons_{this, measure_};  // lent to each game in turn
    QPointer<GameView> view_;
    bool centred_ = false;  // the window is centred once, when first shown
};

}  // namespace pilora
