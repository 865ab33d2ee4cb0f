# Sourced by the commands that make a build folder. Each folder under build/
# has one configuration, whichever command makes it: every option is given
# its value here, so a play, a test run and a figure script leave the same
# cache behind, and nothing one of them builds goes stale for another.
#
#   configure_build KIND    configures build/KIND (release asan tsan fuzz)

build_options() {  # kind: sets build_opts and build_env
  local off=(-DZEPHYRON_SANITIZE=OFF -DZEPHYRON_TSAN=OFF -DZEPHYRON_FUZZ=OFF)
  # The sanitizer builds run lightly optimised: every test at a fraction of
  # the cost of -O0, and still every fault reported with its line.
  local light=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g")
  build_env=()
  case "$1" in
    release) build_opts=("${off[@]}" -DZEPHYRON_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    asan) build_opts=("${off[@]}" -DZEPHYRON_SANITIZE=ON -DZEPHYRON_BENCH=OFF "${light[@]}") ;;
    tsan) build_opts=("${off[@]}" -DZEPHYRON_TSAN=ON -DZEPHYRON_BENCH=OFF "${light[@]}") ;;
    # libFuzzer is clang's.
    fuzz) build_opts=("${off[@]}" -DZEPHYRON_FUZZ=ON -DZEPHYRON_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
      build_env=(CC=clang CXX=clang++) ;;
    *) echo "no build kind $1 (release asan tsan fuzz)" >&2; return 2 ;;
  esac
}

configure_build() {  # kind
  local build_opts build_env root
  build_options "$1" || return
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  env "${build_env[@]}" cmake -S "$root" -B "$root/build/$1" "${build_opts[@]}" >/dev/null
}
