// Tiny soundfonts written by the tests, and their preset data read back.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pilora::testing {

// Each zone becomes one bag record, followed in the tables by its modulators and generators in the
// order given here. That order is kept as it stands, so any order a reader of the font needs is
// the caller's to supply. Amounts are signed here but stored as their 16-bit pattern: -1 is
// written as FF FF.
struct FontZone {
    std::vector<std::pair<std::uint16_t, std::int16_t>> generators;
    // Five words of two bytes make one 10-byte record.
    std::vector<std::array<std::uint16_t, 5>> modulators;  // source, destination, amount, ...
};
struct FontPreset {
    std::string name;
    int bank = 0;
    int program = 0;
    std::vector<FontZone> zones;  // generator 41 names the instrument by index
};
struct FontInstrument {
    std::string name;
    std::vector<FontZone> zones;  // generator 53 names the sample by index
};

inline constexpr std::uint16_t kInstrumentGenerator = 41;
inline constexpr std::uint16_t kSampleGenerator = 53;

// Low byte first: putLe(out, 0x1234, 2) appends 34 12. Bits above the asked width are dropped
// without notice, and `bytes` must not exceed 4, the width of `v`.
inline void putLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Reads from the highest byte down, so 34 12 gives 0x12 and then 0x1234. The cast keeps bytes from
// 0x80 up from being sign-extended into the result. The index is not checked: the caller keeps at
// + bytes within the string.
inline std::uint32_t getLe(const std::string& in, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}
// The size counts the body alone, without the 8 bytes of id and size. No padding is added, so a
// body must have an even length to keep the next chunk where RIFF readers expect it.
inline std::string riffChunk(const std::string& id, const std::string& body) {
    std::string out = id;
    putLe(out, static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}
// At most 19 characters are kept, so the field always ends in a zero and can be read back as a C
// string.
inline std::string name20(const std::string& name) {
    std::string out = name.substr(0, 19);
    out.resize(20, '\0');
    return out;
}

// The tables of one half of the preset data: headers, bags, modulators, generators.
template <class Header>
std::array<std::string, 4> fontLevel(const std::vector<Header>& headers, int headerSize,
                                     const std::string& lastName) {
    std::string h, bags, mods, gens;
    // Counts of the records written so far. At any moment each is also the index the next record
    // of its table will get, which is what headers and bags store.
    std::size_t bag = 0, gen = 0, mod = 0;
    // A preset header is 20 + 2 + 2 + 2 + 12 = 38 bytes, an instrument header 20 + 2 = 22. The
    // program is written before the bank, the reverse of the parameter order.
    auto header = [&](const std::string& name, int bank, int program, bool preset) {
        h += name20(name);
        if (preset) {
            putLe(h, static_cast<std::uint32_t>(program), 2);
            putLe(h, static_cast<std::uint32_t>(bank), 2);
        }
        putLe(h, static_cast<std::uint32_t>(bag), 2);
        if (preset) h.append(12, '\0');
    };
    const bool preset = headerSize == 38;
    for (const auto& item : headers) {
        int bank = 0, program = 0;
        // Instruments have no bank or program; the compile-time test drops these lines for them,
        // so one template serves both levels.
        if constexpr (requires { item.bank; }) {
            bank = item.bank;
            program = item.program;
        }
        header(item.name, bank, program, preset);
        for (const auto& zone : item.zones) {
            // Written before the zone's own records, so it points at the first of them. The zone's
            // end is not stored: it is where the next bag begins. Zones of two and one generators
            // give bags starting at 0, 2 and, from the closing bag, 3.
            putLe(bags, static_cast<std::uint32_t>(gen), 2);
            putLe(bags, static_cast<std::uint32_t>(mod), 2);
            ++bag;
            for (const auto& m : zone.modulators) {
                for (auto v : m) putLe(mods, v, 2);
                ++mod;
            }
            for (const auto& [op, amount] : zone.generators) {
                putLe(gens, op, 2);
                putLe(gens, static_cast<std::uint16_t>(amount), 2);
                ++gen;
            }
        }
    }
    // The closing header and bag hold the final counts. They give the last real item and the last
    // real zone an end, since readers take each end from the record that follows.
    header(lastName, 0, 0, preset);
    putLe(bags, static_cast<std::uint32_t>(gen), 2);
    putLe(bags, static_cast<std::uint32_t>(mod), 2);
    // One zeroed closing record for each table, 10 bytes for a modulator and 4 for a generator.
    mods.append(10, '\0');
    gens.append(4, '\0');
    return {h, bags, mods, gens};
}

// A soundfont of `samples` samples of 100 frames each, their values the sample's number.
inline std::string soundFontFile(const std::vector<FontPreset>& presets,
                                 const std::vector<FontInstrument>& instruments, int samples) {
    std::string ifil;
    putLe(ifil, 2, 2);
    putLe(ifil, 1, 2);
    // The length is passed because a plain literal would stop at its first zero; the two zeros end
    // the name and keep the chunk even.
    const std::string info =
        "INFO" + riffChunk("ifil", ifil) + riffChunk("INAM", std::string("Test\0\0", 6));
    std::string smpl, shdr;
    for (int s = 0; s < samples; ++s) {
        // Positions count frames of two bytes, not bytes. With 100 frames and 46 silent ones for
        // each sample, the second sample starts at 146.
        const std::uint32_t start = static_cast<std::uint32_t>(smpl.size() / 2);
        for (int i = 0; i < 100; ++i) putLe(smpl, static_cast<std::uint32_t>(s + 1), 2);
        // Silence between neighbouring samples, which the format asks for; it lies outside the
        // range given in the sample's header.
        smpl.append(46 * 2, '\0');
        shdr += name20("sample" + std::to_string(s));
        // Start, end, loop start, loop end and rate. The second sample gets 146, 246, 156, 236 and
        // 44100.
        for (std::uint32_t v : {start, start + 100, start + 10, start + 90, 44100u})
            putLe(shdr, v, 4);
        shdr += std::string("\x3C\0\0\0\x01\0", 6);  // pitch 60, no correction, no link, mono
    }
    // The closing sample header is as long as a real one: 20 + 26 = 46 bytes.
    shdr += name20("EOS");
    shdr.append(26, '\0');
    const auto p = fontLevel(presets, 38, "EOP");
    const auto i = fontLevel(instruments, 22, "EOI");
    const std::string pdta =
        "pdta" + riffChunk("phdr", p[0]) + riffChunk("pbag", p[1]) + riffChunk("pmod", p[2]) +
        riffChunk("pgen", p[3]) + riffChunk("inst", i[0]) + riffChunk("ibag", i[1]) +
        riffChunk("imod", i[2]) + riffChunk("igen", i[3]) + riffChunk("shdr", shdr);
    // Each list's four-letter type is joined to its body before the chunk is made, because the
    // list's size has to count it.
    const std::string body = "sfbk" + riffChunk("LIST", info) +
                             riffChunk("LIST", "sdta" + riffChunk("smpl", smpl)) +
                             riffChunk("LIST", pdta);
    return riffChunk("RIFF", body);
}

// The preset data of a soundfont, read back: each table by its name.
inline std::map<std::string, std::string> fontTables(const std::string& pdtaList) {
    std::map<std::string, std::string> tables;
    std::size_t at = 12;  // after "LIST", its size and "pdta"
    // Goes on while a whole id and size can still be read. A size reaching past the end gives a
    // shortened table and ends the loop.
    while (at + 8 <= pdtaList.size()) {
        const auto size = getLe(pdtaList, at + 4, 4);
        tables[pdtaList.substr(at, 4)] = pdtaList.substr(at + 8, size);
        at += 8 + size;
    }
    return tables;
}

// What a cut soundfont holds: each preset's name with the names of the instruments it plays.
inline std::map<std::string, std::vector<std::string>> presetsAndInstruments(
    const std::string& pdtaList) {
    // Not const, because looking a table up with [] may insert an empty one.
    auto t = fontTables(pdtaList);
    auto name = [](const std::string& table, std::size_t at) {
        return std::string(table.substr(at, 20).c_str());
    };
    std::map<std::string, std::vector<std::string>> out;
    // The closing header is not a preset and is left out. The table must hold at least that one
    // record, as the subtraction is unsigned.
    const std::size_t presets = t["phdr"].size() / 38 - 1;
    for (std::size_t p = 0; p < presets; ++p) {
        // The entry is made before any zone is read, so a preset without instruments still
        // appears, with an empty list. Presets of the same name share one list.
        auto& instruments = out[name(t["phdr"], p * 38)];
        // The bag index follows the name, program and bank: 20 + 2 + 2 = 24. The next header's
        // index is the end, which for the last preset comes from the closing header.
        const auto firstBag = getLe(t["phdr"], p * 38 + 24, 2);
        const auto endBag = getLe(t["phdr"], (p + 1) * 38 + 24, 2);
        for (auto bag = firstBag; bag < endBag; ++bag) {
            // The upper limit is the first generator of the next bag, 4 bytes on. A zone that
            // names no instrument adds nothing.
            for (auto g = getLe(t["pbag"], bag * 4, 2); g < getLe(t["pbag"], bag * 4 + 4, 2); ++g) {
                if (getLe(t["pgen"], g * 4, 2) == kInstrumentGenerator)
                    instruments.push_back(name(t["inst"], getLe(t["pgen"], g * 4 + 2, 2) * 22));
            }
        }
    }
    return out;
}

// What a cut soundfont's instruments hold: each instrument's name with the samples its zones
// play, in order.
inline std::map<std::string, std::vector<int>> instrumentSamples(const std::string& pdtaList) {
    auto t = fontTables(pdtaList);
    std::map<std::string, std::vector<int>> out;
    // The same walk as for presets, over 22-byte headers whose bag index comes straight after the
    // name, at byte 20.
    const std::size_t instruments = t["inst"].size() / 22 - 1;
    for (std::size_t i = 0; i < instruments; ++i) {
        auto& samples = out[std::string(t["inst"].substr(i * 22, 20).c_str())];
        const auto firstBag = getLe(t["inst"], i * 22 + 20, 2);
        const auto endBag = getLe(t["inst"], (i + 1) * 22 + 20, 2);
        for (auto bag = firstBag; bag < endBag; ++bag) {
            for (auto g = getLe(t["ibag"], bag * 4, 2); g < getLe(t["ibag"], bag * 4 + 4, 2); ++g) {
                // Samples are kept as indexes, not names, and a sample used by two zones is listed
                // twice.
                if (getLe(t["igen"], g * 4, 2) == kSampleGenerator)
                    samples.push_back(static_cast<int>(getLe(t["igen"], g * 4 + 2, 2)));
            }
        }
    }
    return out;
}

}  // namespace pilora::testing
