#!/usr/bin/env bash
# The real game given hostile data files and tight limits, measured from
# outside, one or two builds:
#
#   bash bench/hostile_figures.sh [-n RUNS] [-r STARTS] [-f CASES] [-o DIR] BIN [BIN_B]
#
# BIN is a build's bin/ folder (the deliverables, zephyron-run, IMAGE/
# SOUND/ MIDI/, and librefuse_threads.so, which is built here from the
# tests' source when BIN has none). Given a second folder every case is
# measured for both, runs taken in turn (A B A B ...), so that a busy
# machine slows both alike.
#
# Each start is game-window-480 (-g) copied into a scratch folder beside links to
# the build's data, the one file the case is about replaced, started from an
# empty folder on an X server of its own (Xvfb), ZEPHYRON_DIALOGS=stderr. It
# is watched until its first frame (present_clock.so, as process_figures.sh
# does), its window is captured until it holds still and compared with
# IMAGE/TITLEC.BMP; a "stage" case then holds Enter 0.3 s and waits to see
# stage 1 moving (where the tune loads); then Esc is held 0.3 s (or SIGTERM
# sent, or the window asked to close) and the game must end within the
# case's deadline. A "loading" case asks for the end while the reads of a
# picture it loads early are held instead, and lets them go once it has
# asked, so that the request always comes in the middle of loading. A start
# that shows no frame within a minute, or does not end in time, is killed
# and counts as hung. Every wait is for its event, with a deadline.
#
# One line per case and build:
#   exit      each start's status, counted (a death by signal N as 128+N, as
#             the shell gives it; hung(start), hung(end): killed at a deadline)
#   peak      resident memory, MiB (/usr/bin/time %M): median (min-max)
#   frame     exec to the first frame on screen, ms: median (min-max)
#   title     starts whose still window was the title picture, pixel for pixel
#   stage     starts seen moving in stage 1 after Enter (stage cases)
#   stalled   starts whose read of the stalled file began (stall cases)
#   loading   starts whose end was asked for before their first frame
#             (loading cases)
#   Esc/TERM/close
#             from the key going down (the signal, the request to close) to
#             the game's end, ms, to about 10 ms (/usr/bin/time's elapsed
#             time)
#   ours      our report lines on stderr (エラー発生: ..., ZEPHYRON: ...)
#   foreign   any other line on stderr, SDL disk audio's two lines that
#             announce itself left out; the commonest of both kinds follow
#
# Cases (-f takes a comma-separated list of names or of the groups before
# the first dash):
#   plain              the game as built
#   shot-300k          SOUND/SHOT.WAV 8-bit mono at 100 Hz, 307200 bytes of
#                      data (the fuzz seed); SDL disk audio into /dev/null
#   shot-64k shot-768k the same with 65536 and 786432 bytes of data
#   wave-1g            a SHOT.WAV of 1 GiB (a hole past a 16-bit stereo
#                      44.1 kHz header); dummy audio
#   tune-1g            a BGM1.MID of 1 GiB of zeros (a hole); disk audio; stage
#   tune-1g-as         the same under prlimit --as=2200000000
#   rle8               ten pictures (not the title's) replaced by 4096x4096
#                      RLE8 files of 132 KB, 64 MiB each decoded
#   race-picture       IMAGE/COIN1.BMP swapped with a pipe over and over while
#                      the game starts (-r starts a build)
#   race-tune          MIDI/BGM1.MID so, through stage 1 and Esc; hung(end)
#                      is an end that waited on the tune's open
#   font-fifo font-zero font-dir font-tune
#                      ZEPHYRON_SOUNDFONT naming a pipe nobody writes,
#                      /dev/zero, a folder, a MIDI file; disk audio; stage
#   limit-800 ... limit-1400
#                      the address space capped (ulimit -v, here prlimit
#                      --as) at 800, 1100, 1200, 1300, 1400 MB; stage
#   data-32 ... data-200
#                      the data capped (ulimit -d, here prlimit --data) at
#                      32 MB and every 16 MB from 48 to 192, and 200; stage
#   font-shrink        ZEPHYRON_SOUNDFONT naming the installed soundfont
#                      with 100 MiB of silence added to its samples (110 MB,
#                      read from its file as instruments load; made afresh
#                      for each start), cut to 1 000 000 bytes once the
#                      title is up, before Enter; disk audio; stage
#   font-overwrite     the same soundfont, its first 6 MiB of samples
#                      written over in place with noise once the title is
#                      up (its size kept), before Enter; disk audio; stage
#   threads-N          every thread after the first N refused
#                      (librefuse_threads.so), for N from 0 up to the number
#                      a whole start asks for; stage
#   path-300 path-4040 the game copied into a folder of 300 (4040)
#                      characters, its program path 316 (4056)
#   huge-pictures      every IMAGE/**/*.BMP one 4096 x 4096 32-bit picture
#                      (64 MiB, a hole; hard links): the first frame is the
#                      time to the title (given five minutes)
#   huge-pictures-esc huge-pictures-close huge-pictures-term
#                      the same folder; loading: the reads of the first
#                      picture held (hold_reads.so) until Esc, the window's
#                      close request (WM_DELETE_WINDOW, as a window manager's
#                      button sends it) or SIGTERM has been given, then let go
#   chunked-waves      both waves 16 MiB of empty 8-byte chunks before their
#                      format and data
#   seven-huge-term    seven of those pictures (COIN1 to ZBAK4B) and the two
#                      chunked waves; loading as above, SIGTERM
#   driver-nonsense driver-wayland
#                      SDL_VIDEODRIVER=nonsense, or wayland with no
#                      compositor (WAYLAND_DISPLAY and XDG_RUNTIME_DIR unset):
#                      the one line the game prints
#   files-5 files-7 files-8 files-9 files-10
#                      at most 5, 7, 8, 9, 10 open files (prlimit --nofile;
#                      the game inherits /usr/bin/time's output file too, so
#                      these are a shell's ulimit -n 4 and 6 to 9); disk
#                      audio; Esc a second after the window appears
#   stall-tune-fifo    BGM1.MID a pipe that the script holds open and never
#                      writes; stage, Esc. A build that refuses a pipe at its
#                      open never stalls here: the next two model the stall
#   stall-tune stall-tune-term
#                      reads of BGM1.MID never return (hold_reads.so, as the
#                      tests stall a read); stage, then Esc or SIGTERM once
#                      the read has stalled
#   stall-font-fifo stall-font stall-font-term
#                      the same for the soundfont, via ZEPHYRON_SOUNDFONT
# The tune's, the soundfonts', the race's and the stalls' deadline for the
# end is 20 s; the others' a minute, two for the loading cases.
#
# Two scans run only when named (-f scan, or scan-v, scan-d):
#   scan-v scan-d      one start at every limit of the address space (ulimit
#                      -v, here prlimit --as) or of the data (-d, prlimit
#                      --data) from 100 to 400 MB in steps of 2 (-l), -j
#                      starts at a time (default 2), each on an X server of
#                      its own; disk audio; stage. A start keeps the rule
#                      when it plays whole (status 0, Enter started stage 1,
#                      nothing on stderr but the music's one line that it
#                      has no room, no report of a picture or a wave, and
#                      for game-window-480 the title pixel for pixel) or
#                      ends by itself with status 1 and one line, that the
#                      limits leave no room for its pictures. The scan
#                      prints for each build how many starts came to each
#                      end, the limits where each began and ended, and
#                      every start that broke the rule, with why.
#
# Options: -n RUNS a case (default 3), -r STARTS a build for the races
# (default 20), -f CASES (default all), -o DIR for the captures of each
# case's first run, title and stage (default build/bench-shots/ of this
# tree), -g DELIVERABLE the program started (default game-window-480),
# and for the scans -j STARTS at a time and -l FROM-TO:STEP in MB. Needs Xvfb, xdotool, ImageMagick, python3, /usr/bin/time, prlimit
# and C and C++ compilers. Prints the load average before and after, since the
# machine may be shared.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/figures.bash"

