#!/usr/bin/env bash
# Sets up, builds and plays one deliverable (game-window-480 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
deliverable="${1:-game-window-480}"
bash scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEPHYRON_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target "$deliverable" assets
exec "build/release/bin/$deliverable"
