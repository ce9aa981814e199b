#!/usr/bin/env bash
# Checks that every C++ source under git follows the committed .clang-format; prints the files that
# do not and how to mend them. clang-format comes with scripts/packages.sh.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format not found (scripts/packages.sh installs it)" >&2
  exit 1
fi
bad=()
while IFS= read -r f; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests tools bench fuzz -name '*.cpp' -o -name '*.h')
if [ ${#bad[@]} -ne 0 ]; then
  printf 'check-format: not formatted: %s\n' "${bad[@]}"
  echo "check-format: mend with: clang-format -i ${bad[*]}"
  exit 1
fi
echo "check-format: every source follows .clang-format"
