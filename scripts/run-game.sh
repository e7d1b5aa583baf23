#!/usr/bin/env bash
# Installs what is needed, builds pilora and starts it from its own folder,
# where its sounds and its read-me lie.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake -S . -B build -DPILORA_REQUIRE_ALL=ON -DPILORA_TESTS=OFF
cmake --build build -j "$(nproc)" --target pilora
cd build/bin
exec ./pilora
