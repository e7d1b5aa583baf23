#!/bin/sh
# Compiles and links the Windows sound and shell backends for 32-bit Windows, with a small
# program that uses both, and checks that the program imports the Windows functions they
# stand on. Needs the MinGW-w64 cross compiler only (nothing is run).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cxx=${MINGW_CXX:-i686-w64-mingw32-g++}
objdump=${MINGW_OBJDUMP:-i686-w64-mingw32-objdump}

if ! command -v "$cxx" >/dev/null 2>&1; then
    echo "check-windows-backends: $cxx not found (Debian package g++-mingw-w64-i686)" >&2
    exit 1
fi

out=$(mktemp -d "${TMPDIR:-/tmp}/pilora-windows-XXXXXX")
trap 'rm -rf "$out"' EXIT INT TERM

"$cxx" -std=c++20 -Wall -Wextra -Werror -static -I"$root" \
    "$root/win32_services/ansi_text.cpp" \
    "$root/win32_services/mci_sound_service.cpp" \
    "$root/win32_services/shell_execute.cpp" \
    "$root/win32_services/check_main.cpp" \
    "$root/game/sound_cues.cpp" \
    -o "$out/check-windows-backends.exe" -lwinmm -lshell32

if command -v "$objdump" >/dev/null 2>&1; then
    imports=$("$objdump" -p "$out/check-windows-backends.exe")
    for name in mciSendStringA ShellExecuteA MultiByteToWideChar WideCharToMultiByte; do
        if ! printf '%s\n' "$imports" | grep -q "\b$name\b"; then
            echo "check-windows-backends: $name is not imported" >&2
            exit 1
        fi
    done
fi

echo "check-windows-backends: ok"
