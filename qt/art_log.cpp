/*
 * Defines the artLog category, silent below warnings until logging rules enable more.
 */
#include "qt/art_log.h"

namespace pilora {

Q_LOGGING_CATEGORY(artLog, "pilora.art", QtWarningMsg)

}  // namespace pilora
