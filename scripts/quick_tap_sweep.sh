#!/usr/bin/env bash
# Plays every Normal level in the solver's tap order (build/level_tool solve) at one tap every
# SECONDS (default 0.1, a fast finger), headless on a fresh data folder each, side by side, and
# prints per level whether it was won, then a summary. LEVELS="20-60" plays a range of level
# numbers (all by default); KEEP=DIR keeps each level's script and output in DIR.
#   scripts/quick_tap_sweep.sh [BUILD_DIR] [SECONDS]      e.g. scripts/quick_tap_sweep.sh build 1
# Exits 0 when every level played was won.
set -euo pipefail
seconds=${2:-0.1}
here=$(cd "$(dirname "$0")/.." && pwd)
work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[[ -n "${KEEP:-}" ]] || trap 'rm -rf "$work"' EXIT
# Copies of the programs, so that a rebuild while the sweep runs does not pull them away.
mkdir -p "$work/bin"
cp "${1:-build}/tiletrail" "${1:-build}/level_tool" "$work/bin/"
build="$work/bin"

# "NUMBER FILE" of each Normal level of the level list, within LEVELS.
python3 - "$here/assets/levels/level_holder.json" "${LEVELS:-}" > "$work/levels.txt" <<'EOF'
import json, sys
entries = json.load(open(sys.argv[1]))["totalLevelObject"]
low, high = 1, len(entries)
if sys.argv[2]:
    low, _, rest = sys.argv[2].partition("-")
    low, high = int(low), int(rest or low)
for entry in entries:
    number = int(entry["levelNumber"])
    if entry["levelType"] == "Normal" and low <= number <= high:
        print(number, entry["LevelObject"] + ".json")
EOF

play() {  # NUMBER FILE
    local dir="$work/level_$1" order
    mkdir -p "$dir/data"
    order=$("$build/level_tool" solve "$here/assets/levels/$2" 2>&1 | sed -n 's/^ *tap order ([0-9]*)://p')
    if [[ -z "$order" ]]; then
        echo "$1 unsolved"
        return
    fi
    if ! python3 "$here/scripts/quick_tap_script.py" "$1" "$here/assets/levels/$2" "$seconds" $order \
        > "$dir/script.txt" 2> "$dir/why.txt"; then
        echo "$1 skipped $(cat "$dir/why.txt")"
        return
    fi
    if "$build/tiletrail" --headless --seed 1 --data-dir "$dir/data" --level "$1" --script "$dir/script.txt" \
        > "$dir/out.txt" 2>&1; then
        echo "$1 won"
    else
        # The failing line: script.txt:LINE: COMMAND: what was wrong.
        echo "$1 lost $(grep -m1 -o 'script.txt:[0-9]*:.*' "$dir/out.txt" || tail -n1 "$dir/out.txt")"
    fi
}
export -f play
export build here work seconds

xargs -P "$(nproc)" -L 1 bash -c 'play "$0" "$1"' < "$work/levels.txt" | sort -n > "$work/results.txt"
cat "$work/results.txt"
awk -v seconds="$seconds" '
    { if ($2 == "skipped") { skippedList = skippedList " " $1; next }
      n++; if ($2 == "won") won++; else if ($2 == "lost") lostList = lostList " " $1; else unsolvedList = unsolvedList " " $1 }
    END { printf "%d Normal levels played at a tap every %s s: %d won, %d not\n", n, seconds, won, n - won
          if (lostList) print "  not won:" lostList
          if (unsolvedList) print "  no tap order from the solver:" unsolvedList
          if (skippedList) print "  not played (see above):" skippedList
          exit (won == n ? 0 : 1) }' "$work/results.txt"
