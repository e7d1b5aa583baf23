// Stand-ins for the window's tests: a recorded desktop, beside the scripted
// randomness and recorded sound that the rules' tests use too.
#pragma once

#include <QString>
#include <QUrl>

#include <ostream>
#include <vector>

#include "shell/shell.h"
#include "tests/support/faces.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora::testing {

class RecordingShell : public Shell {
public:
    bool open(const QUrl& url) override {
        opened.push_back(url);
        return answer;
    }
    std::vector<QUrl> opened;
    bool answer = false;
};

}  // namespace pilora::testing

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
