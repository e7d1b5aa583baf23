#!/usr/bin/env python3
"""Checks the browser's songs against the desktop's sound of them.

  check_web_songs.py RENDER_SONG SOUND_DIR WEB_DIR

Each song SOUND_DIR/<n>.mid is rendered afresh by RENDER_SONG (the desktop's
synthesiser, soundfont and settings), and WEB_DIR/<n>.mp3 is decoded with
lame; the two must agree within 1 dB of RMS loudness and 0.5 s of length. A
MIDI file changed without its MP3 made again fails here.
Exits non-zero on the first song that does not agree.
"""
import array
import math
import os
import subprocess
import sys
import tempfile
import wave

SONGS = ('111', '222')
MOST_DB = 1.0
MOST_SECONDS = 0.5


def measure(path):
    """(seconds, RMS in dB of full scale) of a 16-bit PCM WAV file."""
    with wave.open(path, 'rb') as w:
        if w.getsampwidth() != 2:
            raise ValueError('%s: not 16-bit' % path)
        rate, frames = w.getframerate(), w.getnframes()
        samples = array.array('h', w.readframes(frames))
    if sys.byteorder == 'big':
        samples.byteswap()
    if not samples:
        return 0.0, -math.inf
    power = sum(s * s for s in samples) / len(samples)
    rms_db = 10 * math.log10(power / 32768.0 ** 2) if power > 0 else -math.inf
    return frames / rate, rms_db


def compare(desktop, web):
    """The differences in dB and in seconds, and whether they are within bounds."""
    d_seconds, d_db = measure(desktop)
    w_seconds, w_db = measure(web)
    db = abs(d_db - w_db)
    seconds = abs(d_seconds - w_seconds)
    return {'desktop': (d_seconds, d_db), 'web': (w_seconds, w_db), 'db': db,
            'seconds': seconds, 'ok': db <= MOST_DB and seconds <= MOST_SECONDS}


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    render, sound_dir, web_dir = argv[1:]
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for song in SONGS:
            desktop = os.path.join(tmp, song + '-desktop.wav')
            web = os.path.join(tmp, song + '-web.wav')
            subprocess.run([render, os.path.join(sound_dir, song + '.mid'), desktop, '44100'],
                           check=True, stdout=subprocess.DEVNULL)
            subprocess.run(['lame', '--silent', '--decode', os.path.join(web_dir, song + '.mp3'), web],
                           check=True)
            r = compare(desktop, web)
            print('%s: desktop %.2f s at %.2f dB RMS, web %.2f s at %.2f dB RMS: %.2f dB and %.2f s apart%s'
                  % (song, r['desktop'][0], r['desktop'][1], r['web'][0], r['web'][1], r['db'],
                     r['seconds'], '' if r['ok'] else ' (at most %.1f dB and %.1f s)' % (MOST_DB, MOST_SECONDS)))
            failed = failed or not r['ok']
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
