#!/usr/bin/env bash
# Part of the Wine check: the faces the game draws with. A face that lists
# itself for Japanese may have no Latin digits and no arrows (Debian's Droid
# Sans Fallback); drawn with it, the score is an empty box. Twice, with every
# font call traced: with the system's fonts (fonts-droid-fallback installed),
# and in a prefix of its own that sees only Droid Sans Fallback and a
# fixed-pitch gothic with every character of the game (besides Wine's own
# Latin faces), so the fallback face is the first the game finds. Each time every face the game draws with
# has the digits (its Japanese faces the arrows too), and the score reads 0.
# Usage: wine_fonts.sh SOURCE_DIR GAME_FOLDER OUT_DIR, on a virtual screen,
# with WINEPREFIX set as the Wine check sets it.
set -u
root=$1
game=$2
out=$3
check_name="wine check (fonts)"
. "$root/tests/desktop/lib.sh"
work=$(mktemp -d)
pid=
prefix=$WINEPREFIX
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; timeout 30 wineserver -k 2>/dev/null;
      WINEPREFIX=$prefix timeout 30 wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

fc-list : family | grep -qx "Droid Sans Fallback" ||
    fail "no Droid Sans Fallback: install fonts-droid-fallback"

# drawn_faces TRACE: "<file> <charset asked for>" for every face the game's
# window thread drew with, the file as a Unix path. The faces the game only
# asks whether they can write its texts (weight 0) are not drawn with.
drawn_faces() {
    python3 - "$1" "$WINEPREFIX" <<'PY'
import re, sys
game = None
asked = {}
drawn = set()
for line in open(sys.argv[1], errors="replace"):
    thread = line.split(":", 1)[0]
    if game is None:
        # The game's own fonts: TrueType precision and the Japanese character set.
        if re.search(r":trace:font:NtGdiHfontCreate \(.* 4 0 0 128\)", line):
            game = thread
        continue
    if thread != game:
        continue
    m = re.search(r"font_SelectFont L\".*\", h=.*weight=(\d+),.*charset=(\d+)", line)
    if m:
        asked = {"weight": int(m.group(1)), "charset": int(m.group(2))}
        continue
    m = re.search(r'select_font Chosen: L".*" \(L"\\\\\?\?\\\\(.):(.*?)"/', line)
    if m and asked and not (asked["weight"] == 0 and asked["charset"] == 128):
        drive, rest = m.group(1).upper(), m.group(2).replace("\\\\", "/")
        path = rest if drive == "Z" else sys.argv[2] + "/drive_" + drive.lower() + rest
        drawn.add(f"{path} {asked['charset']}")
if game is None:
    sys.exit("the trace shows no font of the game")
print("\n".join(sorted(drawn)))
PY
}

# has FILE CODE...: whether the font file has a glyph for every code (hex).
has() {
    python3 - "$(fc-query -f '%{charset}' "$1")" "${@:2}" <<'PY'
import sys
ranges = []
for part in sys.argv[1].split():
    low, _, high = part.partition("-")
    ranges.append((int(low, 16), int(high or low, 16)))
sys.exit(not all(any(a <= int(c, 16) <= b for a, b in ranges) for c in sys.argv[2:]))
PY
}

# reads_zero PNG: the score's box shows one dark 0: ink of a digit's height
# with round corners, not an empty box with square ones (some faces draw a
# dot or a slash in the 0's middle).
reads_zero() {
    convert "$1" -colorspace gray -threshold 50% -compress none pbm:- | python3 -c '
import sys
tokens = sys.stdin.read().split()
w, h = int(tokens[1]), int(tokens[2])
bits = "".join(tokens[3:])
ink = lambda x, y: bits[y * w + x] == "1"
points = [(x, y) for y in range(h) for x in range(w) if ink(x, y)]
if not points:
    sys.exit("no ink")
left, right = min(x for x, _ in points), max(x for x, _ in points)
top, bottom = min(y for _, y in points), max(y for _, y in points)
if bottom - top + 1 < h // 3:
    sys.exit("too short for a digit")
if any(ink(x, y) for x in (left, right) for y in (top, bottom)):
    sys.exit("square corners: a box, not a 0")'
}

# play_traced NAME: starts the game with its font calls traced, takes its
# client area and checks its faces and its score; ends it by its keys.
play_traced() {
    local trace=$out/wine-trace-fonts-$1.log faces file charset
    # The game's own trace says which face it chose for each kind of font.
    (cd "$game" && WINEDEBUG=trace+font,warn+seh WINEQT_LOGGING_RULES=pilora.art.debug=true \
        exec wine "$game/pilora.exe" --language ja >"$trace" 2>&1) &
    pid=$!
    within 900 'wid=$(xdotool search --name "^pilora\$" 2>/dev/null | head -n 1); [ -n "$wid" ]' ||
        fail "$1: no window named pilora"
    sleep 2
    find_window
    import -window root -crop "${w}x${h}+$x+$y" +repage "$out/wine-fonts-$1.png"
    end_by_keys
    timeout 120 wineserver -w
    faces=$(drawn_faces "$trace") || fail "$1: $faces"
    [ -n "$faces" ] || fail "$1: the trace names no face the game drew with"
    while read -r file charset; do
        [ -f "$file" ] || fail "$1: no font file $file"
        has "$file" 30 31 32 33 34 35 36 37 38 39 || fail "$1: the game drew with $file, which has no digits"
        # Its Japanese faces: the apex hint's and the prompt's arrows too.
        [ "$charset" != 128 ] || has "$file" 2190 2193 ||
            fail "$1: the game drew its texts with $file, which has no arrows"
    done <<<"$faces"
    convert "$out/wine-fonts-$1.png" -crop "${score_w}x${score_h}+${score_x}+${score_y}" +repage \
        "$work/score.png"
    why=$(reads_zero "$work/score.png" 2>&1) || fail "$1: the score does not read 0: $why"
    [ "$(grep -c "OutputDebugString.*pilora.art: the board's .* font is drawn with" "$trace")" = 3 ] ||
        fail "$1: the game's trace does not name the face of each kind of font"
    echo "$check_name: $1: drew with" $(cut -d' ' -f1 <<<"$faces" | xargs -n1 basename | sort -u)
}

timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f \
    >/dev/null 2>&1 || fail "cannot set 96 dpi"
timeout 120 wineserver -w
play_traced system

# A prefix of its own: Wine keeps the fonts a prefix has seen.
timeout 30 wineserver -k 2>/dev/null
export WINEPREFIX=$work/prefix
mkdir -p "$work/fonts"
cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf "$work/fonts/" || fail "no IPAGothic"
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$(dirname "$(fc-list -f '%{file}\n' 'Droid Sans Fallback' | head -n 1)")</dir>
  <dir>$work/fonts</dir>
  <cachedir>$work/fontconfig-cache</cachedir>
</fontconfig>
EOF
export FONTCONFIG_FILE=$work/fonts.conf
timeout 300 wineboot -i >"$out/wineboot-fonts.log" 2>&1 || fail "wineboot failed"
timeout 120 wineserver -w
play_traced fallback-first
grep -qF 'pilora.art: \"Droid Sans Fallback\" cannot write every text of the board' \
    "$out/wine-trace-fonts-fallback-first.log" ||
    fail "fallback-first: the game did not find Droid Sans Fallback first and pass it over"
echo "$check_name: passed"
