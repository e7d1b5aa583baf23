# Shared by the desktop checks: waiting, the window's place, the apex and End.
# Callers set $pid to the game's process and may set $work for scratch files.

fail() {
    echo "${check_name:-desktop check}: $*" >&2
    exit 1
}

# within <tenths of a second> <condition>: waits until the shell condition holds.
within() {
    n=0
    while ! eval "$2"; do
        n=$((n + 1))
        [ $n -gt "$1" ] && return 1
        sleep 0.1
    done
}

# board_points [factor]: sets where the board's things stand in the window
# just found ($w x $h), as the board itself places them: apex_cx, apex_cy,
# link_cx, end_cx, tile35_cx, ... (see tests/desktop/board_points.cpp).
board_points() {
    [ -x "${PILORA_BOARD_POINTS:-}" ] || fail "PILORA_BOARD_POINTS names no program"
    points=$("$PILORA_BOARD_POINTS" "$w" "$h" ${1:-}) || fail "board_points $w $h failed"
    eval "$points"
}

# Sets $wid, $x, $y, $w and $h for the window named pilora, and the board's points in it.
find_window() {
    # A window manager may add windows of its own with the name; the visible one is the game's.
    wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^pilora$' | head -n 1)
    [ -n "$wid" ] || fail "no window named pilora"
    info=$(xwininfo -id "$wid")
    x=$(printf '%s\n' "$info" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(printf '%s\n' "$info" | sed -n 's/^ *Absolute upper-left Y: *//p')
    w=$(printf '%s\n' "$info" | sed -n 's/^ *Width: *//p')
    h=$(printf '%s\n' "$info" | sed -n 's/^ *Height: *//p')
    board_points
}

# The apex's pixels on the screen, for import's -crop.
apex_area() { echo "${apex_w}x${apex_h}+$((x + apex_x))+$((y + apex_y))"; }

# Clicks the apex and waits until its pixels change: the game plays.
take_apex() {
    apex=$(apex_area)
    import -window root -crop "$apex" +repage "$work/before.png" || fail "no screenshot"
    xdotool mousemove $((x + apex_cx)) $((y + apex_cy)) click 1
    within 50 'import -window root -crop "$apex" +repage "$work/after.png" &&
        [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" != 0 ]' ||
        fail "the apex was not taken"
}

# Clicks End and expects the program to end at once with 0.
end_game() {
    xdotool mousemove $((x + end_cx)) $((y + end_cy)) click 1
    within 50 '! kill -0 "$pid" 2>/dev/null' || fail "End did not end the program"
    wait "$pid"
    status=$?
    pid=
    [ "$status" = 0 ] || fail "End ended with status $status"
}

# Tab moves the focus from Reset to End, and Return presses End: the program
# ends with 0. A pause between the keys lets a slow window take the first.
end_by_keys() {
    xdotool key --window "$wid" Tab
    sleep 0.5
    xdotool key --window "$wid" Return
    within 300 '! kill -0 "$pid" 2>/dev/null' || fail "Tab then Return did not end the program"
    wait "$pid"
    status=$?
    pid=
    [ "$status" = 0 ] || fail "Tab then Return ended with status $status"
}
