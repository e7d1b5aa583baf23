#!/bin/sh
# The real program's command line with no display at all: --help and
# --version answer on standard output with status 0, a mistyped option gets one
# line on standard error and status 2, and a plain start still meets the
# missing display first (one line, status 1).
# Usage: command_line_check.sh path/to/pilora version
set -u

program=$1
version=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

fail() {
    echo "command line check: $*" >&2
    exit 1
}

# run <expected status> <arguments...>: runs the program without any display.
run() {
    expected=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" "$@" >"$out" 2>"$err"
    status=$?
    [ "$status" = "$expected" ] || fail "'pilora $*' ended with $status, not $expected: $(cat "$err")"
}
lines() { grep -c '' "$1"; }

run 0 --version
[ "$(cat "$out")" = "pilora $version" ] || fail "--version said '$(cat "$out")'"
[ ! -s "$err" ] || fail "--version wrote to standard error: $(cat "$err")"

for option in --help -h; do
    run 0 "$option"
    head -n 1 "$out" | grep -qx 'Usage: pilora \[options\]' || fail "$option said: $(cat "$out")"
    grep -q -- '--version' "$out" || fail "$option does not name --version"
    [ ! -s "$err" ] || fail "$option wrote to standard error: $(cat "$err")"
done

for wrong in --bogus -platform save.txt --language --language=de; do
    run 2 "$wrong"
    [ "$(lines "$err")" = 1 ] || fail "'$wrong' said: $(cat "$err")"
    [ ! -s "$out" ] || fail "'$wrong' wrote to standard output: $(cat "$out")"
done
run 0 --help
grep -q -- "--language" "$out" || fail "--help does not name --language"

run 1
[ "$(lines "$err")" = 1 ] || fail "a start without a display said: $(cat "$err")"

# A help that cannot be written is not a success.
if [ -w /dev/full ]; then
    env -u DISPLAY "$program" --help >/dev/full 2>/dev/null && fail "--help into a full disk ended with 0"
fi
echo "command line check: all good"
