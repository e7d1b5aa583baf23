// What the device table needs from an audio library: open a file as a device, start it.
#pragma once

#include <filesystem>
#include <memory>

namespace pilora {

// One opened sound. Destroying it stops it and frees it.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual void start() = 0;  // from the beginning, once, in the background; restarts if sounding
};

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // nullptr when the file is missing or cannot be played; nothing is reported.
    virtual std::unique_ptr<SoundDevice> open(const std::filesystem::path& file) = 0;
};

}  // namespace pilora
