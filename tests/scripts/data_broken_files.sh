#!/usr/bin/env bash
# Broken data files through the headless runner: for one picture, one sound
# and one tune, every kind of damage (missing, empty, one byte, header cut,
# data cut, a directory, absurd dimensions, an absurd rate; and for the
# picture and the sound, a whole header in a file of 1 GiB) gives exactly the
# report a player would see (one for the picture, one for the sound, none for
# the tune), no crash, and the game plays on from the title into stage 1, and
# in the ending. The three damaged files of a kind share one data folder (the
# reports tell them apart by the loading function), so each kind costs two
# runs. Prints the table of cases and the report each gave.
set -u
bin="$1"
src="$2"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"
source "$(dirname "${BASH_SOURCE[0]}")/support/data_files.bash"
seeds="$src/fuzz/seeds"

picture=IMAGE/TITLEC.BMP
sound=SOUND/BOM.WAV
tunes=(MIDI/BGM1.MID MIDI/BEND.MID)  # the one broken tune stands in for both
picture_report="エラー発生: elDraw::LoadObject : BMPファイルを読み込めません"
missing_wave="エラー発生: elSound::LoadObject : WAVEリソースが見つかりません"
refused_wave="エラー発生: elSound::LoadObject : サウンドバッファが生成できません"

# Puts the damaged version of the generated file NAME at DIR/NAME; the absurd
# kinds take a reproducer from the fuzz seeds.
damage() {
  local kind="$1" dir="$2" name="$3" reproducer="${4:-}"
  local good="$bin/$name" out="$dir/$name" size
  size="$(stat -c %s "$good")"
  rm -f "$out"
  case "$kind" in
    missing) ;;
    empty) : > "$out" ;;
    one-byte) head -c 1 "$good" > "$out" ;;
    header-cut) head -c 10 "$good" > "$out" ;;  # inside every format's first header
    data-cut) head -c $((size * 2 / 3)) "$good" > "$out" ;;
    directory) mkdir "$out" ;;
    absurd-dimensions | absurd-rate) cp "$seeds/$reproducer" "$out" || fail "no $reproducer" ;;
    huge)  # the file's own header, or a wave's claiming 1 GiB of 16-bit stereo at 44.1 kHz
      local giga=$((1 << 30))
      case "$name" in
        *.WAV) wave_header 2 44100 16 $((giga - 44)) > "$out" ;;
        *) head -c 54 "$good" > "$out" ;;
      esac
      truncate -s $giga "$out"  # a hole: no disk is spent on it
      ;;
  esac
}

# The report lines of a run, one per line.
reports() { grep '^エラー発生: ' "$1" || true; }

# Plays DIR from the title into stage 1, then in the ending; checks the exits,
# the states, and that the picture and the sound gave exactly the expected
# report each (an empty expectation: none) and nothing else reported.
play() {
  local kind="$1" dir="$2" want_picture="$3" want_sound="$4" run_name log status states
  write_enter_input
  for run_name in stage1 ending; do
    log="$work/$kind.$run_name"
    if [ "$run_name" = stage1 ]; then
      "$run" --data "$dir" --frames 40 --input "$work/enter.txt" > "$log.out" 2> "$log.err"
    else
      "$run" --data "$dir" --frames 40 --start 4 > "$log.out" 2> "$log.err"
    fi
    status=$?
    [ $status -eq 0 ] || fail "$kind/$run_name: runner exited $status: $(tail -n 3 "$log.err")"
    [ "$(wc -l < "$log.out")" = 40 ] || fail "$kind/$run_name: $(wc -l < "$log.out") of 40 frames"
    states="$(digest_columns "$log.out" state | uniq | tr '\n' ' ')"
    if [ "$run_name" = stage1 ]; then
      [ "$states" = "1 2 " ] || fail "$kind/$run_name: states '$states', not the title then stage 1"
    else
      [ "$states" = "4 " ] || fail "$kind/$run_name: states '$states', not the ending"
    fi
    # The texts may go on with the file's name: the expected texts are prefixes.
    local want got count=0
    for want in "$want_picture" "$want_sound"; do
      [ -n "$want" ] || continue
      count=$((count + 1))
      got="$(reports "$log.err" | grep -cF -- "$want")"
      [ "$got" = 1 ] || fail "$kind/$run_name: '$want' $got times, not once"
    done
    got="$(reports "$log.err" | wc -l)"
    [ "$got" = "$count" ] || fail "$kind/$run_name: $got reports, $count due: $(reports "$log.err" | head -n 3)"
  done
  # The table, from the stage-1 run.
  log="$work/$kind.stage1.err"
  printf '%-18s picture %-5s %s\n' "$kind" "$(basename $picture)" \
    "$(reports "$log" | grep 'elDraw::' || echo '(no report)')"
  printf '%-18s sound   %-5s %s\n' "$kind" "$(basename $sound)" \
    "$(reports "$log" | grep 'elSound::' || echo '(no report)')"
  printf '%-18s tune    %-5s %s\n' "$kind" "BGM1.MID, BEND.MID" \
    "$(reports "$log" | grep -v 'elDraw::\|elSound::' || echo '(no report)')"
}

for kind in missing empty one-byte header-cut data-cut directory absurd-dimensions absurd-rate huge; do
  dir="$work/$kind"
  data_folder "$bin" "$dir"
  want_picture="$picture_report"
  want_sound="$missing_wave"  # a wave that cannot be read is a missing one
  tune_reproducer=midi/length-beyond-32-bits-of-ms.mid
  case "$kind" in
    absurd-dimensions)
      damage "$kind" "$dir" "$picture" bmp/rle8-16384x16384-in-60-bytes.bmp
      damage "$kind" "$dir" "$sound" wav/no-channels.wav
      want_sound="$refused_wave"
      ;;
    absurd-rate)  # a picture has no rate: it stays whole
      want_picture=""
      damage "$kind" "$dir" "$sound" wav/mono-at-1-hz.wav
      want_sound="$refused_wave"
      tune_reproducer=midi/length-beyond-int64-microseconds.mid  # the slowest tempo, over and over
      ;;
    huge)  # the tunes keep their files
      damage "$kind" "$dir" "$picture"
      damage "$kind" "$dir" "$sound"
      play "$kind" "$dir" "$want_picture" "$want_sound"
      continue
      ;;
    *)
      damage "$kind" "$dir" "$picture"
      damage "$kind" "$dir" "$sound"
      ;;
  esac
  for tune in "${tunes[@]}"; do damage "$kind" "$dir" "$tune" "$tune_reproducer"; done
  play "$kind" "$dir" "$want_picture" "$want_sound"
done

[ $failures -eq 0 ] && echo "broken data files: every case passed"
exit $((failures > 0))
