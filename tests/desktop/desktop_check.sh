#!/bin/sh
# Plays a little on a real X server: the window's size and place, a press on
# the apex that slides off it, the read-me link, and Tab then Return on End.
# Usage: desktop_check.sh path/to/pilora
set -u

program=$(readlink -f "$1")
bindir=$(dirname "$program")
here=$(cd "$(dirname "$0")" && pwd)

# Run again inside a fresh virtual screen of a known size.
if [ -z "${PILORA_IN_XVFB:-}" ]; then
    PILORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" sh "$0" "$@"
fi

. "$here/lib.sh"

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# A stand-in for the desktop's opener that writes down what it was asked to open.
mkdir "$work/bin"
cat > "$work/bin/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$@" >> "$work/opened"
EOS
chmod +x "$work/bin/xdg-open"

cd "$bindir" || fail "no folder $bindir"
# A sanitized build must not fail on the system libraries' own leftovers.
PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$program" &
pid=$!

find_window
[ "$w" = 771 ] && [ "$h" = 676 ] || fail "client area is ${w}x${h}, not 771x676"
dx=$((2 * x + w - 1280))
dy=$((2 * y + h - 1024))
[ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ] || fail "window at $x,$y is not centred"

# A press on the apex that slides off it before the release still takes it:
# a tile answers the press.
apex=$(apex_area)
import -window root -crop "$apex" +repage "$work/before.png" || fail "no screenshot"
xdotool mousemove $((x + apex_cx)) $((y + apex_y + 8)) mousedown 1
xdotool mousemove $((x + apex_cx)) $((y + apex_y - 24))
xdotool mouseup 1
within 50 'import -window root -crop "$apex" +repage "$work/after.png" &&
    [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" != 0 ]' ||
    fail "a press that slid off the apex did not take it"

# The read-me link.
xdotool mousemove $((x + link_cx)) $((y + link_cy)) click 1
within 50 '[ -s "$work/opened" ]' || fail "the read-me link opened nothing"
opened=$(head -n 1 "$work/opened")
path=$(python3 -c 'import sys, urllib.parse as u; a = sys.argv[1]; print(u.unquote(u.urlparse(a).path) if a.startswith("file:") else a)' "$opened")
[ "$path" = "$bindir/お読みください.txt" ] || fail "the read-me link opened '$opened'"

# The focus starts on Reset; Tab moves it to End, and Return presses End.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
end_by_keys
echo "desktop check: all good"
