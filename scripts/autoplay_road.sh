#!/usr/bin/env bash
# Plays the road of a new player headless: the autoplay bot started RUNS times on one fresh data
# folder with no --level (each run presses Play on the map's next level), then checks that every
# run was won, every lesson met on the way is recorded as done, and the boosters it taught respond.
#   scripts/autoplay_road.sh BUILD_DIR RUNS [DATA_DIR]
# With DATA_DIR the folder is kept (it must not exist yet); else a temporary one is used.
set -euo pipefail
cd "$(dirname "$0")/.."
game="$1/tiletrail"
runs="$2"
if [[ $# -ge 3 ]]; then
  data="$3"
  mkdir "$data"
else
  data="$(mktemp -d)"
  trap 'rm -rf "$data"' EXIT
fi
for ((run = 1; run <= runs; run++)); do
  "$game" --headless --seed 1 --data-dir "$data" --autoplay | grep "^autoplay:" || {
    echo "autoplay_road.sh: run $run did not win" >&2
    exit 1
  }
done
# The lessons of levels 1 to RUNS, by their stored numbers (Level1 0, Level3 1, BoosterShuffle 4,
# BoosterUndo 5, BoosterHint 6, level16 8, level9 9), and the keys they store.
declare -A lesson=([1]=0 [3]=1 [7]=5 [9]=9 [14]=4 [16]=8 [19]=6)
declare -A key=([3]=AttackTileUnlock [7]=UndoUnlock [9]=BubbleTileUnlock [14]=ShuffleUnlock [16]=HalfTileUnlock [19]=HintUnlock)
done_list="$(grep -o 'TutorialDoneState\\":\[[0-9,]*\]' "$data/settings.json" | grep -o '\[.*\]')"
for level in "${!lesson[@]}"; do
  ((level <= runs)) || continue
  [[ ",${done_list:1:-1}," == *",${lesson[$level]},"* ]] || {
    echo "autoplay_road.sh: the lesson of level $level is not recorded as done ($done_list)" >&2
    exit 1
  }
  [[ -z "${key[$level]:-}" ]] || grep -q "\"${key[$level]}\": 1" "$data/settings.json" || {
    echo "autoplay_road.sh: level $level's lesson did not store ${key[$level]}" >&2
    exit 1
  }
done
if ((runs >= 8)); then
  grep -q '"use_booster_UNDO_BOOSTER"' "$data/analytics.jsonl" || {
    echo "autoplay_road.sh: the undo taught on level 7 was never pressed" >&2
    exit 1
  }
fi
echo "autoplay_road.sh: $runs levels won; lessons recorded: $done_list"
