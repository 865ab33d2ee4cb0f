#!/usr/bin/env bash
# The headless runner: the same seed gives the same digest lines over 600
# title frames, PNG frames are real pictures of the layout's size, and every
# bad command line or input script (or input that is no script) is one line
# on stderr and exit 2.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

# Determinism, with input that starts a game and moves the ship.
printf '5 down Enter\n7 up Enter\n30 down Left\n# a comment\n\n45 up Left\n50 mouse 100 200\n55 lbutton down\n56 lbutton up\n' > "$work/in.txt"
for k in 1 2; do
  "$run" --deliverable game-window-480 --seed 7 --dt-ms 16 --frames 600 --input "$work/in.txt" \
    > "$work/run$k.txt" || fail "run $k exited $?"
done
cmp -s "$work/run1.txt" "$work/run2.txt" || fail "two runs with seed 7 differ"
[ "$(wc -l < "$work/run1.txt")" -eq 600 ] || fail "expected 600 digest lines"
head -1 "$work/run1.txt" | grep -Eq '^frame=1 state=1 progress=[-0-9.]+ score=-?[0-9]+ hiscore=-?[0-9]+ lives=-?[0-9]+ alive=-?[0-9]+ hp1=[-0-9.]+ hp2=[-0-9.]+ hp3=[-0-9.]+ bullets=[0-9]+ hash=[0-9a-f]{16}$' \
  || fail "digest line format: $(head -1 "$work/run1.txt")"
grep -q '^frame=600 state=2 ' "$work/run1.txt" || fail "Enter did not start stage 1"
[ "$(cut -d' ' -f12 "$work/run1.txt" | sort -u | wc -l)" -gt 2 ] || fail "the picture never changes"

# --every and --start.
"$run" --frames 120 --every 60 --start 6 --seed 7 > "$work/every.txt" || fail "--every run"
[ "$(cut -d' ' -f1,2 "$work/every.txt" | tr '\n' ' ')" = "frame=60 state=6 frame=120 state=6 " ] \
  || fail "--every 60 --start 6 gave: $(cat "$work/every.txt")"

# PNG frames of both sizes.
"$run" --deliverable game-full-600 --frames 3 --png "$work" --png-frames 1,3 > /dev/null || fail "png run"
for f in 1 3; do
  size="$(/usr/bin/identify -format '%w %h' "$work/frame-00000$f.png" 2>/dev/null)"
  [ "$size" = "800 600" ] || fail "frame $f png is '$size'"
done

# Bad command lines and scripts: exit 2 and one line naming the problem.
printf '1 down Enter\n2 sideways Enter\n' > "$work/bad-verb.txt"
printf '1 down Q\n' > "$work/bad-key.txt"
printf 'x down Enter\n' > "$work/bad-frame.txt"
printf '1 mouse 10\n' > "$work/bad-mouse.txt"
printf '1 lbutton push\n' > "$work/bad-button.txt"
printf '1 down Enter extra\n' > "$work/bad-extra.txt"
check_bad() {
  local expect="$1"; shift
  # A runner that never ends is a failure too, and not one to wait for forever.
  timeout 120 "$run" --frames 2 "$@" > /dev/null 2> "$work/err.txt"
  local status=$?
  [ $status -eq 2 ] || fail "'$*' exited $status, not 2"
  [ "$(wc -l < "$work/err.txt")" -eq 1 ] || fail "'$*' printed $(wc -l < "$work/err.txt") lines"
  grep -q -- "$expect" "$work/err.txt" || fail "'$*' said '$(cat "$work/err.txt")', not '$expect'"
}
check_bad "unknown option --speed" --speed 3
check_bad "needs a value" --frames
check_bad "bad value for --deliverable" --deliverable game-window-999
check_bad "bad value for --start" --start 5
check_bad "bad value for --seed" --seed -1
check_bad "bad value for --no-death" --no-death 2
check_bad "bad value for --dt-ms" --dt-ms 16x
check_bad "bad value for --png-frames" --png "$work" --png-frames 1,,2
check_bad "cannot read input file" --input "$work/missing.txt"
check_bad "bad-verb.txt:2: malformed line" --input "$work/bad-verb.txt"
check_bad "bad-key.txt:1: malformed line" --input "$work/bad-key.txt"
check_bad "bad-frame.txt:1: malformed line" --input "$work/bad-frame.txt"
check_bad "bad-mouse.txt:1: malformed line" --input "$work/bad-mouse.txt"
check_bad "bad-button.txt:1: malformed line" --input "$work/bad-button.txt"
check_bad "bad-extra.txt:1: malformed line" --input "$work/bad-extra.txt"
# Input that is no script: a read that fails is not its end, a NUL byte is
# in no line, and what never ends is cut off.
printf '1 down Enter\0 and more\n2 up Enter\n' > "$work/nul.txt"
check_bad "cannot read input file $work: Is a directory" --input "$work"
check_bad "cannot read input file /proc/self/mem: " --input /proc/self/mem
check_bad "/dev/zero:1: a NUL byte" --input /dev/zero
check_bad "nul.txt:1: a NUL byte" --input "$work/nul.txt"
check_bad "past 16 MiB" --input <(yes '# a comment')
check_bad "past 16 MiB" --input <(yes '')

[ $failures -eq 0 ] && echo "runner: all checks passed"
exit $((failures > 0))
