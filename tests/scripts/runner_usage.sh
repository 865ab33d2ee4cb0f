#!/usr/bin/env bash
# The runner explains itself: --help prints the usage on stdout and exits 0;
# no arguments at all prints the same usage on stderr and exits 2, instead of
# quietly playing the title. The usage names every option the runner takes,
# every key an input line may use and every field of a real digest line.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

"$run" --help > "$work/help.txt" 2> "$work/help-err.txt"
status=$?
[ $status -eq 0 ] || fail "--help exited $status, not 0"
[ -s "$work/help-err.txt" ] && fail "--help wrote to stderr: $(head -1 "$work/help-err.txt")"
head -1 "$work/help.txt" | grep -q '^usage: zephyron-run ' || fail "--help began: $(head -1 "$work/help.txt")"

"$run" > "$work/bare.txt" 2> "$work/bare-err.txt"
status=$?
[ $status -eq 2 ] || fail "no arguments exited $status, not 2"
[ -s "$work/bare.txt" ] && fail "no arguments still played: $(head -1 "$work/bare.txt")"
cmp -s "$work/help.txt" "$work/bare-err.txt" || fail "no arguments did not print the --help text"

# --help wins over the options around it and plays nothing.
"$run" --frames 5 --help > "$work/mixed.txt" 2>&1 || fail "--frames 5 --help exited $?"
cmp -s "$work/help.txt" "$work/mixed.txt" || fail "--frames 5 --help printed something else"

# Everything the usage must name: each option (tried against the parser, so
# a listed option that the runner refuses fails too), the keys, the fields.
for opt in --deliverable --seed --dt-ms --frames --start --no-death --input --every --png --png-frames; do
  grep -q -- "^  $opt " "$work/help.txt" || fail "usage does not list $opt"
done
grep -Eo '^  --[a-z-]+' "$work/help.txt" | while read -r opt; do
  [ "$opt" = --help ] && continue
  "$run" "$opt" 2>&1 | grep -q 'unknown option' && echo "$opt" >> "$work/refused.txt"
done
[ -s "$work/refused.txt" ] && fail "usage lists options the runner refuses: $(tr '\n' ' ' < "$work/refused.txt")"
keys=" $(sed -n 's/.*KEY: //p' "$work/help.txt") "
for key in Enter Space Esc Left Right Up Down Shift Ctrl C V B N M S T Y K O; do
  case "$keys" in *" $key "*) ;; *) fail "usage does not list key $key" ;; esac
done
grep -q 'F mouse X Y' "$work/help.txt" || fail "usage does not show the mouse line"
grep -q 'F lbutton|rbutton down|up' "$work/help.txt" || fail "usage does not show the button line"
"$run" --frames 1 > "$work/one.txt" || fail "one-frame run exited $?"
for field in $(head -1 "$work/one.txt" | tr ' ' '\n' | cut -d= -f1); do
  grep -Eq "^  ([a-z0-9]+ )*$field( |$)" "$work/help.txt" || fail "usage does not explain digest field $field"
done

[ $failures -eq 0 ] && echo "runner usage: all checks passed"
exit $((failures > 0))
