/*
 * Carries out sound commands on devices kept by name. A device is opened by the first command that
 * needs it, started again by later ones and destroyed by Close. The backend is not owned and has
 * to outlive the table.
 */
#include "media/sound/device_table.h"

#include <system_error>

namespace pilora {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p) {
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

fs::path SoundFileLookup::find(const std::string& name) const {
    const fs::path file(name);
    // A name with a folder in it means exactly that file.
    if (file.has_parent_path() || file.is_absolute()) return file;
    const fs::path here = currentDir.empty() ? file : currentDir / file;
    if (isFile(here) || programDir.empty()) return here;
    const fs::path there = programDir / file;
    // Found in neither folder, the name keeps its path in the current one.
    return isFile(there) ? there : here;
}

DeviceTable::DeviceTable(SoundBackend* backend, SoundFileLookup lookup)
    : backend_(backend), lookup_(std::move(lookup)) {}

void DeviceTable::run(const SoundCommand& command) {
    if (command.verb == SoundCommand::Verb::Close) {
        devices_.erase(command.device);
        return;
    }
    auto it = devices_.find(command.device);
    if (it == devices_.end()) {
        if (!backend_) return;
        auto device = backend_->open(lookup_.find(command.device));
        // A failed open is not stored, so the next command for that name tries again.
        if (!device) return;
        it = devices_.emplace(command.device, std::move(device)).first;
    }
    it->second->start();
}

bool DeviceTable::isOpen(const std::string& device) const { return devices_.count(device) > 0; }

}  // namespace pilora
