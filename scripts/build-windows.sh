#!/usr/bin/env bash
# Cross-compiles the game for 64-bit and 32-bit Windows with MinGW-w64 and
# packs each into dist/pilora-<version>-windows-<arch>.zip: pilora.exe with its
# sounds and its read-me beside it, in a folder pilora-<version>/. The read-me
# goes in as Windows text (CRLF line ends, a byte-order mark).
#   build-windows.sh                 installs what it needs first (install-deps.sh windows)
#   build-windows.sh --no-install    uses what is there
#   build-windows.sh --out DIR       builds in DIR/build-windows-<arch>/ and
#                                    packs into DIR/dist/ (default: the source tree)
# Fails when a pilora.exe imports a DLL that Windows lacks.
set -euo pipefail
source "$(dirname "$0")/build-options.sh" build-windows windows "$@"

version=$(bash scripts/version.sh)

# What every Windows has: the system's own DLLs (oleacc.dll, the accessibility
# library, among them since Windows 98) and the C runtime.
allowed='^(kernel32|user32|gdi32|winmm|shell32|ole32|oleaut32|oleacc|comctl32|advapi32|msvcrt|api-ms-win-crt-[a-z0-9-]+)\.dll$'

mkdir -p "$out/dist"
for arch in x86_64 i686; do
  preset=windows-$arch
  build=$out/build-$preset
  cmake --preset "$preset" -B "$build" >/dev/null
  cmake --build "$build" --target pilora tick_bench
  exe=$build/bin/pilora.exe

  imports=$("$arch-w64-mingw32-objdump" -p "$exe")
  dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$imports")
  echo "build-windows: $arch pilora.exe imports:" $dlls
  while read -r dll; do
    if ! grep -Eq "$allowed" <<<"${dll,,}"; then
      echo "build-windows: $arch pilora.exe needs $dll, which Windows lacks" >&2
      exit 1
    fi
  done <<<"$dlls"
  # Sound and the shell by the wide-character calls, which name any folder.
  for name in mciSendStringW ShellExecuteW; do
    grep -qw "$name" <<<"$imports" ||
      { echo "build-windows: $arch pilora.exe does not import $name" >&2; exit 1; }
  done
  for name in mciSendStringA ShellExecuteA; do
    if grep -qw "$name" <<<"$imports"; then
      echo "build-windows: $arch pilora.exe imports $name" >&2
      exit 1
    fi
  done

  zip=$out/dist/pilora-$version-windows-$arch.zip
  python3 scripts/pack-zip.py "$zip" "pilora-$version" "$exe" \
    assets/sounds/111.mid assets/sounds/222.mid assets/sounds/lose3.mp3 \
    --text "assets/readme/お読みください.txt" --text assets/readme/README-en.txt
  echo "build-windows: wrote $zip"
done
