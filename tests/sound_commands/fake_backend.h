// A backend that writes down what the device table asks of it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sound_commands/sound_backend.h"

namespace pilora::testing {

struct BackendLog {
    std::vector<std::string> events;  // "open N", "refuse N", "start N", "stop N", "closed"
};

class FakeDevice : public SoundDevice {
public:
    FakeDevice(std::string name, BackendLog& log) : name_(std::move(name)), log_(log) {}
    ~FakeDevice() override { log_.events.push_back("stop " + name_); }
    void start() override { log_.events.push_back("start " + name_); }

private:
    std::string name_;
    BackendLog& log_;
};

class FakeBackend : public SoundBackend {
public:
    explicit FakeBackend(BackendLog& log, std::set<std::string> unplayable = {},
                         bool inPlace = true)
        : log_(log), unplayable_(std::move(unplayable)), inPlace_(inPlace) {}
    std::unique_ptr<SoundDevice> open(const std::string& name) override {
        if (unplayable_.count(name)) {
            log_.events.push_back("refuse " + name);
            return nullptr;
        }
        log_.events.push_back("open " + name);
        return std::make_unique<FakeDevice>(name, log_);
    }
    bool restartsInPlace() const override { return inPlace_; }
    // Written down only where a test asks: most follow the devices alone.
    void closed() override {
        if (recordClosed) log_.events.push_back("closed");
    }
    bool recordClosed = false;

private:
    BackendLog& log_;
    std::set<std::string> unplayable_;
    bool inPlace_;
};

}  // namespace pilora::testing
