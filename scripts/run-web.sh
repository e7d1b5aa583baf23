#!/usr/bin/env bash
# Installs what is needed, builds the game for the browser (build-web/) and
# serves it on 127.0.0.1 with a plain static server; open the address it
# prints. Ctrl+C stops the server.
#   run-web.sh [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-web.sh
exec python3 web/serve.py build-web/site "$@"
