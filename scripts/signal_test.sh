#!/usr/bin/env bash
# Ctrl+C and kill (SIGINT, SIGTERM) end the game at once and cleanly, in the window and headless:
# exit code 0 within five seconds, the folder's lock handed back and the saved record whole, with
# the first start's coins in it.
# Usage: scripts/signal_test.sh [build dir, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
game="$build/tiletrail"
check="$build/save_check"
failures=0

for mode in window headless; do
  for signal in INT TERM; do
    data="$(mktemp -d)"
    args=(--frames 100000000 --data-dir "$data")
    [[ "$mode" == headless ]] && args+=(--headless)
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" "${args[@]}" >"$data/log" 2>&1 &
    pid=$!
    # Once the first start has given its coins (the map is up), even on a busy machine.
    for _ in $(seq 1 300); do
      grep -q "game state: Map" "$data/log" 2>/dev/null && break
      sleep 0.1
    done
    sleep 1
    kill -"$signal" "$pid"
    ended=no
    for _ in $(seq 1 50); do
      if ! kill -0 "$pid" 2>/dev/null; then ended=yes; break; fi
      sleep 0.1
    done
    if [[ "$ended" == no ]]; then
      echo "$mode SIG$signal: the game still runs five seconds after the signal"
      kill -KILL "$pid"; wait "$pid" 2>/dev/null || true
      failures=$((failures + 1)); rm -rf "$data"; continue
    fi
    status=0; wait "$pid" || status=$?
    if ((status != 0)); then
      echo "$mode SIG$signal: exit code $status"; tail -3 "$data/log"; failures=$((failures + 1))
    elif [[ -e "$data/tiletrail.lock" ]] && ! "$game" --headless --frames 2 --data-dir "$data" >/dev/null 2>&1; then
      echo "$mode SIG$signal: the folder is still locked"; failures=$((failures + 1))
    elif ! record="$("$check" "$data" 2>&1)"; then
      echo "$mode SIG$signal: the saved record: $record"; failures=$((failures + 1))
    elif ! grep -q '\\"Coin\\":200' "$data/settings.json"; then
      echo "$mode SIG$signal: the first start's coins were not saved"; failures=$((failures + 1))
    else
      echo "$mode SIG$signal: ended cleanly, the record saved"
    fi
    rm -rf "$data"
  done
done
((failures == 0))
