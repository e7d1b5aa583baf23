/*
 * Defines the shell's logging category, with debug lines off by default.
 */
#include "shell/shell_log.h"

namespace pilora {

Q_LOGGING_CATEGORY(shellLog, "pilora.shell", QtWarningMsg)

}  // namespace pilora
