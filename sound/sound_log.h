// The sound player's trace: QT_LOGGING_RULES="pilora.sound.debug=true" shows why
// a game is silent. Only what a player can mend is a warning.
#pragma once

#include <QLoggingCategory>

namespace pilora {

Q_DECLARE_LOGGING_CATEGORY(soundLog)

}  // namespace pilora
