#!/usr/bin/env python3
"""Tests of the MIDI writer and of the checker that reads its files back.

  python3 -m unittest discover -s tools/make_sounds -p 'test_*.py'
"""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_sounds  # noqa: E402
import make_midi  # noqa: E402
from midi_writer import PPQ, Song, chord_tone_below, parse_line, pitch, vlq, voicing  # noqa: E402


def tiny_song(notes, drums=True):
    """A song of one melodic part with exact timing (no swing, no nudges)."""
    song = Song('t', 120, 0, seed=1)
    part = song.part('p', 0, 12)
    for beat, length, key in notes:
        part.note(beat, length, key, 100, legato=1.0, jitter=0, vel_jitter=0)
    if drums:
        song.part('d', 9, 0).note(0, 1, 36, 100, jitter=0, vel_jitter=0)
    return song.to_bytes(tail_beats=0)


def track(events):
    body = b''.join(events) + b'\x00\xff\x2f\x00'
    return b'MTrk' + struct.pack('>I', len(body)) + body


def midi_file(*tracks):
    return b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), PPQ) + b''.join(tracks)


SETUP = track([b'\x00\xff\x51\x03\x07\xa1\x20'])                     # 120 bpm
DRUMS = track([b'\x00\x99\x24\x64', b'\x60\x89\x24\x40'])


class WriterTest(unittest.TestCase):
    def test_variable_length_quantities(self):
        for value, encoded in ((0, b'\x00'), (0x7F, b'\x7f'), (0x80, b'\x81\x00'),
                               (0x3FFF, b'\xff\x7f'), (0x4000, b'\x81\x80\x00'),
                               (0x0FFFFFFF, b'\xff\xff\xff\x7f')):
            self.assertEqual(vlq(value), encoded, value)

    def test_pitch_names(self):
        for name, key in (('C4', 60), ('A4', 69), ('F#5', 78), ('Bb3', 58), ('C-1', 0)):
            self.assertEqual(pitch(name), key, name)

    def test_overlapping_repeats_of_a_pitch_are_released_before_the_next_strike(self):
        # A long note overlapped by a later one of the same key would otherwise be cut
        # by the first release, or leave the later one hanging.
        data = tiny_song([(0, 2, 60), (1, 1, 60), (1, 0.5, 64), (1, 0.5, 64)])
        _, _, tracks = check_sounds.parse_midi(data)
        events = [(t, k & 0xF0, p[0]) for t, k, p in tracks[1] if not isinstance(k, tuple)
                  and (k & 0xF0) in (0x80, 0x90)]
        c4 = [(t, kind) for t, kind, key in events if key == 60]
        self.assertEqual(c4, [(0, 0x90), (PPQ, 0x80), (PPQ, 0x90), (2 * PPQ, 0x80)])
        self.assertEqual(sum(1 for _, kind, key in events if key == 64 and kind == 0x90), 1)
        check_sounds.midi_summary(data)

    def test_swing_delays_only_the_offbeat_eighths(self):
        song = Song('t', 120, 0, seed=1, swing=0.05)
        self.assertEqual([song.tick(b) for b in (0, 0.5, 1, 1.5, 2)],
                         [0, 264, 480, 744, 960])
        self.assertLess(song.tick(0.25), song.tick(0.5))
        self.assertLess(song.tick(0.75), song.tick(1.0))

    def test_voicings_hold_the_chord_in_range_and_move_smoothly(self):
        previous = None
        for chord, pcs in (('C', {0, 4, 7}), ('F', {5, 9, 0}), ('G7', {7, 11, 2, 5}),
                           ('Am', {9, 0, 4})):
            notes = voicing(chord, 53, 69, previous)
            self.assertEqual({k % 12 for k in notes}, pcs, chord)
            self.assertTrue(all(53 <= k <= 69 for k in notes), notes)
            if previous:
                self.assertLessEqual(max(abs(a - b) for a, b in zip(sorted(previous), notes)), 5)
            previous = notes

    def test_harmony_note_sits_a_chord_tone_below_the_melody(self):
        for chord, melody, below in (('C', pitch('G4'), pitch('E4')),
                                     ('C', pitch('C5'), pitch('G4')),
                                     ('G7', pitch('G5'), pitch('D5')),
                                     ('Dm', pitch('E5'), pitch('A4'))):
            self.assertEqual(chord_tone_below(chord, melody), below, (chord, melody))

    def test_melody_text_with_triplets_and_rests(self):
        self.assertEqual(parse_line('G4:G4:G4/1 r/1 | C5/2'),
                         [[(67, 1 / 3), (67, 1 / 3), (67, 1 / 3), (None, 1.0)], [(72, 2.0)]])


class TunesTest(unittest.TestCase):
    def test_tunes_are_the_same_bytes_every_time_and_pass_the_checks(self):
        for make, (lo, hi) in ((make_midi.make_intro, (30, 60)),
                               (make_midi.make_fanfare, (10, 20))):
            data = make()
            self.assertEqual(data, make())
            info = check_sounds.midi_summary(data)
            self.assertTrue(lo <= info['seconds'] <= hi, info['seconds'])

    def test_every_bar_of_the_intro_melody_fills_its_chords(self):
        for section, bars in make_midi.INTRO_FORM:
            line = parse_line(make_midi.INTRO_MELODY[section])
            self.assertEqual(len(line), len(bars), section)
            for notes, chords in zip(line, bars):
                self.assertAlmostEqual(sum(n for _, n in notes), sum(n for _, n in chords))


class CheckerTest(unittest.TestCase):
    def test_faulty_files_are_refused(self):
        cases = {
            'stuck note': midi_file(SETUP, track([b'\x00\xc0\x0c', b'\x00\x90\x3c\x64']), DRUMS),
            'struck again': midi_file(SETUP, track([b'\x00\xc0\x0c', b'\x00\x90\x3c\x64',
                                                    b'\x10\x90\x3c\x64', b'\x10\x80\x3c\x40',
                                                    b'\x10\x80\x3c\x40']), DRUMS),
            'stray release': midi_file(SETUP, track([b'\x00\x80\x3c\x40']), DRUMS),
            'no program': midi_file(SETUP, track([b'\x00\x90\x3c\x64', b'\x10\x80\x3c\x40']),
                                    DRUMS),
            'no drums': midi_file(SETUP, track([b'\x00\xc0\x0c', b'\x00\x90\x3c\x64',
                                                b'\x10\x80\x3c\x40']), track([])),
            'truncated': midi_file(SETUP, DRUMS, DRUMS)[:-6],
            'format 0': b'MThd' + struct.pack('>IHHH', 6, 0, 1, PPQ) + DRUMS,
        }
        for name, data in cases.items():
            with self.subTest(name), self.assertRaises(check_sounds.CheckError):
                check_sounds.midi_summary(data)

    def test_running_status_and_zero_velocity_releases_are_understood(self):
        melody = track([b'\x00\xc0\x0c', b'\x00\x90\x3c\x64', b'\x83\x60\x3c\x00'])
        info = check_sounds.midi_summary(midi_file(SETUP, melody, DRUMS))
        self.assertEqual(info['notes'], 2)

    def test_length_follows_tempo_changes(self):
        # 120 bpm for one beat, then 60 bpm: two beats take 0.5 s + 1 s.
        tempo = [(0, 500000), (PPQ, 1000000)]
        for tick, seconds in ((0, 0.0), (PPQ, 0.5), (2 * PPQ, 1.5)):
            self.assertAlmostEqual(check_sounds.seconds_at(tempo, PPQ, tick), seconds)


if __name__ == '__main__':
    unittest.main()
