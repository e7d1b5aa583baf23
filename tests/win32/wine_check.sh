#!/usr/bin/env bash
# The Windows game as a player gets it, played a little under Wine on a
# virtual screen: the x86_64 zip is built, unpacked into a folder whose path
# has spaces and Japanese characters, and started there. Checks the read-me
# in both zips as Windows text; the client area, a click on the apex, the
# intro sent to the media control interface, the read-me's full path handed
# to the shell, and Tab then Return ending the program with 0; a game by its
# keys alone taking the apex and a second tile with the cursor, its window's
# accessible object read as a screen reader reads it (named for the game, the
# target and the score its value, a child per tile, the apex under the cursor
# focused, the apex's child gone once taken); two losses in
# one run, the second restarting the loss sound; a copy without the intro's
# file, which says so in one warning to the debugger's output, however often
# it is played; then at 192 dpi, started from another folder with the trace
# on: twice the client area, the intro played by its full path in the
# program's folder (and the trace telling where it was found), and Reset
# closing it by that path before the new game plays it again; at 144 dpi on
# a small screen (wine_small_screen.sh); and the faces it draws with where a
# face without digits is installed (wine_fonts.sh).
# Usage: wine_check.sh SOURCE_DIR OUT_DIR (the builds, the zips and the
# screenshots go to OUT_DIR)
set -u

root=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

# Run again inside a virtual screen large enough for the window at 192 dpi.
if [ -z "${PILORA_IN_XVFB:-}" ]; then
    PILORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 2000x1600x24" bash "$0" "$@"
fi

# fail and within, as the Linux desktop checks have them.
check_name="wine check"
. "$root/tests/desktop/lib.sh"

# A Windows path as Wine's trace writes it: backslashes and quotes escaped,
# every character past ASCII as \xxxx.
traced() {
    python3 -c '
import sys
out = []
for c in sys.argv[1]:
    if c == "\\": out.append("\\\\")
    elif c == "\"": out.append("\\\"")
    elif ord(c) > 126: out.append("\\%04x" % ord(c))
    else: out.append(c)
print("".join(out))' "$1"
}

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

. "$root/tests/win32/wine_lib.sh"
wine_scratch wine

start=$(date +%s)
build_windows_zips
zip=$out/dist/pilora-$version-windows-x86_64.zip
[ -f "$out/dist/pilora-$version-windows-i686.zip" ] || fail "no i686 zip"

# The read-me in both zips is Windows text: a byte-order mark, CRLF line ends
# only, and otherwise the text of the Linux copy.
for z in "$zip" "$out/dist/pilora-$version-windows-i686.zip"; do
  for readme_name in お読みください.txt README-en.txt; do
    python3 - "$z" "pilora-$version/$readme_name" "$root/assets/readme/$readme_name" <<'PY' ||
import sys, zipfile
packed = zipfile.ZipFile(sys.argv[1]).read(sys.argv[2])
body = packed[3:]
alone = body.replace(b"\r\n", b"")
with open(sys.argv[3], "rb") as f:
    linux = f.read()
sys.exit(not (packed.startswith(b"\xef\xbb\xbf") and b"\r" not in alone and b"\n" not in alone
              and body.replace(b"\r\n", b"\n") == linux))
PY
        fail "the read-me $readme_name in $z is not the Linux copy with CRLF line ends and a byte-order mark"
  done
done

folder="$tmp/マイ ゲーム/ピローラ 遊ぶ"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder" || fail "cannot unpack $zip"
game="$folder/pilora-$version"
for f in pilora.exe 111.mid 222.mid lose3.mp3 お読みください.txt README-en.txt; do
    [ -f "$game/$f" ] || fail "the zip has no $f"
done
# What reads the game as a screen reader does, through its accessible object.
cmake --build "$out/build-windows-x86_64" --target accessible_probe >>"$out/build-windows.log" 2>&1 ||
    fail "the accessible probe did not build"
probe=$out/build-windows-x86_64/bin/accessible_probe.exe
built=$(date +%s)

timeout 300 wineboot -i >"$out/wineboot.log" 2>&1 || fail "wineboot failed"
timeout 120 wineserver -w

