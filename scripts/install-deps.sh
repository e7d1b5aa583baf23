#!/usr/bin/env bash
# Installs the Debian 12 packages that pilora needs.
#   install-deps.sh run      what building and playing need
#   install-deps.sh package  that, plus what making the Debian package needs
#   install-deps.sh test     that, plus what the tests, the desktop and package checks and CI need
#   install-deps.sh bench    that, plus what the benchmarks need
#   install-deps.sh windows  only what cross-building the Windows game needs (build-windows.sh)
#   install-deps.sh web      only what building, serving and checking the browser's game needs
#                            (build-web.sh, run-web.sh)
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev libfluidsynth3 timgm6mb-soundfont
  fonts-ipafont-gothic fonts-reggae fonts-mplus
  xdg-utils
)
# dpkg-shlibdeps and dpkg-buildflags, and `file`, which cpack asks what is a program.
package_packages=(dpkg-dev file)
# MinGW-w64 and what packs the zips.
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64 g++-mingw-w64-i686 python3)
# Emscripten, the fonts the page's are cut from, fontTools to cut them, Pillow
# for the pictures' smaller copies, and
# Chromium with node for the browser checks (their npm packages come from web/package.json).
web_packages=(
  cmake ninja-build python3 emscripten
  python3-fonttools python3-brotli python3-pil
  fonts-ipafont-gothic fonts-reggae fonts-mplus
  chromium zip node-terser
)
# Node and npm from Debian only where the machine has none: a node of its own
# (with its own npm) stays, as Debian's npm would not sit beside it.
command -v node >/dev/null || web_packages+=(nodejs)
command -v npm >/dev/null || web_packages+=(npm)
test_packages=(
  libgtest-dev libgmock-dev python3
  xvfb xauth x11-utils xdotool imagemagick openbox tint2 wmctrl
  "${windows_packages[@]}" wine wine64 zip unzip
  # A Japanese face without Latin digits, which the Windows game must pass over under Wine.
  fonts-droid-fallback
  appstream desktop-file-utils
  # The accessibility check reads the window through AT-SPI, as a screen reader does.
  at-spi2-core python3-pyatspi dbus-daemon dbus-bin
  "${package_packages[@]}" lintian man-db
  "${web_packages[@]}" lame
)

# The Windows ticks are timed under Wine beside the Linux figures; a start is
# watched from outside through X's damage extension and traced with strace.
bench_packages=(libbenchmark-dev python3 xvfb xauth libx11-dev libxdamage-dev strace
  "${windows_packages[@]}" wine wine64)

packages=("${run_packages[@]}")
case "${1:-run}" in
  run) ;;
  package) packages+=("${package_packages[@]}") ;;
  test) packages+=("${test_packages[@]}") ;;
  bench) packages+=("${bench_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  *) echo "install-deps: no group '$1' (run, package, test, bench, windows or web)" >&2; exit 2 ;;
esac

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${packages[@]}"
