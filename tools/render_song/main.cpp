// Writes a song as the desktop game synthesises it: the same soundfont chosen
// the same way, cut to the zones of the song's presets that its notes sound, the
// same settings for the song and the same synthesiser, rendered to the end of its
// last voice.
//   render_song SONG.mid OUT.wav [RATE]
// OUT.wav is 16-bit stereo PCM at RATE (44100 by default). On standard output,
// one line: the song, the synthesiser's settings, the length and the CPU time
// it took, which is what playing it live would cost.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/fluidsynth_library.h"
#include "sound/midi_song.h"
#include "sound/midi_synth.h"
#include "sound/sound_font.h"
#include "sound/sound_font_cut.h"

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "render_song: %s\n", why.c_str());
    return 1;
}

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate) {
    std::ofstream out(file, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 2);
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate) * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return static_cast<bool>(out);
}

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) return fail("usage: render_song SONG.mid OUT.wav [RATE]");
    const std::filesystem::path songFile = argv[1];
    const int rate = argc > 3 ? std::atoi(argv[3]) : 44100;
    if (rate < pilora::kLowestRate || rate > pilora::kHighestRate) return fail("no such rate");

    std::ifstream in(songFile, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto song = pilora::readMidiSong(std::move(bytes));
    if (!song) return fail(songFile.string() + " is not a whole MIDI file");

    const std::string soundFont = pilora::chooseSoundFont(std::getenv("SDL_SOUNDFONTS"), [](const std::string& f) {
        std::error_code ec;
        return std::filesystem::is_regular_file(f, ec);
    });
    if (soundFont.empty()) return fail("no General MIDI soundfont (Debian: timgm6mb-soundfont)");
    std::string why;
    auto cut = pilora::cutSoundFontForSong(soundFont, *song, &why);
    if (!cut) return fail(soundFont + ": " + why);
    const pilora::FluidSynthApi* api = pilora::fluidSynth(pilora::kFluidSynthLibrary, &why);
    if (!api) return fail(why);

    const pilora::SynthSettings settings = pilora::settingsFor(*song, *cut, rate);
    const double started = cpuSeconds();
    auto synth = pilora::MidiSynth::create(*api, std::move(*song), std::move(*cut), settings, &why);
    if (!synth) return fail(why);
    synth->restart();
    std::vector<std::int16_t> samples;
    constexpr int kBlock = 1024;
    std::int16_t block[2 * kBlock];
    bool more = true;
    // A song longer than ten minutes is not one of the game's.
    while (more && samples.size() < static_cast<std::size_t>(rate) * 2 * 600) {
        more = synth->render(block, kBlock);
        samples.insert(samples.end(), block, block + 2 * kBlock);
    }
    const double cpu = cpuSeconds() - started;
    if (!writeWav(argv[2], samples, rate)) return fail(std::string("cannot write ") + argv[2]);
    const double seconds = static_cast<double>(samples.size() / 2) / rate;
    std::printf("%s: %s, %s; %.2f s of sound in %.2f s of CPU\n", songFile.filename().c_str(),
                pilora::describe(settings).c_str(), soundFont.c_str(), seconds, cpu);
    return 0;
}