runs=3
starts=20
only=""
shots=""
deliverable=game-window-480
width=2
limits=100-400:2
while getopts "n:r:f:o:g:j:l:" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    r) starts="$OPTARG" ;;
    f) only="$OPTARG" ;;
    o) shots="$OPTARG" ;;
    g) deliverable="$OPTARG" ;;
    j) width="$OPTARG" ;;
    l) limits="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
[[ "$limits" =~ ^([0-9]+)-([0-9]+):([1-9][0-9]*)$ ]] || { echo "-l FROM-TO:STEP, in MB" >&2; exit 2; }
[[ "$width" =~ ^[1-9][0-9]*$ ]] || { echo "-j takes a number of starts" >&2; exit 2; }
shift $((OPTIND - 1))
take_builds "$0" 90 "$@"
src="$here/.."
work="$(mktemp -d)"
source "$here/support/real_game.bash"
source "$src/tests/scripts/support/xserver.bash"
source "$src/tests/scripts/support/data_files.bash"

xvfb="" timer="" game_pid="" swapper=""
trap end_figures EXIT

build_clocks "$work" || exit 1
cc -O2 -shared -fPIC -o "$work/hold_reads.so" "$src/tests/scripts/support/hold_reads.c" -ldl || exit 1
cc -O2 -o "$work/exchange_names" "$here/process/exchange_names.c" || exit 1
# The padded soundfont, and where its samples begin; 6 MiB of noise to write
# over them.
g++ -O2 -std=c++17 -I"$src" -o "$work/padded_soundfont" "$here/process/padded_soundfont.cpp" &&
  samples_at="$("$work/padded_soundfont" /usr/share/sounds/sf2/TimGM6mb.sf2 "$work/padded.sf2" 100)" ||
  exit 1
