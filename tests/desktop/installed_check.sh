#!/bin/sh
# Installs the game into a scratch root and starts it the way the menu does:
# the entry's command in the entry's folder. The game must show its window and
# sound, stay alive and silent without its sound files when started from
# elsewhere, and say one clear line when there is no display.
# Usage: installed_check.sh path/to/build-folder
set -u

build=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${PILORA_IN_XVFB:-}" ]; then
    # Without any display first: one line on standard error, status 1.
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/bin/pilora" 2>&1 >/dev/null)
    status=$?
    [ "$status" = 1 ] || { echo "installed check: without a display the status is $status" >&2; exit 1; }
    [ "$(printf '%s\n' "$err" | grep -c .)" = 1 ] || { echo "installed check: without a display it said: $err" >&2; exit 1; }
    PILORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" sh "$0" "$@"
fi

. "$here/lib.sh"
check_name="installed check"

root=$(mktemp -d)
work=$root
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT
has_sound() { [ -f "$1" ] && [ -n "$(tr -d '\000' < "$1" | head -c 1)" ]; }

DESTDIR="$root" cmake --install "$build" >/dev/null || fail "cmake --install failed"

entry=$(find "$root" -path '*/share/applications/*.desktop' | head -n 1)
[ -n "$entry" ] || fail "no menu entry installed"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the menu entry does not validate"
fi
metainfo=$(find "$root" -path '*/share/metainfo/*.xml' | head -n 1)
[ -n "$metainfo" ] || fail "no AppStream metadata installed"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || fail "the AppStream metadata does not validate"
fi
find "$root" -path '*/share/man/man6/pilora.6' | grep -q . || fail "no man page installed"
for size in 16 32 48 256; do
    find "$root" -path "*/icons/hicolor/${size}x${size}/apps/*.png" | grep -q . || fail "no ${size}px icon"
done

exec_line=$(sed -n 's/^Exec=//p' "$entry")
folder=$(sed -n 's/^Path=//p' "$entry")
program="$root$exec_line"
[ -x "$program" ] || fail "the entry's command $exec_line is not installed"
for f in 111.mid 222.mid lose3.mp3 "お読みください.txt" README-en.txt; do
    [ -f "$root$folder/$f" ] || fail "$f is not in the program's folder"
done

start() {   # start <folder to start in> <audio file>
    (cd "$1" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2" \
        LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" exec "$program") &
    pid=$!
    find_window
}
# As the menu starts it: the intro sounds within 2 s.
start "$root$folder" "$root/audio1.raw"
within 20 'has_sound "$root/audio1.raw"' || fail "no sound within 2 s of the start"
end_game

# No sound files anywhere, started from another folder: silent and alive.
rm -f "$root$folder/111.mid" "$root$folder/222.mid" "$root$folder/lose3.mp3"
mkdir "$root/elsewhere"
start "$root/elsewhere" "$root/audio2.raw"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the game died without its sound files"
! has_sound "$root/audio2.raw" || fail "sound without sound files"
end_game
echo "installed check: all good"
