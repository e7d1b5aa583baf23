#include "media/sound/queued_sound_player.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>

#include "media/sound/sound_command.h"

namespace pilora {

namespace {
// The game sends a handful of commands per game; a worker stuck in a dead audio device must
// not make the queue grow without end.
constexpr std::size_t kMaxQueued = 256;
}  // namespace

struct QueuedSoundPlayer::Shared {
    BackendFactory makeBackend;
    SoundFileLookup lookup;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> queue;
    bool ready = false;      // backend made (or found missing)
    bool busy = false;       // a command is being carried out
    bool stopping = false;
    bool finished = false;   // the worker has let go of everything
};

QueuedSoundPlayer::QueuedSoundPlayer(BackendFactory makeBackend, SoundFileLookup lookup,
                                     std::chrono::milliseconds shutdownWait)
    : shared_(std::make_shared<Shared>()), shutdownWait_(shutdownWait) {
    shared_->makeBackend = std::move(makeBackend);
    shared_->lookup = std::move(lookup);
    try {
        worker_ = std::thread(&QueuedSoundPlayer::work, shared_);
    } catch (const std::system_error&) {
        // No thread, no sound; the game goes on.
        shared_->ready = true;
        shared_->finished = true;
    }
}

QueuedSoundPlayer::~QueuedSoundPlayer() {
    bool finished = false;
    {
        std::unique_lock lock(shared_->mutex);
        shared_->stopping = true;
        shared_->changed.notify_all();
        finished = shared_->changed.wait_for(lock, shutdownWait_, [this] { return shared_->finished; });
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
        return shared_->finished || (shared_->ready && !shared_->busy && shared_->queue.empty());
    });
}

void QueuedSoundPlayer::work(const std::shared_ptr<Shared>& shared) {
    std::unique_ptr<SoundBackend> backend;
    try {
        backend = shared->makeBackend();
    } catch (...) {
        backend.reset();
    }
    {
        DeviceTable table(backend.get(), shared->lookup);
        std::unique_lock lock(shared->mutex);
        shared->ready = true;
        shared->changed.notify_all();
        for (;;) {
            shared->changed.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
            if (shared->stopping) break;
            const std::string text = std::move(shared->queue.front());
            shared->queue.pop_front();
            shared->busy = true;
            lock.unlock();
            try {
                if (const auto command = parseSoundCommand(text)) table.run(*command);
            } catch (...) {
                // A sound that fails is a silent sound.
            }
            lock.lock();
            shared->busy = false;
            shared->changed.notify_all();
        }
    }   // devices closed here, before the backend
    backend.reset();
    std::lock_guard lock(shared->mutex);
    shared->finished = true;
    shared->changed.notify_all();
}

}  // namespace pilora
