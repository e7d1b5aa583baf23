// A General MIDI soundfont cut down to the presets one song plays, and to the zones its notes
// fall in. FluidSynth keeps every preset and instrument zone of a soundfont in memory (some
// 5 MB for TimGM6mb's 2,000 zones) even when it loads the samples of only the presets in use,
// and of those every sample; the cut holds a song's few zones.
// The cut is never written out: FluidSynth reads it through SoundFontCutReader, the head of
// the file (with the samples) from disk as it is and the new preset data from memory.
#pragma once

#include <compare>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sound/midi_song.h"

namespace pilora {

struct PresetId {
    int bank = 0;
    int program = 0;
    auto operator<=>(const PresetId&) const = default;
};

struct SoundFontCut {
    std::filesystem::path file;
    std::uint64_t headSize = 0;     // the file's bytes before its preset data, read as they are
    std::string presetData;         // the new preset data ("pdta" list), after the head
    std::vector<PresetId> presets;  // the presets kept, as the soundfont lists them
    int presetsInFile = 0;
    // Whether a kept zone sends to the effect whatever the song's controllers say.
    bool reverb = false;
    bool chorus = false;

    std::uint64_t size() const { return headSize + presetData.size(); }
};

// Keeps the presets FluidSynth would pick for the requests, falling back as it does when one
// is missing (a drum kit to the standard kit, a melodic preset to bank 0, then to the piano).
// Nothing, with the reason in `why`, when the file is not a soundfont that can be cut.
std::optional<SoundFontCut> cutSoundFont(const std::filesystem::path& file,
                                         const std::set<PresetRequest>& wanted,
                                         std::string* why = nullptr);

// The same for a song, keeping of each preset only the zones its notes fall in, where the
// song's notes decide them.
std::optional<SoundFontCut> cutSoundFontForSong(const std::filesystem::path& file,
                                                const MidiSong& song, std::string* why = nullptr);

// The cut read as one file, with the RIFF size made to fit.
class SoundFontCutReader {
public:
    explicit SoundFontCutReader(const SoundFontCut& cut);
    ~SoundFontCutReader();
    SoundFontCutReader(const SoundFontCutReader&) = delete;
    SoundFontCutReader& operator=(const SoundFontCutReader&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    bool read(void* buffer, std::uint64_t count);  // all of it, or false
    bool seek(std::int64_t offset, int origin);    // SEEK_SET, SEEK_CUR or SEEK_END
    std::uint64_t tell() const { return pos_; }

private:
    const SoundFontCut& cut_;
    std::FILE* file_ = nullptr;
    std::uint64_t pos_ = 0;
};

}  // namespace pilora
