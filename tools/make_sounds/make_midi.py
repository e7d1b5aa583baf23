#!/usr/bin/env python3
"""Writes the game's two tunes as General MIDI files, note by note.

  111.mid  the intro: a light, cheerful marimba tune in C major (A A' B A form)
  222.mid  the win: a short brass fanfare in B flat with timpani

Usage: make_midi.py OUTPUT_DIR
The output is the same, byte for byte, on every run.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from midi_writer import Song, chord_tone_below, chord_classes, parse_line, pitch, voicing  # noqa: E402

# GM programs (0-based) and drum keys.
MARIMBA, PIANO, FINGER_BASS, STRINGS, FLUTE, GLOCKENSPIEL = 12, 0, 33, 48, 73, 9
TRUMPET, TROMBONE, TUBA, HORN, TIMPANI = 56, 57, 58, 60, 47
KICK, SIDE_STICK, SNARE, CLAP, CLOSED_HAT, OPEN_HAT = 36, 37, 38, 39, 42, 46
LOW_TOM, MID_TOM, HIGH_MID_TOM, HIGH_TOM = 45, 47, 48, 50
CRASH, RIDE, CRASH2, SHAKER = 49, 51, 57, 70
DRUMS = 9


def accent(beat, strong=10, medium=5, weak=-6):
    """Metric accent in 4/4: beat 1 strongest, beat 3 next, off-beats lighter."""
    pos = beat % 4
    if abs(pos) < 1e-6:
        return strong
    if abs(pos - 2) < 1e-6:
        return medium
    if abs(pos - round(pos)) < 1e-6:
        return 1
    return weak


# ---------------------------------------------------------------- intro ----

# Sections of four-beat bars; each bar lists (chord, beats).
INTRO_FORM = [
    ('intro', [[('C', 4)], [('F', 2), ('G7', 2)]]),
    ('A', [[('C', 4)], [('Am', 4)], [('F', 4)], [('G', 4)]]),
    ('A2', [[('C', 4)], [('Am', 4)], [('Dm', 2), ('G7', 2)], [('C', 4)]]),
    ('B', [[('F', 4)], [('G', 4)], [('Em', 2), ('Am', 2)], [('D7', 2), ('G7', 2)]]),
    ('A3', [[('C', 4)], [('Am', 4)], [('F', 2), ('G7', 2)], [('C', 4)]]),
    ('coda', [[('F', 2), ('G7', 2)], [('C', 5)]]),
]

INTRO_MELODY = {
    'intro': 'r/4 | r/4',
    'A': 'G4/.5 C5/.5 E5/1 G5/1 E5/1 | A5/1.5 G5/.5 E5/1 C5/1 | '
         'F5/.5 E5/.5 D5/.5 C5/.5 A4/1 C5/1 | D5/1.5 E5/.5 D5/1.5 r/.5',
    'A2': 'G4/.5 C5/.5 E5/1 G5/1 E5/1 | A5/1 C6/1 B5/.5 A5/.5 G5/1 | '
          'F5/1 A5/.5 F5/.5 D5/1 B4/1 | C5/1 E5/.5 D5/.5 C5/1.5 r/.5',
    'B': 'C6/1.5 A5/.5 F5/1 A5/1 | B5/1.5 G5/.5 D5/1 G5/1 | '
         'G5/1 E5/1 A5/1 C6/1 | C6/.5 B5/.5 A5/.5 F#5/.5 G5/1.5 r/.5',
    'A3': 'G4/.5 C5/.5 E5/1 G5/1 E5/1 | A5/1.5 G5/.5 E5/1 C5/1 | '
          'F5/.5 E5/.5 D5/.5 C5/.5 B4/1 D5/1 | C5/1 E5/1 G5/1 A5/.5 B5/.5',
    'coda': 'C6/1.5 A5/.5 D6/1 B5/1 | C6/5',
}

# How strongly each section is played (added to velocities) and which colours join in.
INTRO_LEVEL = {'intro': -8, 'A': -4, 'A2': 0, 'B': 3, 'A3': 6, 'coda': 6}


def intro_timeline():
    """Flattened chords: (section, bar index, beat, chord, beats, is last of section)."""
    out = []
    beat = 0.0
    bar_no = 0
    for section, bars in INTRO_FORM:
        for i, bar in enumerate(bars):
            for chord, length in bar:
                out.append({'section': section, 'bar': bar_no, 'bar_in_section': i,
                            'beat': beat, 'chord': chord, 'length': length,
                            'last_bar': i == len(bars) - 1})
                beat += length
            bar_no += 1
    return out


def write_intro_melody(marimba, flute):
    beat = 0.0
    for section, bars in INTRO_FORM:
        line = parse_line(INTRO_MELODY[section])
        assert len(line) == len(bars), section
        section_start = beat
        section_len = sum(sum(n for _, n in bar) for bar in bars)
        for bar, chords in zip(line, bars):
            assert abs(sum(n for _, n in bar) - sum(n for _, n in chords)) < 1e-6, section
            for key, length in bar:
                if key is not None:
                    # Phrases swell towards their middle and relax at the cadence.
                    arch = 6 * math.sin(math.pi * (beat - section_start) / section_len)
                    vel = 84 + INTRO_LEVEL[section] + accent(beat) + arch + min(6, 3 * length)
                    final = section == 'coda' and length >= 4
                    if final:
                        # The last note rings out as a chord over the held harmony,
                        # rolled from the bottom as a player would spread it.
                        for i, k in enumerate((pitch('E5'), pitch('G5'), key)):
                            marimba.note(beat + 0.04 * i, length, k, 80, legato=1.0, jitter=3)
                    else:
                        marimba.note(beat, length, key, vel, legato=0.95)
                    if section in ('B', 'A3', 'coda'):
                        flute.note(beat, length, key, vel - 22 if not final else 70,
                                   legato=0.9 if length < 1 else 0.97, jitter=8)
                beat += length
        assert abs(beat - section_start - section_len) < 1e-6


def write_intro_piano(piano, timeline):
    previous = None
    for item in timeline:
        chord, start, length = item['chord'], item['beat'], item['length']
        notes = voicing(chord, 53, 69, previous)
        previous = notes
        level = INTRO_LEVEL[item['section']]
        if item['section'] == 'coda' and length > 4:
            for i, k in enumerate(notes):
                piano.note(start + 0.02 * i, length, k, 70, legato=1.0, jitter=3)
            continue
        # A light syncopated comp: on 1, the "and" of 2, the "and" of 3 (and of 4).
        if length >= 4:
            hits = [(0, 0.9, 0), (1.5, 0.45, -10), (2.5, 0.9, -4), (3.5, 0.45, -12)]
        else:
            hits = [(0, 0.9, 0), (1.5, 0.45, -10)]
        for offset, dur, acc in hits:
            for i, k in enumerate(notes):
                # The top voice sings a little over the others.
                top = 4 if i == len(notes) - 1 else 0
                piano.note(start + offset, dur, k, 62 + level + acc + top, legato=0.85,
                           jitter=5)


def write_intro_pad(pad, timeline):
    previous = None
    for item in timeline:
        if item['section'] in ('intro', 'A'):
            continue
        notes = voicing(item['chord'], 50, 67, previous)
        previous = notes
        vel = {'A2': 48, 'B': 56, 'A3': 58, 'coda': 60}[item['section']]
        for k in notes:
            pad.note(item['beat'], item['length'], k, vel, legato=1.0, jitter=2, vel_jitter=2)


BASS_LOW, BASS_HIGH = 33, 52   # A1 to E3: low, yet still heard on small speakers
C_MAJOR = {0, 2, 4, 5, 7, 9, 11}


def nearest_root(chord, previous):
    """The chord's root in the bass register, as close as possible to the last root."""
    root, _ = chord_classes(chord)
    options = [k for k in range(BASS_LOW, BASS_HIGH - 6) if k % 12 == root]
    return min(options, key=lambda k: (abs(k - previous), k))


