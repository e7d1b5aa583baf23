#!/usr/bin/env bash
# Installs what is needed, builds pilora with every part and runs every test.
#   scripts/test.sh            build in ./build
#   BUILD_DIR=x EXTRA_CMAKE_ARGS="-DPILORA_SANITIZE=ON" scripts/test.sh --no-install
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" != "--no-install" ]]; then
  bash scripts/install-deps.sh test
fi

build_dir=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -DPILORA_REQUIRE_ALL=ON ${EXTRA_CMAKE_ARGS:-}
cmake --build "$build_dir" -j "$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure --timeout 600
