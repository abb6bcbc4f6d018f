#!/usr/bin/env bash
# level_tool generate writes to any folder: the hand-made boards (kept and story) are read beside
# the campaign table and copied to --out with the generated ones and the level list.
# Usage: scripts/generate_elsewhere_test.sh [build dir, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
tool="${1:-build}/level_tool"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/table" "$work/out"
cp assets/levels/level_001.json assets/levels/level_002.json "$work/table/"
cp assets/levels/story_catapult.json "$work/table/"
printf '1-2\tkept\n3\tstory\tstory_catapult\tStory/DestroyCatapult\n4\tnormal\tdiamond\t36\t2\t4\t0\t0\t0\t0\t0\t0\t-\n' \
  > "$work/table/campaign.tsv"
"$tool" generate --campaign "$work/table/campaign.tsv" --out "$work/out" --seed 7 > "$work/log" 2>&1 ||
  { cat "$work/log"; exit 1; }
for file in level_001.json level_002.json story_catapult.json level_004.json level_holder.json; do
  [[ -f "$work/out/$file" ]] || { echo "generate: $file is not in --out"; cat "$work/log"; exit 1; }
done
cmp -s "$work/table/level_001.json" "$work/out/level_001.json" || { echo "the kept board changed on its way"; exit 1; }
"$tool" validate "$work/out/level_holder.json" > "$work/validate.log" 2>&1 || { cat "$work/validate.log"; exit 1; }
echo "generate --out elsewhere: $(ls "$work/out" | wc -l) entries written and valid"