# run <folder to start in> <trace file> [<program>] [VAR=value ...]: starts the
# game (or another copy of it), sets $wid, $x, $y, $w, $h. The trace has the
# commands sent to the media control interface and to the shell, and the
# game's own lines to the debugger's output (warn+seh shows them as
# OutputDebugStringA "...").
run() {
    local start_in=$1 trace_file=$2 program=${3:-$game/pilora.exe}
    shift 2
    [ $# -gt 0 ] && shift
    # In Japanese, the game's own language, whatever Wine makes of this machine's locale.
    (cd "$start_in" && exec env "$@" WINEDEBUG=+mci,+shell,+exec,warn+seh wine "$program" \
        --language ja >"$trace_file" 2>&1) &
    pid=$!
    within 900 'wid=$(xdotool search --name "^pilora\$" 2>/dev/null | head -n 1); [ -n "$wid" ]' ||
        fail "no window named pilora"
    local info
    # The window may still be placed just after it appears.
    sleep 1
    info=$(xwininfo -id "$wid")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# Ends the game by its keys, then waits until Wine has finished with it.
end_wine_game() {
    end_by_keys
    timeout 120 wineserver -w
}

trace=$out/wine-trace-96dpi.log
run "$game" "$trace"
[ "$w" = 771 ] && [ "$h" = 676 ] || fail "client area is ${w}x${h}, not 771x676"

board_points
# A click on the apex takes it.
apex=$(apex_area)
within 100 'import -window root -crop "$apex" +repage "$tmp/before.png" 2>/dev/null' ||
    fail "no screenshot"
xdotool mousemove $((x + apex_cx)) $((y + apex_cy)) click 1
within 100 'import -window root -crop "$apex" +repage "$tmp/after.png" &&
    [ "$(compare -metric AE "$tmp/before.png" "$tmp/after.png" null: 2>&1)" != 0 ]' ||
    fail "the apex was not taken"
import -window root -crop "${w}x${h}+$x+$y" +repage "$out/wine-96dpi.png"

# Started in its own folder, the game plays the intro by its bare name.
grep -qF 'mciSendStringW (L"play \"111.mid\""' "$trace" || fail "no intro sent to MCI"

# The read-me link hands the read-me's full path to the
# shell, from the Windows folder. A fresh prefix has no program for it.
readme=$(traced "$(windows_path "$game/お読みください.txt")")
xdotool mousemove $((x + link_cx)) $((y + link_cy)) click 1
within 100 'grep -F "file=L\"$readme\"" "$trace" | grep -qF "dir=L\"C:\\\\windows\""' ||
    fail "the read-me link did not hand $readme to the shell"

# Resized to half as large again, a new game (Return on Reset) shows the
# whole board larger, and the apex at its new place answers a click.
xdotool windowsize "$wid" 1157 1014
within 100 'w=$(xwininfo -id "$wid" | sed -n "s/^ *Width: *//p"); [ "$w" = 1157 ]' ||
    fail "the window did not take the size 1157x1014"
h=$(xwininfo -id "$wid" | sed -n 's/^ *Height: *//p')
[ "$h" = 1014 ] || fail "resized to ${w}x${h}, not 1157x1014"
board_points
xdotool key --window "$wid" Return
sleep 1
import -window root -crop "${w}x${h}+$x+$y" +repage "$out/wine-resized.png"
apex=$(apex_area)
import -window root -crop "$apex" +repage "$tmp/before.png" || fail "no screenshot"
xdotool mousemove $((x + apex_cx)) $((y + apex_cy)) click 1
within 100 'import -window root -crop "$apex" +repage "$tmp/after.png" &&
    [ "$(compare -metric AE "$tmp/before.png" "$tmp/after.png" null: 2>&1)" != 0 ]' ||
    fail "the apex at 150 % was not taken"
end_wine_game
played=$(date +%s)

# ---------------------------------------------------------------------------
# A game by its keys alone. An arrow shows the cursor, a ring round the apex
# (dark outside, light inside), and gives the board the focus; Space takes
# the apex. Then the rows are walked with the arrows, Space on each tile,
# until the score moves again: a second tile taken. Tab goes from the board
# to Reset, and Tab and Return end the game.
trace=$out/wine-trace-keys.log
run "$game" "$trace"
board_points
shot() { import -window root -crop "${w}x${h}+$x+$y" +repage "$1"; }
colour() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }
score_of() { convert "$1" -crop "${score_w}x${score_h}+${score_x}+${score_y}" +repage "$2"; }
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != 0 ]; }
keys() { xdotool key --window "$wid" "$@"; }
keys Up
within 50 'shot "$tmp/keys.png" && [ "$(colour "$tmp/keys.png" $apex_cx $((apex_y - 2)))" = 000000 ] &&
    [ "$(colour "$tmp/keys.png" $apex_cx $((apex_y + 1)))" = FFFFFF ]' ||
    fail "Up did not show the cursor round the apex"
cp "$tmp/keys.png" "$out/wine-cursor-apex.png"
# A screen reader asks the window for its accessible object (MSAA): named
# for the game, the target and the score its value, a child per tile, and the
# apex under the cursor the child with the focus, named.
# The probe's lines end as Windows ends them.
read_accessible() {
    timeout 120 wine "$probe" >"$tmp/accessible.txt" 2>/dev/null
    local status=$?
    tr -d '\r' <"$tmp/accessible.txt" >"$out/wine-accessible-$1.txt"
    [ $status = 0 ] ||
        fail "the accessible probe found no accessible object: $(cat "$out/wine-accessible-$1.txt")"
}
read_accessible apex
grep -qx 'name: pilora' "$out/wine-accessible-apex.txt" ||
    fail "the accessible object is not named pilora: $(cat "$out/wine-accessible-apex.txt")"
