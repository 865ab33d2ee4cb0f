#!/usr/bin/env bash
# Every library is given the source root as an include folder and the layers
# are linked as one group, so an include that runs upward, or a backend
# library included where it has no business, compiles and links without a
# word. This check reads every #include and names the file and line of each
# one that breaks the rule HACKING.md states.
#
# usage: layer_includes.sh SOURCE_DIR
set -euo pipefail
root="$(cd "${1:?usage: layer_includes.sh SOURCE_DIR}" && pwd)"
here="$(dirname "$0")"
. "$here/source_files.bash"

# Each place may include its own files, those of the places listed after it
# and, down the line, whatever those may include. A place is a folder and
# everything below it, except `platform`, only the files both backends share,
# and `config/BuildConfig`, the deliverables' records (the header and its
# table) that every layer above the platform may read; `config` is the rest of config/, the
# start-up wiring. The backend's libraries are places too (SDL with its mixer
# and fonts, X11, the synthesiser); they are never passed down: a place that
# may include one names it.
rules='
platform
platform/sdl       platform SDL X11 synth
platform/fake      platform
config/BuildConfig
engine             platform config/BuildConfig
game               engine
patterns           game
stagecommon        game
stage1             stagecommon patterns
stage2             stagecommon patterns
stage3             stagecommon patterns
config             stage1 stage2 stage3
tools              config platform/fake assets
fuzz               config platform/fake
tests              config platform/fake
tests/x11          tests platform/sdl SDL X11
bench              tests/x11 tools SDL X11
assets             SDL
'

sources="$(source_files "$root")"
[ -n "$sources" ] || { echo "layer includes: no sources found under $root"; exit 1; }

# Every source is read, and so is every file of the project one of them
# includes, whatever its name (a fragment, a table, a file with no
# extension): an include the build can follow is an include the rule holds.
cd "$root"
SOURCES="$sources" FILES="$(project_files "$root")" RULES="$rules" awk '
function place(path) {
  if (path == "config/BuildConfig.h" || path == "config/BuildConfigs.cpp") return "config/BuildConfig"
  if (path ~ /^platform\/[^\/]+$/) return "platform"
  if (path ~ /^platform\//) { split(path, p, "/"); return p[1] "/" p[2] }
  if (path ~ /^tests\/x11\//) return "tests/x11"
  if (index(path, "/") == 0) return "(top)"
  split(path, p, "/")
  return p[1]
}
# A library by the name it is included by; "" when it is no backend library.
function library(name) {
  if (name ~ /^(SDL2\/)?SDL[_.]/) return "SDL"
  if (name ~ /^X11\//) return "X11"
  if (name ~ /^fluidsynth(\.h|\/)/) return "synth"
  return ""
}
# The folder/../name form collapsed, so a relative include names its file.
function normal(path,   n, p, out, k, i) {
  n = split(path, p, "/")
  k = 0
  for (i = 1; i <= n; i++) {
    if (p[i] == "." || p[i] == "") continue
    if (p[i] == ".." && k > 0) { k--; continue }
    out[++k] = p[i]
  }
  path = ""
  for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
  return path
}
function read(file) {
  if (!(file in queued)) {
    queued[file] = 1
    queue[++queueLength] = file
  }
}
# One include line of `file`: the file of the project it names is read in
# its turn, and the include is judged by the rule.
function judge(file, line, text,   name, dir, beside, target, from, to) {
  name = text; sub(/^[^<"]*[<"]/, "", name); sub(/[">].*$/, "", name)
  from = place(file)
  if (!(from in placed)) {
    printf "%s:%s: the file lies in no layer the include rule knows (%s)\n", file, line, from
    bad++
    return
  }
  dir = file; sub(/\/?[^\/]*$/, "", dir)
  beside = normal((dir == "" ? "" : dir "/") name)
  target = ""
  # A quoted name is looked for beside the file first, as the compiler does.
  if (text ~ /#[[:space:]]*include[[:space:]]*"/ && beside in known) target = beside
  else if (normal(name) in known) target = normal(name)
  if (target != "") read(target)
  to = library(name)
  if (to == "") {
    if (target == "") return  # a system header, or a library the rule does not name
    to = place(target)
  }
  if (to == from || (from, to) in allowed) return
  printf "%s:%s: %s may not include %s (%s)\n", file, line, from, to, name
  bad++
}
BEGIN {
  libraries["SDL"] = libraries["X11"] = libraries["synth"] = 1
  n = split(ENVIRON["FILES"], list, "\n")
  for (i = 1; i <= n; i++) known[list[i]] = 1
  n = split(ENVIRON["RULES"], lines, "\n")
  for (i = 1; i <= n; i++) {
    m = split(lines[i], w, /[[:space:]]+/)
    if (m == 0 || w[1] == "") continue
    placed[w[1]] = 1
    for (j = 2; j <= m; j++) allowed[w[1], w[j]] = 1
  }
  # Down the line: what a place may include, it may pass on, libraries aside.
  do {
    grown = 0
    for (pair in allowed) {
      split(pair, ab, SUBSEP)
      for (c in placed)
        if ((ab[2], c) in allowed && !((ab[1], c) in allowed) && !(c in libraries)) {
          allowed[ab[1], c] = 1
          grown = 1
        }
    }
  } while (grown)

  n = split(ENVIRON["SOURCES"], list, "\n")
  for (i = 1; i <= n; i++) if (list[i] != "") read(list[i])
  for (q = 1; q <= queueLength; q++) {
    file = queue[q]
    line = 0
    while ((status = (getline text < file)) > 0) {
      line++
      if (text ~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]+[">]/) judge(file, line, text)
    }
    close(file)
    if (status < 0) {
      printf "%s: cannot be read\n", file
      bad++
    }
  }

  if (bad > 0) {
    printf "layer includes: %d include(s) break the rule: includes run downward, and the\n", bad
    print "backend\047s libraries are included only where HACKING.md (Layers) allows them"
    exit 1
  }
  printf "layer includes: every include of %d files keeps to the rule\n", queueLength
}'
