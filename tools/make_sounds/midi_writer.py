"""A small Standard MIDI File writer: format 1, one conductor track plus one
track per instrument, notes placed in beats and written as ticks.

Timing is kept musical rather than robotic: eighth notes can be swung and
every note can be nudged a few ticks and a few velocity steps. The nudges come
from a seeded generator that only ever calls random(), whose sequence Python
keeps stable across versions, so the same program always writes the same bytes.
"""

import math
import random
import struct

PPQ = 480  # ticks per quarter note

_NAMES = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def pitch(name):
    """'C4' -> 60, 'F#5' -> 78, 'Bb3' -> 58."""
    value = _NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in '#b':
        value += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return value + 12 * (int(rest) + 1)


def vlq(value):
    """Variable-length quantity as used for delta times and meta lengths."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Humaniser:
    def __init__(self, seed):
        self._rng = random.Random(seed)

    def spread(self, amount):
        """A value in [-amount, amount]."""
        return (self._rng.random() * 2.0 - 1.0) * amount


# Order of events that share a tick: set-up first, then releases, then new notes,
# so a repeated pitch is let go before it is struck again.
_SETUP, _OFF, _ON = 0, 1, 2


class Part:
    """One instrument on one channel, living in its own track."""

    def __init__(self, song, name, channel, program, volume, pan, reverb, chorus):
        self.song = song
        self.name = name
        self.channel = channel
        self.notes = []      # (start tick, end tick, pitch, velocity)
        self.controls = []   # (tick, status bytes)
        ch = channel
        # Channel volume follows a 40*log10 curve in GM synths, so a level in dB maps here.
        volume = max(1, min(127, round(volume * 10 ** (song.level_db / 40))))
        setup = []
        if program is not None:
            setup.append(bytes([0xC0 | ch, program]))
        setup += [bytes([0xB0 | ch, 7, volume]), bytes([0xB0 | ch, 10, pan]),
                  bytes([0xB0 | ch, 11, 127]), bytes([0xB0 | ch, 91, reverb]),
                  bytes([0xB0 | ch, 93, chorus])]
        for data in setup:
            self.controls.append((0, data))

    def note(self, beat, length, key, velocity, legato=0.92, jitter=6, vel_jitter=4):
        """A note at a beat position, lasting `length` beats (times `legato`)."""
        song = self.song
        start = song.tick(beat)
        end_nominal = song.tick(beat + length)
        if jitter:
            start += round(song.human.spread(jitter))
        start = max(start, 0)
        end = start + max(24, round((end_nominal - song.tick(beat)) * legato))
        vel = velocity + (round(song.human.spread(vel_jitter)) if vel_jitter else 0)
        self.notes.append((start, end, key, max(1, min(127, int(round(vel))))))

    def control(self, beat, number, value):
        self.controls.append((self.song.tick(beat), bytes([0xB0 | self.channel, number,
                                                           max(0, min(127, int(value)))])))

    def _resolved_notes(self):
        """Notes with same-pitch overlaps trimmed, so no release cuts a later note short."""
        by_key = {}
        for start, end, key, vel in self.notes:
            by_key.setdefault(key, []).append([start, end, key, vel])
        out = []
        for key, notes in by_key.items():
            notes.sort()
            kept = []
            for n in notes:
                if kept and kept[-1][0] == n[0]:
                    # Two strikes at once: keep the louder and the longer.
                    kept[-1][1] = max(kept[-1][1], n[1])
                    kept[-1][3] = max(kept[-1][3], n[3])
                    continue
                if kept and kept[-1][1] > n[0]:
                    kept[-1][1] = n[0]
                kept.append(n)
            out.extend(kept)
        return out

    def events(self):
        ev = []
        seq = 0
        for tick, data in self.controls:
            ev.append((tick, _SETUP, seq, data))
            seq += 1
        for start, end, key, vel in self._resolved_notes():
            ev.append((start, _ON, seq, bytes([0x90 | self.channel, key, vel])))
            ev.append((end, _OFF, seq, bytes([0x80 | self.channel, key, 64])))
            seq += 1
        return ev

    def last_tick(self):
        return max((e for _, e, _, _ in self.notes), default=0)


def _meta(kind, payload):
    return bytes([0xFF, kind]) + vlq(len(payload)) + payload


def _chunk(events, name, end_tick):
    body = bytearray()
    body += vlq(0) + _meta(0x03, name.encode('ascii'))
    now = 0
    for tick, _, _, data in sorted(events, key=lambda e: (e[0], e[1], e[2])):
        body += vlq(tick - now) + data
        now = tick
    body += vlq(max(0, end_tick - now)) + _meta(0x2F, b'')
    return b'MTrk' + struct.pack('>I', len(body)) + bytes(body)


class Song:
    def __init__(self, title, bpm, key_sharps, seed, swing=0.0, level_db=0.0):
        self.title = title
        self.level_db = level_db
        self.human = Humaniser(seed)
        self.swing = swing
        self.parts = []
        self.tempos = [(0, bpm)]
        self.key_sharps = key_sharps

    def tick(self, beat):
        """Beat position to tick, with off-beat eighths pushed late by `swing` beats."""
        whole = math.floor(beat + 1e-9)
        frac = beat - whole
        s = self.swing
        if frac < 0.5:
            f = frac * (0.5 + s) / 0.5
        else:
            f = 0.5 + s + (frac - 0.5) * (0.5 - s) / 0.5
        return round((whole + f) * PPQ)

    def part(self, name, channel, program, volume=100, pan=64, reverb=40, chorus=0):
        p = Part(self, name, channel, program, volume, pan, reverb, chorus)
        self.parts.append(p)
        return p

    def tempo(self, beat, bpm):
        self.tempos.append((self.tick(beat), bpm))

    def to_bytes(self, tail_beats=1.0):
        end_tick = max(p.last_tick() for p in self.parts) + round(tail_beats * PPQ)
        conductor = [(0, _SETUP, 0, _meta(0x58, bytes([4, 2, 24, 8]))),
                     (0, _SETUP, 1, _meta(0x59, struct.pack('>bB', self.key_sharps, 0)))]
        for i, (tick, bpm) in enumerate(self.tempos):
            micros = round(60_000_000 / bpm)
            conductor.append((tick, _SETUP, 2 + i, _meta(0x51, micros.to_bytes(3, 'big'))))
        chunks = [_chunk(conductor, self.title, end_tick)]
        chunks += [_chunk(p.events(), p.name, end_tick) for p in self.parts]
        header = b'MThd' + struct.pack('>IHHH', 6, 1, len(chunks), PPQ)
        return header + b''.join(chunks)


# Chords: root pitch class and intervals above it.
CHORDS = {
    'C': (0, (0, 4, 7)), 'Dm': (2, (0, 3, 7)), 'D7': (2, (0, 4, 7, 10)),
    'Em': (4, (0, 3, 7)), 'F': (5, (0, 4, 7)), 'G': (7, (0, 4, 7)),
    'G7': (7, (0, 4, 7, 10)), 'Am': (9, (0, 3, 7)),
}


def chord_classes(symbol):
    root, intervals = CHORDS[symbol]
    return root, [(root + i) % 12 for i in intervals]


def voicing(symbol, low, high, previous=None):
    """A close-position voicing of the chord inside [low, high], moving as little
    as possible from the previous voicing (smooth voice leading)."""
    root, classes = chord_classes(symbol)
    size = len(classes)
    candidates = []
    for bottom in range(low, high + 1):
        if bottom % 12 not in classes:
            continue
        notes = [bottom]
        idx = classes.index(bottom % 12)
        for k in range(1, size):
            pc = classes[(idx + k) % size]
            nxt = notes[-1] + 1
            while nxt % 12 != pc:
                nxt += 1
            notes.append(nxt)
        if notes[-1] <= high:
            candidates.append(notes)
    if not candidates:
        raise ValueError(f'no voicing of {symbol} in {low}..{high}')
    if previous is None:
        centre = (low + high) / 2
        return min(candidates, key=lambda n: abs(sum(n) / len(n) - centre))
    prev_centre = sum(previous) / len(previous)
    return min(candidates, key=lambda n: (sum(min(abs(a - b) for b in previous) for a in n),
                                          abs(sum(n) / len(n) - prev_centre)))


def chord_tone_below(symbol, melody, gap=3):
    """The highest chord tone at least `gap` semitones under a melody note."""
    _, classes = chord_classes(symbol)
    key = melody - gap
    while key % 12 not in classes:
        key -= 1
    return key


def parse_line(text):
    """'G4/.5 C5/.5 r/1 | ...' -> bars of (pitch or None, beats); '3:' prefixes a
    triplet group, e.g. 'G4:G4:G4/1' is three notes sharing one beat."""
    bars = []
    for bar_text in text.split('|'):
        bar = []
        for token in bar_text.split():
            names, length = token.split('/')
            length = float(length)
            group = names.split(':')
            for name in group:
                bar.append((None if name == 'r' else pitch(name), length / len(group)))
        bars.append(bar)
    return bars
