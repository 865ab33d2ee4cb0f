#!/usr/bin/env bash
# Sets up, builds and plays one deliverable (game-window-480 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
deliverable="${1:-game-window-480}"
bash scripts/setup.sh
source scripts/builds.bash
configure_build release
cmake --build build/release -j"$(nproc)" --target "$deliverable" assets
exec "build/release/bin/$deliverable"
