#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a normal build and once under
# AddressSanitizer + UndefinedBehaviorSanitizer; then replays the fuzz seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"
export ZEPHYRON_DIALOGS=stderr
status=0
for kind in release asan; do
  dir="build/$kind"
  extra=()
  [ "$kind" = asan ] && extra=(-DZEPHYRON_SANITIZE=ON -DZEPHYRON_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  [ "$kind" = release ] && extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  echo "== $kind build"
  cmake -S . -B "$dir" "${extra[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs"
  echo "== $kind tests"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900 || status=1
done
# Every known hostile data file and a short burst of mutations per reader.
echo "== fuzz replay"
bash scripts/fuzz.sh replay || status=1
exit $status
