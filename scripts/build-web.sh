#!/usr/bin/env bash
# Builds the game for the browser with Debian's Emscripten (the "web" preset)
# and packs the site into dist/pilora-<version>-web.zip: a folder
# pilora-<version>-web/ to put on any static web host as it is.
#   build-web.sh                 installs what it needs first (install-deps.sh web)
#   build-web.sh --no-install    uses what is there
#   build-web.sh --out DIR       builds in DIR/build-web/ and packs into DIR/dist/
#                                (default: the source tree)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

install=yes
out=$root
while [[ $# -gt 0 ]]; do
  case "$1" in
    --no-install) install=no ;;
    --out) out=$(mkdir -p "$2" && cd "$2" && pwd); shift ;;
    *) echo "build-web: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

if [[ $install == yes ]]; then
  bash scripts/install-deps.sh web
fi

version=$(bash scripts/version.sh)
build=$out/build-web
# Debian's Emscripten finds its acorn there when the machine's node is not Debian's own.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
cmake --preset web -B "$build" >/dev/null
cmake --build "$build"

mkdir -p "$out/dist"
zip=$out/dist/pilora-$version-web.zip
python3 scripts/pack-zip.py "$zip" "pilora-$version-web" "$build/site"
echo "build-web: wrote $zip"