def _leap_cost(a, b):
    d = abs(a - b)
    if d == 0:
        return 5.0          # a repeated note stalls a walking line
    if d <= 4:
        return 0.5 * d      # steps and thirds walk best
    if d in (5, 7, 12):
        return 2.5          # fourths, fifths and octaves are fine now and then
    return float(d)


def walk(chord, root, target, chromatic):
    """Beats 2 to 4 of a walking bar: two chord tones, then a note a step away from the
    next root. Chosen as the smoothest of all candidates, so the line moves by steps
    and small leaps and leans into each chord change."""
    _, classes = chord_classes(chord)
    tones = [k for k in range(BASS_LOW, BASS_HIGH + 1) if k % 12 in classes]
    leads = [target + d for d in (-2, -1, 1, 2)
             if BASS_LOW <= target + d <= BASS_HIGH
             and (chromatic or (target + d) % 12 in C_MAJOR | set(classes))]
    best = None
    for second in tones:
        if second == root:
            continue
        for third in tones:
            for lead in leads:
                cost = (_leap_cost(root, second) + _leap_cost(second, third)
                        + _leap_cost(third, lead) + _leap_cost(lead, target))
                cost += 0.0 if third % 12 == classes[2] else 0.75  # the fifth on beat 3
                if abs(lead - target) == 1:
                    cost -= 0.5                                     # half steps pull best
                key = (cost, second, third, lead)
                if best is None or key < best:
                    best = key
    return best[1:]


