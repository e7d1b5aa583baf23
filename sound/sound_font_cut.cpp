#include "sound/sound_font_cut.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace pilora {

namespace fs = std::filesystem;

namespace {

// Generators and modulator destinations the cut looks at (SoundFont 2.04, 8.1.2).
constexpr int kChorusSend = 15;
constexpr int kReverbSend = 16;
constexpr int kInstrument = 41;
constexpr int kKeyRange = 43;
constexpr int kVelocityRange = 44;
constexpr int kSample = 53;
// A modulator source that is controller 93 (or 91), positive, unipolar and linear: with the
// controller at 0 it sends nothing, and the song's controllers say whether it is used.
constexpr int kChorusController = 0x80 | 93;
constexpr int kReverbController = 0x80 | 91;
constexpr int kDrumBank = 128;

struct Failure {
    const char* why;
};

unsigned word(std::string_view data, std::size_t at) {
    if (at + 2 > data.size()) throw Failure{"a record is cut short"};
    return static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1]) << 8;
}

std::uint32_t dword(std::string_view data, std::size_t at) {
    return word(data, at) | static_cast<std::uint32_t>(word(data, at + 2)) << 16;
}

void putWord(std::string& data, std::size_t at, unsigned value) {
    data[at] = static_cast<char>(value & 0xFF);
    data[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void appendDword(std::string& data, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One table of the preset data: fixed-size records, the last a terminal one.
struct Table {
    std::string_view data;
    std::size_t size = 0;  // bytes per record

    std::size_t count() const { return data.size() / size; }
    std::string_view record(std::size_t i) const {
        if (i >= count()) throw Failure{"an index points past its table"};
        return data.substr(i * size, size);
    }
    unsigned field(std::size_t i, std::size_t at) const { return word(record(i), at); }
};

// The presets (or instruments) of a table, each a list of zones, each zone its generators
// and modulators: headers -> bags -> generators and modulators, as the two halves of the
// preset data are built alike.
struct Level {
    Table headers, bags, modulators, generators;
    std::size_t bagField;  // where a header keeps the index of its first bag

    std::pair<std::size_t, std::size_t> bagsOf(std::size_t header) const {
        const std::size_t first = headers.field(header, bagField);
        const std::size_t end = headers.field(header + 1, bagField);
        if (first > end || end >= bags.count()) throw Failure{"zones out of order"};
        return {first, end};
    }
    std::pair<std::size_t, std::size_t> rangeOf(std::size_t bag, std::size_t at,
                                                const Table& table) const {
        const std::size_t first = bags.field(bag, at);
        const std::size_t end = bags.field(bag + 1, at);
        if (first > end || end >= table.count()) throw Failure{"zone contents out of order"};
        return {first, end};
    }
    // The zone's generator `op`, or nothing.
    std::optional<unsigned> generator(std::size_t bag, int op) const {
        const auto [first, end] = rangeOf(bag, 0, generators);
        for (std::size_t g = first; g < end; ++g)
            if (static_cast<int>(generators.field(g, 0)) == op) return generators.field(g, 2);
        return std::nullopt;
    }
    // Whether the note falls in the zone's own key and velocity ranges, as it must for
    // FluidSynth to sound the zone. FluidSynth reads a key range only as the zone's first
    // generator, and a velocity range only first or right after it; one elsewhere is dropped,
    // and the zone then spans every key (or velocity), as one without a range does.
    bool holds(std::size_t bag, const Note& note) const {
        const auto [first, end] = rangeOf(bag, 0, generators);
        auto within = [&](std::size_t g, int value) {
            const unsigned range = generators.field(g, 2);
            return static_cast<int>(range & 0xFF) <= value && value <= static_cast<int>(range >> 8);
        };
        std::size_t g = first;
        if (g < end && generators.field(g, 0) == kKeyRange) {
            if (!within(g, note.key)) return false;
            ++g;
        }
        return !(g < end && generators.field(g, 0) == kVelocityRange) || within(g, note.velocity);
    }
};

struct Effects {
    bool reverb = false;
    bool chorus = false;
};

// The kept headers with their zones, renumbered; generators whose amount is an index
// (`indexOperator`) are renumbered by `renumber`.
struct Built {
    std::string headers, bags, modulators, generators;
};

Built keep(const Level& level, const std::vector<std::size_t>& kept, int indexOperator,
           const std::map<unsigned, unsigned>& renumber, const std::set<std::size_t>& dropped,
           Effects& effects) {
    Built out;
    std::size_t bagCount = 0, genCount = 0, modCount = 0;
    auto addBag = [&] {
        std::string bag(4, '\0');
        putWord(bag, 0, static_cast<unsigned>(genCount));
        putWord(bag, 2, static_cast<unsigned>(modCount));
        out.bags += bag;
    };
    for (std::size_t header : kept) {
        std::string record(level.headers.record(header));
        putWord(record, level.bagField, static_cast<unsigned>(bagCount));
        out.headers += record;
        const auto [firstBag, endBag] = level.bagsOf(header);
        for (std::size_t bag = firstBag; bag < endBag; ++bag) {
            if (dropped.count(bag)) continue;
            addBag();
            ++bagCount;
            const auto [firstMod, endMod] = level.rangeOf(bag, 2, level.modulators);
            for (std::size_t m = firstMod; m < endMod; ++m) {
                const auto mod = level.modulators.record(m);
                const unsigned source = word(mod, 0), destination = word(mod, 2);
                const bool sends = word(mod, 4) != 0;
                if (sends && destination == kReverbSend && source != kReverbController)
                    effects.reverb = true;
                if (sends && destination == kChorusSend && source != kChorusController)
                    effects.chorus = true;
                out.modulators += mod;
                ++modCount;
            }
            const auto [firstGen, endGen] = level.rangeOf(bag, 0, level.generators);
            for (std::size_t g = firstGen; g < endGen; ++g) {
                std::string gen(level.generators.record(g));
                const unsigned op = word(gen, 0);
                const auto amount = static_cast<std::int16_t>(word(gen, 2));
                if (op == kReverbSend && amount > 0) effects.reverb = true;
                if (op == kChorusSend && amount > 0) effects.chorus = true;
                if (static_cast<int>(op) == indexOperator)
                    putWord(gen, 2, renumber.at(word(gen, 2)));
                out.generators += gen;
                ++genCount;
            }
        }
    }
    // The terminal records: the table's own last header, and empty ones.
    std::string last(level.headers.record(level.headers.count() - 1));
    putWord(last, level.bagField, static_cast<unsigned>(bagCount));
    out.headers += last;
    addBag();
    out.modulators.append(level.modulators.size, '\0');
    out.generators.append(level.generators.size, '\0');
    return out;
}

void appendChunk(std::string& out, const char* id, const std::string& data) {
    out.append(id, 4);
    appendDword(out, static_cast<std::uint32_t>(data.size()));
    out += data;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

SoundFontCut cut(const fs::path& file, const std::set<PresetRequest>& wanted,
                 const NotesByPreset* played) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) throw Failure{"cannot be read"};
    auto readAt = [&](std::uint64_t at, std::size_t n) {
        std::string bytes(n, '\0');
        if (fseeko(in.get(), static_cast<off_t>(at), SEEK_SET) != 0 ||
            std::fread(bytes.data(), 1, n, in.get()) != n)
            throw Failure{"ends too soon"};
        return bytes;
    };
    const std::string riff = readAt(0, 12);
    if (riff.compare(0, 4, "RIFF") != 0 || riff.compare(8, 4, "sfbk") != 0)
        throw Failure{"not a soundfont"};
    const std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(dword(riff, 4));

    // The top-level lists, up to the preset data; whatever follows it is left out.
    std::uint64_t at = 12;
    std::string hydra;
    for (;;) {
        if (at + 12 > riffEnd) throw Failure{"no preset data"};
        const std::string head = readAt(at, 12);
        const std::uint32_t size = dword(head, 4);
        if (head.compare(0, 4, "LIST") == 0 && head.compare(8, 4, "pdta") == 0) {
            if (size < 4 || at + 8 + size > riffEnd) throw Failure{"preset data cut short"};
            hydra = readAt(at + 12, size - 4);
            break;
        }
        at += 8 + static_cast<std::uint64_t>(size) + (size & 1);
    }

    SoundFontCut result;
    result.file = file;
    result.headSize = at;

    // The nine tables, in the order the standard (and FluidSynth) wants them.
    constexpr std::array<std::pair<const char*, std::size_t>, 9> kTables = {{{"phdr", 38},
                                                                             {"pbag", 4},
                                                                             {"pmod", 10},
                                                                             {"pgen", 4},
                                                                             {"inst", 22},
                                                                             {"ibag", 4},
                                                                             {"imod", 10},
                                                                             {"igen", 4},
                                                                             {"shdr", 46}}};
    std::array<Table, 9> tables;
    const std::string_view h(hydra);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < kTables.size(); ++i) {
        if (pos + 8 > h.size() || h.compare(pos, 4, kTables[i].first) != 0)
            throw Failure{"preset data out of order"};
        const std::uint32_t size = dword(h, pos + 4);
        if (size > h.size() - pos - 8 || size % kTables[i].second != 0 || size == 0)
            throw Failure{"a table of the preset data has a wrong size"};
        tables[i] = Table{h.substr(pos + 8, size), kTables[i].second};
        pos += 8 + size;
    }
    const Level presets{tables[0], tables[1], tables[2], tables[3], 24};
    const Level instruments{tables[4], tables[5], tables[6], tables[7], 20};

    // Which presets FluidSynth would pick, falling back as it does.
    std::map<PresetId, std::vector<std::size_t>> inFile;
    result.presetsInFile = static_cast<int>(presets.headers.count()) - 1;
    for (std::size_t i = 0; i + 1 < presets.headers.count(); ++i)
        inFile[{static_cast<int>(presets.headers.field(i, 22)),
                static_cast<int>(presets.headers.field(i, 20))}]
            .push_back(i);
    // Each chosen preset with the notes it will sound, from every request that picks it.
    std::map<PresetId, std::set<Note>> chosen;
    for (const auto& request : wanted) {
        std::vector<PresetId> tries = {{request.bank, request.program}};
        if (request.drums) {
            tries.push_back({kDrumBank, 0});
        } else {
            tries.push_back({0, request.program});
            tries.push_back({0, 0});
        }
        for (const auto& preset : tries) {
            if (inFile.count(preset)) {
                auto& notes = chosen[preset];
                if (played) {
                    const auto found = played->find(request);
                    if (found != played->end())
                        notes.insert(found->second.begin(), found->second.end());
                }
                break;
            }
        }
    }
    std::vector<std::size_t> keptPresets;
    for (const auto& [preset, notes] : chosen)
        for (std::size_t i : inFile[preset]) keptPresets.push_back(i);
    std::sort(keptPresets.begin(), keptPresets.end());
    for (std::size_t i : keptPresets)
        result.presets.push_back({static_cast<int>(presets.headers.field(i, 22)),
                                  static_cast<int>(presets.headers.field(i, 20))});

    // The instruments the kept presets play. Where the song's notes are known, a zone no note
    // falls in is left out, with its samples: FluidSynth loads every sample of a preset in
    // use, and a song plays a few keys of each. A zone without an instrument or a sample (a
    // global one) is always kept.
    std::set<unsigned> used;
    std::set<std::size_t> droppedPresetZones, droppedInstrumentZones;
    std::map<unsigned, std::set<Note>> reaching;            // the notes that reach each instrument
    std::vector<std::pair<std::size_t, unsigned>> playing;  // preset zones, their instruments
    for (const auto& [id, notes] : chosen)
        for (std::size_t preset : inFile[id]) {
            const auto [firstBag, endBag] = presets.bagsOf(preset);
            for (std::size_t bag = firstBag; bag < endBag; ++bag) {
                const auto instrument = presets.generator(bag, kInstrument);
                if (!instrument) continue;
                if (*instrument + 1 >= instruments.headers.count())
                    throw Failure{"a preset plays an instrument that is not there"};
                if (!played) {
                    used.insert(*instrument);
                    continue;
                }
                std::set<Note>& reached = reaching[*instrument];
                bool any = false;
                for (const Note& note : notes) {
                    if (!presets.holds(bag, note)) continue;
                    reached.insert(note);
                    any = true;
                }
                if (any)
                    playing.push_back({bag, *instrument});
                else
                    droppedPresetZones.insert(bag);
            }
        }
    for (const auto& [instrument, notes] : reaching) {
        const auto [firstBag, endBag] = instruments.bagsOf(instrument);
        for (std::size_t bag = firstBag; bag < endBag; ++bag) {
            if (!instruments.generator(bag, kSample)) continue;
            const bool sounds = std::any_of(notes.begin(), notes.end(), [&](const Note& note) {
                return instruments.holds(bag, note);
            });
            if (sounds)
                used.insert(instrument);
            else
                droppedInstrumentZones.insert(bag);
        }
    }
    // A preset zone whose instrument has no zone left sounds nothing either.
    for (const auto& [bag, instrument] : playing)
        if (!used.count(instrument)) droppedPresetZones.insert(bag);

    // The instruments kept, renumbered in their old order.
    std::map<unsigned, unsigned> renumber;
    std::vector<std::size_t> keptInstruments;
    for (unsigned instrument : used) {
        renumber[instrument] = static_cast<unsigned>(keptInstruments.size());
        keptInstruments.push_back(instrument);
    }

    Effects effects;
    const Built p = keep(presets, keptPresets, kInstrument, renumber, droppedPresetZones, effects);
    // Instrument zones keep their sample numbers: the sample headers are kept whole.
    const Built i = keep(instruments, keptInstruments, -1, {}, droppedInstrumentZones, effects);
    result.reverb = effects.reverb;
    result.chorus = effects.chorus;

    std::string body = "pdta";
    appendChunk(body, "phdr", p.headers);
    appendChunk(body, "pbag", p.bags);
    appendChunk(body, "pmod", p.modulators);
    appendChunk(body, "pgen", p.generators);
    appendChunk(body, "inst", i.headers);
    appendChunk(body, "ibag", i.bags);
    appendChunk(body, "imod", i.modulators);
    appendChunk(body, "igen", i.generators);
    appendChunk(body, "shdr", std::string(tables[8].data));
    appendChunk(result.presetData, "LIST", body);
    return result;
}

}  // namespace

