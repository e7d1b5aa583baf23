#!/bin/sh
# Regenerates the game's sound files in assets/sounds/ from nothing but these
# scripts, then reads them back and checks them (with --render also renders the
# tunes and prints their loudness next to the loss sound's).
#
#   tools/make_sounds/make_all.sh [--render]
#
# Needs python3, sox and lame; --render also needs fluidsynth and a GM soundfont.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
sounds="$here/../../assets/sounds"
mkdir -p "$sounds"

rm -f "$sounds/111.mid" "$sounds/222.mid" "$sounds/lose3.mp3"
python3 "$here/make_midi.py" "$sounds"
sh "$here/make_lose.sh" "$sounds/lose3.mp3"
python3 "$here/check_sounds.py" "$sounds" "$@"
