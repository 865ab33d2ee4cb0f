#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a normal build and once under
# AddressSanitizer + UndefinedBehaviorSanitizer; then replays the fuzz seeds.
# This is what CI runs.
#
#   bash scripts/test.sh          release, asan, then the fuzz replay
#   bash scripts/test.sh tsan     every test again under ThreadSanitizer
#   bash scripts/test.sh KIND...  those builds' tests only (release asan tsan)
#
# It uses every core it is given (nproc follows taskset), and nothing in it
# depends on how fast or how busy the machine is: tests wait for events with
# generous deadlines, each real window has its own X server, and two copies
# of the suite can run side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
kinds=(release asan)
[ $# -gt 0 ] && kinds=("$@")
for kind in "${kinds[@]}"; do
  case "$kind" in
    release | asan | tsan) ;;
    *) echo "usage: bash scripts/test.sh [release|asan|tsan]..." >&2; exit 2 ;;
  esac
done
bash scripts/setup.sh
source scripts/builds.bash
jobs="$(nproc)"
export ZEPHYRON_DIALOGS=stderr
status=0
for kind in "${kinds[@]}"; do
  dir="build/$kind"
  targets=()
  # The sanitizer passes build only what the tests run: no benchmarks, no
  # deliverable that no test starts.
  [ "$kind" != release ] && targets=(--target test-programs)
  echo "== $kind build"
  configure_build "$kind"
  cmake --build "$dir" -j"$jobs" "${targets[@]}"
  # Mesa's software rasteriser, which SDL may draw a window through on Xvfb
  # (seen with the report box), synchronises its own threads where the thread
  # checker cannot see: under the checker it draws on the caller's thread, so
  # that only our threads are judged.
  run_env=()
  [ "$kind" = tsan ] && run_env=(LP_NUM_THREADS=0)
  echo "== $kind tests"
  env "${run_env[@]}" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900 || status=1
done
# Every known hostile data file and a short burst of mutations per reader.
if [ $# -eq 0 ]; then
  echo "== fuzz replay"
  bash scripts/fuzz.sh replay || status=1
fi
exit $status
