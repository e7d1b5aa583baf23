#!/usr/bin/env bash
# Installs the Debian 12 packages that pilora needs.
#   install-deps.sh run   what building and playing need
#   install-deps.sh test  that, plus what the tests, the desktop check and CI need
set -euo pipefail

run_packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libsdl2-dev libsdl2-mixer-dev libfluidsynth3 timgm6mb-soundfont
  fonts-ipafont-gothic fonts-reggae fonts-mplus
  xdg-utils
)
test_packages=(
  libgtest-dev libgmock-dev python3
  xvfb xauth x11-utils xdotool imagemagick
  g++-mingw-w64-i686
  appstream desktop-file-utils
)

packages=("${run_packages[@]}")
if [[ "${1:-run}" == "test" ]]; then
  packages+=("${test_packages[@]}")
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${packages[@]}"
