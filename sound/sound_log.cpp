/*
 * Defines the category behind the sound trace, with warnings as its default threshold.
 */
#include "sound/sound_log.h"

namespace pilora {

Q_LOGGING_CATEGORY(soundLog, "pilora.sound", QtWarningMsg)

}  // namespace pilora
