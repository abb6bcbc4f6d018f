#!/usr/bin/env bash
# Plays a play script on one level, headless on a fresh data folder:
#   scripts/play_level.sh BUILD_DIR LEVEL SCRIPT
set -euo pipefail
cd "$(dirname "$0")/.."
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$1/tiletrail" --headless --seed 1 --data-dir "$data" --level "$2" --script "$3"
