#!/usr/bin/env bash
# A thousand Resets of the Windows game under Wine: each drops a game and
# loads a new one (closing cue, new board, intro, deal, repaint), so a game
# that leaks a picture, a font, a brush or a window at each load grows by it
# a thousand times. Return presses Reset, which has the focus from the start.
# Prints the game's private memory (Private_Clean + Private_Dirty of the Wine
# process running pilora.exe, from /proc/PID/smaps_rollup) every 100 Resets,
# and wineserver's beside it (it keeps the window's USER objects); fails when
# the game's grows by 1 MiB or more from the 100th Reset to the last.
# Usage: reset_soak.sh [OUT_DIR [RESETS]]  (builds the x86_64 zip in OUT_DIR,
# default build-soak; RESETS defaults to 1000). Not part of the tests.
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build-soak}
resets=${2:-1000}
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ -z "${PILORA_IN_XVFB:-}" ]; then
    PILORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$out" "$resets"
fi

check_name="reset soak"
. "$root/tests/desktop/lib.sh"

. "$root/tests/win32/wine_lib.sh"
wine_scratch soak
build_windows_zips
unzip -q "$out/dist/pilora-$version-windows-x86_64.zip" -d "$tmp" || fail "cannot unpack the zip"
game="$tmp/pilora-$version"
timeout 300 wineboot -i >"$out/wineboot.log" 2>&1 || fail "wineboot failed"
timeout 120 wineserver -w

# The intro is sent once per load: the trace counts the loads done.
trace=$out/soak-trace.log
(cd "$game" && WINEDEBUG=+mci exec wine "$game/pilora.exe" >"$trace" 2>&1) &
pid=$!
within 900 'wid=$(xdotool search --name "^pilora\$" 2>/dev/null | head -n 1); [ -n "$wid" ]' ||
    fail "no window named pilora"
game_pid=$(xdotool getwindowpid "$wid") || fail "the window names no process"
server_pid=
for p in /proc/[0-9]*; do
    case $(cat "$p/comm" 2>/dev/null) in wineserver*) ;; *) continue ;; esac
    tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    server_pid=${p#/proc/}
    break
done
loads() { grep -cF 'mciSendStringW (L"play \"111.mid\""' "$trace"; }
# field PID NAME: a field of the process's smaps_rollup, in KiB.
field() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/smaps_rollup" 2>/dev/null; }
within 100 '[ "$(loads)" -ge 1 ]' || fail "the game sent no intro"
sleep 1

# Private is Private_Clean + Private_Dirty. The clean part is pages of the
# program and of Wine's DLLs, counted private only while no other Wine process
# maps them, so it comes and goes by a few MiB as Wine's own processes do;
# what the game allocates (heap, pictures, GDI objects) is dirty. The goal
# is judged on both: the dirty part, and the total at its lowest of five reads.
row() {
    local clean lowest=
    for _ in 1 2 3 4 5; do
        clean=$(field "$game_pid" Private_Clean)
        dirty=$(field "$game_pid" Private_Dirty)
        [ -n "$dirty" ] || fail "the game ended"
        [ -z "$lowest" ] || [ $((clean + dirty)) -lt "$lowest" ] && lowest=$((clean + dirty))
        sleep 0.2
    done
    private=$lowest
    printf '%7d %12d %12d %16s\n' "$1" "$private" "$dirty" \
        "$([ -n "$server_pid" ] && field "$server_pid" Private_Dirty)"
}

printf '%7s %12s %12s %16s\n' resets "Private KiB" "of it dirty" "wineserver dirty"
row 0
started=$(date +%s)
done_resets=0
while [ "$done_resets" -lt "$resets" ]; do
    step=$((resets - done_resets < 100 ? resets - done_resets : 100))
    # Without a window manager nothing has the focus, which xdotool mentions
    # at every key: kept out of the figures.
    xdotool key --window "$wid" --delay 20 --repeat "$step" Return 2>>"$out/xdotool-soak.log"
    done_resets=$((done_resets + step))
    within 1200 '[ "$(loads)" -ge $((done_resets + 1)) ]' ||
        fail "only $(($(loads) - 1)) of $done_resets Resets were done"
    # Let the last load finish painting before the memory is read.
    sleep 0.5
    row "$done_resets"
    [ "$done_resets" = 100 ] && private100=$private dirty100=$dirty
done
[ "$(loads)" = $((resets + 1)) ] || fail "$(($(loads) - 1)) Resets were done, not $resets"
echo "reset soak: $resets Resets in $(($(date +%s) - started))s"
if [ -n "${private100:-}" ]; then
    echo "reset soak: from the 100th Reset to the last, Private grew by $((private - private100))" \
        "KiB, its dirty part by $((dirty - dirty100)) KiB"
    [ $((private - private100)) -lt 1024 ] && [ $((dirty - dirty100)) -lt 1024 ] ||
        fail "the game's private memory grew by 1 MiB or more"
fi
