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

# Sets $wid, $x, $y, $w and $h for the window named pilora.
find_window() {
    wid=$(timeout 10 xdotool search --sync --name '^pilora$' | head -n 1)
    [ -n "$wid" ] || fail "no window named pilora"
    info=$(xwininfo -id "$wid")
    x=$(printf '%s\n' "$info" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(printf '%s\n' "$info" | sed -n 's/^ *Absolute upper-left Y: *//p')
    w=$(printf '%s\n' "$info" | sed -n 's/^ *Width: *//p')
    h=$(printf '%s\n' "$info" | sed -n 's/^ *Height: *//p')
}

# Clicks the apex (65x73 pixels at 352,32 of the client area) and waits until
# its pixels change: the game plays.
take_apex() {
    apex="65x73+$((x + 352))+$((y + 32))"
    import -window root -crop "$apex" +repage "$work/before.png" || fail "no screenshot"
    xdotool mousemove $((x + 384)) $((y + 68)) click 1
    within 50 'import -window root -crop "$apex" +repage "$work/after.png" &&
        [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" != 0 ]' ||
        fail "the apex was not taken"
}

# Clicks End (centred at 716,127) and expects the program to end at once with 0.
end_game() {
    xdotool mousemove $((x + 716)) $((y + 127)) click 1
    within 50 '! kill -0 "$pid" 2>/dev/null' || fail "End did not end the program"
    wait "$pid"
    status=$?
    pid=
    [ "$status" = 0 ] || fail "End ended with status $status"
}
