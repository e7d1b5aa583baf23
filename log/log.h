// The game's trace, the same call on every platform. A line belongs to one of
// three categories and has one of two levels: a warning is for what a player
// can mend (a sound file missing, no audio device, a link the desktop cannot
// open), a debug line tells the decisions behind a silent game. Where the
// lines go is the installed sink's business; until a program installs one,
// warnings go to standard error and debug lines nowhere.
//
//   PILORA_DEBUG(LogCategory::Sound, "%s: found in the program's folder", name);
//
// The arguments of a line that is off are not even evaluated, so a debug line
// costs one call while the trace is off.
#pragma once

#include <string>
#include <string_view>

namespace pilora {

enum class LogCategory { Sound, Shell, Art };
inline constexpr int kLogCategories = 3;

enum class LogLevel { Debug, Warning };
inline constexpr int kLogLevels = 2;

// "pilora.sound", "pilora.shell", "pilora.art": the names players switch them by.
const char* logCategoryName(LogCategory category);

// "pilora.sound: text", as Qt prints a line of a category.
std::string logLine(LogCategory category, std::string_view text);

class LogSink {
public:
    // Asked before each line is made; called from any thread.
    virtual bool enabled(LogCategory category, LogLevel level) const = 0;
    // One line's text, without the category's name or a line end; any thread.
    virtual void write(LogCategory category, LogLevel level, std::string_view text) = 0;

protected:
    // Installed sinks live until the program's end, and may be told nothing of it.
    ~LogSink() = default;
};

// From here on every line goes to `sink`; null puts the default back. Install
// before any thread logs; the sink must outlive every thread that may log.
void installLogSink(LogSink* sink);

bool logEnabled(LogCategory category, LogLevel level);
// Writes without asking whether the line is on; the macros below ask first.
void logText(LogCategory category, LogLevel level, std::string_view text);

#if defined(__MINGW32__)
#define PILORA_LOG_PRINTF __attribute__((format(gnu_printf, 3, 4)))
#elif defined(__GNUC__)
#define PILORA_LOG_PRINTF __attribute__((format(printf, 3, 4)))
#else
#define PILORA_LOG_PRINTF
#endif

// printf's formats, with %s taking UTF-8.
void logFormatted(LogCategory category, LogLevel level, const char* format, ...) PILORA_LOG_PRINTF;

}  // namespace pilora

#define PILORA_LOG(category, level, ...)                          \
    do {                                                          \
        if (::pilora::logEnabled(category, level))                \
            ::pilora::logFormatted(category, level, __VA_ARGS__); \
    } while (false)
#define PILORA_DEBUG(category, ...) PILORA_LOG(category, ::pilora::LogLevel::Debug, __VA_ARGS__)
#define PILORA_WARNING(category, ...) PILORA_LOG(category, ::pilora::LogLevel::Warning, __VA_ARGS__)