namespace {

std::optional<SoundFontCut> tryCut(const fs::path& file, const std::set<PresetRequest>& wanted,
                                   const NotesByPreset* played, std::string* why) {
    try {
        return cut(file, wanted, played);
    } catch (const Failure& failure) {
        if (why) *why = failure.why;
    } catch (const std::exception& e) {
        if (why) *why = e.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<SoundFontCut> cutSoundFont(const fs::path& file,
                                         const std::set<PresetRequest>& wanted, std::string* why) {
    return tryCut(file, wanted, nullptr, why);
}

std::optional<SoundFontCut> cutSoundFontForSong(const fs::path& file, const MidiSong& song,
                                                std::string* why) {
    return tryCut(file, song.presets(), song.notesPickZones ? &song.notes : nullptr, why);
}

SoundFontCutReader::SoundFontCutReader(const SoundFontCut& cut)
    : cut_(cut), file_(std::fopen(cut.file.c_str(), "rb")) {}

SoundFontCutReader::~SoundFontCutReader() {
    if (file_) std::fclose(file_);
}

bool SoundFontCutReader::read(void* buffer, std::uint64_t count) {
    auto* out = static_cast<char*>(buffer);
    if (!file_ || count > cut_.size() || pos_ > cut_.size() - count) return false;
    const std::uint64_t start = pos_;
    if (pos_ < cut_.headSize) {
        const std::uint64_t n = std::min(count, cut_.headSize - pos_);
        if (fseeko(file_, static_cast<off_t>(pos_), SEEK_SET) != 0 ||
            std::fread(out, 1, n, file_) != n)
            return false;
        pos_ += n;
    }
    if (pos_ < start + count) {
        const std::uint64_t n = start + count - pos_;
        std::memcpy(out + (pos_ - start), cut_.presetData.data() + (pos_ - cut_.headSize), n);
        pos_ += n;
    }
    // The RIFF size, bytes 4 to 7, is the cut's own.
    const std::uint32_t riffSize = static_cast<std::uint32_t>(cut_.size() - 8);
    for (std::uint64_t b = std::max<std::uint64_t>(start, 4); b < std::min<std::uint64_t>(pos_, 8);
         ++b)
        out[b - start] = static_cast<char>((riffSize >> (8 * (b - 4))) & 0xFF);
    return true;
}

bool SoundFontCutReader::seek(std::int64_t offset, int origin) {
    std::int64_t base = 0;
    if (origin == SEEK_CUR) base = static_cast<std::int64_t>(pos_);
    if (origin == SEEK_END) base = static_cast<std::int64_t>(cut_.size());
    const std::int64_t target = base + offset;
    if (target < 0 || static_cast<std::uint64_t>(target) > cut_.size()) return false;
    pos_ = static_cast<std::uint64_t>(target);
    return true;
}

}  // namespace pilora
