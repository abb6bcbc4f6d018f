#!/usr/bin/env bash
# The web build played in headless Chromium (scripts/web_browser_test.mjs): built with
# scripts/web.sh, served on 127.0.0.1, level 1 won by touches and the progress read back after a
# reload. Screenshots go to $TILETRAIL_WEB_SHOTS (/tmp/tiletrail-web-shots).
# Skipped, with one line saying why, where Debian's chromium cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! scripts/install_missing.sh chromium >/tmp/tiletrail-web-chromium.log 2>&1 || [ ! -x /usr/bin/chromium ]; then
  echo "web test: SKIPPED, Debian's chromium cannot be installed here ($(tail -1 /tmp/tiletrail-web-chromium.log))"
  exit 0
fi
start=$(date +%s)
scripts/web.sh build
echo "web test: built in $(($(date +%s) - start)) s"

port_file=$(mktemp)
python3 scripts/web_server.py build-web 0 >"$port_file" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$port_file"' EXIT
for _ in $(seq 50); do grep -q "http://" "$port_file" && break; sleep 0.1; done
url=$(grep -o "http://[0-9.:]*/" "$port_file") || { cat "$port_file"; echo "web test: the server did not start" >&2; exit 1; }

NODE_OPTIONS= node --experimental-websocket --no-warnings scripts/web_browser_test.mjs "$url" "${TILETRAIL_WEB_SHOTS:-/tmp/tiletrail-web-shots}"
