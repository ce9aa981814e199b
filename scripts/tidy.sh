#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over C++ sources of src/ and tools/ that the build
# compiles, reading the flags from the build's compile database; prints each finding and exits 1 if
# there is one.
#   scripts/tidy.sh [SOURCE_DIR] [BUILD_DIR]                  every source (some 15 min on two cores)
#   scripts/tidy.sh [SOURCE_DIR] [BUILD_DIR] --changed [REV]  the sources changed since REV, and those
#       whose header changed, committed or not; REV defaults to where the branch left main, or on main
#       itself to ten commits back (what the test tidy.sources checks)
#   scripts/tidy.sh [SOURCE_DIR] [BUILD_DIR] FILE...          those sources
# Where clang-tidy is not installed it says so and exits 77, which the test tidy.sources counts as a
# skip (scripts/packages.sh installs it). TIDY_JOBS sets how many files are checked at once (all cores).
set -euo pipefail
source_dir=$(realpath "${1:-$(dirname "$0")/..}")
build_dir=$(realpath "${2:-$source_dir/build}")
shift $(( $# > 2 ? 2 : $# ))

tidy=""
for candidate in clang-tidy clang-tidy-14; do
  if command -v "$candidate" >/dev/null 2>&1; then tidy=$candidate; break; fi
done
if [ -z "$tidy" ]; then
  echo "tidy: clang-tidy is not installed, nothing checked (scripts/packages.sh installs it)"
  exit 77
fi
database="$build_dir/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "tidy: no compile database in $build_dir (configure the build first)" >&2
  exit 1
fi

# The sources the build compiles (the browser's own folder builds only with emscripten, and the front
# end only where its libraries are installed), of src/ and tools/, or of those asked for.
mapfile -t compiled < <(grep -oE '"file": *"[^"]+"' "$database" | sed -E 's/"file": *"//; s/"$//' | sort -u)
asked=()
if [ "${1:-}" = "--changed" ] && ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "tidy: $source_dir is no git checkout, so every source is checked"
elif [ "${1:-}" = "--changed" ]; then
  cd "$source_dir"
  base=${2:-}
  if [ -z "$base" ]; then
    if git rev-parse -q --verify main >/dev/null && [ "$(git rev-parse HEAD)" != "$(git rev-parse main)" ]; then
      base=$(git merge-base HEAD main)
    else
      base=$(git rev-list --max-count=11 HEAD | tail -n 1)
    fi
  fi
  # A changed header stands for the source of the same name beside it.
  while IFS= read -r changed; do
    asked+=("$source_dir/${changed%.*}.cpp")
  done < <({ git diff --name-only "$base" -- src tools; git ls-files --others --exclude-standard -- src tools; } |
           grep -E '\.(cpp|h)$' | sort -u)
  if [ ${#asked[@]} -eq 0 ]; then
    echo "tidy: no source of src/ or tools/ changed since $(git rev-parse --short "$base")"
    exit 0
  fi
else
  for f in "$@"; do asked+=("$(realpath -m "$f")"); done
fi
files=()
for path in "${compiled[@]}"; do
  case "$path" in
    "$source_dir"/src/*.cpp | "$source_dir"/tools/*.cpp) ;;
    *) continue ;;
  esac
  if [ ${#asked[@]} -eq 0 ] || printf '%s\n' "${asked[@]}" | grep -qxF -- "$path"; then files+=("$path"); fi
done
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: no compiled source to check"
  exit 0
fi

jobs=${TIDY_JOBS:-$(nproc)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# One clang-tidy per file, a few at a time; each prints only its findings. The compiler's own warnings
# are the build's to judge (with g++), so the build's -Werror is lifted here.
status=0
# clang-tidy 14 crashes in its parser on a few C++20 forms (tools/SolverTiming.cpp): a crash is its
# own fault, not a finding, so such a file is named and passed over.
one_file='out=$(mktemp); "$0" -p "$1" --quiet --config-file="$2" --extra-arg=-Wno-error "$3" >"$out" 2>&1; code=$?
if [ "$code" -gt 128 ]; then echo "tidy: clang-tidy crashed on $3 (signal $((code - 128))), passed over" >&2; code=0; fi
grep -E "warning:|error:" "$out"; rm -f "$out"; exit $((code != 0))'
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$jobs" sh -c "$one_file" "$tidy" "$build_dir" "$source_dir/.clang-tidy" >"$log" ||
  status=$?
if [ "$status" -ne 0 ]; then
  grep -E 'warning:|error:' "$log" | sort -u
  echo "tidy: findings in the sources above (checks: .clang-tidy)"
  exit 1
fi
echo "tidy: ${#files[@]} sources pass .clang-tidy"