grep -Eq '^value: .+\\n.+[^0-9]0$' "$out/wine-accessible-apex.txt" ||
    fail "the accessible object's value is not the target and a score of 0"
grep -Eq '^children: 40, 40 enumerated, 36 tiles$' "$out/wine-accessible-apex.txt" ||
    fail "the accessible object has not 36 tiles beside the buttons and the alert"
grep -Eq '^focused: [^(].*1.*1' "$out/wine-accessible-apex.txt" ||
    fail "the accessible object's focus is not the apex (row 1, place 1), named"
score_of "$tmp/keys.png" "$tmp/score0.png"
keys space
within 50 'shot "$tmp/keys.png" && score_of "$tmp/keys.png" "$tmp/score1.png" &&
    differs "$tmp/score0.png" "$tmp/score1.png"' || fail "Space did not take the apex"
read_accessible taken
grep -Eq '^value: .+\\n.+[^0-9]1$' "$out/wine-accessible-taken.txt" ||
    fail "the accessible object's value has no score of 1 after the apex was taken"
grep -Eq '^children: 39, 39 enumerated, 35 tiles$' "$out/wine-accessible-taken.txt" ||
    fail "the apex's child stayed after it was taken"
second=
for row in 1 2 3 4 5 6 7 8; do
    keys Left Left Left Left Left Left Left Left
    for tile in 1 2 3 4 5 6 7 8; do
        keys space
        sleep 0.2
        shot "$tmp/keys.png"
        score_of "$tmp/keys.png" "$tmp/score2.png"
        if differs "$tmp/score1.png" "$tmp/score2.png"; then
            second=yes
            break 2
        fi
        keys Right
    done
    keys Down
done
[ -n "$second" ] || fail "the arrows and Space took no second tile"
keys Left
sleep 0.5
shot "$out/wine-cursor-second.png"
keys Tab
sleep 0.5
end_wine_game

# ---------------------------------------------------------------------------
# Every loss is heard: the second loss of a run restarts lose3.mp3.
# The game never closes the loss sound, and a play of a device left open at
# the end of its sound would sound nothing; so every play of it after the
# first must come after a close of it. Wine cannot open MP3 in a fresh prefix,
# so the commands sent are checked, not the sound. The deal is random: a loss
# is reached by playing. The apex first, then every tile of rows 1 to 7 in
# turn, just below its top edge, until a tile falls and lands: with every
# tile clicked the target is always on the board, and a falling tile soon
# leaves a spot near a tile's top, so it is seldom caught. A deal that gives
# no loss within a few passes is dealt again.
trace=$out/wine-trace-losses.log
run "$game" "$trace"
# Where the board stands, as the board itself places it in this window.
board_points
apex_spot="$((x + apex_cx)) $((y + apex_cy))"
reset_spot="$((x + reset_cx)) $((y + reset_cy))"
tile_clicks=()
# Rows 1 to 7, bottom up, each left to right.
for tile in 35 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 \
    30 31 32 33 34; do
    eval "tx=\$tile${tile}_cx ty=\$tile${tile}_y"
    # Just below the tile's top edge. A click every 60 ms or so (xdotool would
    # wait 100 ms after each): about one a tick, so a falling tile is seldom under one.
    tile_clicks+=(mousemove $((x + tx)) $((y + ty + 4)) click --delay 0 1 sleep 0.06)
done
sent_count() { grep -cF "mciSendStringW (L\"$1 \\\"$2\\\"\"" "$trace"; }
losses_start=$(date +%s)
passes=0

# lose: plays deals until the loss sound has been sent more than $1 times.
lose() {
    local deal pass
    plays_before=$1
    for deal in 1 2 3 4; do
        xdotool mousemove $apex_spot click 1
        sleep 0.3
        for pass in 1 2 3 4 5 6; do
            xdotool "${tile_clicks[@]}"
            passes=$((passes + 1))
            within 10 '[ "$(sent_count play lose3.mp3)" -gt "$plays_before" ]' && return 0
        done
        new_deal
    done
    fail "no loss after 4 deals of 6 passes each"
}
# new_deal: Reset, and waits for the new game's intro.
new_deal() {
    local intros
    intros=$(sent_count play 111.mid)
    xdotool mousemove $reset_spot click 1
    within 100 '[ "$(sent_count play 111.mid)" -gt "$intros" ]' || fail "Reset did not deal again"
}

