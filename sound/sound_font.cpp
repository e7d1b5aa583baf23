/*
 * Returns the first path `exists` accepts, from the environment's list when it has text, otherwise
 * from the built-in candidates.
 */
#include "sound/sound_font.h"

#include <string_view>

namespace pilora {

std::string chooseSoundFont(const char* fromEnvironment,
                            const std::function<bool(const std::string&)>& exists) {
    if (fromEnvironment && *fromEnvironment) {
        std::string_view list(fromEnvironment);
        while (!list.empty()) {
            const auto end = list.find(';');
            const std::string entry(list.substr(0, end));
            if (!entry.empty() && exists(entry)) return entry;
            // The last entry has no ';' after it: npos + 1 would wrap to 0, remove nothing and
            // loop forever.
            if (end == std::string_view::npos) break;
            list.remove_prefix(end + 1);
        }
        return {};
    }
    for (const char* candidate : kSoundFontCandidates) {
        if (exists(candidate)) return candidate;
    }
    return {};
}

}  // namespace pilora
