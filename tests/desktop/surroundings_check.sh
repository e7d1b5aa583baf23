#!/bin/sh
# The game in bad surroundings: each case starts the real program under Xvfb,
# takes the apex and ends with End. Sound files missing, empty or garbage, no
# soundfont, no audio device, no read-me, none of the named fonts, a program
# folder with spaces and Japanese characters, another current directory.
# Usage: surroundings_check.sh path/to/pilora
set -u
check_name="surroundings check"

if [ -z "${PILORA_IN_XVFB:-}" ]; then
    PILORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" sh "$0" "$@"
fi

source_dir=$(dirname "$(readlink -f "$1")")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# A stand-in for the desktop's opener that writes down what it was asked to open.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

# A font configuration that knows no fonts at all.
cat > "$work/no-fonts.conf" <<EOS
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/fontcache</cachedir></fontconfig>
EOS

# The program's folder, with spaces and Japanese characters in its path.
game="$work/My Games/ピローラ ゲーム"
fresh_copy() {
    rm -rf "$work/My Games"
    mkdir -p "$game"
    cp "$source_dir/pilora" "$source_dir/111.mid" "$source_dir/222.mid" "$source_dir/lose3.mp3" \
       "$source_dir/お読みください.txt" "$game/"
}

# play <case> <folder to start in> [VAR=value ...]
play() {
    name=$1
    start_in=$2
    shift 2
    (cd "$start_in" && exec env PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy \
        LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$@" \
        "$game/pilora") &
    pid=$!
    check_name="surroundings check ($name)"
    find_window
    take_apex
    end_game
    echo "$check_name: plays"
}

fresh_copy
play "folder with spaces and Japanese" "$game"
play "another current directory" /

: > "$game/111.mid"; : > "$game/222.mid"; : > "$game/lose3.mp3"
play "empty sound files" "$game"

for f in 111.mid 222.mid lose3.mp3; do head -c 4096 /dev/urandom > "$game/$f"; done
play "sound files of random bytes" "$game"

rm -f "$game/111.mid" "$game/222.mid" "$game/lose3.mp3"
play "no sound files" "$game"

fresh_copy
play "no soundfont" "$game" SDL_SOUNDFONTS="$work/none.sf2"
play "no audio device" "$game" SDL_AUDIODRIVER=nosuchdriver
play "none of the named fonts" "$game" FONTCONFIG_FILE="$work/no-fonts.conf"

# No read-me: the link still asks the desktop to open its path, and the game goes on.
rm -f "$game/お読みください.txt"
(cd "$game" && exec env PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$game/pilora") &
pid=$!
check_name="surroundings check (no read-me)"
find_window
xdotool mousemove $((x + link_cx)) $((y + link_cy)) click 1
within 50 '[ -s "$work/opened" ]' || fail "the read-me link opened nothing"
take_apex
end_game
echo "$check_name: plays"
