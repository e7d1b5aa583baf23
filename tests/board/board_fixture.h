// A loaded board with a fixed-width measure, recorded sound and scripted
// randomness, shown in a window of the design's size until a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "tests/board/fixed_measure.h"
#include "tests/support/faces.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora::testing {

class BoardFixture : public ::testing::Test {
protected:
    Board& start(const std::vector<int>& faces = sameFace(0)) {
        random.queueDeal(faces);
        board = std::make_unique<Board>(random, bannerPasses, typesetter);
        hear(board->loaded());
        return *board;
    }
    // The sound commands an update carries go to the recorded sound; its
    // words to `said`.
    const Update& hear(const Update& update) {
        for (const Told& told : update.told)
            (told.kind == Told::Kind::Sound ? sound.commands : said).push_back(told.text);
        return update;
    }
    // A tile's box in the window, through the board's scale.
    Rect tileBox(int i) const {
        const Tile& t = board->state().tiles[i];
        const BoardScale& scale = board->scale();
        return scale.toWindow(
            onCanvas(pixelBox(t.left, t.top, t.width, t.height), pyramidOffset(scale.layout())));
    }
    // A shown item's box in the design.
    Rect boxOf(Item item) const {
        for (const SceneItem& s : board->scene())
            if (s.kind == item) return s.box;
        return {};
    }

    FixedMeasure measure;
    Typesetter typesetter{measure};
    RecordingSound sound;
    std::vector<std::string> said;
    ScriptedRandom random;
    std::int32_t bannerPasses = 0;
    std::unique_ptr<Board> board;
};

}  // namespace pilora::testing
