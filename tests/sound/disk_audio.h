// Reads what SDL's disk audio driver wrote: 16-bit stereo frames at 44100 Hz.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace pilora::testing {

inline constexpr std::size_t kFrameBytes = 4;
inline constexpr std::size_t kFramesPerSecond = 44100;
// Quieter than this is silence: far below any note, above rounding noise.
inline constexpr int kLoud = 64;

class DiskAudio {
public:
    explicit DiskAudio(std::filesystem::path file) : file_(std::move(file)) {}

    std::size_t frames() const {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file_, ec);
        return ec ? 0 : static_cast<std::size_t>(size) / kFrameBytes;
    }

    // The first frame at or after `from` with a loud sample.
    std::optional<std::size_t> firstLoud(std::size_t from) const {
        const auto samples = read(from);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (std::abs(samples[i]) >= kLoud) return from + i / 2;
        }
        return std::nullopt;
    }

    // The first frame at or after `from` that begins `length` quiet frames in a row.
    std::optional<std::size_t> quietRun(std::size_t from, std::size_t length) const {
        const auto samples = read(from);
        std::size_t run = 0;
        for (std::size_t f = 0; f < samples.size() / 2; ++f) {
            const bool quiet =
                std::abs(samples[2 * f]) < kLoud && std::abs(samples[2 * f + 1]) < kLoud;
            run = quiet ? run + 1 : 0;
            if (run == length) return from + f + 1 - length;
        }
        return std::nullopt;
    }

private:
    std::vector<int> read(std::size_t fromFrame) const {
        std::ifstream in(file_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(fromFrame * kFrameBytes));
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        bytes.resize(bytes.size() / kFrameBytes * kFrameBytes);
        std::vector<int> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto lo = static_cast<std::uint8_t>(bytes[2 * i]);
            const auto hi = static_cast<std::uint8_t>(bytes[2 * i + 1]);
            samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
        }
        return samples;
    }

    std::filesystem::path file_;
};

// Audio comes from another process's audio thread: look again until `found` gives an
// answer or the deadline passes.
template <class Check>
auto pollFor(std::chrono::milliseconds timeout, Check found) -> decltype(found()) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto answer = found()) return answer;
        if (std::chrono::steady_clock::now() >= deadline) return found();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace pilora::testing
