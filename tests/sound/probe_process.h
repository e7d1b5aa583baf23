// Starts sound_probe as a child process with its own environment and current directory,
// so each real-audio case gets a fresh SDL.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace pilora::testing {

struct ProbeSetup {
    std::filesystem::path workDir;                          // the probe's current directory
    std::string programDir;                                 // handed to makeSoundPlayer
    std::string fluidSynthLibrary;                          // empty: the system's
    std::map<std::string, std::optional<std::string>> env;  // nullopt: removed
};

class ProbeProcess {
public:
    explicit ProbeProcess(const ProbeSetup& setup);
    ~ProbeProcess();
    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void send(const std::string& line);
    // The probe's answer to `line`, or empty if none came before the deadline.
    std::string ask(const std::string& line, std::chrono::milliseconds timeout);
    // Closes its input and waits for it to end; its exit status, or nullopt if it had to be
    // killed because it did not end in time or died of a signal.
    std::optional<int> finish(std::chrono::milliseconds timeout);
    std::string errorOutput() const;  // what it wrote on stderr

private:
    std::string readLine(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int toProbe_ = -1;
    int fromProbe_ = -1;
    std::filesystem::path stderrFile_;
    std::string pending_;
};

}  // namespace pilora::testing
