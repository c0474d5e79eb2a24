#!/usr/bin/env bash
# Formats every C++ file of the tree with the repo's .clang-format, using clang-format 14 from
# Debian (scripts/setup.sh installs it), the version the tree is kept in.
#
#   scripts/format.sh          formats in place
#   scripts/format.sh --check  changes nothing; names every file that differs and exits 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."
tool=clang-format-14
command -v "$tool" >/dev/null || { echo "carom: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.hpp' '*.h' '*.cc')
else
  mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.cc' \) -print)
fi

if [[ ${1:-} != --check ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$tool" -i
  exit 0
fi
# --dry-run names a file once per place it would change; the files are checked side by side.
mapfile -t differ < <(printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" "$tool" --dry-run 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [[ ${#differ[@]} -gt 0 ]]; then
  echo "carom: ${#differ[@]} of ${#files[@]} C++ files differ from .clang-format (scripts/format.sh fixes them):" >&2
  printf '  %s\n' "${differ[@]}" >&2
  exit 1
fi
echo "format: all ${#files[@]} C++ files match .clang-format"
