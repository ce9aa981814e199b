#!/usr/bin/env bash
# Fuzzes the record reader with libFuzzer for FUZZ_SECONDS (default 30) over the committed seed corpus.
# Builds with clang++ into build-fuzz/, apart from the normal build. Crashes, leaks and inputs that take
# longer than 2 seconds fail the run; the input that failed is kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-30}"
case "$seconds" in
  '' | *[!0-9]*) echo "fuzz.sh: FUZZ_SECONDS must be a whole number of seconds, not '$seconds'" >&2; exit 2 ;;
esac

cxx="${FUZZ_CXX:-clang++}"
if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "fuzz.sh: $cxx not found (scripts/packages.sh installs clang and libclang-rt-14-dev); not fuzzing" >&2
  exit 0
fi

# A crash without a stack cannot be mended: find the symbolizer before spending the time.
symbolizer="${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer || echo /usr/lib/llvm-14/bin/llvm-symbolizer)}"
if [ ! -x "$symbolizer" ]; then
  echo "fuzz.sh: llvm-symbolizer not found (scripts/packages.sh installs llvm-14); a crash would have no stack" >&2
  exit 2
fi
export ASAN_SYMBOLIZER_PATH="$symbolizer"

out=build-fuzz
mkdir -p "$out/obj" "$out/corpus" "$out/artifacts"

# Only the codec and what it stands on; the game's other code is not needed to read records.
sources=(fuzz/RecordReaderFuzz.cpp src/persistence/Nrbf*.cpp src/persistence/RecordCodec.cpp
         src/board/LevelData.cpp src/platform/core/Random.cpp src/platform/core/Utf8.cpp)
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -Isrc
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

objects=()
for source in "${sources[@]}"; do
  object="$out/obj/$(echo "$source" | tr / _).o"
  if [ ! -f "$object" ] || [ "$source" -nt "$object" ] || [ -n "$(find src fuzz -name '*.h' -newer "$object" -print -quit)" ]; then
    "$cxx" "${flags[@]}" -c "$source" -o "$object"
  fi
  objects+=("$object")
done
"$cxx" "${flags[@]}" "${objects[@]}" -o "$out/RecordReaderFuzz"

# New inputs go to build-fuzz/corpus; the committed corpus is only read.
echo "fuzz.sh: fuzzing the record reader for $seconds s"
ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$out/RecordReaderFuzz" "$out/corpus" fuzz/corpus \
  -dict=fuzz/nrbf.dict -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$out/artifacts/" -print_final_stats=1
