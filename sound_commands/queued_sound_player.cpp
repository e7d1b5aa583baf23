#include "sound_commands/queued_sound_player.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>

#include "log/log.h"
#include "sound_commands/device_table.h"
#include "sound_commands/sound_command.h"

namespace pilora {

namespace {
// The game sends a handful of commands per game; a worker stuck in a dead audio device must
// not make the queue grow without end.
constexpr std::size_t kMaxQueued = 256;
}  // namespace

struct QueuedSoundPlayer::Shared {
    BackendFactory makeBackend;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> queue;
    bool busy = false;  // the backend is opening, or a command is being carried out
    bool stopping = false;
    bool finished = false;  // the worker has let go of everything
};

QueuedSoundPlayer::QueuedSoundPlayer(BackendFactory makeBackend,
                                     std::chrono::milliseconds shutdownWait)
    : shared_(std::make_shared<Shared>()), shutdownWait_(shutdownWait) {
    shared_->makeBackend = std::move(makeBackend);
    try {
        worker_ = std::thread(&QueuedSoundPlayer::work, shared_);
    } catch (const std::system_error&) {
        // No thread, no sound; the game goes on.
        shared_->finished = true;
    }
}

QueuedSoundPlayer::~QueuedSoundPlayer() {
    bool finished = false;
    {
        std::unique_lock lock(shared_->mutex);
        shared_->stopping = true;
        shared_->changed.notify_all();
        finished =
            shared_->changed.wait_for(lock, shutdownWait_, [this] { return shared_->finished; });
    }
    if (!worker_.joinable()) return;
    if (finished) {
        worker_.join();
    } else {
        // Stuck in the audio device: leave it to end with the process.
        worker_.detach();
    }
}

void QueuedSoundPlayer::send(const std::string& command) {
    std::lock_guard lock(shared_->mutex);
    if (shared_->finished || shared_->queue.size() >= kMaxQueued) return;
    shared_->queue.push_back(command);
    shared_->changed.notify_all();
}

bool QueuedSoundPlayer::waitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, timeout, [this] {
        return shared_->finished || (!shared_->busy && shared_->queue.empty());
    });
}

void QueuedSoundPlayer::work(const std::shared_ptr<Shared>& shared) {
    // The audio stack is opened when the first command comes, not before: opening it
    // takes tens of ms of CPU, which the program may want for its window first.
    std::unique_ptr<SoundBackend> backend;
    std::optional<DeviceTable> table;
    {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->changed.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
            if (shared->stopping) break;
            shared->busy = true;
            if (!table) {
                lock.unlock();
                try {
                    backend = shared->makeBackend();
                } catch (...) {
                    backend.reset();
                }
                table.emplace(backend.get());
                lock.lock();
                // Stopped while the device was opening: stale commands stay undone.
                if (shared->stopping) break;
            }
            const std::string text = std::move(shared->queue.front());
            shared->queue.pop_front();
            lock.unlock();
            try {
                if (const auto command = parseSoundCommand(text))
                    table->run(*command);
                else
                    PILORA_DEBUG(LogCategory::Sound, "ignored, not a sound command: %s",
                                 text.c_str());
            } catch (...) {
                // A sound that fails is a silent sound.
            }
            lock.lock();
            shared->busy = false;
            shared->changed.notify_all();
        }
    }
    table.reset();  // devices closed here, before the backend
    backend.reset();
    std::lock_guard lock(shared->mutex);
    shared->busy = false;
    shared->finished = true;
    shared->changed.notify_all();
}

}  // namespace pilora
