#!/usr/bin/env bash
# Builds pilora for speed and prints one table of its measured figures, each
# against a baseline measured in the same run: a bare Qt window of the same
# size with one line of the board's Japanese text. Where MinGW-w64 and Wine
# are at hand, the Windows ticks are timed under Wine too.
set -euo pipefail
cd "$(dirname "$0")/.."

install=yes
if [[ "${1:-}" == "--no-install" ]]; then
  install=no
else
  bash scripts/install-deps.sh bench
fi
cmake --preset bench
cmake --build --preset bench
# The Windows ticks, timed under Wine, for the record.
if command -v x86_64-w64-mingw32-g++ >/dev/null && command -v wine >/dev/null; then
  cmake --preset windows-x86_64 -B build-bench-windows >/dev/null
  cmake --build build-bench-windows --target tick_bench >/dev/null
fi
# A goal the desktop misses fails the run, but the page is measured all the same.
status=0
python3 bench/run_bench.py build-bench/bin | tee build-bench/desktop-bench.txt || status=$?
# The browser's page: its own script installs Emscripten and Chromium, so a
# fresh machine measures it too; with --no-install, only where they are at hand.
if [[ $install == yes ]]; then
  PILORA_DESKTOP_BENCH=build-bench/desktop-bench.txt bash bench/web/run.sh || status=$?
elif command -v emcc >/dev/null && command -v chromium >/dev/null; then
  PILORA_DESKTOP_BENCH=build-bench/desktop-bench.txt bash bench/web/run.sh --no-install || status=$?
fi
exit "$status"
