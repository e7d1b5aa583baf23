// The game's trace on Windows, where a program without a console has no
// standard error: each line goes to the debugger's output
// (OutputDebugStringW), which a debugger or DebugView shows. Warnings always;
// debug lines when QT_LOGGING_RULES asks for them, read as the Linux game's
// Qt reads it (QT_LOGGING_RULES=pilora.*=true shows every line).
#pragma once

#include "log/log.h"
#include "log/log_rules.h"

namespace pilora {

class DebuggerLogSink final : public LogSink {
public:
    explicit DebuggerLogSink(LogSwitches switches) : switches_(switches) {}
    bool enabled(LogCategory category, LogLevel level) const override {
        return switches_.enabled(category, level);
    }
    void write(LogCategory category, LogLevel level, std::string_view text) override;

private:
    LogSwitches switches_;
};

// Installs one, switched by the environment's QT_LOGGING_RULES, for the rest
// of the program's run.
void installDebuggerLogSink();

}  // namespace pilora
