#!/bin/sh
# The window on screens it must fit and at sizes the player gives it, on a
# real X server: on a 1280x720 screen at 150 % (QT_SCALE_FACTOR=1.5, where
# the board at the design's size would be 1157x1014) the whole window fits
# and the apex answers a click; the same under a window manager with a panel,
# the window's frame inside the work area, and maximised; on a large screen
# the window resized to half as large again shows the whole board larger and
# the apex at its new place answers.
# Usage: scaling_check.sh path/to/pilora OUT_DIR (screenshots)
set -u
check_name="scaling check"

program=$(readlink -f "$1")
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# start_game [VAR=value ...]: starts the game from its folder and finds its window.
start_game() {
    (cd "$(dirname "$program")" && exec env SDL_AUDIODRIVER=dummy \
        LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$@" \
        "$program") &
    pid=$!
    find_window
}

# start_until PROGRAM CONDITION STEPS: starts PROGRAM (its output in
# $work/PROGRAM.log) until CONDITION holds within STEPS tenths of a second.
# Now and then openbox or tint2 gives up at once on a fresh server ("could not
# open display"): each gets three tries.
start_until() {
    tries=0
    while [ $tries -lt 3 ]; do
        tries=$((tries + 1))
        "$1" >"$work/$1.log" 2>&1 &
        within "$3" "$2" && return 0
        kill $! 2>/dev/null
    done
    return 1
}

case ${PILORA_SCALING_CASE:-} in
small)
    check_name="scaling check (1280x720 at 150 %)"
    start_game QT_SCALE_FACTOR=1.5
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 720 ] ||
        fail "the window ${w}x${h} at $x,$y does not fit the 1280x720 screen"
    import -window root -crop "${w}x${h}+$x+$y" +repage "$out/scaling-small.png"
    take_apex
    end_game
    echo "$check_name: fits at ${w}x${h} and plays"
    ;;
framed)
    check_name="scaling check (1280x720 at 150 %, with a window manager and a panel)"
    has_manager='xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
    start_until openbox "$has_manager" 50 ||
        fail "the window manager did not start ($(cat "$work/openbox.log"))"
    # The panel takes its strip off the work area.
    panel_fits='xprop -root _NET_WORKAREA 2>/dev/null | grep -q "0, 0, 1280, [0-9]*," &&
        [ "$(xprop -root _NET_WORKAREA | sed -n "s/.*= 0, 0, 1280, \([0-9]*\),.*/\1/p")" -lt 720 ]'
    start_until tint2 "$panel_fits" 100 ||
        fail "the panel took no room from the work area ($(xprop -root _NET_WORKAREA 2>&1);" \
            "the panel said: $(cat "$work/tint2.log"))"
    work_h=$(xprop -root _NET_WORKAREA | sed -n 's/.*= 0, 0, 1280, \([0-9]*\),.*/\1/p')
    start_game QT_SCALE_FACTOR=1.5
    # Its frame, once the window manager has put it on.
    within 50 'xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q "= "' ||
        fail "the window manager put no frame on the window"
    sleep 1
    find_window
    set -- $(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    left=$1 right=$2 top=$3 bottom=$4
    [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le 1280 ] &&
        [ $((y + h + bottom)) -le "$work_h" ] ||
        fail "the frame around ${w}x${h} at $x,$y reaches past the work area 1280x$work_h"
    import -window root "$out/scaling-framed.png"
    take_apex
    # Maximised, the board fills the work area, and End has moved with it.
    wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz ||
        fail "cannot maximise the window"
    within 50 '[ "$(xwininfo -id "$wid" | sed -n "s/^ *Width: *//p")" -gt "$w" ]' ||
        fail "the window did not grow when maximised"
    sleep 0.5
    find_window
    import -window root "$out/scaling-maximised.png"
    end_game
    echo "$check_name: the frame fits the work area; maximised to ${w}x${h}"
    ;;
large)
    check_name="scaling check (resized to 150 %)"
    start_game
    [ "$w" = 771 ] && [ "$h" = 676 ] || fail "the first size is ${w}x${h}, not 771x676"
    xdotool windowsize "$wid" 1157 1014
    within 50 'info=$(xwininfo -id "$wid"); [ "$(printf "%s\n" "$info" | sed -n "s/^ *Width: *//p")" = 1157 ]' ||
        fail "the window did not take the size 1157x1014"
    find_window
    [ "$w" = 1157 ] && [ "$h" = 1014 ] || fail "resized to ${w}x${h}, not 1157x1014"
    [ "$apex_w" = 98 ] && [ "$apex_h" = 110 ] || fail "the apex is ${apex_w}x${apex_h} at 150 %"
    sleep 0.5
    import -window root -crop "${w}x${h}+$x+$y" +repage "$out/scaling-large.png"
    take_apex
    end_game
    echo "$check_name: plays at ${w}x${h}"
    ;;
*)
    PILORA_SCALING_CASE=small xvfb-run -a -s "-screen 0 1280x720x24 -dpi 96" sh "$0" "$@" || exit 1
    PILORA_SCALING_CASE=framed xvfb-run -a -s "-screen 0 1280x720x24 -dpi 96" sh "$0" "$@" || exit 1
    PILORA_SCALING_CASE=large xvfb-run -a -s "-screen 0 1920x1200x24 -dpi 96" sh "$0" "$@" || exit 1
    ;;
esac
