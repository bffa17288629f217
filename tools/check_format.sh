#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says;
# lists those that are not (fix with clang-format -i). Exits non-zero then.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Tracked and new files; build trees are ignored by git.
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | sort -u)
unformatted=()
for file in "${files[@]}"; do
  [[ -f "$file" ]] || continue
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done
if [[ ${#unformatted[@]} -ne 0 ]]; then
  echo "Not formatted with .clang-format (run clang-format -i on them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "Format: ${#files[@]} C++ files clean"
