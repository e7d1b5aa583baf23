/*
 * Reads a MIDI file held in memory and gathers the notes each preset is asked to play, and whether
 * any of them sounds with reverb or chorus. The bytes are unwrapped from RIFF if need be, each
 * track is read into one list of channel events, the list is put in time order, and a replay of it
 * tracks every channel's bank, program and sends. A file that breaks the format at any step gives
 * no song at all, never a partial one.
 */
#include "sound/midi_song.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pilora {

namespace {

constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;
constexpr int kBankSelect = 0;
constexpr int kReverbSend = 91;
constexpr int kChorusSend = 93;
constexpr int kLegatoPedal = 68;
constexpr int kMonoMode = 126;
constexpr int kPolyMode = 127;

// Reads big-endian numbers and variable-length quantities; any read past the end fails.
class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}
    bool atEnd() const { return pos_ >= data_.size(); }
    std::size_t left() const { return data_.size() - pos_; }
    bool byte(std::uint8_t& out) {
        if (atEnd()) return false;
        out = static_cast<std::uint8_t>(data_[pos_++]);
        return true;
    }
    bool number(int bytes, std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < bytes; ++i) {
            std::uint8_t b;
            if (!byte(b)) return false;
            out = (out << 8) | b;
        }
        return true;
    }
    // Seven bits a byte, highest first, with the top bit set on all but the last: 0x81 0x48 gives
    // 1 * 128 + 72 = 200. A fourth byte that still has its top bit set fails.
    bool quantity(std::uint32_t& out) {  // at most four bytes, as the standard allows
        out = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b;
            if (!byte(b)) return false;
            out = (out << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool skip(std::uint32_t n) {
        // Compared with what is left, not added to the position, so a huge length cannot wrap
        // round and pass.
        if (n > left()) return false;
        pos_ += n;
        return true;
    }
    bool text(std::size_t n, std::string_view& out) {
        if (n > left()) return false;
        out = data_.substr(pos_, n);
        pos_ += n;
        return true;
    }

private:
    // A view only: the bytes must outlive the reader and whatever text() has handed out.
    std::string_view data_;
    std::size_t pos_ = 0;
};

struct ChannelEvent {
    std::uint64_t tick;
    std::uint8_t status;
    std::uint8_t first;
    std::uint8_t second;
};

// The channel events of one track, in order; false when the track is not well formed.
bool readTrack(std::string_view track, std::vector<ChannelEvent>& events) {
    Reader in(track);
    std::uint64_t tick = 0;
    // The last channel status, which later events may leave out: after 0x90 60 64, the bytes 62 64
    // following a delta are another 0x90 event. Zero means none has come yet, and a data byte in a
    // status's place then fails.
    std::uint8_t running = 0;
    while (!in.atEnd()) {
        std::uint32_t delta;
        std::uint8_t status;
        if (!in.quantity(delta) || !in.byte(status)) return false;
        tick += delta;
        if (status == 0xFF) {
            std::uint8_t type;
            std::uint32_t length;
            if (!in.byte(type) || !in.quantity(length) || !in.skip(length)) return false;
            if (type == 0x2F) return true;  // end of track
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            std::uint32_t length;
            if (!in.quantity(length) || !in.skip(length)) return false;
            continue;
        }
        if (status >= 0xF0) return false;  // real-time and common messages have no place in a file
        std::uint8_t first = 0;
        if (status & 0x80) {
            running = status;
            if (!in.byte(first)) return false;
        } else {
            if (!running) return false;
            first = status;
            status = running;
        }
        std::uint8_t second = 0;
        const int kind = status & 0xF0;
        // Program change and channel pressure carry one data byte; their second stays 0.
        if (kind != 0xC0 && kind != 0xD0 && !in.byte(second)) return false;
        if ((first | second) & 0x80) return false;
        events.push_back({tick, status, first, second});
    }
    return false;  // no end-of-track event
}

// A RIFF MIDI file carries the standard one in its "data" chunk.
std::optional<std::string> unwrapRiff(const std::string& bytes) {
    // The size is tested before offset 8 is looked at, as compare() throws when it starts past the
    // end. Bytes that are not RIFF MIDI go back unchanged.
    if (bytes.compare(0, 4, "RIFF") != 0 || bytes.size() < 12 || bytes.compare(8, 4, "RMID") != 0)
        return bytes;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + pos;
        // RIFF sizes are little-endian, unlike the numbers in the MIDI data.
        const std::size_t size =
            p[4] | p[5] << 8 | p[6] << 16 | static_cast<std::size_t>(p[7]) << 24;
        if (size > bytes.size() - pos - 8) return std::nullopt;
        if (bytes.compare(pos, 4, "data") == 0) return bytes.substr(pos + 8, size);
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<MidiSong> readMidiSong(std::string bytes) {
    auto standard = unwrapRiff(bytes);
    if (!standard) return std::nullopt;
    MidiSong song;
    // Moved into place before reading starts, since the reader and the track chunks are views into
    // these bytes.
    song.bytes = std::move(*standard);

    Reader in(song.bytes);
    std::string_view id;
    std::uint32_t headerLength, format, tracks, division;
    // The length is checked to be at least 6 before 6 is taken from it, or the unsigned difference
    // would wrap. A longer header is accepted and its extra bytes skipped.
    if (!in.text(4, id) || id != "MThd" || !in.number(4, headerLength) || headerLength < 6 ||
        !in.number(2, format) || !in.number(2, tracks) || !in.number(2, division) ||
        !in.skip(headerLength - 6)) {
        return std::nullopt;
    }
    if (format > 2 || tracks == 0 || division == 0) return std::nullopt;

    // Every track's events, then put in time order as the player sends them: by tick, and
    // at the same tick track by track.
    std::vector<ChannelEvent> events;
    // Only track chunks count towards the total, so the loop ends at the last promised track or
    // fails when the data runs out first.
    for (std::uint32_t found = 0; found < tracks;) {
        std::uint32_t length;
        std::string_view chunk;
        if (!in.text(4, id) || !in.number(4, length) || !in.text(length, chunk))
            return std::nullopt;
        if (id != "MTrk") continue;  // chunks of other kinds are skipped, as the standard says
        if (!readTrack(chunk, events)) return std::nullopt;
        ++found;
    }
    // The sort must be stable: a program change and the note after it often share a tick, and
    // swapped, the note would be filed under the wrong preset.
    std::stable_sort(events.begin(), events.end(),
                     [](const ChannelEvent& a, const ChannelEvent& b) { return a.tick < b.tick; });

    struct Channel {
        int bank = 0;
        int program = 0;
        int reverb = 0;
        int chorus = 0;
    };
    std::array<Channel, 16> channels{};
    for (const auto& e : events) {
        const int number = e.status & 0x0F;
        Channel& channel = channels[static_cast<std::size_t>(number)];
        const bool drums = number == kDrumChannel;
        switch (e.status & 0xF0) {
            case 0x90: {
                if (e.second == 0) break;  // a note-off
                const PresetRequest preset{drums ? kDrumBank : channel.bank, channel.program,
                                           drums};
                // Filed under the bank and program in force at this moment; later changes affect
                // only later notes. The sends work likewise: one raised after a channel's last
                // note does not set the song's flag.
                song.notes[preset].insert({e.first, e.second});
                song.reverb = song.reverb || channel.reverb > 0;
                song.chorus = song.chorus || channel.chorus > 0;
                break;
            }
            case 0xB0:
                // The drum channel keeps its bank, as FluidSynth's GS bank select does.
                if (e.first == kBankSelect && !drums) channel.bank = e.second;
                if (e.first == kReverbSend) channel.reverb = e.second;
                if (e.first == kChorusSend) channel.chorus = e.second;
                // The controller's value does not matter here: even a pedal release clears the
                // flag, for the whole song.
                if (e.first == kLegatoPedal || e.first == kMonoMode || e.first == kPolyMode)
                    song.notesPickZones = false;
                break;
            case 0xC0:
                channel.program = e.first;
                break;
            default:
                break;
        }
    }
    return song;
}

}  // namespace pilora
