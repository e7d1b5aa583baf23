#include "log/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace pilora {
namespace {

// What a program that installs no sink gets: its warnings on standard error,
// as Qt would print them, and no trace.
class StandardErrorSink final : public LogSink {
public:
    bool enabled(LogCategory, LogLevel level) const override { return level == LogLevel::Warning; }
    void write(LogCategory category, LogLevel, std::string_view text) override {
        // One call, so lines of two threads never interleave.
        const std::string line = logLine(category, text) + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
};

// Nothing to destroy: a thread may still log while the program ends.
constinit StandardErrorSink standardError;
constinit std::atomic<LogSink*> installed{nullptr};

LogSink& sink() {
    LogSink* s = installed.load(std::memory_order_acquire);
    return s ? *s : standardError;
}

}  // namespace

const char* logCategoryName(LogCategory category) {
    switch (category) {
        case LogCategory::Sound:
            return "pilora.sound";
        case LogCategory::Shell:
            return "pilora.shell";
        case LogCategory::Art:
            return "pilora.art";
    }
    return "pilora";
}

std::string logLine(LogCategory category, std::string_view text) {
    std::string line = logCategoryName(category);
    line += ": ";
    line += text;
    return line;
}

void installLogSink(LogSink* s) { installed.store(s, std::memory_order_release); }

bool logEnabled(LogCategory category, LogLevel level) { return sink().enabled(category, level); }

void logText(LogCategory category, LogLevel level, std::string_view text) {
    sink().write(category, level, text);
}

void logFormatted(LogCategory category, LogLevel level, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    std::string text;
    if (static_cast<std::size_t>(length) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(length));
    } else {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    sink().write(category, level, text);
}

}  // namespace pilora
