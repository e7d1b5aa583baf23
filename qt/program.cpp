#include "qt/program.h"

#include "qt/first_frame.h"

namespace pilora {

Program::Program(Random& random, std::unique_ptr<SoundService> sound)
    : sound_(std::move(sound)), window_(sound_, random, shell_) {
    window_.load();
    window_.showGame();
    afterFirstFrame(window_, [this] { sound_.release(); });
}

}  // namespace pilora
