// What the device table needs from a way of playing sound: open a device by
// the name the game gave it, start it, close it. Where the name's sound comes
// from (a file beside the program, a file the page fetched) is the backend's
// business; sound_file_lookup.h finds files on disk for those that need one.
#pragma once

#include <memory>
#include <string>

namespace pilora {

// One opened sound. Destroying it stops it and closes it.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // From the beginning, once, in the background. A second start while it
    // sounds starts it again, where the backend restarts in place.
    virtual void start() = 0;
};

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // The device for the sound the game names `name` ("111.mid"); null when
    // there is none to be had (the table then says so, once per name).
    virtual std::unique_ptr<SoundDevice> open(const std::string& name) = 0;
    // Whether a device still open starts afresh by a second start. When not,
    // a play of it closes it and opens it anew, which also finds the file again.
    virtual bool restartsInPlace() const { return true; }
    // Called after a device was closed: the place to give memory back.
    virtual void closed() {}
};

}  // namespace pilora
