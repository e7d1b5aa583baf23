#!/usr/bin/env bash
# The browser's figures: builds the site (build-web.sh), installs the pinned
# playwright-core, and measures the page in Debian's headless Chromium against
# its goals (bench/web/page_bench.mjs). Not part of the tests. Where
# PILORA_DESKTOP_BENCH names the output of the desktop's bench/run_bench.py on
# the same machine, its CPU figures stand beside the browser's.
#   bench/web/run.sh [--no-install]
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/build-web.sh ${1:+"$1"}
(cd web && npm ci --no-audit --no-fund --loglevel=error)
node bench/web/page_bench.mjs build-web/site
