#!/bin/sh
# shellcheck disable=SC2086  # $FLOAT holds two options and is split on purpose
# Renders the loss sound: a muted trombone falling "wah - wah - wah - waaah",
# four falling semitones from B flat 3, the last one held with vibrato and a droop.
#
#   make_lose.sh OUTPUT.mp3
#
# Needs sox and lame. Runs in repeatable mode (sox -R) and lame writes no tag
# with a date in it, so the same tools give the same bytes on every run.
set -eu

out=${1:?usage: make_lose.sh OUTPUT.mp3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Loudness of the music at full volume (TimGM6mb, SDL_mixer's FluidSynth gain 1.2):
# while playing, the intro sits near -22 dB RMS and the fanfare near -20, so the
# trombone is set between them, neither louder nor quieter than the music.
TARGET_RMS_DB=-21

RATE=44100
SHORT=0.32      # each of the three short "wah"s, in seconds
LAST=0.76       # the long "waaah"
TAIL=0.12       # room for the reverb to die away
FLOAT="-e floating-point -b 32"   # keep intermediates unquantised

sox() { command sox -R -V1 "$@"; }
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

total=$(calc "3 * $SHORT + $LAST")

# One continuous brassy tone (sawtooth with some square for the hollow middle),
# so the slides between the notes stay smooth: the pitch is moved with bend,
# each semitone slide sitting across a note boundary.
slide=0.04
lead=$(calc "$SHORT - $slide / 2")        # first slide starts before the boundary
gap=$(calc "$SHORT - $slide")             # from one slide's end to the next one's start
vib=0.09                                  # half a vibrato cycle: about 5.5 Hz
vib_delay=0.10                            # vibrato creeps in after the last attack
sox -n -r $RATE -c 1 $FLOAT "$tmp/tone.wav" \
    synth "$(calc "$total + 0.05")" sawtooth 233.08 synth "$(calc "$total + 0.05")" square mix 233.08 \
    gain -14 \
    bend -f 80 -o 32 \
        "$lead,-100,$slide" "$gap,-100,$slide" "$gap,-100,$slide" \
        "$vib_delay,30,$(calc "$vib / 2")" \
        "0,-60,$vib" "0,60,$vib" "0,-60,$vib" "0,60,$vib" "0,-30,$(calc "$vib / 2")" \
        "0,-150,0.22" \
    equalizer 520 1.2q +4 equalizer 1250 1q +2

# The plunger mute: a dark (closed) and a bright (open) copy of the tone.
sox "$tmp/tone.wav" $FLOAT "$tmp/dark.wav" lowpass 420 lowpass 900
sox "$tmp/tone.wav" $FLOAT "$tmp/bright.wav" lowpass 2400 lowpass 3800

rms_of() { command sox "$1" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'; }

# Each note opens from dark to bright ("wah"), with a soft tongued attack and release.
# Notes are levelled one by one: bend's resynthesis leaves the first note hotter than
# the rest, and the fall should sound even, the last note a touch fuller.
note() { # index start length open-time dark-release bright-release level-dB
    i=$1 start=$2 len=$3 open=$4
    sox "$tmp/dark.wav" $FLOAT "$tmp/d$i.wav" trim "$start" "$len" fade h 0.012 0 "$5"
    sox "$tmp/bright.wav" $FLOAT "$tmp/b$i.wav" trim "$start" "$len" fade h "$open" 0 "$6"
    sox -m -v 0.55 "$tmp/d$i.wav" -v 1.0 "$tmp/b$i.wav" $FLOAT "$tmp/m$i.wav"
    sox "$tmp/m$i.wav" $FLOAT "$tmp/n$i.wav" gain "$(calc "$7 - ($(rms_of "$tmp/m$i.wav"))")"
}
note 1 0 $SHORT 0.10 0.07 0.07 -20
note 2 $SHORT $SHORT 0.10 0.07 0.07 -20
note 3 "$(calc "2 * $SHORT")" $SHORT 0.10 0.07 0.07 -20
# The long one opens more slowly and closes as it droops.
note 4 "$(calc "3 * $SHORT")" $LAST 0.20 0.30 0.42 -19

# Join, widen to stereo with a little room, and leave space for the tail.
sox "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" "$tmp/n4.wav" $FLOAT "$tmp/dry.wav" \
    pad 0 $TAIL
sox "$tmp/dry.wav" $FLOAT "$tmp/wet.wav" remix 1 1 reverb 22 50 60 100 8 0 \
    trim 0 "$(calc "$total + $TAIL")" fade h 0 0 0.06

# Level: measure, then set the RMS to the music's.
sox "$tmp/wet.wav" -r $RATE -b 16 "$tmp/final.wav" \
    gain "$(calc "$TARGET_RMS_DB - ($(rms_of "$tmp/wet.wav"))")"

# CBR 128 kb/s joint stereo, no ID3 tag, no replay-gain scan.
lame --quiet --noreplaygain -b 128 --cbr -q 2 -m j "$tmp/final.wav" "$out"
