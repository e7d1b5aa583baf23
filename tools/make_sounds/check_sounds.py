#!/usr/bin/env python3
"""Reads the game's sound files back and checks them by numbers.

  check_sounds.py SOUND_DIR [--render]

MIDI files are parsed here (no outside library): format 1, General MIDI set-up,
every note-on matched by a note-off, drums on channel 10, length within range.
With --render, each MIDI file is rendered with the fluidsynth command at the
gain SDL_mixer gives it at full music volume (1.2) and measured with sox, as is
the MP3, so peaks (no clipping) and loudness (RMS) can be compared.
Exits non-zero on the first failed check.
"""

import os
import struct
import subprocess
import sys
import tempfile

# name -> (shortest, longest) in seconds
EXPECTED = {'111.mid': (30.0, 60.0), '222.mid': (10.0, 20.0), 'lose3.mp3': (1.0, 2.0)}
SOUNDFONT = '/usr/share/sounds/sf2/TimGM6mb.sf2'
SDL_MIXER_GAIN = 1.2


class CheckError(Exception):
    pass


def _vlq(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


def parse_midi(data):
    """Returns (format, division, tracks); a track is a list of (tick, kind, payload)
    where kind is a channel status byte or ('meta', type)."""
    try:
        return _parse_midi(data)
    except (IndexError, struct.error):
        raise CheckError('file ends inside a chunk') from None


def _parse_midi(data):
    if data[:4] != b'MThd':
        raise CheckError('no MThd header')
    length, fmt, ntracks, division = struct.unpack('>IHHH', data[4:14])
    pos = 8 + length
    tracks = []
    for _ in range(ntracks):
        if data[pos:pos + 4] != b'MTrk':
            raise CheckError('missing MTrk chunk')
        (size,) = struct.unpack('>I', data[pos + 4:pos + 8])
        pos += 8
        end = pos + size
        tick = 0
        status = None
        events = []
        while pos < end:
            delta, pos = _vlq(data, pos)
            tick += delta
            byte = data[pos]
            if byte == 0xFF:
                kind = data[pos + 1]
                length, pos = _vlq(data, pos + 2)
                events.append((tick, ('meta', kind), data[pos:pos + length]))
                pos += length
                continue
            if byte in (0xF0, 0xF7):
                length, pos = _vlq(data, pos + 1)
                pos += length
                continue
            if byte & 0x80:
                status = byte
                pos += 1
            if status is None:
                raise CheckError('running status without a status byte')
            size_data = 1 if (status & 0xF0) in (0xC0, 0xD0) else 2
            events.append((tick, status, data[pos:pos + size_data]))
            pos += size_data
        if pos != end:
            raise CheckError('track length does not match its events')
        if not events or events[-1][1] != ('meta', 0x2F):
            raise CheckError('track does not end with End of Track')
        tracks.append(events)
    return fmt, division, tracks


def seconds_at(tempo_map, division, tick):
    """tempo_map: sorted (tick, microseconds per quarter)."""
    total = 0.0
    last_tick, micros = 0, 500000
    for t, m in tempo_map:
        if t > tick:
            break
        total += (t - last_tick) * micros / division / 1e6
        last_tick, micros = t, m
    return total + (tick - last_tick) * micros / division / 1e6


def midi_summary(data):
    """Checks a MIDI file's structure and notes; returns its length and contents."""
    fmt, division, tracks = parse_midi(data)
    if fmt != 1 or len(tracks) < 3:
        raise CheckError(f'want format 1 with several tracks, got {fmt}/{len(tracks)}')
    tempo_map = sorted((t, int.from_bytes(p, 'big')) for tr in tracks
                       for t, k, p in tr if k == ('meta', 0x51))
    channels_used, programs, notes, drum_notes = set(), {}, 0, 0
    last_tick = 0
    for track in tracks:
        sounding = {}
        for tick, kind, payload in track:
            last_tick = max(last_tick, tick)
            if isinstance(kind, tuple):
                continue
            cmd, ch = kind & 0xF0, kind & 0x0F
            if cmd == 0xC0:
                programs[ch] = payload[0]
            elif cmd == 0x90 and payload[1] > 0:
                if (ch, payload[0]) in sounding:
                    raise CheckError(f'note {payload[0]} on channel {ch + 1} struck again '
                                     f'before its release at tick {tick}')
                sounding[(ch, payload[0])] = tick
                channels_used.add(ch)
                notes += 1
                drum_notes += ch == 9
            elif cmd == 0x80 or (cmd == 0x90 and payload[1] == 0):
                if sounding.pop((ch, payload[0]), None) is None:
                    raise CheckError(f'release without a note at tick {tick}')
        if sounding:
            raise CheckError(f'stuck notes (channel, key): {sorted(sounding)}')
    missing = sorted(ch + 1 for ch in channels_used if ch != 9 and ch not in programs)
    if missing:
        raise CheckError(f'channels {missing} play without a program')
    if 9 not in channels_used:
        raise CheckError('no drums on channel 10')
    return {'seconds': seconds_at(tempo_map, division, last_tick), 'tracks': len(tracks),
            'notes': notes, 'drum_notes': drum_notes, 'programs': programs}


def check_midi(path, lo, hi):
    with open(path, 'rb') as f:
        data = f.read()
    try:
        info = midi_summary(data)
    except CheckError as e:
        raise CheckError(f'{path}: {e}') from None
    if not lo <= info['seconds'] <= hi:
        raise CheckError(f'{path}: {info["seconds"]:.2f} s, want {lo}..{hi} s')
    programs = {c + 1: p for c, p in sorted(info['programs'].items())}
    print(f'{os.path.basename(path)}: {info["seconds"]:.2f} s, {info["tracks"]} tracks, '
          f'{info["notes"]} notes ({info["drum_notes"]} drum), programs {programs}, '
          'every note released')


def sox_stats(path):
    out = subprocess.run(['sox', path, '-n', 'stats'], capture_output=True, text=True,
                         check=True).stderr
    stats = {}
    for line in out.splitlines():
        # 'Pk lev dB  -3.06  -3.06  -3.21': the first figure is over all channels.
        for label in ('Pk lev dB', 'RMS lev dB', 'RMS Pk dB'):
            if line.startswith(label):
                stats[label] = float(line[len(label):].split()[0])
    return stats


def render_and_measure(directory):
    with tempfile.TemporaryDirectory() as tmp:
        for name in ('111.mid', '222.mid'):
            wav = os.path.join(tmp, name + '.wav')
            subprocess.run(['fluidsynth', '-n', '-i', '-q', '-g', str(SDL_MIXER_GAIN),
                            '-r', '44100', '-F', wav, SOUNDFONT, os.path.join(directory, name)],
                           check=True, capture_output=True)
            report(name, wav)
        report('lose3.mp3', os.path.join(directory, 'lose3.mp3'))


def report(name, path):
    s = sox_stats(path)
    print(f'{name}: peak {s["Pk lev dB"]:.1f} dBFS, RMS {s["RMS lev dB"]:.1f} dB, '
          f'loudest 50 ms RMS {s["RMS Pk dB"]:.1f} dB')
    if s['Pk lev dB'] >= 0.0:
        raise CheckError(f'{name}: clipped (peak {s["Pk lev dB"]} dBFS)')


def check_mp3(path, lo, hi):
    seconds = float(subprocess.run(['soxi', '-D', path], capture_output=True, text=True,
                                   check=True).stdout)
    rate = subprocess.run(['soxi', '-r', path], capture_output=True, text=True,
                          check=True).stdout.strip()
    with open(path, 'rb') as f:
        data = f.read()
    if data[:3] == b'ID3' or data[-128:-125] == b'TAG':
        raise CheckError(f'{path}: carries an ID3 tag')
    if data[0] != 0xFF or data[1] & 0xE0 != 0xE0:
        raise CheckError(f'{path}: does not start with an MPEG frame')
    if not lo <= seconds <= hi:
        raise CheckError(f'{path}: {seconds:.2f} s, want {lo}..{hi} s')
    print(f'lose3.mp3: {seconds:.2f} s at {rate} Hz')


def main(argv):
    if len(argv) < 2:
        sys.stderr.write('usage: check_sounds.py SOUND_DIR [--render]\n')
        return 2
    directory = argv[1]
    try:
        for name, (lo, hi) in EXPECTED.items():
            path = os.path.join(directory, name)
            if name.endswith('.mid'):
                check_midi(path, lo, hi)
            else:
                check_mp3(path, lo, hi)
        if '--render' in argv[2:]:
            render_and_measure(directory)
    except (CheckError, OSError, subprocess.CalledProcessError) as e:
        print(f'FAILED: {e}')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
