/*
 * Runs the probe program as a child process and talks to it in lines of text over two pipes. The
 * constructor prepares the arguments and environment, forks and starts the program, with its error
 * output going to a file in the work directory. Requests go to the child's standard input, and
 * answers are read from its standard output with a deadline, any surplus being kept for the next
 * read. Finishing closes the input, waits for the output to close and collects the exit code; the
 * destructor does this if nobody has.
 */
#include "probe_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace pilora::testing {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> childEnvironment(const ProbeSetup& setup) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string key = entry.substr(0, entry.find('='));
        // A variable named in the setup loses its inherited entry. One with a value is added again
        // below; one without stays unset for the child.
        if (!setup.env.count(key)) env.push_back(entry);
    }
    for (const auto& [key, value] : setup.env) {
        if (value) env.push_back(key + "=" + *value);
    }
    return env;
}

}  // namespace

ProbeProcess::ProbeProcess(const ProbeSetup& setup) {
    // Everything the child needs is built before the fork, since allocating memory after it is not
    // async-signal-safe. envp and argv point into these strings, which must stay unchanged until
    // execve.
    std::vector<std::string> env = childEnvironment(setup);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = SOUND_PROBE_PATH;
    std::string programDir = setup.programDir;
    std::string fluidSynth = setup.fluidSynthLibrary;
    // With no library given, the first null ends the list after the program directory.
    char* argv[] = {program.data(), programDir.data(),
                    fluidSynth.empty() ? nullptr : fluidSynth.data(), nullptr};
    const std::string workDir = setup.workDir.string();
    stderrFile_ = setup.workDir / ".probe-stderr";

    int in[2];
    int out[2];
    // Close-on-exec keeps the original pipe ends out of the probe, while the copies dup2 makes
    // stay open. Otherwise the probe would hold a write end of its own input and never see it end.
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    const int err = open(stderrFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls from here on.
        if (dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0 || (err >= 0 && dup2(err, 2) < 0) ||
            chdir(workDir.c_str()) != 0) {
            // _exit leaves out the exit handlers and buffered output copied from the parent. 126
            // means the setup failed, 127 that the program could not be started.
            _exit(126);
        }
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    close(in[0]);
    // While the parent held this write end, reading would never report the end of the probe's
    // output.
    close(out[1]);
    if (err >= 0) close(err);
    toProbe_ = in[1];
    fromProbe_ = out[0];
    // Writing to a probe that has gone then fails in write instead of killing the tests. It holds
    // for the whole process.
    signal(SIGPIPE, SIG_IGN);
}

ProbeProcess::~ProbeProcess() {
    if (pid_ > 0) finish(std::chrono::milliseconds(2000));
    if (fromProbe_ >= 0) close(fromProbe_);
}

void ProbeProcess::send(const std::string& line) {
    if (toProbe_ < 0) return;
    const std::string text = line + "\n";
    const char* p = text.data();
    std::size_t left = text.size();
    // A pipe may take only part of the text at a time; after an error the rest is dropped.
    while (left > 0) {
        const ssize_t n = write(toProbe_, p, left);
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

std::string ProbeProcess::ask(const std::string& line, std::chrono::milliseconds timeout) {
    send(line);
    return readLine(timeout);
}

std::string ProbeProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Looks at what is already buffered before the clock: if "a\nb\n" arrives in one read, the
        // next call returns "b" without waiting.
        const auto nl = pending_.find('\n');
        if (nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // A timeout and a closed pipe both give an empty string, the same as an empty line.
        if (fromProbe_ < 0 || left.count() <= 0) return {};
        pollfd p{fromProbe_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[256];
        const ssize_t n = read(fromProbe_, buf, sizeof buf);
        if (n <= 0) return {};
        pending_.append(buf, static_cast<std::size_t>(n));
    }
}

std::optional<int> ProbeProcess::finish(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return std::nullopt;
    if (toProbe_ >= 0) {
        close(toProbe_);
        toProbe_ = -1;
    }
    // The probe's end closes its side of the pipe: wait for that, not for a clock.
    const auto deadline = Clock::now() + timeout;
    bool ended = false;
    while (!ended && fromProbe_ >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd p{fromProbe_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[256];
        // Output nobody asked for is read and thrown away, which also keeps a probe with a full
        // pipe from blocking before it can exit.
        ended = read(fromProbe_, buf, sizeof buf) <= 0;
    }
    int status = 0;
    // Without this, waitpid could wait forever on a hung probe.
    if (!ended) kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    // Marks the child as collected, so a second call, or the destructor, does nothing to a process
    // id that may be reused.
    pid_ = -1;
    if (!ended || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

std::string ProbeProcess::errorOutput() const {
    std::ifstream in(stderrFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace pilora::testing