head -c $((6 << 20)) /dev/urandom > "$work/noise.bin" || exit 1
cc -O2 -o "$work/close_window" "$here/process/close_window.c" -lX11 || exit 1
for ((i = 0; i < ${#bins[@]}; ++i)); do
  refuse[$i]="${bins[$i]}/librefuse_threads.so"
  if [ ! -f "${refuse[$i]}" ]; then
    # One built here serves every build without one.
    refuse[$i]="$work/librefuse_threads.so"
    [ -f "${refuse[$i]}" ] ||
      cc -O2 -shared -fPIC -o "${refuse[$i]}" "$src/tests/scripts/support/refuse_threads.c" -ldl || exit 1
  fi
  /usr/bin/convert "${bins[$i]}/IMAGE/TITLEC.BMP" "$work/titlec.$i.ppm" || exit 1
done
mkdir "$work/elsewhere"
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
giga=$((1 << 30))

# One picture of 4096 x 4096 RLE8 pixels with data for every one, as the
# picture tests make it: 132 KB that decode to 64 MiB.
python3 - "$work/rle8.bmp" << 'PY' || exit 1
import struct, sys
data = bytes([255, 1]) * (4096 * 4096 // 255 + 1) + bytes([0, 1])
offset = 14 + 40 + 4
head = b'BM' + struct.pack('<IHHI', offset + len(data), 0, 0, offset)
info = struct.pack('<IiiHHIIiiII', 40, 4096, 4096, 1, 8, 1, len(data), 2835, 2835, 1, 0)
open(sys.argv[1], 'wb').write(head + info + struct.pack('<I', 0x404040) + data)
PY

# One picture of 4096 x 4096 uncompressed 32-bit pixels, the largest the
# checks let through: 64 MiB of a hole behind its header.
python3 - "$work/huge.bmp" << 'PY' || exit 1
import struct, sys
side, offset = 4096, 14 + 40
data = side * side * 4
head = b'BM' + struct.pack('<IHHI', offset + data, 0, 0, offset)
info = struct.pack('<IiiHHIIiiII', 40, side, side, 1, 32, 0, data, 2835, 2835, 0, 0)
with open(sys.argv[1], 'wb') as f:
    f.write(head + info)
    f.truncate(offset + data)
PY
# A wave of 16 MiB: empty 8-byte chunks, then its format and a little data.
python3 - "$work/chunked.wav" << 'PY' || exit 1
import struct, sys
data = bytes(4410)
tail = (b'fmt ' + struct.pack('<IHHIIHH', 16, 1, 1, 22050, 44100, 2, 16) + b'data' +
        struct.pack('<I', len(data)) + data)
chunks = b'JUNK' + bytes(4)
body = b'WAVE' + chunks * ((16 * 1024 * 1024 - 12 - len(tail)) // 8) + tail
open(sys.argv[1], 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)
PY

# The 8-bit mono waves at 100 Hz: silence, BYTES of it.
slow_wave() {  # bytes
  wave_header 1 100 8 "$1" && head -c "$1" /dev/zero | tr '\0' '\200'
}

# What a case is. Sets envs (the game's environment; unset_envs, names it
# goes without), prefix (words before the clock: a limit), preload (a shim),
# flow (title; stage: Enter into stage 1; loading: the end asked for while
# the reads of the stalled file are held, which are then let go; window:
# the end asked for a second after the window appears), ending (Esc, TERM
# or close), deadline (seconds for the end), first (seconds for the first
# frame), swap (a data name swapped with a pipe during each start) and
# stall (a file whose reads never return, or in a loading case not before
# they are let go), for build I.
case_settings() {  # case i
  local bin="${bins[$2]}" dir="$work/$1.$2"
  envs=(SDL_AUDIODRIVER=dummy) unset_envs=() prefix=() preload="" flow=title ending=Esc deadline=60
  swap="" stall="" shrink="" overwrite="" first=60
  local disk=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null)
  case "$1" in
    plain) ;;
    shot-*) envs=("${disk[@]}") ;;
    wave-1g | rle8 | path-* | chunked-waves) ;;
    huge-pictures) first=300 ;;
    huge-pictures-* | seven-huge-term)
      flow=loading deadline=120 stall="$dir/IMAGE/COIN1.BMP"
      case "$1" in
        *-esc) ending=Esc ;;
        *-close) ending=close ;;
        *) ending=TERM ;;
      esac
      ;;
    driver-nonsense) envs+=(SDL_VIDEODRIVER=nonsense) ;;
    driver-wayland) envs+=(SDL_VIDEODRIVER=wayland) unset_envs=(WAYLAND_DISPLAY XDG_RUNTIME_DIR) ;;
    # No file is left for present_clock.so to note the first frame in: the
    # end is asked for a second after the window appears.
    files-*) envs=("${disk[@]}") flow=window prefix=(prlimit --nofile="${1#files-}") ;;
    tune-1g) envs=("${disk[@]}") flow=stage ;;
    tune-1g-as) envs=("${disk[@]}") flow=stage prefix=(prlimit --as=2200000000) ;;
    race-picture) swap=IMAGE/COIN1.BMP ;;
    race-tune) envs=("${disk[@]}") flow=stage swap=MIDI/BGM1.MID deadline=20 ;;
    font-shrink)
      shrink="$work/shrink.sf2.$2"
      envs=("${disk[@]}" ZEPHYRON_SOUNDFONT="$shrink") flow=stage deadline=20
      ;;
    font-overwrite)
      overwrite="$work/overwrite.sf2.$2"
      envs=("${disk[@]}" ZEPHYRON_SOUNDFONT="$overwrite") flow=stage deadline=20
      ;;
    font-*)
      local font
      case "$1" in
        font-fifo) font="$work/nobody-writes.sf2" ;;
        font-zero) font=/dev/zero ;;
        font-dir) font="$work/elsewhere" ;;
        font-tune) font="$bin/MIDI/BGM1.MID" ;;
      esac
      envs=("${disk[@]}" ZEPHYRON_SOUNDFONT="$font") flow=stage deadline=20
      ;;
    scan-v-*) envs=("${disk[@]}") flow=stage prefix=(prlimit --as=$((${1#scan-v-} * 1024 * 1024))) ;;
    scan-d-*) envs=("${disk[@]}") flow=stage prefix=(prlimit --data=$((${1#scan-d-} * 1024 * 1024))) ;;
    limit-*) flow=stage prefix=(prlimit --as=$((${1#limit-} * 1024 * 1024))) ;;
    data-*) flow=stage prefix=(prlimit --data=$((${1#data-} * 1024 * 1024))) ;;
    threads-*)
      flow=stage preload="${refuse[$2]}" envs+=(ZEPHYRON_THREADS_ALLOWED="${1#threads-}")
      ;;
    stall-*)
      envs=("${disk[@]}") flow=stage deadline=20
      case "$1" in
        stall-tune-fifo) ;;
        stall-tune*) stall="$dir/MIDI/BGM1.MID" ;;
        stall-font-fifo) envs+=(ZEPHYRON_SOUNDFONT="$work/held.sf2.$2") ;;
        stall-font*) envs+=(ZEPHYRON_SOUNDFONT="$soundfont") stall="$soundfont" ;;
      esac
      [[ "$1" == *-term ]] && ending=TERM
      ;;
    *) echo "no case $1" >&2; exit 2 ;;
  esac
  if [ -n "$stall" ]; then
    preload="$work/hold_reads.so"
    envs+=(ZEPHYRON_HOLD_READS="$stall")
    [ "$flow" = loading ] && envs+=(ZEPHYRON_HOLD_READS_RELEASE="$work/run.release")
  fi
}

# The case's game for build I (its settings set): a copy of it beside links to
# the build's data, the case's file replaced; sets game.
prepare() {  # case i
  local bin="${bins[$2]}" dir="$work/$1.$2" name
  case "$1" in
    path-*)
      dir="$(work="$work/$1.$2" && mkdir "$work" && deep_folder "${1#path-}")" || exit 1
      for name in IMAGE SOUND MIDI; do ln -s "$bin/$name" "$dir/$name"; done
      ;;
    *) data_folder "$bin" "$dir" ;;
  esac
  cp "$bin/$deliverable" "$dir/"
  game="$dir/$deliverable"
  case "$1" in
    shot-300k) cp -f --remove-destination "$src/fuzz/seeds/wav/mono-8-bit-at-100-hz-307200-bytes.wav" "$dir/SOUND/SHOT.WAV" ;;
    shot-64k) rm "$dir/SOUND/SHOT.WAV" && slow_wave 65536 > "$dir/SOUND/SHOT.WAV" ;;
    shot-768k) rm "$dir/SOUND/SHOT.WAV" && slow_wave 786432 > "$dir/SOUND/SHOT.WAV" ;;
    wave-1g)
      rm "$dir/SOUND/SHOT.WAV"
      wave_header 2 44100 16 $((giga - 44)) > "$dir/SOUND/SHOT.WAV" && truncate -s $giga "$dir/SOUND/SHOT.WAV"
      ;;
    tune-1g*) rm "$dir/MIDI/BGM1.MID" && truncate -s $giga "$dir/MIDI/BGM1.MID" ;;
    rle8)
      for name in $(cd "$bin/IMAGE" && ls ./*.BMP | grep -v TITLEC | head -10); do
        cp -f --remove-destination "$work/rle8.bmp" "$dir/IMAGE/$name"
      done
      ;;
    huge-pictures*)
      # Folders of its own: those linked lead into the build's.
      rm -r "$dir/IMAGE"
      for name in $(cd "$bin" && find IMAGE -type d); do mkdir -p "$dir/$name"; done
      for name in $(cd "$bin" && find IMAGE -name '*.BMP'); do
        ln "$work/huge.bmp" "$dir/$name" || exit 1
      done
      ;;
    seven-huge-term)
      for name in COIN1 COIN2 COINBK1 ZBAK1B ZBAK2B ZBAK3B ZBAK4B; do
        ln -f "$work/huge.bmp" "$dir/IMAGE/$name.BMP" || exit 1
      done
      ;;&
    chunked-waves | seven-huge-term)
      for name in SHOT BOM; do ln -f "$work/chunked.wav" "$dir/SOUND/$name.WAV" || exit 1; done
      ;;
    stall-tune-fifo) rm "$dir/MIDI/BGM1.MID" && mkfifo "$dir/MIDI/BGM1.MID" ;;
    stall-tune*) cp -f --remove-destination "$bin/MIDI/BGM1.MID" "$dir/MIDI/" ;;  # an inode of its own
  esac
  if [ -n "$swap" ]; then
    cp -f --remove-destination "$bin/$swap" "$dir/$swap" && mkfifo "$dir/$swap.pipe"
  fi
}

# The pipes held open and never written, as a writer that stopped would:
# the script itself holds them (7 and up), and no game inherits them.
mkfifo "$work/nobody-writes.sf2"
held_fd=7
hold_pipe() {  # pipe
  [ -p "$1" ] || return 0
  eval "exec $held_fd<>\"\$1\""
  held_fd=$((held_fd + 1))
}
close_held() {
  local fd
  for ((fd = 7; fd < held_fd; ++fd)); do eval "exec $fd>&-"; done
  held_fd=7
}

game_ended() { ! kill -0 "$game_pid" 2> /dev/null; }
first_frame() { [ -s "$run.present" ] || game_ended; }

# One start of the case for build I, its game prepared and its settings set;
# appends "exit peak frame title stage stalled end ours foreign loading" to OUT
# ("-" where a figure does not apply). Keeps the first run's pictures.
start_one() {  # case i out keep
  local case="$1" i="$2" out="$3" keep="$4"
  local status="" frame=- title=0 stage=- stalled=- end=- loading=- launched ended_at win="" unsets=() n
  run="$work/run${slot:-}"
  rm -f "$run".*
  start_xvfb 1024x768x24
  [ -n "$swap" ] && { "$work/exchange_names" "${game%/*}/$swap" "${game%/*}/$swap.pipe" & swapper=$!; }
  [ -n "$shrink" ] && cp --sparse=always "$work/padded.sf2" "$shrink"
  [ -n "$overwrite" ] && cp --sparse=always "$work/padded.sf2" "$overwrite"
  for n in "${unset_envs[@]}"; do unsets+=(-u "$n"); done
  launched=$EPOCHREALTIME
  (
    cd "$work/elsewhere" || exit 1
    close_held
    exec "${prefix[@]}" /usr/bin/time -f '%x %M %e' -o "$run.time" env "${unsets[@]}" ZEPHYRON_DIALOGS=stderr \
      "${envs[@]}" ZEPHYRON_BENCH_PRESENT_FILE="$run.present" ZEPHYRON_HOLD_READS_NOTE="$run.stalled" \
      LD_PRELOAD="$work/present_clock.so${preload:+ $preload}" "$work/exec_clock" "$game"
  ) 2> "$run.err" &
  timer=$!
  wait_for 30 eval 'game_pid="$(pgrep -P $timer)"; [ -n "$game_pid" ] || ! kill -0 $timer 2> /dev/null' ||
    game_pid=""
  if [ -z "$game_pid" ] && ! kill -0 "$timer" 2> /dev/null; then
    :  # it ended before it could be seen: its status is the one time wrote
  elif [ -n "$game_pid" ] && [[ "$flow" == loading || "$flow" == window ]]; then
    # The window is shown before loading begins.
    wait_for 60 eval 'win="$(xdotool search --onlyvisible --pid "$game_pid" 2> /dev/null | tail -1)"
      [ -n "$win" ] || game_ended'
    if [ -n "$win" ] && ! game_ended; then
      if [ "$flow" = loading ]; then
        stalled=0
        wait_for 60 eval 'test -e "$run.stalled" || game_ended' && [ -e "$run.stalled" ] && stalled=1
      else
        sleep 1
      fi
      loading=1
      [ -s "$run.present" ] && loading=0
      xdotool mousemove --window "$win" 20 20
      ended_at=$EPOCHREALTIME
      if [ "$ending" = Esc ]; then
        # Let go as the key goes down, not once it has been held.
        xdotool keydown Escape && : > "$run.release" && sleep 0.3 && xdotool keyup Escape
      else
        end_game "$win"
        : > "$run.release"
      fi
      wait_for "$deadline" game_ended || status="hung(end)"
    elif ! game_ended; then
      status="no-window"
    fi
    [ -s "$run.present" ] && frame="$(cut -d' ' -f1 "$run.present")"
  elif [ -z "$game_pid" ] || ! wait_for "$first" first_frame; then
    status="hung(start)"
  elif ! game_ended; then
    frame="$(cut -d' ' -f1 "$run.present")"
    # The pictures are loaded before the first frame: the race is over.
    [ "$case" = race-picture ] && stop_swapper
    if ! win="$(game_window)"; then
      status="no-window"
    elif take_title "$win" "$run"; then
      [ "$(/usr/bin/compare -metric AE "$run.title.ppm" "$work/titlec.$i.ppm" null: 2>&1)" = 0 ] && title=1
      [ "$keep" = 1 ] && to_png "$run.title.ppm" "$shots/hostile-$case-$(letter "$i")-title.png"
      xdotool mousemove --window "$win" 20 20
      if [ "$flow" = stage ]; then
        stage=0
        [ -n "$shrink" ] && truncate -s 1000000 "$shrink"
        [ -n "$overwrite" ] && dd if="$work/noise.bin" of="$overwrite" bs=1M seek="$samples_at" \
          oflag=seek_bytes conv=notrunc status=none
        hold_keys Return && in_play "$win" "$run" > /dev/null && stage=1
        [ "$keep" = 1 ] && [ -e "$run.last.ppm" ] && to_png "$run.last.ppm" "$shots/hostile-$case-$(letter "$i")-stage.png"
      fi
    fi
    if [ -n "$stall" ]; then
      stalled=0
      wait_for 60 eval 'test -e "$run.stalled" || game_ended' && [ -e "$run.stalled" ] && stalled=1
    fi
    if [ -z "$status" ] && ! game_ended; then
      ended_at=$EPOCHREALTIME
      end_game "$win"
      wait_for "$deadline" game_ended || status="hung(end)"
    fi
  fi
  [ -n "$status" ] && kill -KILL "$game_pid" 2> /dev/null
  wait "$timer"
  game_pid=""
  stop_swapper
  kill "$xvfb" && wait "$xvfb"
  # time's file: a line for a status other than 0 (or the signal), then ours.
  local x peak elapsed signal
  read -r x peak elapsed < <(tail -1 "$run.time" 2> /dev/null)
  x="${x:--}" peak="${peak:--}" elapsed="${elapsed:-0}"
  signal="$(sed -n 's/^Command terminated by signal \([0-9]*\)$/\1/p' "$run.time")"
  [ -z "$status" ] && status="${signal:+$((128 + signal))}" && status="${status:-$x}"
  [ -n "${ended_at:-}" ] && [ "$status" != "hung(end)" ] &&
    end="$(awk -v a="$launched" -v e="$elapsed" -v b="$ended_at" 'BEGIN { printf "%d", (a + e - b) * 1000 }')"
  local ours foreign
  ours="$(our_lines "$run.err" | tee -a "$out.ours" | wc -l)"
  foreign="$(foreign_lines "$run.err" | tee -a "$out.foreign" | wc -l)"
  echo "$status $peak $frame $title $stage $stalled $end $ours $foreign $loading" >> "$out"
}
# Asks the game in WINDOW to end as the case says: Esc held (the pointer
# over the window gives it the keyboard: there is no window manager),
# SIGTERM, or the window's close request.
end_game() {  # window
  case "$ending" in
    TERM) kill -TERM "$game_pid" ;;
    close) "$work/close_window" "$1" ;;
    *) xdotool mousemove --window "$1" 20 20 && hold_keys Escape ;;
  esac
}
stop_swapper() {
  [ -n "$swapper" ] || return 0
  kill "$swapper" && wait "$swapper" 2> /dev/null
  swapper=""
}
our_lines() { grep -a -e '^エラー発生: ' -e '^ZEPHYRON: ' "$1"; }
foreign_lines() {
  grep -a -v -e '^エラー発生: ' -e '^ZEPHYRON: ' -e '^$' \
    -e '^CRITICAL: You are using the SDL disk i/o audio driver!$' \
    -e '^CRITICAL:  Writing to file \[.*\]\.$' "$1"
}

# The case's line for one build, from its outcomes.
summary() {  # case i out
  local what="$ending"
  spread() {  # column unit
    local n m lo hi
    read -r n m lo hi < <(awk -v c="$1" '$c != "-" { print $c }' "$3" | median_min_max)
    [ "$n" = 0 ] && { echo "-"; return; }
    awk -v m="$m" -v lo="$lo" -v hi="$hi" -v u="$2" 'BEGIN { printf "%.0f%s (%.0f-%.0f)", m, u, lo, hi }'
  }
  tally() { awk -v c="$1" '{ if (!($c in n)) o[++k] = $c; ++n[$c] }
    END { for (j = 1; j <= k; ++j) printf "%s%sx%d", (j > 1 ? " " : ""), o[j], n[o[j]] }' "$2"; }
  count() { awk -v c="$1" '$c != "-" { ++n; s += $c } END { printf "%d/%d", s, n }' "$2"; }
  awk '$2 != "-" { $2 = $2 / 1024 } 1' "$3" > "$3.mib"
  local line="  $(letter "$2")  exit $(tally 1 "$3")  peak $(spread 2 " MiB" "$3.mib")"
  line+="  frame $(spread 3 " ms" "$3")"
  [ "$flow" != loading ] && line+="  title $(count 4 "$3")"
  [ "$flow" = loading ] && line+="  loading $(count 10 "$3")"
  [ "$flow" = stage ] && line+="  stage $(count 5 "$3")"
  [ -n "$stall" ] && line+="  stalled $(count 6 "$3")"
  line+="  $what->exit $(spread 7 " ms" "$3")  ours $(tally 8 "$3")  foreign $(tally 9 "$3")"
  echo "$line"
  commonest() {  # file label
    [ -s "$1" ] || return 0
    sort "$1" | uniq -c | sort -rn | head -2 | while read -r n text; do
      printf '       %s %dx: %.200s\n' "$2" "$n" "$text"
    done
  }
  commonest "$3.ours" ours
  commonest "$3.foreign" foreign
}

selected() { [[ ",$only," == *",$1,"* || ",$only," == *",${1%%-*},"* ]] || [ -z "$only" ]; }

# Plays CASE for every build, COUNT rounds of one start each in turn.
measure() {  # case count
  local case="$1" r i
  for ((i = 0; i < ${#bins[@]}; ++i)); do
    case_settings "$case" "$i"
    prepare "$case" "$i"
    games[$i]="$game"
    hold_pipe "${game%/*}/MIDI/BGM1.MID"
    [ "$case" = stall-font-fifo ] && mkfifo "$work/held.sf2.$i" && hold_pipe "$work/held.sf2.$i"
    : > "$work/out.$case.$i"
  done
  for ((r = 1; r <= $2; ++r)); do
    for ((i = 0; i < ${#bins[@]}; ++i)); do
      case_settings "$case" "$i"
      game="${games[$i]}"
      start_one "$case" "$i" "$work/out.$case.$i" $((r == 1))
    done
  done
  close_held
  case_settings "$case" 0
  echo "$case"
  for ((i = 0; i < ${#bins[@]}; ++i)); do summary "$case" "$i" "$work/out.$case.$i"; done
}

# One start of a scan for build I in slot SLOT, on a server and in files of
# its own: one line in OUT (start_one's), and its stderr's lines in
# OUT.ours and OUT.foreign.
scan_start() {  # slot case i out
  (
    slot=".$1"
    mkdir -p "$work/x$slot"
    eval "shared_$(declare -f start_xvfb)"
    start_xvfb() { local work="$work/x$slot"; shared_start_xvfb "$@"; }
    case_settings "$2" "$3"
    game="${games[$3]}"
    start_one "$2" "$3" "$4" 0
  )
}

# A scan's start by the rule: whole, "whole, no music", refused, or what
# broke it.
scan_verdict() {  # out
  local status peak frame title stage stalled end ours foreign loading music room why=""
  read -r status peak frame title stage stalled end ours foreign loading < "$1"
  music="$(grep -c 'no thread or memory left to load the music: no music$' "$1.ours")"
  room="$(grep -c 'leave no room for its pictures$' "$1.ours")"
  if [ "$status" = 1 ] && [ "$ours" = 1 ] && [ "$room" = 1 ] && [ "$foreign" = 0 ]; then
    echo refused
    return
  fi
  if [ "$status" = 0 ] && [ "$stage" = 1 ] && [ "$foreign" = 0 ] && [ "$ours" = "$music" ] &&
    [ "$music" -le 1 ] && { [ "$deliverable" != game-window-480 ] || [ "$title" = 1 ]; }; then
    [ "$music" = 1 ] && echo "whole, no music" || echo whole
    return
  fi
  case "$status" in
    0 | 1) why="status $status" ;;
    hung* | no-window) why="$status" ;;
    *) [ "$status" -gt 128 ] 2> /dev/null && why="signal $((status - 128))" || why="status $status" ;;
  esac
  [ "$status" = 0 ] && [ "$stage" != 1 ] && why+=", no stage"
  [ "$status" = 0 ] && [ "$deliverable" = game-window-480 ] && [ "$title" != 1 ] && why+=", not the title"
  local reports
  reports="$(grep -c '^エラー発生: ' "$1.ours")"
  [ "$reports" -gt 0 ] && why+=", $reports reports"
  [ "$foreign" -gt 0 ] && why+=", foreign: $(head -1 "$1.foreign" | cut -c1-120)"
  [ "$reports" = 0 ] && [ "$ours" -gt 0 ] && why+=", ours: $(tr '\n' '|' < "$1.ours" | cut -c1-160)"
  echo "BROKEN: $why"
}

# Scans the limits of one kind (v or d) for every build, WIDTH starts at a
# time, builds in turn; prints each build's ends, its bands and its
# breaches of the rule.
scan() {  # kind
  local kind="$1" from to step mb i n=0 slot
  [[ "$limits" =~ ^([0-9]+)-([0-9]+):([0-9]+)$ ]]
  from="${BASH_REMATCH[1]}" to="${BASH_REMATCH[2]}" step="${BASH_REMATCH[3]}"
  for ((i = 0; i < ${#bins[@]}; ++i)); do
    case_settings plain "$i"
    prepare "scan-$kind" "$i"
    games[$i]="$game"
  done
  for ((mb = from; mb <= to; mb += step)); do
    for ((i = 0; i < ${#bins[@]}; ++i)); do
      slot=$((n % width))
      rm -f "$work/scan.$kind.$mb.$i".*
      scan_start "$slot" "scan-$kind-$mb" "$i" "$work/scan.$kind.$mb.$i" &
      n=$((n + 1))
      # A slot is taken again only once its start has ended.
      [ $((n % width)) = 0 ] && wait
    done
  done
  wait
  echo "scan-$kind: ulimit -$kind $from to $to MB in steps of $step, $deliverable, $width at a time"
  for ((i = 0; i < ${#bins[@]}; ++i)); do
    for ((mb = from; mb <= to; mb += step)); do
      echo "$mb $(scan_verdict "$work/scan.$kind.$mb.$i")"
    done > "$work/scan.$kind.$i"
    echo "  $(letter "$i")  $(cut -d' ' -f2- "$work/scan.$kind.$i" | sed 's/^BROKEN:.*/broken/' | sort | uniq -c |
      awk '{ n = $1; $1 = ""; printf "%s%s x%d", (NR > 1 ? "," : ""), $0, n }')"
    # The bands: each run of limits that came to the same end.
    awk '{ v = $0; sub(/^[0-9]+ /, "", v); sub(/^BROKEN:.*/, "broken", v)
      if (v != last) { if (NR > 1) printf "%s-%s %s; ", first, prev, last; first = $1; last = v }
      prev = $1 } END { printf "%s-%s %s\n", first, prev, last }' "$work/scan.$kind.$i" |
      fold -s -w 96 | sed 's/^/       /'
    grep ' BROKEN: ' "$work/scan.$kind.$i" | sed 's/^\([0-9]*\) BROKEN: /       broken at \1 MB: /'
  done
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
for ((i = 0; i < ${#bins[@]}; ++i)); do echo "$(letter $i) = ${bins[$i]}"; done
echo "runs: $runs a case, $starts starts a race"

# A first start of each build warms the file cache and counts the threads a
# whole start asks for (none refused).
asked=0
for ((i = 0; i < ${#bins[@]}; ++i)); do
  case_settings plain "$i"
  prepare warm "$i"
  flow=stage preload="${refuse[$i]}" envs+=(ZEPHYRON_THREADS_LOG="$work/threads.$i")
  start_one warm "$i" "$work/out.warm.$i" 0
  n="$(grep -c '^started ' "$work/threads.$i" 2> /dev/null)"
  echo "$(letter $i) asks for ${n:-0} threads in a start through stage 1"
  [ "${n:-0}" -gt $asked ] && asked=$n
done

cases=(plain shot-300k shot-64k shot-768k wave-1g tune-1g tune-1g-as rle8 race-picture race-tune
  font-fifo font-zero font-dir font-tune font-shrink font-overwrite limit-800 limit-1100 limit-1200 limit-1300 limit-1400
  data-32 data-48 data-64 data-80 data-96 data-112 data-128 data-144 data-160 data-176 data-192 data-200)
for ((n = 0; n < asked; ++n)); do cases+=("threads-$n"); done
cases+=(path-300 path-4040 stall-tune-fifo stall-tune stall-tune-term stall-font-fifo stall-font stall-font-term
  huge-pictures huge-pictures-esc huge-pictures-close huge-pictures-term chunked-waves seven-huge-term
  driver-nonsense driver-wayland files-5 files-7 files-8 files-9 files-10)
for case in "${cases[@]}"; do
  selected "$case" || continue
  if [[ "$case" == race-* ]]; then measure "$case" "$starts"; else measure "$case" "$runs"; fi
done
# The scans, only when named.
for kind in v d; do
  [[ ",$only," == *",scan-$kind,"* || ",$only," == *",scan,"* ]] && scan "$kind"
done

echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
