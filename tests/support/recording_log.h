// A trace that writes down its lines, installed while it lives: the lines a
// test expects, and no others, with the debug lines left out unless asked.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "log/log.h"

namespace pilora::testing {

class RecordingLog final : public LogSink {
public:
    explicit RecordingLog(bool withDebug = false) : withDebug_(withDebug) { installLogSink(this); }
    ~RecordingLog() { installLogSink(nullptr); }
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;

    bool enabled(LogCategory, LogLevel level) const override {
        return withDebug_ || level == LogLevel::Warning;
    }
    void write(LogCategory category, LogLevel level, std::string_view text) override {
        std::lock_guard lock(mutex_);
        (level == LogLevel::Warning ? warnings_ : debug_).push_back(logLine(category, text));
    }

    // "pilora.sound: text", in order.
    std::vector<std::string> warnings() const {
        std::lock_guard lock(mutex_);
        return warnings_;
    }
    std::vector<std::string> debugLines() const {
        std::lock_guard lock(mutex_);
        return debug_;
    }

private:
    bool withDebug_;
    mutable std::mutex mutex_;
    std::vector<std::string> warnings_, debug_;
};

}  // namespace pilora::testing
