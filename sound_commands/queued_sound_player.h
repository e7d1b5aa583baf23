// A SoundService whose send() only queues: a worker thread owns the backend and the devices,
// so opening the audio device or loading a file never holds up the game. It needs the
// standard library's threads, which not every target has (MinGW-w64's win32 threads, a
// browser without workers): its own library, pilora_sound_queue, where they are.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "game/sound_cues.h"
#include "sound_commands/sound_backend.h"

namespace pilora {

class QueuedSoundPlayer : public SoundService {
public:
    // Runs on the worker when the first command comes; may return null (no audio) and
    // may take long.
    using BackendFactory = std::function<std::unique_ptr<SoundBackend>()>;

    // `shutdownWait`: how long destruction waits for the worker to let go of the audio
    // device before leaving it behind, so that quitting never hangs.
    explicit QueuedSoundPlayer(BackendFactory makeBackend, std::chrono::milliseconds shutdownWait =
                                                               std::chrono::milliseconds(1000));
    ~QueuedSoundPlayer() override;
    QueuedSoundPlayer(const QueuedSoundPlayer&) = delete;
    QueuedSoundPlayer& operator=(const QueuedSoundPlayer&) = delete;

    void send(const std::string& command) override;

    // True once every command sent so far has been carried out.
    bool waitUntilIdle(std::chrono::milliseconds timeout);

private:
    struct Shared;
    static void work(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;  // also held by the worker, which may outlive us
    std::thread worker_;
    std::chrono::milliseconds shutdownWait_;
};

}  // namespace pilora
