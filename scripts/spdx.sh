#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence line at the top of every source, script and CMake file:
#
#   scripts/spdx.sh [--check] [FOLDER]
#
# adds "SPDX-License-Identifier: GPL-3.0-or-later" in the file's own comment syntax (// for
# C++, # for Python, shell, CMake and make) as its first line, or as its second after a
# "#!" line, to every such file of FOLDER (default: the project this script belongs to)
# that lacks it; a file that has it stays as it is, so the script can run any number of
# times. With --check it changes nothing, names the files that lack the line and exits
# with 1 when there are any.
#
# The files are those git knows in FOLDER (also new ones not yet added, never ignored
# ones such as build/), or, outside a git work tree, all below FOLDER but build*/ and .git.
set -euo pipefail

LICENSE_ID="GPL-3.0-or-later"
check=0
if [[ "${1:-}" == "--check" ]]; then
  check=1
  shift
fi
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

# The comment that starts a line in the file, or nothing for a file that is no source.
comment_of() {
  case "$1" in
    *.cpp | *.h) echo "//" ;;
    *.py | *.sh | *.cmake | CMakeLists.txt | */CMakeLists.txt | Makefile | */Makefile) echo "#" ;;
    *) echo "" ;;
  esac
}

list_files() {
  if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- .
  else
    find . \( -name .git -o -name 'build*' \) -prune -o -type f -print0 | sed -z 's|^\./||'
  fi
}

# Whether the licence line stands where it belongs: line 1, or line 2 after "#!".
has_line() {
  local file="$1" want="$2" first second
  first="$(sed -n 1p "$file")"
  second="$(sed -n 2p "$file")"
  [[ "$first" == "$want" ]] || [[ "$first" == '#!'* && "$second" == "$want" ]]
}

missing=0
while IFS= read -r -d '' file; do
  [[ -f "$file" ]] || continue # listed by git, but deleted in the work tree
  comment="$(comment_of "$file")"
  [[ -n "$comment" ]] || continue
  want="$comment SPDX-License-Identifier: $LICENSE_ID"
  has_line "$file" "$want" && continue
  if ((check)); then
    echo "$file: no line \"$want\" at its top"
    missing=$((missing + 1))
    continue
  fi
  tmp="$(mktemp "$file.spdx.XXXXXX")"
  if [[ "$(sed -n 1p "$file")" == '#!'* ]]; then
    { sed -n 1p "$file"; echo "$want"; sed 1d "$file"; } > "$tmp"
  else
    { echo "$want"; cat "$file"; } > "$tmp"
  fi
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
  echo "added the licence line to $file"
done < <(list_files)

if ((check && missing)); then
  echo "$missing file(s) without the licence line: scripts/spdx.sh adds it"
  exit 1
fi
exit 0
