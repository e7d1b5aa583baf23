// The mixer's one music stream, as SDL2_mixer's own music was: the MIDI device played last
// sounds, a second play starts it again from its beginning, and closing a device silences
// the stream only if it is the one sounding. The audio thread pulls the samples (fill);
// the sound worker plays and stops devices.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace pilora {

// Something that synthesises a song.
class MusicSource {
public:
    virtual ~MusicSource() = default;
    virtual void restart() = 0;  // back to the beginning of the song
    // Writes `frames` stereo frames, 16-bit and interleaved; false once the song is over
    // (what was written is then its last).
    virtual bool render(std::int16_t* out, int frames) = 0;
};

class MusicStream {
public:
    // `channels`: of the device's frames, which are 16-bit samples in the machine's order.
    explicit MusicStream(int channels);

    void play(MusicSource* source);  // from its beginning; whatever sounded before stops
    // Silences the source if it sounds. Call before the source is destroyed.
    void stop(MusicSource* source);
    bool isPlaying(const MusicSource* source) const;

    // On the audio thread: writes the music into the device's buffer of `bytes`, which
    // holds silence, and leaves it so when nothing plays.
    void fill(std::uint8_t* out, int bytes);

private:
    mutable std::mutex mutex_;
    MusicSource* playing_ = nullptr;
    int channels_;
    std::vector<std::int16_t> stereo_;  // for a device that is not stereo
};

}  // namespace pilora
