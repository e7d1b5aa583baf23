// Stand-ins for the window's tests: scripted randomness, recorded sound and a
// recorded desktop.
#pragma once

#include <QString>
#include <QUrl>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "game/random.h"
#include "media/shell/shell.h"
#include "media/sound_cues.h"
#include "tests/recording_sound.h"

namespace pilora::testing {

// Hands out the queued values first, then walks through every slot below 35
// over and over, so a search for a standing tile always ends.
class ScriptedRandom : public Random {
public:
    double next() override {
        if (!queue_.empty()) {
            const double v = queue_.front();
            queue_.pop_front();
            return v;
        }
        const int slot = walk_++ % 35;
        return slot_(slot);
    }
    void push(double v) { queue_.push_back(v); }
    // The next deal gives tile i the face faces[i].
    void queueDeal(const std::vector<int>& faces) {
        for (int f : faces) push(slot_(f));
    }
    // The next lament draw picks lament i.
    void queueLament(int i) { push((i + 0.5) / 5.0); }

private:
    static double slot_(int m) { return (m + 0.5) / 35.0; }
    std::deque<double> queue_;
    int walk_ = 0;
};

class RecordingShell : public Shell {
public:
    bool open(const QUrl& url) override {
        opened.push_back(url);
        return answer;
    }
    std::vector<QUrl> opened;
    bool answer = false;
};

inline std::vector<int> sameFace(int face) { return std::vector<int>(36, face); }

}  // namespace pilora::testing

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
