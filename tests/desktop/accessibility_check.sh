#!/bin/sh
# Reads the game through AT-SPI on a real X server, as a screen reader does:
# the tree names the target's face and the score; after the Up key the item
# with the focus names the apex's face; after Space the game says the score.
# Where the locale names no language the game is Japanese; under an English
# one its buttons and words are English.
# Usage: accessibility_check.sh path/to/pilora
set -u

program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
check_name="accessibility check"

# Run again inside a fresh virtual screen and a session bus of its own.
if [ -z "${PILORA_IN_XVFB:-}" ]; then
    PILORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
        dbus-run-session -- sh "$0" "$@"
fi

. "$here/lib.sh"

work=$(mktemp -d)
pid=
bus=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$bus" ] && kill "$bus" 2>/dev/null; rm -rf "$work"' EXIT

# The accessibility bus, at once: the game finds it when it starts.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
within 50 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1' ||
    fail "the accessibility bus did not start"

# Qt tells AT-SPI everything without waiting for a screen reader to ask it to.
cd "$(dirname "$program")" || fail "no folder for $program"
start_in() {
    LANG=$1 LC_ALL=$1 SDL_AUDIODRIVER=dummy QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$program" &
    pid=$!
    find_window
}
stop() {
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
}

read_tree() { /usr/bin/python3 "$here/accessibility_check.py" "$@" || exit 1; }

# A locale that names no language: the game's own, Japanese.
start_in C
read_tree board
read_tree language ja
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --window "$wid" Up
read_tree focus
read_tree take "$wid"
stop

start_in en_US.UTF-8
read_tree language en
stop
echo "accessibility check: all good"
