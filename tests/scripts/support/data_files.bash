# Sourced by the scripts that give a program data of their own making: a
# data folder of links to a build's generated files (a case replaces the one
# it is about and touches nothing of the build's), the bytes a damaged or
# odd file is made of, and folders deeper than a name may be long.

# A data folder DIR of links to the generated files beside the programs in
# BIN, so a case can replace some.
data_folder() {  # bin dir
  local sub
  # One ln a folder: a process per file cost a minute on a busy machine.
  for sub in IMAGE SOUND MIDI; do
    mkdir -p "$2/$sub"
    ln -s "$1/$sub"/* "$2/$sub/"
  done
}

# A number as N little-endian bytes, written as printf escapes.
le() {
  local value="$1" n="$2" i
  for ((i = 0; i < n; ++i)); do printf '\\x%02x' $(((value >> (8 * i)) & 255)); done
}

# The 44 bytes that open a PCM wave of CHANNELS, RATE and BITS whose data
# counts BYTES; the data itself is the caller's.
wave_header() {  # channels rate bits bytes
  local align=$(($1 * $3 / 8))
  printf "RIFF$(le $(($4 + 36)) 4)WAVEfmt $(le 16 4)$(le 1 2)$(le "$1" 2)$(le "$2" 4)$(le $(($2 * align)) 4)$(le $align 2)$(le "$3" 2)data$(le "$4" 4)"
}

# A new folder under $work whose path is LENGTH characters, made name by name
# (a name may not pass 255); prints it.
deep_folder() {  # length
  local length="$1" dir="$work/deep$1"
  mkdir "$dir" || return 1
  while [ $((length - ${#dir})) -gt 202 ]; do
    dir="$dir/$(printf 'd%.0s' {1..200})"
    mkdir "$dir" || return 1
  done
  dir="$dir/$(printf 'e%.0s' $(seq $((length - ${#dir} - 1))))"
  mkdir "$dir" || return 1
  echo "$dir"
}
