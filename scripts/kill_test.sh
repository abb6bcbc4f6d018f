#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while the bot plays, and checks after every kill:
# the game starts again (and cleans what the kill left), settings.json and the saved record parse,
# no .tmp file is left behind, and no won level is lost that was saved more than a second before
# the kill. Needs a built tree (scripts/setup.sh build).
# Usage: scripts/kill_test.sh [kills, default 100] [build dir, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-100}"
build="${2:-build}"
game="$build/tiletrail"
check="$build/save_check"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Whether every level of the first comma list is in the second.
contains_all() {
  local level
  for level in ${1//,/ }; do
    [[ ",$2," == *",$level,"* ]] || return 1
  done
}

RANDOM=7
failures=0
fail() {
  echo "kill $1: $2"
  failures=$((failures + 1))
}

for ((i = 1; i <= kills; i++)); do
  level=$(((i - 1) % 12 + 1))
  "$game" --headless --level "$level" --autoplay --frames 100000 --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  # Killed between 0.05 s and 4 s in; the record as it stood a second before the kill must survive.
  delay_ms=$((50 + RANDOM % 3950))
  before=""
  if ((delay_ms > 1000)); then
    sleep "$(printf '0.%03d' $((delay_ms - 1000)))" 2>/dev/null || sleep "$(((delay_ms - 1000) / 1000))"
    before="$("$check" "$data" 2>/dev/null || true)"
    sleep 1
  else
    sleep "$(printf '0.%03d' "$delay_ms")"
  fi
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  # The next start: it must come up and leave a whole data folder.
  if ! "$game" --headless --frames 2 --data-dir "$data" >"$data/start.log" 2>&1; then
    fail "$i" "the game did not start again: $(tail -n 3 "$data/start.log")"
    continue
  fi
  if ! after="$("$check" "$data" 2>"$data/check.log")"; then
    fail "$i" "$(cat "$data/check.log")"
    continue
  fi
  if ! contains_all "$before" "$after"; then
    fail "$i" "won levels lost: had $before a second before the kill, $after after it"
  fi
done
echo "kill test: $kills kills, $failures failures; won levels at the end: $("$check" "$data")"
((failures == 0))
