// Tiny standard MIDI files written by the tests themselves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pilora::testing {

// One sustained organ note of `seconds` (at the default 120 beats a minute, 96 ticks a beat).
inline std::string organNoteMidi(double seconds) {
    const auto ticks = static_cast<std::uint32_t>(seconds * 2 * 96);
    std::vector<std::uint8_t> track = {0x00, 0xC0, 19,        // church organ
                                       0x00, 0x90, 60, 110};  // note on, middle C
    std::vector<std::uint8_t> delta;                          // variable-length ticks
    for (std::uint32_t v = ticks;; v >>= 7) {
        delta.insert(delta.begin(),
                     static_cast<std::uint8_t>((v & 0x7F) | (delta.empty() ? 0 : 0x80)));
        if (v < 0x80) break;
    }
    track.insert(track.end(), delta.begin(), delta.end());
    for (std::uint8_t b : {0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}) track.push_back(b);  // off, end

    std::string file = "MThd";
    for (std::uint8_t b : {0, 0, 0, 6, 0, 0, 0, 1, 0, 96}) file.push_back(static_cast<char>(b));
    file += "MTrk";
    const auto n = static_cast<std::uint32_t>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<char>((n >> shift) & 0xFF));
    file.append(track.begin(), track.end());
    return file;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace pilora::testing
