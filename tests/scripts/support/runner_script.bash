# Sourced by the scripts that play the headless runner, after they set bin:
# the runner's path, a scratch folder that goes away on exit, and a count of
# failed checks that fail() adds to.
run="$bin/zephyron-run"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The named fields of every digest line in FILE, as bare numbers in the order
# given, one line per digest line.
digest_columns() {
  local file="$1"
  shift
  awk -v fields="$*" 'BEGIN { n = split(fields, name, " ") }
    { for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
      line = v[name[1]]
      for (j = 2; j <= n; ++j) line = line " " v[name[j]]
      print line }' "$file"
}

# How many report lines (the ones a player would see) FILE holds.
report_count() { grep -c '^エラー発生: ' "$1"; }

# The input that starts a game from the title: Enter down on the second frame
# and up on the third, as work/enter.txt.
write_enter_input() { printf '2 down Enter\n3 up Enter\n' > "$work/enter.txt"; }
