// The window's trace: QT_LOGGING_RULES="pilora.art.debug=true" tells which
// pictures and fonts the game drew with. Only what a player can mend is a warning.
#pragma once

#include <QLoggingCategory>

namespace pilora {

Q_DECLARE_LOGGING_CATEGORY(artLog)

}  // namespace pilora
