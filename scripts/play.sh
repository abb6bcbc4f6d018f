#!/usr/bin/env bash
# Builds (installing what is missing) and plays the game in a window. Options go to the game as
# they are (scripts/play.sh --level 12, --help for the list).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec ./build/tiletrail "$@"
