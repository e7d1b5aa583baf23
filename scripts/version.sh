#!/usr/bin/env bash
# Prints the game's version. Its one place is project(pilora VERSION ...) in
# CMakeLists.txt: CMake gives it to the program (packaging/release.cmake), and
# the scripts that name files after it read it here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(pilora VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$root/CMakeLists.txt")
if [[ -z $version ]]; then
  echo "version: no project(pilora VERSION ...) in $root/CMakeLists.txt" >&2
  exit 1
fi
echo "$version"
