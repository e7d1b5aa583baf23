#!/usr/bin/env bash
# Makes the Debian package dist/pilora_<version>_amd64.deb: installs what is
# needed, builds the "release" preset in build-release/ with Debian's own build
# flags, and packs it with CPack's DEB generator.
#   scripts/package.sh                                   what a player runs
#   scripts/package.sh --no-install --build DIR --out DIR  elsewhere, as the package check does
set -euo pipefail
cd "$(dirname "$0")/.."

install=yes
build=build-release
out=dist
while (($#)); do
  case $1 in
    --no-install) install=no ;;
    --build) build=${2:?--build needs a folder}; shift ;;
    --out) out=${2:?--out needs a folder}; shift ;;
    *) echo "usage: scripts/package.sh [--no-install] [--build DIR] [--out DIR]" >&2; exit 2 ;;
  esac
  shift
done

if [[ $install == yes ]]; then
  bash scripts/install-deps.sh package
fi

# The package's files and folders get Debian's usual modes whatever the caller's umask.
umask 022
# Debian's flags, with every hardening it offers; dpkg-buildflags maps this
# folder away from the debug paths, so it runs here, in the source folder.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Given on every configure, so flags from an earlier run never linger in the cache.
cmake --preset release -B "$build" \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build "$build"

rm -f "$build"/pilora_*.deb
(cd "$build" && cpack --config CPackConfig.cmake)
debs=("$build"/pilora_*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { echo "package: cpack made no single package" >&2; exit 1; }

# One package in the output, so `apt install ./dist/pilora_*.deb` never meets an older one.
mkdir -p "$out"
rm -f "$out"/pilora_*.deb
mv "${debs[0]}" "$out/"
echo "package: $out/$(basename "${debs[0]}")"
