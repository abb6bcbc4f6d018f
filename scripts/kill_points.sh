#!/usr/bin/env bash
# Kills the game with SIGKILL at chosen points of a level win's saves, one point a run: at the 1st,
# 2nd, 3rd ... fsync, then rename, then write (injected with strace), until the run no longer gets
# that far. It does so on a healthy data folder with levels 1-5 won and on one whose settings.json is
# damaged (its good copy in settings.json.bak). After every kill: the game starts again, the saved
# record parses, and levels 1-5 are still won. Needs a built tree (scripts/setup.sh build) and
# strace (installed here when missing).
# Usage: scripts/kill_points.sh [build dir, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
game="$(realpath "$build/tiletrail")"
check="$(realpath "$build/save_check")"
scripts/install_missing.sh strace
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Levels 1-5 won by the bot, as a player would have them.
mkdir "$work/healthy"
for level in 1 2 3 4 5; do
  "$game" --headless --level "$level" --autoplay --data-dir "$work/healthy" >/dev/null 2>&1
done
won="$("$check" "$work/healthy")"
[[ "$won" == "1,2,3,4,5" ]] || { echo "kill points: the bot left levels \"$won\" won, not 1-5"; exit 1; }
cp -a "$work/healthy" "$work/damaged"
# Cut mid-way, as a disk fault would leave it; the .bak holds the last good copy.
cp "$work/damaged/settings.json" "$work/damaged/settings.json.bak"
head -c 700 "$work/healthy/settings.json" >"$work/damaged/settings.json"

# Whether every level of the first comma list is in the second.
contains_all() {
  local level
  for level in ${1//,/ }; do
    [[ ",$2," == *",$level,"* ]] || return 1
  done
}

# One sequence of kills: the folder, the system call. Prints one line per point and a summary line
# "points N failures F".
kill_sequence() {
  local folder="$1" call="$2" when=1 points=0 failures=0 rc
  while :; do
    local data="$work/run-$folder-$call-$when"
    cp -a "$work/$folder" "$data"
    rc=0
    # In a subshell of its own, so that the shell's "Killed" notice goes nowhere.
    (strace -f -qq -o /dev/null -e trace="$call" -e inject="$call:signal=KILL:when=$when" \
      "$game" --headless --level 6 --autoplay --data-dir "$data"; exit $?) >/dev/null 2>&1 || rc=$?
    if ((rc != 137)); then
      rm -rf "$data"
      break
    fi
    points=$((points + 1))
    local why=""
    if ! "$game" --headless --frames 2 --data-dir "$data" >"$data.start" 2>&1; then
      why="the game did not start again: $(tail -n 2 "$data.start")"
    elif ! after="$("$check" "$data" 2>&1)"; then
      why="$after"
    elif ! contains_all "1,2,3,4,5" "$after"; then
      why="won levels lost: $after after the kill"
    fi
    if [[ -n "$why" ]]; then
      failures=$((failures + 1))
      echo "  $folder, $call #$when: $why"
    fi
    rm -rf "$data" "$data.start"
    when=$((when + 1))
  done
  echo "points $points failures $failures"
}

total=0
failed=0
results=()
for folder in healthy damaged; do
  for call in fsync rename write; do
    kill_sequence "$folder" "$call" >"$work/result-$folder-$call" &
    results+=("$folder-$call")
  done
done
wait
for name in "${results[@]}"; do
  grep -v '^points' "$work/result-$name" || true
  read -r _ points _ failures < <(grep '^points' "$work/result-$name")
  echo "kill points: $name: $points points, $failures failures"
  total=$((total + points))
  failed=$((failed + failures))
done
echo "kill points: $total kills over 2 folders, $failed failures"
((failed == 0 && total > 0))
