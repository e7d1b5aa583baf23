#!/bin/sh
# Renders the game's two songs for the browser as the desktop sounds them, and
# encodes them as MP3, which every browser's Web Audio decodes:
#
#   make_web_songs.sh RENDER_SONG [OUT_DIR]
#
# RENDER_SONG is tools/render_song as a Linux build makes it (for example
# build-play/bin/render_song): the desktop's own synthesiser, soundfont and
# settings. OUT_DIR is
# assets/sounds/web/ by default. Needs lame; the same tools give the same bytes.
# check_web_songs.py proves each file against a fresh rendering.
set -eu

render=${1:?usage: make_web_songs.sh RENDER_SONG [OUT_DIR]}
here=$(cd "$(dirname "$0")" && pwd)
sounds="$here/../../assets/sounds"
out=${2:-$sounds/web}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for song in 111 222; do
  "$render" "$sounds/$song.mid" "$tmp/$song.wav" 44100
  # Variable bit rate near 130 kbit/s: the synthesiser's clean tones keep their
  # air at half the bytes of a constant 256. No tag, so nothing varies by run.
  lame --silent --noreplaygain -V 5 "$tmp/$song.wav" "$out/$song.mp3"
  echo "make_web_songs: $out/$song.mp3, $(wc -c < "$out/$song.mp3") bytes"
done
