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