def write_intro_bass(bass, timeline):
    root = 36
    for n, item in enumerate(timeline):
        chord, start, length, section = item['chord'], item['beat'], item['length'], item['section']
        nxt = timeline[n + 1] if n + 1 < len(timeline) else None
        level = INTRO_LEVEL[section]
        if nxt is None:
            bass.note(start, length, root, 88, legato=1.0, jitter=2)
            continue
        target = nearest_root(nxt['chord'], root)
        chromatic = section in ('B', 'A3')
        second, third, lead = walk(chord, root, target, chromatic)
        fifth = root + 7
        if section == 'intro' and item['bar'] == 0:
            line = [(0, 1.5, root, 8), (1.5, 0.5, root, -6), (2, 1.5, fifth, 0),
                    (3.5, 0.5, lead, -4)]
        elif length >= 4:
            line = [(0, 1, root, 10), (1, 1, second, 0), (2, 1, third, 5), (3, 1, lead, -2)]
            if section in ('A2', 'B', 'A3'):
                # A doubled eighth on beat 2 lifts the groove in the later sections.
                line[1:2] = [(1, 0.5, second, 0), (1.5, 0.5, second, -10)]
        else:
            line = [(0, 1, root, 8), (1, 1, lead, -2)]
        for offset, dur, key, acc in line:
            bass.note(start + offset, dur, key, 84 + level + acc, legato=0.82, jitter=4)
        root = target


