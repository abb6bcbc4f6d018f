#!/usr/bin/env bash
# Plays play scripts headless, each on a fresh data folder, and fails when one does not hold.
# Usage: scripts/run_examples.sh [build dir, default build] [SCRIPT...] (default: every script under
# scripts/examples/)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build}/tiletrail"
shift || true
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=(scripts/examples/*.txt)
status=0
for script in "${scripts[@]}"; do
  data="$(mktemp -d)"
  if "$game" --headless --seed 1 --data-dir "$data" --script "$script" > "$data/log" 2>&1; then
    echo "$script: held"
  else
    echo "$script: FAILED"
    grep 'tiletrail:' "$data/log" || tail -5 "$data/log"
    status=1
  fi
  rm -rf "$data"
done
exit $status
