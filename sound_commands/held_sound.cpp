#include "sound_commands/held_sound.h"

namespace pilora {

namespace {
// A game sends a handful of cues before its first frame; a window that is never
// drawn must not make the list grow without end.
constexpr std::size_t kMaxHeld = 64;
}  // namespace

HeldSound::HeldSound(std::unique_ptr<SoundService> target) : target_(std::move(target)) {}

void HeldSound::send(const std::string& command) {
    if (!target_) {
        ++dropped_;
    } else if (!held_) {
        target_->send(command);
    } else if (waiting_.size() < kMaxHeld) {
        waiting_.push_back(command);
    } else {
        ++dropped_;
    }
}

void HeldSound::release() {
    if (!held_) return;
    held_ = false;
    std::vector<std::string> waiting;
    waiting.swap(waiting_);
    if (target_)
        for (const std::string& command : waiting) target_->send(command);
}

}  // namespace pilora
