#include "win32_services/mci_commands.h"

#include <set>
#include <utility>

#include "log/log.h"
#include "sound_commands/sound_command.h"
#include "sound_commands/sound_file_lookup.h"
#include "win32_services/utf16.h"

namespace pilora {

class MciCommands::Backend final : public SoundBackend {
public:
    Backend(Mci& mci, std::u16string programFolder, FileExists exists)
        : mci_(mci),
          programFolder_(utf16ToUtf8(programFolder)),
          lookup_(
              programFolder_,
              [exists = std::move(exists)](const std::string& path) {
                  return exists(utf8ToUtf16(path));
              },
              SoundFileLookup::Paths::Windows) {}

    std::unique_ptr<SoundDevice> open(const std::string& name) override {
        const SoundFileLookup::Found found = lookup_.find(name);
        if (found.where == SoundFileLookup::Where::Nowhere && firstWarning(name)) {
            PILORA_WARNING(LogCategory::Sound,
                           "%s is in neither the current folder nor the program's folder (%s); "
                           "the game goes on without it",
                           name.c_str(),
                           programFolder_.empty() ? "unknown" : programFolder_.c_str());
        }
        // Sent all the same: the interface has the last word on a file.
        return std::make_unique<Device>(*this, name, utf8ToUtf16(found.path));
    }

    // Started again, a device left open at the end of its sound would sound nothing.
    bool restartsInPlace() const override { return false; }

    // The interface's answer goes to the trace; what failed is the caller's to say.
    std::string send(const std::u16string& text) {
        std::string answer = mci_.send(text);
        PILORA_DEBUG(LogCategory::Sound, "sent %s: %s", utf16ToUtf8(text).c_str(),
                     answer.empty() ? "done" : answer.c_str());
        return answer;
    }

    // One warning a name: a new game plays the same files again.
    bool firstWarning(const std::string& name) { return warned_.insert(name).second; }

private:
    class Device final : public SoundDevice {
    public:
        Device(Backend& backend, std::string name, std::u16string file)
            : backend_(backend), name_(std::move(name)), quoted_(u"\"" + file + u"\"") {}
        ~Device() override { backend_.send(u"close " + quoted_); }
        void start() override {
            const std::string refused = backend_.send(u"play " + quoted_);
            if (!refused.empty() && backend_.firstWarning(name_))
                PILORA_WARNING(LogCategory::Sound,
                               "%s cannot be played (%s); the game goes on without it",
                               name_.c_str(), refused.c_str());
        }

    private:
        Backend& backend_;
        std::string name_;
        std::u16string quoted_;  // the file, as the play named it
    };

    Mci& mci_;
    std::string programFolder_;
    SoundFileLookup lookup_;
    std::set<std::string> warned_;
};

MciCommands::MciCommands(Mci& mci, std::u16string programFolder, FileExists exists)
    : backend_(std::make_unique<Backend>(mci, std::move(programFolder), std::move(exists))),
      table_(backend_.get()) {}

MciCommands::~MciCommands() = default;

void MciCommands::send(const std::string& text) {
    const std::optional<SoundCommand> command = parseSoundCommand(text);
    // A close of what this program never opened costs the interface nothing,
    // and closes whatever it may hold by that name.
    if (!command ||
        (command->verb == SoundCommand::Verb::Close && !table_.isOpen(command->device))) {
        backend_->send(utf8ToUtf16(text));
        return;
    }
    table_.run(*command);
}

}  // namespace pilora