lose 0
new_deal
before=$(wc -l <"$trace")
lose "$(sent_count play lose3.mp3)"
# What the second game sent up to its first loss: the intro closed, then the
# loss sound closed (it stayed open from the first loss) and played afresh.
second=$(tail -n +"$((before + 1))" "$trace" | sed -n 's/.*mciSendStringW (L"\([^"\\]*\(\\.[^"\\]*\)*\)".*/\1/p' |
    sed '/^play \\"lose3.mp3\\"$/q' | tail -n 3 | tr '\n' '|')
[ "$second" = 'close \"111.mid\"|close \"lose3.mp3\"|play \"lose3.mp3\"|' ] ||
    fail "the second loss sent '$second', not a close of lose3.mp3 before its play"
lost=$(date +%s)
end_wine_game
# ---------------------------------------------------------------------------

# ---------------------------------------------------------------------------
# A copy without the intro's file: the game plays on, and the debugger's
# output says why it is silent, in one warning however often the intro is
# played (here twice: its first game and the new one after Return on Reset).
silent="$tmp/音のない ピローラ"
mkdir -p "$silent"
cp "$game/pilora.exe" "$game/222.mid" "$game/lose3.mp3" "$silent/" || fail "cannot copy the game"
trace=$out/wine-trace-missing-sound.log
run "$silent" "$trace" "$silent/pilora.exe"
within 100 '[ "$(sent_count play 111.mid)" = 1 ]' || fail "no intro sent without its file"
xdotool key --window "$wid" Return
within 100 '[ "$(sent_count play 111.mid)" = 2 ]' || fail "Return on Reset did not deal again"
end_wine_game
said=$(grep -aF 'warn:seh:OutputDebugStringA "pilora.' "$trace")
[ "$(grep -c . <<<"$said")" = 1 ] && grep -qF "pilora.sound: 111.mid is in neither the current folder nor the program's folder" <<<"$said" ||
    fail "without 111.mid the debugger's output said '$said', not one warning that it is missing"
# ---------------------------------------------------------------------------

# At 192 dpi, started from a folder without the sounds, with every line of
# the trace asked for. Wine keeps the Linux QT_ variables from Windows
# programs; it hands WINEQT_LOGGING_RULES to them as QT_LOGGING_RULES.
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f \
    >/dev/null 2>&1 || fail "cannot set 192 dpi"
timeout 120 wineserver -w
trace=$out/wine-trace-192dpi.log
run "$tmp" "$trace" "" 'WINEQT_LOGGING_RULES=pilora.*=true'
found_line='warn:seh:OutputDebugStringA "pilora.sound: 111.mid: found in the program'"'"'s folder, '
within 100 'grep -aqF "$found_line" "$trace"' || fail "the trace does not tell where the intro was found"
[ "$w" = 1542 ] && [ "$h" = 1352 ] || fail "client area at 192 dpi is ${w}x${h}, not 1542x1352"
intro=$(traced "$(windows_path "$game/111.mid")")
within 100 'grep -qF "mciSendStringW (L\"play \\\"$intro\\\"\"" "$trace"' ||
    fail "the intro was not played by its full path $intro"
sleep 1
import -window root -crop "${w}x${h}+$x+$y" +repage "$out/wine-192dpi.png"
# Return on Reset, which has the focus: the intro is closed by the name it was
# played by, and the new game plays it again.
xdotool key --window "$wid" Return
within 100 'grep -qF "mciSendStringW (L\"close \\\"$intro\\\"\"" "$trace" &&
    [ "$(grep -cF "mciSendStringW (L\"play \\\"$intro\\\"\"" "$trace")" = 2 ]' ||
    fail "Reset did not close the intro by its full path and play it again"
end_wine_game

# At 144 dpi on a 1024x768 screen, where the board at that density would
# not fit: the window fits the screen and the apex answers a click.
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
    >/dev/null 2>&1 || fail "cannot set 144 dpi"
timeout 120 wineserver -w
PILORA_SMALL_SCREEN=1 xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$root/tests/win32/wine_small_screen.sh" "$root" "$game" "$out" ||
    fail "the game does not fit a 1024x768 screen at 144 dpi"

# Every face the game draws with can write its digits, where the first
# Japanese face the system lists cannot.
bash "$root/tests/win32/wine_fonts.sh" "$root" "$game" "$out" ||
    fail "the game draws with a face that cannot write its texts"

# Every picture the runs above drew, plain and @2x, the fallen tile's of the
# losses too, was found among the program's resources and decoded.
decode_failed=$(grep -laF 'pilora.art: cannot decode' "$out"/wine-trace-*.log) &&
    fail "a picture could not be decoded, in $decode_failed"

echo "wine check: passed (build $((built - start))s, Wine $(($(date +%s) - built))s: 96 dpi" \
    "done after $((played - built))s, two losses in $((lost - losses_start))s, $passes passes)"
