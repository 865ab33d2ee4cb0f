#!/usr/bin/env bash
# The fuzz command judges its arguments before it installs or builds
# anything: an unknown mode or target, or a campaign's time that is not a
# whole number of seconds from 1 up (libFuzzer would take it for no limit),
# prints the usage and exits with status 2. The command runs from a copy
# whose setup and build steps only note that they were reached, so the test
# needs neither clang nor a fuzz build, and arguments it accepts are seen to
# get that far.
set -u
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir "$work/scripts"
cp "$src/scripts/fuzz.sh" "$work/scripts/"
printf 'echo "setup $*" >> "%s/reached"\nexit 1\n' "$work" > "$work/scripts/setup.sh"
printf 'configure_build() { echo "configure $*" >> "%s/reached"; return 1; }\n' "$work" \
  > "$work/scripts/builds.bash"

# Runs the copy with these arguments: its status in $status, what it
# reached of the setup and build in $work/reached.
try() {
  rm -f "$work/reached"
  bash "$work/scripts/fuzz.sh" "$@" > "$work/out.txt" 2> "$work/err.txt"
  status=$?
}
refused() {
  try "$@"
  [ $status -eq 2 ] || fail "'$*' exited $status, not 2"
  [ -e "$work/reached" ] && fail "'$*' went on to: $(tr '\n' ' ' < "$work/reached")"
  grep -q 'bash scripts/fuzz.sh campaign \[SECONDS\] \[TARGET...\]' "$work/err.txt" \
    || fail "'$*' printed no usage: $(head -c 300 "$work/err.txt")"
  [ -s "$work/out.txt" ] && fail "'$*' wrote to stdout: $(head -c 300 "$work/out.txt")"
}
accepted() {
  try "$@"
  grep -qx 'setup --fuzz' "$work/reached" 2> /dev/null \
    || fail "'$*' did not reach the setup (status $status): $(head -c 300 "$work/err.txt")"
}

refused campaign 5 bogus
refused campaign 5 bmp bogus
refused campaign abc bmp
refused campaign 1.5 bmp
refused campaign "" bmp
refused campaign 0 bmp
refused campaign -5 bmp
refused campaign 4294967296 bmp
refused sideways

accepted replay
accepted campaign
accepted campaign 30
accepted campaign 5 bmp midi
accepted campaign 600 wav pack

[ $failures -eq 0 ] && echo "fuzz usage: all checks passed"
exit $((failures > 0))
