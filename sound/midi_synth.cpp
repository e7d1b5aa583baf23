#include "sound/midi_synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace pilora {

namespace {

// FluidSynth opens a soundfont by name through the loader's callbacks, which carry nothing
// else: the cut soundfonts are found here by the names they are loaded under.
std::mutex cutsMutex;
std::map<std::string, const SoundFontCut*> cuts;

void* openCut(const char* name) {
    std::lock_guard lock(cutsMutex);
    const auto it = cuts.find(name ? name : "");
    if (it == cuts.end()) return nullptr;
    auto reader = std::make_unique<SoundFontCutReader>(*it->second);
    return reader->isOpen() ? reader.release() : nullptr;
}

int readCut(void* buffer, fluid_long_long_t count, void* handle) {
    return count >= 0 && static_cast<SoundFontCutReader*>(handle)->read(
                             buffer, static_cast<std::uint64_t>(count))
               ? FLUID_OK
               : FLUID_FAILED;
}

int seekCut(void* handle, fluid_long_long_t offset, int origin) {
    return static_cast<SoundFontCutReader*>(handle)->seek(offset, origin) ? FLUID_OK : FLUID_FAILED;
}

fluid_long_long_t tellCut(void* handle) {
    return static_cast<fluid_long_long_t>(static_cast<SoundFontCutReader*>(handle)->tell());
}

int closeCut(void* handle) {
    delete static_cast<SoundFontCutReader*>(handle);
    return FLUID_OK;
}

}  // namespace

SynthSettings settingsFor(const MidiSong& song, const SoundFontCut& cut, double sampleRate) {
    SynthSettings settings;
    settings.sampleRate = sampleRate;
    settings.reverb = song.reverb || cut.reverb;
    settings.chorus = song.chorus || cut.chorus;
    return settings;
}

std::string describe(const SynthSettings& s) {
    // Tenths by hand: the program's locale may write a decimal comma.
    const long tenths = std::lround(s.gain * 10);
    char text[160];
    std::snprintf(text, sizeof text, "%ld Hz, %d voices, reverb %s, chorus %s, gain %ld.%ld",
                  std::lround(s.sampleRate), s.polyphony, s.reverb ? "on" : "off",
                  s.chorus ? "on" : "off", tenths / 10, tenths % 10);
    return text;
}

MidiSynth::MidiSynth(const FluidSynthApi& api, MidiSong song, SoundFontCut cut,
                     const SynthSettings& settings)
    : api_(api), song_(std::move(song)), cut_(std::move(cut)), settings_(settings) {}

std::unique_ptr<MidiSynth> MidiSynth::create(const FluidSynthApi& api, MidiSong song,
                                             SoundFontCut cut, const SynthSettings& settings,
                                             std::string* why) {
    if (settings.sampleRate < kLowestRate || settings.sampleRate > kHighestRate) {
        if (why) *why = "the sample rate is beyond FluidSynth's";
        return nullptr;
    }
    std::unique_ptr<MidiSynth> m(new MidiSynth(api, std::move(song), std::move(cut), settings));
    static std::atomic<int> loaded{0};
    m->name_ = "pilora-soundfont-cut-" + std::to_string(++loaded);
    {
        std::lock_guard lock(cutsMutex);
        cuts[m->name_] = &m->cut_;
    }
    if (!m->build(why)) return nullptr;
    return m;
}

bool MidiSynth::build(std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    const FluidSynthApi& api = api_;
    fluidSettings_ = api.new_fluid_settings();
    if (!fluidSettings_) return fail("FluidSynth has no settings");
    fluid_settings_t* s = fluidSettings_;
    api.fluid_settings_setnum(s, "synth.sample-rate", settings_.sampleRate);
    api.fluid_settings_setint(s, "synth.polyphony", settings_.polyphony);
    api.fluid_settings_setint(s, "synth.reverb.active", settings_.reverb ? 1 : 0);
    api.fluid_settings_setint(s, "synth.chorus.active", settings_.chorus ? 1 : 0);
    api.fluid_settings_setnum(s, "synth.gain", settings_.gain);
    // Samples only for the presets in use, and not locked into memory: a game does not
    // need that, and the lock fails under the usual limit of 8 MiB with a message.
    api.fluid_settings_setint(s, "synth.dynamic-sample-loading", 1);
    api.fluid_settings_setint(s, "synth.lock-memory", 0);
    synth_ = api.new_fluid_synth(s);
    if (!synth_) return fail("FluidSynth would not make a synthesiser");

    fluid_sfloader_t* loader = api.new_fluid_defsfloader(s);
    if (!loader) return fail("FluidSynth would not make a soundfont loader");
    api.fluid_sfloader_set_callbacks(loader, &openCut, &readCut, &seekCut, &tellCut, &closeCut);
    api.fluid_synth_add_sfloader(synth_, loader);  // the synthesiser owns it now
    const int font = api.fluid_synth_sfload(synth_, name_.c_str(), 1);
    if (font == FLUID_FAILED) return fail("FluidSynth refused the soundfont");
    // Every sample the song can ask for is read now, on the sound worker, and not while the
    // audio thread waits for a program change to find its samples on disk.
    for (const auto& preset : cut_.presets)
        api.fluid_synth_pin_preset(synth_, font, preset.bank, preset.program);
    return true;
}

void MidiSynth::tearDown() {
    if (player_) api_.delete_fluid_player(player_);
    if (synth_) api_.delete_fluid_synth(synth_);
    if (fluidSettings_) api_.delete_fluid_settings(fluidSettings_);
    player_ = nullptr;
    synth_ = nullptr;
    fluidSettings_ = nullptr;
}

MidiSynth::~MidiSynth() {
    tearDown();
    std::lock_guard lock(cutsMutex);
    cuts.erase(name_);
}

void MidiSynth::restart() {
    if (started_) {
        tearDown();
        if (!build(nullptr)) return;
    }
    started_ = true;
    player_ = api_.new_fluid_player(synth_);
    if (!player_) return;
    if (api_.fluid_player_add_mem(player_, song_.bytes.data(), song_.bytes.size()) != FLUID_OK ||
        api_.fluid_player_play(player_) != FLUID_OK) {
        api_.delete_fluid_player(player_);
        player_ = nullptr;
    }
}

bool MidiSynth::render(std::int16_t* out, int frames) {
    if (!player_) {
        std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), std::int16_t{0});
        return false;
    }
    api_.fluid_synth_write_s16(synth_, frames, out, 0, 2, out, 1, 2);
    // The player ends once every voice has died away, as under SDL2_mixer.
    return api_.fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
}

int MidiSynth::activeVoices() const {
    return synth_ ? api_.fluid_synth_get_active_voice_count(synth_) : 0;
}

}  // namespace pilora
