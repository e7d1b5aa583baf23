#!/usr/bin/env python3
"""The two ways to give the browser the game's songs, by bytes and CPU.

  song_choice.py RENDER_SONG [LIBFLUIDSYNTH_JS]

Rendered once at build time: the MP3s in assets/sounds/web/ (bytes as sent:
MP3 does not compress further); while playing, a decoded buffer is only mixed.
Synthesised in the page by FluidSynth in WebAssembly (js-synthesizer): its
library (LIBFLUIDSYNTH_JS, from the npm package, gzipped as a host sends it)
and the soundfont's samples that each song's presets use (TimGM6mb's sample
data; the desktop's cut keeps all of it); while playing, the synthesiser runs
all the time: its native cost, measured here with the desktop's own
synthesiser (RENDER_SONG), is a floor for the WebAssembly one.
"""
import gzip
import os
import struct
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.join(here, '..', '..')
sys.path.insert(0, os.path.join(root, 'tools', 'make_sounds'))
from check_sounds import midi_summary  # noqa: E402

SOUNDFONT = '/usr/share/sounds/sf2/TimGM6mb.sf2'
SONGS = ('111', '222')


def soundfont_tables(path):
    with open(path, 'rb') as f:
        data = f.read()
    tables = {}

    def chunks(pos, end):
        while pos < end:
            cid, size = data[pos:pos + 4], struct.unpack('<I', data[pos + 4:pos + 8])[0]
            yield cid, pos + 8, size
            pos += 8 + size + (size & 1)

    for cid, pos, size in chunks(12, len(data)):
        if cid == b'LIST' and data[pos:pos + 4] == b'pdta':
            for name, p, s in chunks(pos + 4, pos + size):
                tables[name.decode()] = data[p:p + s]

    def records(name, fmt):
        n = struct.calcsize(fmt)
        b = tables[name]
        return [struct.unpack(fmt, b[i:i + n]) for i in range(0, len(b), n)]

    return {name: records(name, fmt) for name, fmt in (
        ('phdr', '<20sHHHIII'), ('pbag', '<HH'), ('pgen', '<HH'), ('inst', '<20sH'),
        ('ibag', '<HH'), ('igen', '<HH'), ('shdr', '<20sIIIIIBbHH'))}


def samples_of(t, bank, program):
    """The samples a preset's zones play, or None when the soundfont lacks it."""
    phdr, pbag, pgen, inst, ibag, igen = (t[k] for k in ('phdr', 'pbag', 'pgen', 'inst', 'ibag', 'igen'))
    for i, h in enumerate(phdr[:-1]):
        if (h[1], h[2]) != (program, bank):
            continue
        found = set()
        for b in range(h[3], phdr[i + 1][3]):
            for g in range(pbag[b][0], pbag[b + 1][0]):
                if pgen[g][0] == 41:  # instrument
                    ins = pgen[g][1]
                    for ib in range(inst[ins][1], inst[ins + 1][1]):
                        for ig in range(ibag[ib][0], ibag[ib + 1][0]):
                            if igen[ig][0] == 53:  # sample
                                found.add(igen[ig][1])
        return found
    return None


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    render = argv[1]
    tables = soundfont_tables(SOUNDFONT)
    print('%-5s %12s %14s %16s %12s' % ('song', 'MP3 bytes', 'sample bytes', 'native synth CPU', 'length'))
    mp3_total = 0
    every_sample = set()
    with tempfile.TemporaryDirectory() as tmp:
        for song in SONGS:
            with open(os.path.join(root, 'assets', 'sounds', song + '.mid'), 'rb') as f:
                info = midi_summary(f.read())
            presets = [(0, p) for ch, p in info['programs'].items() if ch != 9] + [(128, 0)]
            samples = set()
            for bank, program in presets:
                found = samples_of(tables, bank, program)
                samples |= found if found is not None else (samples_of(tables, 0, program) or set())
            sample_bytes = sum((tables['shdr'][i][2] - tables['shdr'][i][1] + 46) * 2 for i in samples)
            mp3 = os.path.getsize(os.path.join(root, 'assets', 'sounds', 'web', song + '.mp3'))
            line = subprocess.run([render, os.path.join(root, 'assets', 'sounds', song + '.mid'),
                                   os.path.join(tmp, song + '.wav')], check=True, capture_output=True,
                                  text=True).stdout
            # "...; 47.76 s of sound in 0.92 s of CPU"
            words = line.rsplit(';', 1)[1].split()
            seconds, cpu = float(words[0]), float(words[5])
            print('%-5s %12d %14d %15.1f%% %10.1f s' % (song, mp3, sample_bytes, 100 * cpu / seconds, seconds))
            mp3_total += mp3
            every_sample |= samples
    samples_total = sum((tables['shdr'][i][2] - tables['shdr'][i][1] + 46) * 2 for i in every_sample)
    print('both: MP3 %d bytes; samples %d bytes (those the songs share counted once)' % (mp3_total, samples_total), end='')
    if len(argv) == 3:
        with open(argv[2], 'rb') as f:
            library = len(gzip.compress(f.read(), 9))
        print(' + the library %d bytes gzipped = %d bytes' % (library, samples_total + library))
    else:
        print()


if __name__ == '__main__':
    main(sys.argv)
