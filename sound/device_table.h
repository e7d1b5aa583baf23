// The open devices by name, and what play and close do to them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "sound/sound_backend.h"
#include "sound/sound_command.h"

namespace pilora {

// Where a bare file name is found: the current directory first, then the program's folder,
// so the game has its sound also when a launcher starts it from elsewhere.
struct SoundFileLookup {
    std::filesystem::path currentDir;  // empty: the process's current directory
    std::filesystem::path programDir;  // empty: not searched

    std::filesystem::path find(const std::string& name) const;
};

class DeviceTable {
public:
    // backend may be null: every command is then accepted and ignored.
    DeviceTable(SoundBackend* backend, SoundFileLookup lookup);

    // play opens the device if it is not open yet and starts it from the beginning;
    // close stops and closes it. A file that cannot be played leaves no device open.
    void run(const SoundCommand& command);
    bool isOpen(const std::string& device) const;

private:
    SoundBackend* backend_;
    SoundFileLookup lookup_;
    std::map<std::string, std::unique_ptr<SoundDevice>> devices_;
    std::set<std::string> warned_;  // names already reported as unplayable
};

}  // namespace pilora
