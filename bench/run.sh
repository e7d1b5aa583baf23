#!/usr/bin/env bash
# Builds pilora for speed and prints one table of its measured figures, each
# against a baseline measured in the same run (a bare Qt window of the same size).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" != "--no-install" ]]; then
  bash scripts/install-deps.sh bench
fi
cmake --preset bench
cmake --build --preset bench
python3 bench/run_bench.py build-bench/bin
