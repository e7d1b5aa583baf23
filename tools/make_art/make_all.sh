#!/bin/bash
# Regenerates assets/images/ from scratch: builds make_art and lets it draw
# every picture (background, faces, fallen tile, icons) and the resource lists images.qrc and images2x.qrc.
#
#   tools/make_art/make_all.sh [build-folder]
#
# With no build folder a temporary one is used and removed afterwards.
# Needs Qt 6 (qt6-base-dev); no display: it paints offscreen. The output is
# the same on every run, so a rerun leaves the committed files unchanged.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/images"

if [ $# -ge 1 ]; then
  build=$1
else
  build=$(mktemp -d /tmp/make_art.XXXXXX)
  trap 'rm -rf "$build"' EXIT
fi

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target make_art -j2

# Draw into a fresh folder first, so a failed run leaves the old pictures alone.
fresh="$out.new"
rm -rf "$fresh"
QT_QPA_PLATFORM=offscreen "$build/bin/make_art" "$fresh"
rm -rf "$out"
mv "$fresh" "$out"
echo "make_all.sh: pictures written to $out"
