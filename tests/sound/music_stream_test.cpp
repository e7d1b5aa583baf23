// The mixer's music stream: which song sounds, from where, and in the device's channels.
#include "sound/music_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pilora {
namespace {

// A song whose every frame is (id, right) and that lasts `frames`; it counts its restarts.
class FakeSong : public MusicSource {
public:
    FakeSong(std::int16_t id, int frames) : FakeSong(id, frames, static_cast<std::int16_t>(-id)) {}
    FakeSong(std::int16_t id, int frames, std::int16_t right)
        : id_(id), right_(right), length_(frames) {}
    void restart() override {
        ++restarts;
        position = 0;
    }
    bool render(std::int16_t* out, int frames) override {
        for (int f = 0; f < frames; ++f) {
            const bool sounding = position < length_;
            out[2 * f] = sounding ? id_ : 0;
            out[2 * f + 1] = sounding ? right_ : 0;
            if (sounding) ++position;
        }
        return position < length_;
    }
    int restarts = 0;
    int position = 0;

private:
    std::int16_t id_, right_;
    int length_;
};

// One callback's worth of the device's buffer, as SDL2_mixer hands it: silence first.
std::vector<std::int16_t> pull(MusicStream& stream, int frames, int channels = 2) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames * channels), 0);
    stream.fill(reinterpret_cast<std::uint8_t*>(samples.data()),
                static_cast<int>(samples.size() * sizeof(std::int16_t)));
    return samples;
}

std::vector<std::int16_t> frames(std::initializer_list<std::int16_t> frame, int count) {
    std::vector<std::int16_t> out;
    for (int i = 0; i < count; ++i) out.insert(out.end(), frame);
    return out;
}

TEST(MusicStream, SilentUntilASongPlays) {
    MusicStream stream(2);
    EXPECT_EQ(pull(stream, 4), frames({0, 0}, 4));
}

TEST(MusicStream, TheSongPlayedLastSoundsFromItsBeginning) {
    MusicStream stream(2);
    FakeSong intro(1, 1000), win(2, 1000);
    stream.play(&intro);
    EXPECT_EQ(pull(stream, 4), frames({1, -1}, 4));
    stream.play(&win);
    EXPECT_EQ(pull(stream, 4), frames({2, -2}, 4));
    EXPECT_FALSE(stream.isPlaying(&intro));
    // Played again, the intro starts over rather than going on from where it was.
    stream.play(&intro);
    EXPECT_EQ(intro.restarts, 2);
    EXPECT_EQ(intro.position, 0);
    EXPECT_EQ(pull(stream, 4), frames({1, -1}, 4));
    EXPECT_EQ(intro.position, 4);
}

TEST(MusicStream, StoppingASongThatDoesNotSoundChangesNothing) {
    MusicStream stream(2);
    FakeSong intro(1, 1000), win(2, 1000);
    stream.play(&intro);
    stream.play(&win);
    stream.stop(&intro);
    EXPECT_TRUE(stream.isPlaying(&win));
    EXPECT_EQ(pull(stream, 2), frames({2, -2}, 2));
    stream.stop(&win);
    EXPECT_FALSE(stream.isPlaying(&win));
    EXPECT_EQ(pull(stream, 2), frames({0, 0}, 2));
    EXPECT_EQ(win.position, 2);  // not asked for more once stopped
}

TEST(MusicStream, ASongThatIsOverIsNoLongerAskedForMore) {
    MusicStream stream(2);
    FakeSong note(3, 5);
    stream.play(&note);
    auto first = pull(stream, 4);
    EXPECT_EQ(first, frames({3, -3}, 4));
    EXPECT_TRUE(stream.isPlaying(&note));
    auto last = pull(stream, 4);
    EXPECT_EQ(last, (std::vector<std::int16_t>{3, -3, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(stream.isPlaying(&note));
    EXPECT_EQ(pull(stream, 4), frames({0, 0}, 4));
}

struct ChannelCase {
    int channels;
    std::vector<std::int16_t> frame;  // what the stereo frame (8, 4) becomes
};

class MusicStreamChannels : public ::testing::TestWithParam<ChannelCase> {};

// The device may have taken another number of channels than the stereo asked for.
TEST_P(MusicStreamChannels, StereoMadeToFitTheDevice) {
    const auto& c = GetParam();
    MusicStream stream(c.channels);
    FakeSong song(8, 2000, 4);
    // A mono device hears the mean; more channels get the stereo in front, the rest silent.
    stream.play(&song);
    const int count = 1500;  // more than the stream converts at once
    std::vector<std::int16_t> expected;
    for (int i = 0; i < count; ++i) expected.insert(expected.end(), c.frame.begin(), c.frame.end());
    EXPECT_EQ(pull(stream, count, c.channels), expected);
    EXPECT_EQ(song.position, count);
}

INSTANTIATE_TEST_SUITE_P(Devices, MusicStreamChannels,
                         ::testing::Values(ChannelCase{1, {6}}, ChannelCase{2, {8, 4}},
                                           ChannelCase{4, {8, 4, 0, 0}},
                                           ChannelCase{6, {8, 4, 0, 0, 0, 0}}),
                         [](const auto& info) {
                             return std::to_string(info.param.channels) + "Channels";
                         });

}  // namespace
}  // namespace pilora
