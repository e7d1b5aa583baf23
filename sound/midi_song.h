// What the synthesiser must know of a song before it plays it: whether it is a MIDI file
// at all, which presets its notes sound with, and whether any note is sent to the reverb
// or the chorus. The game's songs then cost only the instruments and effects they use.
#pragma once

#include <compare>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace pilora {

// A preset as a note asks for it: the channel's bank and program, on a drum channel or not.
struct PresetRequest {
    int bank = 0;
    int program = 0;
    bool drums = false;
    auto operator<=>(const PresetRequest&) const = default;
};

// A note as it reaches the synthesiser: its key and velocity pick the zones that sound.
struct Note {
    int key = 0;
    int velocity = 0;
    auto operator<=>(const Note&) const = default;
};

using NotesByPreset = std::map<PresetRequest, std::set<Note>>;

struct MidiSong {
    std::string bytes;  // the standard MIDI file itself (a RIFF wrapper taken off)
    // The notes each preset sounds, and so the presets the song plays. Where a channel turns
    // to mono or legato play (controllers 68, 126 and 127), FluidSynth may keep a voice
    // across notes: the notes then decide nothing and every zone is kept.
    NotesByPreset notes;
    bool notesPickZones = true;
    bool reverb = false;  // a note sounds while its channel's reverb send (CC 91) is above 0
    bool chorus = false;  // the same for the chorus send (CC 93)

    std::set<PresetRequest> presets() const {
        std::set<PresetRequest> out;
        for (const auto& [preset, played] : notes) out.insert(preset);
        return out;
    }
};

// Reads the file as FluidSynth's player will (General MIDI, bank select by CC 0 as GS does,
// drums on channel 10). Nothing when it is not a whole standard MIDI file.
std::optional<MidiSong> readMidiSong(std::string bytes);

}  // namespace pilora