def write_intro_drums(drums, timeline):
    bars = {}
    for item in timeline:
        bars.setdefault(item['bar'], item)
    for bar, item in sorted(bars.items()):
        section, start = item['section'], item['beat']
        last = item['last_bar']
        level = INTRO_LEVEL[section]

        def hit(offset, key, vel, jitter=5):
            drums.note(start + offset, 0.25, key, vel + level, legato=1.0, jitter=jitter)

        if section == 'coda' and item['bar_in_section'] == 1:
            hit(0, CRASH, 76, 1)
            hit(0, KICK, 80, 1)
            continue
        if item['bar_in_section'] == 0 and section in ('A', 'B', 'A3', 'coda'):
            hit(0, CRASH, 88 if section != 'A' else 76, 1)
        fill = (last and section in ('intro', 'A2', 'B')) or section == 'coda'
        groove_end = 2 if fill else 4
        # Hi-hat (ride in the bridge) in eighths, leaning on the beat.
        cymbal = RIDE if section == 'B' else CLOSED_HAT
        for i in range(groove_end * 2):
            if section == 'A3' and i == 7 and item['bar_in_section'] % 2 == 1:
                hit(i / 2, OPEN_HAT, 64)
                continue
            hit(i / 2, cymbal, (72 if i % 2 == 0 else 54) + (6 if i % 4 == 0 else 0))
        # Kick on 1 and 3, with a push on the "and" of 2 once the tune is going.
        hit(0, KICK, 92, 2)
        if groove_end == 4:
            hit(2, KICK, 84, 2)
        if section in ('B', 'A3'):
            hit(1.5, KICK, 62)
        back = SIDE_STICK if section in ('intro', 'A', 'A2') else SNARE
        for b in (1, 3)[: groove_end // 2]:
            hit(b, back, 78 if back == SNARE else 82)
            if section == 'A3':
                hit(b, CLAP, 58)
        if section in ('A2', 'B', 'A3'):
            for i in range(16):
                hit(i / 4, SHAKER, (44 if i % 2 == 0 else 30) + (6 if i % 4 == 2 else 0), 3)
        if fill:
            if section == 'intro':
                pattern = [(2, SNARE, 52), (2.5, SNARE, 60), (3, SNARE, 68), (3.5, SNARE, 78)]
            elif section == 'A2':
                pattern = [(2, SNARE, 70), (3, HIGH_TOM, 74), (3.25, HIGH_TOM, 66),
                           (3.5, MID_TOM, 78), (3.75, LOW_TOM, 84)]
            elif section == 'B':
                pattern = [(2, HIGH_TOM, 70), (2.25, HIGH_TOM, 62), (2.5, HIGH_MID_TOM, 74),
                           (2.75, HIGH_MID_TOM, 66), (3, MID_TOM, 78), (3.25, MID_TOM, 70),
                           (3.5, LOW_TOM, 84), (3.75, LOW_TOM, 76)]
            else:
                pattern = [(2 + i / 4, SNARE, 50 + 6 * i) for i in range(8)]
            hit(2, KICK, 80, 2)
            for offset, key, vel in pattern:
                hit(offset, key, vel, 3)


def make_intro():
    song = Song('Pilora intro', 120, 0, seed=111, swing=0.045, level_db=-2.0)
    marimba = song.part('Marimba', 0, MARIMBA, volume=127, pan=58, reverb=52)
    piano = song.part('Piano', 1, PIANO, volume=96, pan=84, reverb=48)
    bass = song.part('Bass', 2, FINGER_BASS, volume=90, pan=64, reverb=20)
    pad = song.part('Strings', 3, STRINGS, volume=40, pan=40, reverb=70, chorus=30)
    flute = song.part('Flute', 4, FLUTE, volume=74, pan=76, reverb=60)
    drums = song.part('Drums', DRUMS, 0, volume=98, pan=64, reverb=32)

    timeline = intro_timeline()
    write_intro_melody(marimba, flute)
    write_intro_piano(piano, timeline)
    write_intro_pad(pad, timeline)
    write_intro_bass(bass, timeline)
    write_intro_drums(drums, timeline)

    # A gentle ritardando into the last chord, which is then held.
    coda = next(i['beat'] for i in timeline if i['section'] == 'coda')
    for i in range(1, 9):
        song.tempo(coda + i * 0.5, 120 - 3.5 * i)
    return song.to_bytes(tail_beats=1.5)


# ------------------------------------------------------------- fanfare ----

FANFARE_TRANSPOSE = -2  # written in C, sounds in B flat, the brass's home key

FANFARE_CHORDS = [  # bars of (chord, beats), in C
    [('G', 4)],
    [('C', 4)],
    [('C', 3), ('G', 1)],
    [('F', 2), ('C', 2)],
    [('Dm', 2), ('G', 2)],
    [('F', 2), ('G7', 2)],
    [('C', 5)],
    [('C', 1)],
]

FANFARE_MELODY = ('r/4 | G4:G4:G4/1 C5/1 C5:C5:C5/1 E5/1 | E5:E5:E5/1 G5/1.5 E5/.5 D5/1 | '
                  'A5/1.5 F5/.5 G5/1.5 E5/.5 | F5/1.5 E5/.5 D5/2 | '
                  'F5:F5:F5/1 A5/1 G5:G5:G5/1 B5/1 | C6/4.75 r/.25 | C6/.6 r/.4')


def fanfare_chord_at(beat):
    pos = 0.0
    for bar in FANFARE_CHORDS:
        for chord, length in bar:
            if pos <= beat + 1e-6 < pos + length:
                return chord
            pos += length
    return FANFARE_CHORDS[-1][-1][0]


def make_fanfare():
    t = FANFARE_TRANSPOSE
    song = Song('Pilora win', 118, -2, seed=222, swing=0.0, level_db=-8.0)
    trumpet = song.part('Trumpets', 0, TRUMPET, volume=122, pan=54, reverb=56)
    horn = song.part('Horns', 1, HORN, volume=80, pan=40, reverb=64)
    trombone = song.part('Trombones', 2, TROMBONE, volume=98, pan=84, reverb=60)
    tuba = song.part('Tuba', 3, TUBA, volume=108, pan=70, reverb=50)
    timpani = song.part('Timpani', 4, TIMPANI, volume=110, pan=64, reverb=64)
    glock = song.part('Glockenspiel', 5, GLOCKENSPIEL, volume=70, pan=90, reverb=70)
    drums = song.part('Percussion', DRUMS, 0, volume=96, pan=64, reverb=50)

    # Melody (trumpets) and a chord tone under it (horns), note for note.
    beat = 0.0
    for bar in parse_line(FANFARE_MELODY):
        for key, length in bar:
            if key is not None:
                chord = fanfare_chord_at(beat)
                final = beat >= 24
                vel = 104 + accent(beat, 10, 6, -2) + (8 if final else 0)
                short = length < 0.5
                trumpet.note(beat, length, key + t, vel, legato=0.7 if short else 0.94,
                             jitter=4)
                horn.note(beat, length, chord_tone_below(chord, key) + t, vel - 10,
                          legato=0.7 if short else 0.94, jitter=5)
            beat += length

    # Trombones hold the harmony; the tuba gives each chord its root.
    pos = 0.0
    previous = None
    for bar_no, bar in enumerate(FANFARE_CHORDS):
        for chord, length in bar:
            notes = voicing(chord, 50, 66, previous)
            previous = notes
            root = chord_classes(chord)[0]
            bass = 36 + root if root <= 4 else 24 + root
            if bar_no == 0:
                # The opening swell on the dominant, growing out of the drum roll.
                trombone.control(pos, 11, 40)
                tuba.control(pos, 11, 40)
                for k in notes:
                    trombone.note(pos + 1, 3, k + t, 96, legato=1.0, jitter=2)
                tuba.note(pos + 1, 3, bass + t, 96, legato=1.0, jitter=2)
                for i in range(13):
                    trombone.control(pos + 1 + i * 0.25, 11, 40 + i * 7)
                    tuba.control(pos + 1 + i * 0.25, 11, 40 + i * 7)
            else:
                if bar_no == 1 and abs(pos - 4) < 1e-6:
                    trombone.control(pos, 11, 127)
                    tuba.control(pos, 11, 127)
                short = bar_no == len(FANFARE_CHORDS) - 1
                vel = 100 + (10 if bar_no >= 6 else 0)
                for k in notes:
                    trombone.note(pos, length, k + t, vel, legato=0.6 if short else 0.96,
                                  jitter=4)
                tuba.note(pos, length, bass + t, vel, legato=0.6 if short else 0.96, jitter=3)
                if bar_no in (1, 2) and length >= 3:
                    # Re-strike on 3 so the call keeps its march.
                    tuba.note(pos + 2, 2, bass + 7 + t, vel - 12, legato=0.9, jitter=3)
            pos += length

    tonic, dominant = pitch('C3') + t, pitch('G2') + t

    def roll(part, key, start, length, v0, v1, step=0.125):
        count = int(round(length / step))
        for i in range(count):
            part.note(start + i * step, step, key, v0 + (v1 - v0) * i / max(1, count - 1),
                      legato=1.0, jitter=3, vel_jitter=6)

    # Timpani: a roll on the dominant to open, answers to the trumpet calls, a roll under
    # the last chord and the closing stroke.
    roll(timpani, dominant, 0, 4, 30, 104)
    for start, key in ((4, tonic), (8, tonic), (11, dominant), (12, tonic), (14, tonic),
                       (18, dominant)):
        timpani.note(start, 1, key, 100, legato=1.0, jitter=3)
    for i, key in enumerate((tonic, tonic, tonic)):
        timpani.note(6 + i / 3, 1 / 3, key, 88 + 4 * i, legato=1.0, jitter=2)
        timpani.note(20 + i / 3, 1 / 3, tonic, 90 + 4 * i, legato=1.0, jitter=2)
        timpani.note(22 + i / 3, 1 / 3, dominant, 94 + 4 * i, legato=1.0, jitter=2)
    roll(timpani, tonic, 24, 4.75, 70, 112)
    timpani.note(29, 1, tonic, 120, legato=1.0, jitter=0)

    # Percussion: snare roll to open, a march on the calls, cymbals on the arrivals.
    roll(drums, SNARE, 0, 4, 24, 100, step=1 / 6)
    drums.note(4, 0.5, CRASH, 110, legato=1.0, jitter=0)
    drums.note(4, 0.5, KICK, 104, legato=1.0, jitter=0)
    for bar_start in (4, 8, 12, 16):
        for off, key, vel in ((0, KICK, 92), (1, SNARE, 78), (2, KICK, 86), (3, SNARE, 84),
                              (3.5, SNARE, 64)):
            drums.note(bar_start + off, 0.25, key, vel, legato=1.0, jitter=3)
    drums.note(12, 0.5, CRASH2, 96, legato=1.0, jitter=1)
    roll(drums, SNARE, 20, 4, 50, 108, step=1 / 6)
    drums.note(24, 0.5, CRASH, 118, legato=1.0, jitter=0)
    drums.note(24, 0.5, KICK, 112, legato=1.0, jitter=0)
    roll(drums, RIDE, 24.25, 4.5, 36, 86, step=0.25)
    drums.note(29, 0.5, CRASH, 120, legato=1.0, jitter=0)
    drums.note(29, 0.5, CRASH2, 108, legato=1.0, jitter=0)
    drums.note(29, 0.5, KICK, 118, legato=1.0, jitter=0)

    # A sparkle of glockenspiel up the final chord.
    for i, name in enumerate(('C5', 'E5', 'G5', 'C6', 'E6', 'G6', 'C7')):
        glock.note(24 + i / 6, 2, pitch(name) + t, 70 + 4 * i, legato=1.0, jitter=2)
    glock.note(29, 1, pitch('C7') + t, 96, legato=1.0, jitter=0)

    # Broaden into the held chord.
    for i in range(1, 7):
        song.tempo(22 + i * 0.5, 118 - 4 * i)
    song.tempo(29, 100)
    return song.to_bytes(tail_beats=2.0)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write('usage: make_midi.py OUTPUT_DIR\n')
        return 2
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, data in (('111.mid', make_intro()), ('222.mid', make_fanfare())):
        with open(os.path.join(out_dir, name), 'wb') as f:
            f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main())
