/*
 * Carries sound commands from the session to the page: each is shown to the page, passes the
 * holding stage, is parsed, and runs on a table of devices named after the page's sounds.
 */
#include "web/web_sound.h"

#include "log/log.h"
#include "sound_commands/sound_command.h"
#include "web/page_calls.h"

namespace pilora::web {
namespace {

class PageSoundDevice final : public SoundDevice {
public:
    explicit PageSoundDevice(std::string name) : name_(std::move(name)) {}
    // Dropping the device is what stops its sound.
    ~PageSoundDevice() override { page_sound_stop(name_.c_str()); }
    void start() override { page_sound_start(name_.c_str()); }

private:
    std::string name_;
};

}  // namespace

std::unique_ptr<SoundDevice> PageSoundBackend::open(const std::string& name) {
    if (!page_sound_open(name.c_str())) return nullptr;
    return std::make_unique<PageSoundDevice>(name);
}

// backend_ is declared before table_, so it exists when the table receives its address and
// outlives it.
CommandPlayer::CommandPlayer() : table_(&backend_) {}

void CommandPlayer::send(const std::string& command) {
    if (const auto parsed = parseSoundCommand(command))
        table_.run(*parsed);
    else
        PILORA_DEBUG(LogCategory::Sound, "%s: not a sound command", command.c_str());
}

PageSound::PageSound() : held_(std::make_unique<CommandPlayer>()) {}

void PageSound::send(const std::string& command) {
    page_sound_sent(command.c_str());
    held_.send(command);
}

}  // namespace pilora::web
