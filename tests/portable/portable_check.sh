#!/usr/bin/env bash
# The parts every front end shares build on their own, with no toolkit looked
# for (cmake/platforms/portable.cmake), and include nothing of a platform.
#   portable_check.sh <source root> <build folder>
set -euo pipefail
root=$1
build=$2
rm -rf "$build"
cmake -S "$root" -B "$build" -G Ninja -DPILORA_PLATFORM=portable -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
folders=$(cmake -P "$root/cmake/platforms/portable_folders.cmake")
# shellcheck disable=SC2086
python3 "$root/tests/portable/check_includes.py" "$root" $folders
