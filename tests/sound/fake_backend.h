// A backend that writes down what the device table asks of it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sound/sound_backend.h"

namespace pilora::testing {

struct BackendLog {
    std::vector<std::string> events;  // "open F", "refuse F", "start F", "stop F"
};

// Destruction is itself the "stop" event, so a test sees exactly when the owner lets go of a
// device. The log is held by reference and must outlive every device opened on it.
class FakeDevice : public SoundDevice {
public:
    FakeDevice(std::string file, BackendLog& log) : file_(std::move(file)), log_(log) {}
    ~FakeDevice() override { log_.events.push_back("stop " + file_); }
    void start() override { log_.events.push_back("start " + file_); }

private:
    std::string file_;
    BackendLog& log_;
};

class FakeBackend : public SoundBackend {
public:
    explicit FakeBackend(BackendLog& log, std::set<std::string> unplayable = {})
        : log_(log), unplayable_(std::move(unplayable)) {}
    std::unique_ptr<SoundDevice> open(const std::filesystem::path& file) override {
        const std::string name = file.string();
        // Matches on the bare file name, while the log gets the whole path: with "a.mid"
        // unplayable, opening "x/a.mid" logs "refuse x/a.mid" and returns null, so no start or
        // stop follows.
        if (unplayable_.count(file.filename().string())) {
            log_.events.push_back("refuse " + name);
            return nullptr;
        }
        log_.events.push_back("open " + name);
        return std::make_unique<FakeDevice>(name, log_);
    }

private:
    BackendLog& log_;
    std::set<std::string> unplayable_;
};

}  // namespace pilora::testing
