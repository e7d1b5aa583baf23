#!/usr/bin/env python3
"""Tests of the check that holds the browser's songs to the desktop's sound."""

import math
import os
import struct
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_web_songs  # noqa: E402


def tone(path, seconds, amplitude, rate=8000):
    """A stereo sine of `amplitude` (of full scale) lasting `seconds`."""
    frames = int(seconds * rate)
    with wave.open(path, 'wb') as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(rate)
        data = bytearray()
        for i in range(frames):
            s = int(amplitude * 32767 * math.sin(2 * math.pi * 440 * i / rate))
            data += struct.pack('<hh', s, s)
        w.writeframes(bytes(data))


class CompareTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.desktop = os.path.join(self.dir.name, 'desktop.wav')
        tone(self.desktop, 2.0, 0.5)

    def tearDown(self):
        self.dir.cleanup()

    def web(self, seconds, amplitude):
        path = os.path.join(self.dir.name, 'web.wav')
        tone(path, seconds, amplitude)
        return check_web_songs.compare(self.desktop, path)

    def test_bounds(self):
        # (length, amplitude) of the browser's file against 2 s at half scale:
        # 0.9 dB quieter and 0.4 s longer pass; 1.1 dB or 0.6 s apart fail.
        cases = [
            (2.0, 0.5, True),
            (2.4, 0.5 * 10 ** (-0.9 / 20), True),
            (2.0, 0.5 * 10 ** (1.1 / 20), False),
            (2.0, 0.5 * 10 ** (-1.1 / 20), False),
            (1.4, 0.5, False),
            (2.6, 0.5, False),
        ]
        for seconds, amplitude, ok in cases:
            with self.subTest(seconds=seconds, amplitude=amplitude):
                self.assertEqual(self.web(seconds, amplitude)['ok'], ok)

    def test_a_sine_at_half_scale_measures_its_rms(self):
        seconds, db = check_web_songs.measure(self.desktop)
        self.assertAlmostEqual(seconds, 2.0)
        self.assertAlmostEqual(db, 20 * math.log10(0.5 / math.sqrt(2)), places=1)

    def test_silence_is_no_error(self):
        r = self.web(2.0, 0.0)
        self.assertFalse(r['ok'])


if __name__ == '__main__':
    unittest.main()
