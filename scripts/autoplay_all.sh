#!/usr/bin/env bash
# Lets the autoplay bot play every level of the list for each seed given, side by side, and counts
# what the levels reached (won, out of space, unfinished) per seed.
#   scripts/autoplay_all.sh [BUILD_DIR] [SEED...]      e.g. scripts/autoplay_all.sh build 1 2 3
set -euo pipefail
build=${1:-build}
shift || true
seeds=("${@:-1}")
here=$(cd "$(dirname "$0")/.." && pwd)
levels=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['totalLevelObject']))" \
    "$here/assets/levels/level_holder.json")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {  # seed level
    local dir="$work/$1/$2"
    mkdir -p "$dir"
    local code=0
    "$build/tiletrail" --headless --data-dir "$dir" --level "$2" --autoplay --seed "$1" > "$dir/out.txt" 2>&1 || code=$?
    echo "$1 $2 $code"
}
export -f play
export build work

for seed in "${seeds[@]}"; do
    seq 1 "$levels" | xargs -P "$(nproc)" -I{} bash -c "play $seed {}" > "$work/results_$seed.txt"
    awk -v seed="$seed" '
        { n++; if ($3 == 0) won++; else if ($3 == 3) { lost++; lostList = lostList " " $2 } else { other++; otherList = otherList " " $2 " (" $3 ")" } }
        END { printf "seed %s: %d levels, %d won, %d out of space, %d other\n", seed, n, won, lost, other;
              if (lost) print "  out of space:" lostList; if (other) print "  other:" otherList }' \
        <(sort -n -k2 "$work/results_$seed.txt")
done
