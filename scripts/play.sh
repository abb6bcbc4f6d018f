#!/usr/bin/env bash
# Builds (installing what is missing) and plays the game in a window. Options go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec ./build/tiletrail "$@"
