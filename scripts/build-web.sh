#!/usr/bin/env bash
# Builds the game for the browser with Debian's Emscripten (the "web" preset)
# and packs the site into dist/pilora-<version>-web.zip: a folder
# pilora-<version>-web/ to put on any static web host as it is.
#   build-web.sh                 installs what it needs first (install-deps.sh web)
#   build-web.sh --no-install    uses what is there
#   build-web.sh --out DIR       builds in DIR/build-web/ and packs into DIR/dist/
#                                (default: the source tree)
set -euo pipefail
source "$(dirname "$0")/build-options.sh" build-web web "$@"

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
