#!/usr/bin/env bash
# The generator's command line: a usage error, a folder it cannot write, and
# the contact sheet, which must be a PNG an ordinary reader accepts.
set -uo pipefail
gen="$1/zephyron-assets"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0

"$gen" >/dev/null 2>&1
rc=$?
[ "$rc" -eq 2 ] || { echo "no arguments: expected exit 2, got $rc"; fail=1; }

touch "$tmp/file"
"$gen" "$tmp/file/sub" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 1 ] || { echo "unwritable folder: expected exit 1, got $rc"; fail=1; }
grep -q "cannot write" "$tmp/err" || { echo "unwritable folder: no message"; fail=1; }

"$gen" --contact-sheet "$tmp/sheet.png" || { echo "contact sheet failed"; fail=1; }
if command -v identify >/dev/null 2>&1; then
  # identify decodes every pixel, so the checksums are checked, not just
  # the header: a damaged chunk anywhere makes it fail.
  size="$(identify -format '%w %m' "$tmp/sheet.png" 2>&1)"
  [ "$size" = "2000 PNG" ] || { echo "contact sheet unreadable: $size"; fail=1; }
else
  echo "identify not installed; only checked that the sheet was written"
  [ -s "$tmp/sheet.png" ] || fail=1
fi
[ "$fail" -eq 0 ] && echo "assets command line: ok"
exit "$fail"
