#!/usr/bin/env bash
# Installs what is needed, builds pilora and starts it from its own folder,
# where its sounds and its read-me lie. Builds in build-play/ (the "play" preset).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake --preset play
cmake --build --preset play
cd build-play/bin
exec ./pilora
