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

// A variable-length quantity, as MIDI files write delta times and lengths.
inline std::string midiQuantity(std::uint32_t v) {
    std::string out(1, static_cast<char>(v & 0x7F));
    while (v >>= 7) out.insert(out.begin(), static_cast<char>((v & 0x7F) | 0x80));
    return out;
}

// One MTrk chunk: each event a delta time and its bytes, then the end of the track.
inline std::string midiTrack(
    const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>& events,
    bool endOfTrack = true) {
    std::string body;
    for (const auto& [delta, bytes] : events) {
        body += midiQuantity(delta);
        body.append(bytes.begin(), bytes.end());
    }
    if (endOfTrack) body += std::string("\0\xFF\x2F\0", 4);
    std::string chunk = "MTrk";
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.push_back(static_cast<char>((body.size() >> shift) & 0xFF));
    return chunk + body;
}

// A standard MIDI file of the given tracks (96 ticks a beat).
inline std::string midiFile(const std::vector<std::string>& tracks, int format = 1) {
    std::string file = "MThd";
    for (int b : {0, 0, 0, 6, 0, format, 0, static_cast<int>(tracks.size()), 0, 96})
        file.push_back(static_cast<char>(b));
    for (const auto& track : tracks) file += track;
    return file;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace pilora::testing
