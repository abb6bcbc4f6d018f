#!/usr/bin/env bash
# Plays one story level headless on a fresh data folder, to its win or to its loss:
#   scripts/story_run.sh BUILD_DIR LEVEL win    the autoplay bot wins it (exit code 0)
#   scripts/story_run.sh BUILD_DIR LEVEL lose   scripts/examples/story/lose_level_LEVEL.txt loses it
set -euo pipefail
cd "$(dirname "$0")/.."
game="$1/tiletrail"
level="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
case "$3" in
  win) "$game" --headless --seed 1 --data-dir "$data" --level "$level" --autoplay ;;
  lose) "$game" --headless --seed 1 --data-dir "$data" --level "$level" --script "scripts/examples/story/lose_level_$level.txt" ;;
  *) echo "story_run.sh: the third argument is win or lose, not '$3'" >&2; exit 2 ;;
esac
