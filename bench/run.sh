#!/usr/bin/env bash
# Builds pilora for speed and prints one table of its measured figures, each
# against a baseline measured in the same run (a bare Qt window of the same size).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" != "--no-install" ]]; then
  bash scripts/install-deps.sh bench
fi
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPILORA_REQUIRE_ALL=ON -DPILORA_TESTS=OFF -DPILORA_BENCH=ON
cmake --build build-bench -j "$(nproc)" --target window_bench bare_window rules_bench
python3 bench/run_bench.py build-bench/bin
