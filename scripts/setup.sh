#!/usr/bin/env bash
# Installs what building, playing and testing need from Debian's packages,
# only when something is missing. With --fuzz, what fuzzing needs as well.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev libxss-dev libfluidsynth-dev
  fonts-ipafont-gothic fonts-ipafont-mincho timgm6mb-soundfont
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick
  # The layout check: Debian's clang-format is the one .clang-format is kept for.
  clang-format
  # The window tests' window manager: it minimises on request and keeps the
  # desktop's conventions for fullscreen, and it is up in a fraction of a second.
  openbox
)
# --fuzz: also clang and its libFuzzer runtime, for scripts/fuzz.sh.
if [ "${1:-}" = --fuzz ]; then
  PACKAGES+=(clang libclang-rt-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: please run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q || true
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
