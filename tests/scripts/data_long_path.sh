#!/usr/bin/env bash
# A program installed deep down reads the data of its own folder, wherever it
# is started from: the runner copied into folders whose paths pass 255
# characters and come near the longest the system opens, and the runner
# pointed at such a folder with --data, play the same frames as the runner
# beside the generated data, with no report. Started from a folder holding
# no data, a program that lost its folder would report every file missing.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"
source "$(dirname "${BASH_SOURCE[0]}")/support/data_files.bash"

write_enter_input
"$run" --frames 40 --input "$work/enter.txt" > "$work/beside.out" 2> "$work/beside.err" \
  || fail "the runner beside its data exited $?"
[ "$(report_count "$work/beside.err")" = 0 ] || fail "the runner beside its data reported: $(head -n 2 "$work/beside.err")"
mkdir "$work/elsewhere"

# 4040 characters leave room for the longest data name under the longest
# path the system opens (4095).
for length in 300 4040; do
  dir="$(deep_folder $length)" || { fail "cannot make a folder of $length characters"; continue; }
  [ ${#dir} = $length ] || fail "folder of ${#dir} characters, not $length"
  for sub in IMAGE SOUND MIDI; do ln -s "$bin/$sub" "$dir/$sub"; done
  cp "$run" "$dir/zephyron-run"
  for how in copied data; do
    out="$work/$how$length"
    if [ $how = copied ]; then
      (cd "$work/elsewhere" && "$dir/zephyron-run" --frames 40 --input "$work/enter.txt") > "$out.out" 2> "$out.err"
    else
      (cd "$work/elsewhere" && "$run" --data "$dir" --frames 40 --input "$work/enter.txt") > "$out.out" 2> "$out.err"
    fi
    status=$?
    [ $status = 0 ] || fail "$how, $length characters: exited $status"
    [ "$(report_count "$out.err")" = 0 ] \
      || fail "$how, $length characters: $(report_count "$out.err") reports: $(grep -m 2 '^エラー発生: ' "$out.err")"
    cmp -s "$work/beside.out" "$out.out" || fail "$how, $length characters: other frames than beside the data"
    printf '%-6s program path of %4d characters: %s reports\n' "$how" "$((length + 13))" "$(report_count "$out.err")"
  done
done

[ $failures -eq 0 ] && echo "long program paths: every case passed"
exit $((failures > 0))
