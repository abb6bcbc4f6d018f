#!/usr/bin/env bash
# Kills the game with SIGKILL at chosen points of a level win's saves, one point a run: at the 1st,
# 2nd, 3rd ... fsync, then rename, then write (injected with strace), until the run no longer gets
# that far. It does so on a healthy data folder with levels 1-5 won and on one whose settings.json is
# damaged (its good copy in settings.json.bak). After every kill: the game starts again, the saved
# record parses, and levels 1-5 are still won. Then the same kills during an outfit bought on the
# Hero tab, on a folder that played to level 9 and closed the outfit's offer: after every kill the
# coins are spent if and only if the outfit is owned and worn. Needs a built tree
# (scripts/setup.sh build) and strace (installed here when missing).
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
# Levels 1-8 played from the map as scripts/examples/outfit_at_level_9.txt plays them (with a new
# player's coins), the "Hipster" offer closed unbought.
sed -n '1,/^expect-shown Popup\/NewSkinUnlockPopup\/Panel\/Get$/p' scripts/examples/outfit_at_level_9.txt >"$work/offer.txt"
printf 'press Popup/NewSkinUnlockPopup/Panel/Close\nwait 1.5\n' >>"$work/offer.txt"
mkdir "$work/outfit"
"$game" --headless --data-dir "$work/outfit" --script "$work/offer.txt" >/dev/null 2>&1 ||
  { echo "kill points: the road to the level-9 outfit offer did not play through"; exit 1; }
before="$("$check" --outfits "$work/outfit")"
[[ "$before" == "360;0;Zavodid Izevir" ]] || { echo "kill points: before the purchase the folder holds \"$before\""; exit 1; }
after="110;0,1;Hipster"
cat >"$work/buy.txt" <<'SCRIPT'
wait 3
press Menu/MainMenu/Safe/BottomBar/Hero
wait 1
press Menu/MainMenu/HeroScreen/Wardrobe/Outfits/Outfit 2
wait 0.5
press Menu/MainMenu/HeroScreen/Wardrobe/Preview/Actions/Buy 2
wait 1.5
expect-shown Menu/MainMenu/HeroScreen/Wardrobe/Outfits/Outfit 2/Worn
SCRIPT
cp -a "$work/outfit" "$work/outfit-bought"
"$game" --headless --script "$work/buy.txt" --data-dir "$work/outfit-bought" >/dev/null 2>&1 &&
  [[ "$("$check" --outfits "$work/outfit-bought")" == "$after" ]] ||
  { echo "kill points: the purchase on the Hero tab did not leave \"$after\""; exit 1; }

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
# "points N failures F". The outfit folder buys an outfit; the others win level 6.
kill_sequence() {
  local folder="$1" call="$2" when=1 points=0 failures=0 rc
  local run=(--level 6 --autoplay)
  [[ "$folder" == outfit ]] && run=(--script "$work/buy.txt")
  while :; do
    local data="$work/run-$folder-$call-$when"
    cp -a "$work/$folder" "$data"
    rc=0
    # In a subshell of its own, so that the shell's "Killed" notice goes nowhere.
    (strace -f -qq -o /dev/null -e trace="$call" -e inject="$call:signal=KILL:when=$when" \
      "$game" --headless "${run[@]}" --data-dir "$data"; exit $?) >/dev/null 2>&1 || rc=$?
    if ((rc != 137)); then
      rm -rf "$data"
      break
    fi
    points=$((points + 1))
    local why=""
    if ! "$game" --headless --frames 2 --data-dir "$data" >"$data.start" 2>&1; then
      why="the game did not start again: $(tail -n 2 "$data.start")"
    elif [[ "$folder" == outfit ]]; then
      if ! held="$("$check" --outfits "$data" 2>&1)"; then
        why="$held"
      elif [[ "$held" != "$before" && "$held" != "$after" ]]; then
        why="coins, outfits owned and worn are \"$held\" after the kill, neither \"$before\" nor \"$after\""
      fi
    elif ! won="$("$check" "$data" 2>&1)"; then
      why="$won"
    elif ! contains_all "1,2,3,4,5" "$won"; then
      why="won levels lost: $won after the kill"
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
for folder in healthy damaged outfit; do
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
echo "kill points: $total kills over 3 folders, $failed failures"
((failed == 0 && total > 0))
