// The shell's trace: QT_LOGGING_RULES="pilora.shell.debug=true" tells what was
// handed to the desktop. Only what a player can mend is a warning.
#pragma once

#include <QLoggingCategory>

namespace pilora {

Q_DECLARE_LOGGING_CATEGORY(shellLog)

}  // namespace pilora
