#!/usr/bin/env bash
# The browser's figures: builds the site (build-web.sh), installs the pinned
# playwright-core, and measures the page in Debian's headless Chromium against
# its goals (bench/web/page_bench.mjs); then Lighthouse's figures for the same
# page as scripts/run-web.sh serves it, mobile and desktop, from the Lighthouse
# that bench/web/package-lock.json pins (bench/web/lighthouse.mjs; the tests
# never need it). Not part of the tests. Where PILORA_DESKTOP_BENCH names the
# output of the desktop's bench/run_bench.py on the same machine, its CPU
# figures stand beside the browser's.
#   bench/web/run.sh [--no-install]
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/build-web.sh ${1:+"$1"}
(cd web && npm ci --no-audit --no-fund --loglevel=error)
# Lighthouse's trace engine asks for third-party-web at "latest", which no
# lock file can hold still: package.json pins it to the version Lighthouse takes.
(cd bench/web && npm ci --no-audit --no-fund --loglevel=error)
node bench/web/page_bench.mjs build-web/site

# Lighthouse against the page web/serve.py serves, on a port of its own.
server_out=$(mktemp)
python3 web/serve.py build-web/site --quiet >"$server_out" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$server_out"' EXIT
for _ in $(seq 50); do
  [[ -s $server_out ]] && break
  sleep 0.1
done
address=$(head -n 1 "$server_out")
[[ $address == http://* ]] || { echo "run.sh: the server did not start" >&2; exit 1; }
CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium} node bench/web/lighthouse.mjs "$address"
