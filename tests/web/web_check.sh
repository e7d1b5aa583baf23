#!/usr/bin/env bash
# The browser's game as a player gets it: built with Emscripten into its own
# folder, served on 127.0.0.1, and played in Debian's Chromium, headless, by
# playwright-core at the version web/package-lock.json pins.
#   web_check.sh <source root> <build folder>
set -euo pipefail
root=$1
build=$2
mkdir -p "$build"

export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
(cd "$root" && cmake --preset web -B "$build/build-web" >/dev/null)
cmake --build "$build/build-web"

# Exactly the pinned packages; playwright-core brings no browser of its own.
(cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)

# The Qt window at the start of a known deal, for the pictures' comparison,
# where the test build has the program that saves it.
if [[ -n ${PILORA_WINDOW_STATES:-} && -x $PILORA_WINDOW_STATES ]]; then
  rm -rf "$build/qt-states"
  QT_QPA_PLATFORM=offscreen "$PILORA_WINDOW_STATES" "$build/qt-states"
  export PILORA_QT_START=$build/qt-states/01-start.png
fi

# The check that the program and the page agree on their calls finds each disagreement.
python3 "$root/tests/web/check_page_calls_test.py"

export PILORA_SITE=$build/build-web/site
export PILORA_ARTIFACTS=$build/artifacts
cd "$root"
# Node runs the files side by side only where it has cores to spare: each starts its own browser.
node --test --test-reporter=spec tests/web/*.test.mjs
