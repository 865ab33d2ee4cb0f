#!/usr/bin/env bash
# The generator writes the same bytes on every run: a second run into a fresh
# folder must match what the build put beside the executables.
set -euo pipefail
bin="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$bin/zephyron-assets" "$out"
for d in IMAGE SOUND MIDI; do
  diff -r -q "$out/$d" "$bin/$d"
done
count=$(find "$out" -type f | wc -l)
[ "$count" -eq 241 ] || { echo "expected 241 files, got $count"; exit 1; }
echo "assets: $count files identical across runs"
