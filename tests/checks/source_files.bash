# The project's C and C++ sources, one path a line relative to the source
# root: what git tracks or would track (new files count before they are
# added), or every such file outside the build folders where there is no git.
source_files() {
  local root="$1"
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c' |
      while IFS= read -r f; do [ -f "$root/$f" ] && printf '%s\n' "$f"; done
  else
    (cd "$root" && find . \( -path './build' -o -path './build-*' -o -path './.git' \) -prune -o \
      -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sed 's|^\./||' | sort)
  fi
}
