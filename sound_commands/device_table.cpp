/*
 * Carries out play and close on devices kept in one map by name. A device enters the map only once
 * the backend has opened it, and erasing its entry destroys it, which stops the sound. A failed
 * open leaves no entry, so the next play of that name tries again.
 */
#include "sound_commands/device_table.h"

#include "log/log.h"

namespace pilora {

DeviceTable::DeviceTable(SoundBackend* backend) : backend_(backend) {}

void DeviceTable::close(std::map<std::string, std::unique_ptr<SoundDevice>>::iterator device) {
    // The device must be gone before closed() runs, because that is where the backend gives memory
    // back.
    devices_.erase(device);
    backend_->closed();
}

void DeviceTable::run(const SoundCommand& command) {
    auto it = devices_.find(command.device);
    if (command.verb == SoundCommand::Verb::Close) {
        if (it != devices_.end()) close(it);
        return;
    }
    // An entry exists only if backend_ opened it, so backend_ cannot be null here.
    if (it != devices_.end() && !backend_->restartsInPlace()) {
        close(it);
        it = devices_.end();
    }
    if (it == devices_.end()) {
        if (!backend_) {
            PILORA_DEBUG(LogCategory::Sound, "%s: not played, there is no audio device",
                         command.device.c_str());
            return;
        }
        auto device = backend_->open(command.device);
        if (!device) {
            // Once per name: a new game plays the same files again.
            if (warned_.insert(command.device).second)
                PILORA_WARNING(LogCategory::Sound,
                               "%s cannot be played; the game goes on without it",
                               command.device.c_str());
            return;
        }
        PILORA_DEBUG(LogCategory::Sound, "%s: playing", command.device.c_str());
        it = devices_.emplace(command.device, std::move(device)).first;
    }
    it->second->start();
}

bool DeviceTable::isOpen(const std::string& device) const { return devices_.count(device) > 0; }

}  // namespace pilora
