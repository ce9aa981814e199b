#!/usr/bin/env bash
# Checks that every C++ source under git follows the committed .clang-format; prints the files that
# do not and how to mend them. clang-format comes with scripts/packages.sh.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format not found (scripts/packages.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests tools bench fuzz -name '*.cpp' -o -name '*.h')
# One clang-format for all the files (its start is most of its time on a file); it names each place
# that differs as "FILE:LINE:COLUMN: error: ...".
status=0
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1 >/dev/null) || status=$?
mapfile -t bad < <(grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u)
if [ "$status" -ne 0 ] && [ ${#bad[@]} -eq 0 ]; then
  echo "check-format: clang-format failed:" >&2
  echo "$report" >&2
  exit 1
fi
if [ ${#bad[@]} -ne 0 ]; then
  printf 'check-format: not formatted: %s\n' "${bad[@]}"
  echo "check-format: mend with: clang-format -i ${bad[*]}"
  exit 1
fi
echo "check-format: every source follows .clang-format"
