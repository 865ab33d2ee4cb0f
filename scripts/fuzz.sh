#!/usr/bin/env bash
# Fuzzing of the four data readers (pictures, waves, packs, tunes): the
# libFuzzer targets in fuzz/, built with clang and the sanitizers in
# build/fuzz, each driven through the entry point the game calls.
#
#   bash scripts/fuzz.sh replay
#       Runs every seed and known reproducer in fuzz/seeds/TARGET, then a
#       short fixed number of mutations from them: seconds per target. The
#       test command runs this, so every known case is replayed in CI.
#   bash scripts/fuzz.sh campaign [SECONDS] [TARGET...]
#       The long campaign: every target (bmp wav pack midi, or those named)
#       in parallel for SECONDS (600 by default). The corpus grows in
#       build/fuzz/corpus/TARGET and is kept for the next campaign; crashing,
#       leaking, hanging or memory-hungry inputs land in
#       build/fuzz/findings/TARGET/. Prints executions and findings per target.
#       A finding worth keeping becomes a seed in fuzz/seeds/TARGET.
#
# Any other mode, a target not among the four or SECONDS that are not a
# whole number from 1 up print this and exit with status 2, before anything
# is installed or built.
set -euo pipefail

mode="${1:-replay}"
build=build/fuzz
all_targets=(bmp wav pack midi)
replay_runs=4000

usage() {
  sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0" >&2
  exit 2
}
case "$mode" in
  replay) ;;
  campaign)
    seconds="${2-600}"
    # libFuzzer reads its time as an int and takes 0 (or an overflow to it)
    # for no limit at all: nine digits are 31 years.
    [[ "$seconds" =~ ^[1-9][0-9]{0,8}$ ]] || usage
    shift $(($# >= 2 ? 2 : $#))
    targets=("$@")
    [ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
    for t in "${targets[@]}"; do
      [[ " ${all_targets[*]} " == *" $t "* ]] || usage
    done
    ;;
  *) usage ;;
esac

cd "$(dirname "$0")/.."
bash scripts/setup.sh --fuzz
source scripts/builds.bash
configure_build fuzz
cmake --build "$build" -j"$(nproc)" --target fuzzers

# Hangs and memory out of proportion are findings too, not only crashes.
limits=(-timeout=25 -rss_limit_mb=2048 -malloc_limit_mb=1024)
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

case "$mode" in
  replay)
    status=0
    for t in "${all_targets[@]}"; do
      scratch="$(mktemp -d)"
      log="$scratch/log"
      # Seeds are read, never written: new inputs go to the scratch corpus.
      if "$build/bin/fuzz_$t" "${limits[@]}" -seed=1 -runs="$replay_runs" \
        -artifact_prefix="$scratch/" "$scratch" "fuzz/seeds/$t" >"$log" 2>&1; then
        echo "fuzz $t: $(ls "fuzz/seeds/$t" | wc -l) seeds and $replay_runs runs, no finding"
      else
        echo "fuzz $t: FAILED" >&2
        tail -n 40 "$log" >&2
        status=1
      fi
      rm -rf "$scratch"
    done
    exit $status
    ;;
  campaign)
    for t in "${targets[@]}"; do
      mkdir -p "$build/corpus/$t" "$build/findings/$t"
      "$build/bin/fuzz_$t" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" "fuzz/seeds/$t" \
        >"$build/findings/$t.log" 2>&1 &
    done
    wait || true
    for t in "${targets[@]}"; do
      runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/findings/$t.log" | tail -n 1)"
      found="$(find "$build/findings/$t" -type f | wc -l)"
      corpus="$(find "$build/corpus/$t" -type f | wc -l)"
      echo "fuzz $t: ${runs:-?} executions in ${seconds} s, $found findings, corpus $corpus inputs" \
        "(log: $build/findings/$t.log)"
    done
    ;;
esac
