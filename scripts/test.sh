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
jobs="$(nproc)"
export ZEPHYRON_DIALOGS=stderr
status=0
for kind in release asan; do
  dir="build/$kind"
  extra=()
  targets=()
  # The sanitizer pass builds lightly optimised (it runs every test at a
  # fraction of the cost of -O0 and still reports every fault with its
  # line), and only what the tests run: no benchmarks, no deliverable that
  # no test starts.
  [ "$kind" = asan ] && extra=(-DZEPHYRON_SANITIZE=ON -DZEPHYRON_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g") && targets=(--target test-programs)
  [ "$kind" = release ] && extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  echo "== $kind build"
  cmake -S . -B "$dir" "${extra[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs" "${targets[@]}"
  echo "== $kind tests"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900 || status=1
done
# Every known hostile data file and a short burst of mutations per reader.
echo "== fuzz replay"
bash scripts/fuzz.sh replay || status=1
exit $status
