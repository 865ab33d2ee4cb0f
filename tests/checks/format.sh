#!/usr/bin/env bash
# The tree's layout is what .clang-format says, as the clang-format that
# scripts/setup.sh installs lays it out: every source that differs is named,
# with its first line out of place, and the check fails.
#
# usage: format.sh SOURCE_DIR
set -euo pipefail
root="$(cd "${1:?usage: format.sh SOURCE_DIR}" && pwd)"
here="$(dirname "$0")"
. "$here/source_files.bash"

if ! command -v clang-format >/dev/null 2>&1; then
  echo "format: clang-format is not installed (bash scripts/setup.sh installs it)"
  exit 1
fi
[ -f "$root/.clang-format" ] || { echo "format: $root/.clang-format is missing"; exit 1; }

files="$(source_files "$root")"
[ -n "$files" ] || { echo "format: no sources found under $root"; exit 1; }

cd "$root"
# clang-format names each place it would change; the first one a file is enough.
report="$(printf '%s\n' "$files" | tr '\n' '\0' |
  xargs -0 clang-format --dry-run --Werror 2>&1 >/dev/null || true)"
differing="$(printf '%s\n' "$report" |
  sed -nE 's/^(.+):([0-9]+):[0-9]+: (error|warning): code should be clang-formatted.*/\1:\2/p' |
  awk -F: '!seen[$1]++')"
others="$(printf '%s\n' "$report" | grep -E '^(error|.*: error:)' |
  grep -v 'code should be clang-formatted' || true)"

if [ -n "$others" ]; then
  printf '%s\n' "$others"
  echo "format: clang-format could not read every file"
  exit 1
fi
if [ -n "$differing" ]; then
  printf '%s\n' "$differing" | sed 's/$/: differs from .clang-format/'
  count="$(printf '%s\n' "$differing" | wc -l)"
  echo "format: $count file(s) differ; clang-format -i FILE lays one out ($(clang-format --version))"
  exit 1
fi
echo "format: all $(printf '%s\n' "$files" | wc -l) sources match .clang-format"
