#!/usr/bin/env bash
# Builds (installing what is missing) and plays the game in a window: level 1 unless options are
# given, which go to the game as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
if (($# == 0)); then set -- --level 1; fi
exec ./build/tiletrail "$@"
