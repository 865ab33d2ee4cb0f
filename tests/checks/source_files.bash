# The project's files, one path a line relative to the source root: what git
# tracks or would track (new files count before they are added), or every
# file outside the build folders where there is no git.
project_files() {
  local root="$1"
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files --cached --others --exclude-standard |
      while IFS= read -r f; do [ -f "$root/$f" ] && printf '%s\n' "$f"; done
  else
    (cd "$root" && find . \( -path './build' -o -path './build-*' -o -path './.git' \) -prune -o \
      -type f -print | sed 's|^\./||' | sort)
  fi
}

# The C and C++ sources among them, by every name a compiler or an include
# takes them by: the sources and headers, and the fragments a file includes
# (.inc, .inl, .def ...).
source_files() {
  project_files "$1" |
    grep -E '\.(c|cc|cpp|cxx|c\+\+|h|hh|hpp|hxx|h\+\+|inc|inl|ipp|tcc|tpp|def)$' || true
}
