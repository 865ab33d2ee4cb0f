# Sourced by the figure scripts that compare one or two builds' bin/ folders
# (bins, an array) with the clocks of bench/process/ built into a scratch
# folder.

# The median, least and greatest of the numbers on stdin, one a line, as
# "COUNT MEDIAN MIN MAX"; "0" alone when there are none.
median_min_max() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print 0; exit }
    print NR, (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'
}

# A build by its letter (A the first folder given, B the second), and with
# its folder when there are two.
letter() { [ "$1" -eq 0 ] && echo A || echo B; }
label() { [ ${#bins[@]} -gt 1 ] && echo "$(letter "$1") ${bins[$1]}" || echo "${bins[$1]}"; }

# present_clock.so and exec_clock, into the folder given.
build_clocks() {  # dir
  local process
  process="$(dirname "${BASH_SOURCE[0]}")/../process"
  cc -O2 -shared -fPIC -o "$1/present_clock.so" "$process/present_clock.c" -ldl &&
    cc -O2 -o "$1/exec_clock" "$process/exec_clock.c"
}

# After a script's options: with no build folder given, its usage (lines 2
# to LAST of it) and status 2; else bins, the folders given, and shots, the
# captures' folder made (by default build/bench-shots/ of this tree).
take_builds() {  # script last-usage-line folder...
  [ $# -ge 3 ] || { sed -n "2,$2p" "$1"; exit 2; }
  shift 2
  local b
  bins=()
  for b in "$@"; do bins+=("$(cd "$b" && pwd)") || exit 2; done
  shots="${shots:-$(dirname "${BASH_SOURCE[0]}")/../../build/bench-shots}"
  mkdir -p "$shots" && shots="$(cd "$shots" && pwd)" || exit 2
}

# The scripts' end, trapped at EXIT: the game started last (game_pid, by its
# own pid: it may be a clock's child, not ours), every job of ours, then the
# scratch folder (work).
end_figures() {
  [ -n "${game_pid:-}" ] && kill -KILL "$game_pid" 2> /dev/null
  for p in $(jobs -p); do kill -KILL "$p" 2> /dev/null; done
  wait 2> /dev/null
  rm -rf "$work"
}
