#!/usr/bin/env bash
# Times our record codec and Mono's BinaryFormatter side by side in one run, on the very same files
# (BinaryFormatter writes them first), and prints how many times faster ours is at reading a level,
# reading a save and writing a save. The target is 50 times each; the script fails below it.
# BUILD names the build folder (default: build, the one `make` uses).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${BUILD:-build}"
target=50
for tool in mcs mono cmake; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "compare-with-mono.sh: $tool not found; scripts/packages.sh installs what is needed" >&2
    exit 1
  fi
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if ! cmake --build "$build" --target CodecBench >"$build/bench-codec-build.log" 2>&1; then
  cat "$build/bench-codec-build.log" >&2
  exit 1
fi

work="$build/bench-codec"
mkdir -p "$work"
# The assembly must be called Nestbound, as the records' library is in our files.
mcs -nologo -warnaserror -main:MonoCodecBench -out:"$work/Nestbound.exe" \
  tests/persistence/mono/Records.cs tests/persistence/mono/Interop.cs bench/MonoCodecBench.cs
mono "$work/Nestbound.exe" "$work/files" >"$work/mono.txt"
NB_CODEC_BENCH_DIR="$work/files" "$build/bin/CodecBench" --benchmark_format=csv --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true >"$work/ours.csv" 2>/dev/null

# mono.txt: "name microseconds"; ours.csv: "name_median",iterations,real_time,cpu_time,time_unit,...
awk -v target="$target" '
  FNR == NR { mono[$1] = $2; next }
  {
    gsub(/"/, "", $1)
    if ($1 !~ /_median$/) next
    name = substr($1, 1, length($1) - 7)
    scale = $5 == "ns" ? 0.001 : $5 == "us" ? 1 : $5 == "ms" ? 1000 : 0
    ours[name] = $3 * scale
  }
  END {
    printf "%-15s %18s %12s %9s\n", "operation", "BinaryFormatter", "ours", "ratio"
    status = 0
    split("ReadLevelFile ReadSaveFile WriteSaveFile", names, " ")
    for (i = 1; i <= 3; i++) {
      n = names[i]
      if (!(n in mono) || !(n in ours) || ours[n] <= 0) { printf "%-15s missing a measurement\n", n; status = 1; continue }
      ratio = mono[n] / ours[n]
      printf "%-15s %15.1f us %9.2f us %8.0fx%s\n", n, mono[n], ours[n], ratio, ratio < target ? "  below the target of " target "x" : ""
      if (ratio < target) status = 1
    }
    exit status
  }
' "$work/mono.txt" FS=, "$work/ours.csv"
