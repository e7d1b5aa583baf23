#include "sound/music_stream.h"

#include <algorithm>
#include <cstring>

namespace pilora {

namespace {
constexpr int kChunkFrames = 512;
}

MusicStream::MusicStream(int channels) : channels_(std::max(1, channels)) {
    if (channels_ != 2) stereo_.resize(2 * kChunkFrames);
}

void MusicStream::play(MusicSource* source) {
    {
        std::lock_guard lock(mutex_);
        playing_ = nullptr;
    }
    // Restarting may take a while (a synthesiser made anew): the audio thread, which no
    // longer touches the source, goes on meanwhile.
    if (source) source->restart();
    std::lock_guard lock(mutex_);
    playing_ = source;
}

void MusicStream::stop(MusicSource* source) {
    std::lock_guard lock(mutex_);
    if (playing_ == source) playing_ = nullptr;
}

bool MusicStream::isPlaying(const MusicSource* source) const {
    std::lock_guard lock(mutex_);
    return source && playing_ == source;
}

void MusicStream::fill(std::uint8_t* out, int bytes) {
    std::lock_guard lock(mutex_);
    if (!playing_) return;
    const int frames = bytes / (2 * channels_);
    bool more = true;
    if (channels_ == 2) {
        // Straight into the device's buffer: it is 16-bit and aligned for it.
        more = playing_->render(reinterpret_cast<std::int16_t*>(out), frames);
    } else {
        for (int done = 0; done < frames && more; done += kChunkFrames) {
            const int n = std::min(kChunkFrames, frames - done);
            more = playing_->render(stereo_.data(), n);
            for (int f = 0; f < n; ++f) {
                const int left = stereo_[2 * f], right = stereo_[2 * f + 1];
                std::int16_t frame[2] = {static_cast<std::int16_t>((left + right) / 2), 0};
                if (channels_ > 1) {
                    frame[0] = static_cast<std::int16_t>(left);
                    frame[1] = static_cast<std::int16_t>(right);
                }
                // Other channels (surround) keep their silence.
                std::memcpy(out + (static_cast<std::size_t>(done + f) * channels_) * 2, frame,
                            static_cast<std::size_t>(std::min(channels_, 2)) * 2);
            }
        }
    }
    // A song that is over costs nothing more.
    if (!more) playing_ = nullptr;
}

}  // namespace pilora
