#!/usr/bin/env bash
# Part of the Wine check, on a virtual screen of 1024x768 of its own: the game
# at the density the prefix is set to fits the screen and the apex answers a
# click. Usage: wine_small_screen.sh SOURCE_DIR GAME_FOLDER OUT_DIR, with
# WINEPREFIX set as the Wine check sets it.
set -u
root=$1
game=$2
out=$3
check_name="wine check (1024x768)"
. "$root/tests/desktop/lib.sh"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; timeout 30 wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

(cd "$game" && exec wine "$game/pilora.exe" --language ja >"$out/wine-trace-small-screen.log" 2>&1) &
pid=$!
within 900 'wid=$(xdotool search --name "^pilora\$" 2>/dev/null | head -n 1); [ -n "$wid" ]' ||
    fail "no window named pilora"
sleep 1
find_window
# Without a window manager the X window is the client area; Wine keeps the
# caption above it, inside the screen.
[ "$x" -ge 0 ] && [ "$y" -gt 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] ||
    fail "the client area ${w}x${h} at $x,$y does not fit the 1024x768 screen"
import -window root -crop "${w}x${h}+$x+$y" +repage "$out/wine-small-screen.png"
take_apex
end_by_keys
echo "$check_name: fits at ${w}x${h} and plays"
