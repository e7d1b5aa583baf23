// The game's sound commands carried out on a backend: the open devices by
// name, and what play and close do to them. Every platform's player runs its
// commands through one of these.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "sound_commands/sound_backend.h"
#include "sound_commands/sound_command.h"

namespace pilora {

class DeviceTable {
public:
    // backend may be null (no audio): every command is then accepted and ignored.
    // Destroying the table closes whatever is still open.
    explicit DeviceTable(SoundBackend* backend);

    // play opens the device if it is not open yet and starts it from the
    // beginning; a device still open starts again (in place, or closed and
    // opened anew, as the backend restarts). close stops and closes it; a
    // close of what is not open does nothing. A sound that cannot be opened
    // leaves no device open and is warned about once per name.
    void run(const SoundCommand& command);
    bool isOpen(const std::string& device) const;

private:
    void close(std::map<std::string, std::unique_ptr<SoundDevice>>::iterator device);

    SoundBackend* backend_;
    std::map<std::string, std::unique_ptr<SoundDevice>> devices_;
    std::set<std::string> warned_;  // names already reported as unplayable
};

}  // namespace pilora
