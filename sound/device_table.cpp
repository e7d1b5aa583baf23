#include "sound/device_table.h"

#include <malloc.h>

#include <system_error>

#include "sound/sound_log.h"

namespace pilora {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

fs::path SoundFileLookup::find(const std::string& name) const {
    const fs::path file(name);
    // A name with a folder in it means exactly that file.
    if (file.has_parent_path() || file.is_absolute()) return file;
    const fs::path here = currentDir.empty() ? file : currentDir / file;
    if (isFile(here)) {
        qCDebug(soundLog, "%s: found in the current folder", name.c_str());
        return here;
    }
    if (!programDir.empty()) {
        const fs::path there = programDir / file;
        if (isFile(there)) {
            qCDebug(soundLog, "%s: found in the program's folder, %s", name.c_str(), there.c_str());
            return there;
        }
    }
    qCDebug(soundLog, "%s: neither in the current folder nor in the program's folder (%s)",
            name.c_str(), programDir.empty() ? "not searched" : programDir.c_str());
    return here;
}

DeviceTable::DeviceTable(SoundBackend* backend, SoundFileLookup lookup)
    : backend_(backend), lookup_(std::move(lookup)) {}

void DeviceTable::run(const SoundCommand& command) {
    if (command.verb == SoundCommand::Verb::Close) {
        // A song's synthesiser and samples are large: what their closing frees
        // goes back to the system, or every new game would leave some behind.
        if (devices_.erase(command.device) > 0) malloc_trim(0);
        return;
    }
    auto it = devices_.find(command.device);
    if (it == devices_.end()) {
        const fs::path file = lookup_.find(command.device);
        if (!backend_) {
            qCDebug(soundLog, "%s: not played, there is no audio device", command.device.c_str());
            return;
        }
        auto device = backend_->open(file);
        if (!device) {
            // Once per name: a new game plays the same files again.
            if (warned_.insert(command.device).second)
                qCWarning(soundLog, "%s cannot be played; the game goes on without it",
                          command.device.c_str());
            return;
        }
        qCDebug(soundLog, "%s: playing", command.device.c_str());
        it = devices_.emplace(command.device, std::move(device)).first;
    }
    it->second->start();
}

bool DeviceTable::isOpen(const std::string& device) const { return devices_.count(device) > 0; }

}  // namespace pilora
