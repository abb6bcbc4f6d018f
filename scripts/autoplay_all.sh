#!/usr/bin/env bash
# Lets the autoplay bot play levels of the list for each seed given, side by side, and counts what
# they reached (won, out of space, timed out, other exit codes) per seed. LEVELS="1-52" plays a
# range (all levels by default); a run longer than TIMEOUT seconds (default 120) is stopped.
#   scripts/autoplay_all.sh [BUILD_DIR] [SEED...]      e.g. scripts/autoplay_all.sh build 1 2 3
set -euo pipefail
build=${1:-build}
shift || true
seeds=("${@:-1}")
here=$(cd "$(dirname "$0")/.." && pwd)
levels=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['totalLevelObject']))" \
    "$here/assets/levels/level_holder.json")
range=${LEVELS:-1-$levels}
timeout=${TIMEOUT:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {  # seed level
    local dir="$work/$1/$2"
    mkdir -p "$dir"
    local code=0
    timeout "$timeout" "$build/tiletrail" --headless --data-dir "$dir" --level "$2" --autoplay --seed "$1" \
        > "$dir/out.txt" 2>&1 || code=$?
    echo "$1 $2 $code"
}
export -f play
export build work timeout

for seed in "${seeds[@]}"; do
    seq "${range%-*}" "${range#*-}" | xargs -P "$(nproc)" -I{} bash -c "play $seed {}" > "$work/results_$seed.txt"
    awk -v seed="$seed" '
        { n++
          if ($3 == 0) won++
          else if ($3 == 3) { lost++; lostList = lostList " " $2 }
          else if ($3 == 124) { slow++; slowList = slowList " " $2 }
          else { other++; otherList = otherList " " $2 " (" $3 ")" } }
        END { printf "seed %s: %d levels, %d won, %d out of space, %d timed out, %d other\n", seed, n, won, lost, slow, other
              if (lost) print "  out of space:" lostList
              if (slow) print "  timed out:" slowList
              if (other) print "  other:" otherList }' \
        <(sort -n -k2 "$work/results_$seed.txt")
done
