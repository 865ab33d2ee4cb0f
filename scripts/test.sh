#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a normal build and once under
# AddressSanitizer + UndefinedBehaviorSanitizer; then replays the fuzz seeds.
#
# It uses every core it is given (nproc follows taskset), and nothing in it
# depends on how fast or how busy the machine is: tests wait for events with
# generous deadlines, each real window has its own X server, and two copies
# of the suite can run side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/builds.bash
jobs="$(nproc)"
export ZEPHYRON_DIALOGS=stderr
status=0
for kind in release asan; do
  dir="build/$kind"
  targets=()
  # The sanitizer pass builds only what the tests run: no benchmarks, no
  # deliverable that no test starts.
  [ "$kind" = asan ] && targets=(--target test-programs)
  echo "== $kind build"
  configure_build "$kind"
  cmake --build "$dir" -j"$jobs" "${targets[@]}"
  echo "== $kind tests"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900 || status=1
done
# Every known hostile data file and a short burst of mutations per reader.
echo "== fuzz replay"
bash scripts/fuzz.sh replay || status=1
exit $status
