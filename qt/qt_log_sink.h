// The game's trace on Linux: each of its lines goes to the Qt logging
// category of the same name (pilora.sound, pilora.shell, pilora.art), so
// QT_LOGGING_RULES switches it and Qt's message handler prints it, as for any
// Qt program. Qt Core alone.
#pragma once

#include "log/log.h"

namespace pilora {

class QtLogSink final : public LogSink {
public:
    bool enabled(LogCategory category, LogLevel level) const override;
    void write(LogCategory category, LogLevel level, std::string_view text) override;
};

// Installs one for the rest of the program's run.
void installQtLogSink();

}  // namespace pilora
