#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under AddressSanitizer and UBSan, and runs each
# for a while from its seed corpus (the shipped levels, the level list, the example scripts and
# fuzz/corpus/). Any finding fails the run and leaves its input in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds per target, default 12]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-12}"

# clang and its libFuzzer runtime are needed here only, so the normal build never asks for them.
packages=(clang libclang-rt-dev)
scripts/install_missing.sh "${packages[@]}"

targets=(level_file_fuzz level_list_fuzz settings_fuzz saved_record_fuzz script_fuzz remote_values_fuzz)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTILETRAIL_FUZZ=ON -DTILETRAIL_SANITIZE=ON -DTILETRAIL_WINDOW=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

seeds() {
  case "$1" in
    level_file_fuzz) ls assets/levels/level_[0-9]*.json ;;
    level_list_fuzz) ls assets/levels/level_holder.json ;;
    script_fuzz) find scripts/examples -name '*.txt' ;;
    *) ls "fuzz/corpus/${1%_fuzz}"/* ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/findings
failed=0
for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  seeds "$target" | xargs -I{} cp {} "$corpus/"
  log="build-fuzz/$target.log"
  if "build-fuzz/fuzz/$target" "$corpus" -max_total_time="$seconds" -max_len=1048576 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build-fuzz/findings/$target-" -print_final_stats=1 >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "$target: $runs executions, no finding"
  else
    echo "$target: FINDING (see $log and build-fuzz/findings/)"
    tail -n 40 "$log"
    failed=1
  fi
done
exit "$failed"
