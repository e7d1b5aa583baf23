/*
 * Builds the window over the held sound and the shell, then loads, shows and, once the first frame
 * is out, releases the sound.
 */
#include "qt/program.h"

#include <malloc.h>

#include "qt/first_frame.h"

namespace pilora {

void shareMallocHeaps() { mallopt(M_ARENA_MAX, 2); }

Program::Program(Random& random, std::unique_ptr<SoundService> sound, Language language)
    : sound_(std::move(sound)), window_(sound_, random, shell_) {
    window_.setLanguage(language);
    window_.session().load();
    window_.show();
    afterFirstFrame(window_, [this] { sound_.release(); });
}

}  // namespace pilora
