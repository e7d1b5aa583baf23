#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "fake_backend.h"
#include "game/sound_cues.h"
#include "sound_commands/queued_sound_player.h"

namespace pilora {
namespace {

using namespace std::chrono_literals;
using testing::BackendLog;
using testing::FakeBackend;

// Tells when its backend has been destroyed, i.e. when the worker let go of everything.
class WatchedBackend : public FakeBackend {
public:
    WatchedBackend(BackendLog& log, std::promise<std::thread::id>& gone)
        : FakeBackend(log), gone_(gone) {}
    ~WatchedBackend() override { gone_.set_value(std::this_thread::get_id()); }

private:
    std::promise<std::thread::id>& gone_;
};

TEST(QueuedSoundPlayer, CarriesOutCommandsInOrderOnItsOwnThread) {
    BackendLog log;
    std::promise<std::thread::id> gone;
    auto backendGone = gone.get_future();
    {
        QueuedSoundPlayer player([&] { return std::make_unique<WatchedBackend>(log, gone); });
        sendIntroCue(player);
        player.send("nonsense");
        sendLossCue(player);
        ASSERT_TRUE(player.waitUntilIdle(5s));
        EXPECT_EQ(log.events,
                  (std::vector<std::string>{"open 111.mid", "start 111.mid", "stop 111.mid",
                                            "open lose3.mp3", "start lose3.mp3"}));
    }
    // Destruction closed the loss sound before the backend went.
    EXPECT_EQ(log.events.back(), "stop lose3.mp3");
    ASSERT_EQ(backendGone.wait_for(0s), std::future_status::ready);
    EXPECT_NE(backendGone.get(), std::this_thread::get_id());
}

// Opening the audio stack is dear, so nothing is opened until there is something to play.
TEST(QueuedSoundPlayer, OpensTheBackendOnceAndOnlyWhenTheFirstCommandComes) {
    BackendLog log;
    std::atomic<int> made = 0;
    {
        QueuedSoundPlayer player([&] {
            ++made;
            return std::make_unique<FakeBackend>(log);
        });
        EXPECT_TRUE(player.waitUntilIdle(5s));
        EXPECT_EQ(made, 0);
        sendIntroCue(player);
        sendLossCue(player);
        ASSERT_TRUE(player.waitUntilIdle(5s));
        EXPECT_EQ(made, 1);
        EXPECT_EQ(log.events.back(), "start lose3.mp3");
    }
    EXPECT_EQ(made, 1);
}

TEST(QueuedSoundPlayer, WithoutAudioCommandsAreAcceptedAndIgnored) {
    QueuedSoundPlayer player([] { return std::unique_ptr<SoundBackend>(); });
    sendIntroCue(player);
    sendWinCue(player);
    sendClosingCue(player);
    EXPECT_TRUE(player.waitUntilIdle(5s));
}

TEST(QueuedSoundPlayer, AFailingBackendIsSilence) {
    QueuedSoundPlayer player(
        []() -> std::unique_ptr<SoundBackend> { throw std::runtime_error("no"); });
    sendIntroCue(player);
    EXPECT_TRUE(player.waitUntilIdle(5s));
}

// An audio device that never answers: sending must not wait for it and quitting must not hang.
TEST(QueuedSoundPlayer, ABlockedAudioDeviceHoldsUpNeitherSendNorDestruction) {
    BackendLog log;
    std::promise<void> opening;
    auto openingStarted = opening.get_future();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<std::thread::id> gone;
    auto backendGone = gone.get_future();
    {
        QueuedSoundPlayer player(
            [&log, &gone, &opening, released] {
                opening.set_value();
                released.wait();
                return std::make_unique<WatchedBackend>(log, gone);
            },
            20ms);
        for (int i = 0; i < 1000; ++i) sendIntroCue(player);  // the queue stays bounded
        EXPECT_FALSE(player.waitUntilIdle(1ms));
        ASSERT_EQ(openingStarted.wait_for(5s), std::future_status::ready);
    }  // gives up on the worker after 20 ms
    release.set_value();
    // The worker ends on its own once the device answers, without carrying out stale commands.
    ASSERT_EQ(backendGone.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(log.events.empty());
}

}  // namespace
}  // namespace pilora
