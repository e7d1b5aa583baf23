#!/usr/bin/env bash
# Installs what is needed, builds pilora with every part and runs every test.
#   scripts/test.sh                          the "test" preset, in build-test/
#   scripts/test.sh --no-install sanitize    the same tests under the sanitizers
# Each preset names every option it depends on, and a run that finds no test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--no-install" ]]; then
  shift
else
  bash scripts/install-deps.sh test
fi

preset=${1:-test}
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
