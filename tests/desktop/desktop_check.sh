#!/bin/sh
# Plays a little on a real X server: the window's size and place, a click on
# the apex, the read-me link, and End.
# Usage: desktop_check.sh path/to/pilora
set -u

program=$(readlink -f "$1")
bindir=$(dirname "$program")
here=$(cd "$(dirname "$0")" && pwd)

# Run again inside a fresh virtual screen of a known size.
if [ -z "${PILORA_IN_XVFB:-}" ]; then
    PILORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" sh "$0" "$@"
fi

work=$(mktemp -d)
pid=
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "desktop check: $*" >&2
    exit 1
}

# A stand-in for the desktop's opener that writes down what it was asked to open.
mkdir "$work/bin"
cat > "$work/bin/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$@" >> "$work/opened"
EOS
chmod +x "$work/bin/xdg-open"

# Waits up to 5 s for a condition given as a shell command.
within_5s() {
    n=0
    while ! eval "$1"; do
        n=$((n + 1))
        [ $n -gt 50 ] && return 1
        sleep 0.1
    done
}

cd "$bindir" || fail "no folder $bindir"
# A sanitized build must not fail on the system libraries' own leftovers.
PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$program" &
pid=$!

wid=$(timeout 10 xdotool search --sync --name '^pilora$' | head -n 1)
[ -n "$wid" ] || fail "no window named pilora"

info=$(xwininfo -id "$wid")
field() { printf '%s\n' "$info" | sed -n "s/^ *$1: *//p"; }
x=$(field "Absolute upper-left X")
y=$(field "Absolute upper-left Y")
w=$(field "Width")
h=$(field "Height")
[ "$w" = 771 ] && [ "$h" = 676 ] || fail "client area is ${w}x${h}, not 771x676"
dx=$((2 * x + w - 1280))
dy=$((2 * y + h - 1024))
[ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ] || fail "window at $x,$y is not centred"

# The apex: 65x73 pixels at 352,32 of the client area.
apex="65x73+$((x + 352))+$((y + 32))"
import -window root -crop "$apex" +repage "$work/before.png" || fail "no screenshot"
xdotool mousemove $((x + 384)) $((y + 68)) click 1
apex_changed() {
    import -window root -crop "$apex" +repage "$work/after.png" &&
        [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" != 0 ]
}
within_5s apex_changed || fail "the apex was not taken"

# The read-me link, centred at 714,16.
xdotool mousemove $((x + 714)) $((y + 16)) click 1
within_5s '[ -s "$work/opened" ]' || fail "the read-me link opened nothing"
opened=$(head -n 1 "$work/opened")
path=$(python3 -c 'import sys, urllib.parse as u; a = sys.argv[1]; print(u.unquote(u.urlparse(a).path) if a.startswith("file:") else a)' "$opened")
[ "$path" = "$bindir/お読みください.txt" ] || fail "the read-me link opened '$opened'"

# End, centred at 716,127: the program ends at once, with status 0.
xdotool mousemove $((x + 716)) $((y + 127)) click 1
within_5s '! kill -0 "$pid" 2>/dev/null' || fail "End did not end the program"
wait "$pid"
status=$?
pid=
[ "$status" = 0 ] || fail "End ended with status $status"
echo "desktop check: all good"
