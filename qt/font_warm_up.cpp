#include "qt/font_warm_up.h"

#include <system_error>

#ifdef PILORA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace pilora {

FontWarmUp::FontWarmUp() {
#ifdef PILORA_HAVE_FONTCONFIG
    try {
        // The configuration it loads becomes fontconfig's current one, which Qt then uses.
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // Qt reads it when it first needs a font.
    }
#endif
}

FontWarmUp::~FontWarmUp() { wait(); }

void FontWarmUp::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace pilora
