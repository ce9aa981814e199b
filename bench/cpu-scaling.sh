#!/usr/bin/env bash
# The CPU renderer's window frame on 1, 2 and 4 threads, title and play, at 1920 x 1080, 2560 x 1440
# and 3840 x 2160, through SDL's offscreen driver (no X server), each run pinned to the same cores.
# Every case runs ROUNDS times, the cases interleaved so that a busy minute of the machine falls on
# all of them alike; it prints, per case, the median over the rounds of the frame work's p50 and p99
# and their least and greatest, with the machine's load before and after. With AGAINST set to another
# build folder, each run of a case is followed at once by the same run of that build, for a
# comparison made in the same minutes.
#
# usage: bench/cpu-scaling.sh [BUILD_DIR] [ROUNDS] [SECONDS]     (defaults: build 3 4)
#   CORES    the cores to pin to, as taskset takes them (default 8-11: four)
#   THREADS  the thread counts (default "1 2 4"); SIZES and SCREENS likewise
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${2:-3}
seconds=${3:-4}
builds=("$build")
[ -n "${AGAINST:-}" ] && builds+=("$AGAINST")
for b in "${builds[@]}"; do
  [ -x "$b/bin/WindowFrameBench" ] || { echo "no $b/bin/WindowFrameBench: build first (make build)" >&2; exit 2; }
done
[[ "$rounds" =~ ^[1-9][0-9]*$ && "$seconds" =~ ^[0-9]+([.][0-9]+)?$ ]] || { echo "ROUNDS and SECONDS are numbers" >&2; exit 2; }
cores=${CORES:-8-11}
[[ "$cores" =~ ^[0-9,-]+$ ]] || { echo "CORES is a core list such as 8-11" >&2; exit 2; }
read -r -a threads <<<"${THREADS:-1 2 4}"
read -r -a sizes <<<"${SIZES:-1920x1080 2560x1440 3840x2160}"
read -r -a screens <<<"${SCREENS:-title play}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); cores $cores; $rounds rounds of $seconds s"
for ((r = 1; r <= rounds; ++r)); do
  for size in "${sizes[@]}"; do
    for screen in "${screens[@]}"; do
      for t in "${threads[@]}"; do
        for b in "${builds[@]}"; do
          out=$(SDL_VIDEODRIVER=offscreen taskset -c "$cores" "$b/bin/WindowFrameBench" --size "$size" --threads "$t" \
            --seconds "$seconds" --screen "$screen" 2>/dev/null) || { echo "failed: $b $size $screen $t threads" >&2; exit 1; }
          # "work         p50 8.12 ms  p99 12.40 ms  max ..."
          awk -v key="$b $size $screen $t" '$1 == "work" { print key, $3, $6 }' <<<"$out" >>"$work/runs"
        done
      done
    done
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

for b in "${builds[@]}"; do
  echo "$b"
  printf '%-10s %-6s %7s  %-24s %-24s\n' size screen threads "p50 ms median (least-most)" "p99 ms median (least-most)"
  for size in "${sizes[@]}"; do
    for screen in "${screens[@]}"; do
      for t in "${threads[@]}"; do
        awk -v b="$b" -v s="$size" -v sc="$screen" -v t="$t" '
          $1 == b && $2 == s && $3 == sc && $4 == t { p50[n + 0] = $5; p99[n + 0] = $6; ++n }
          function median(a, n,   i, j, v) {
            for (i = 1; i < n; ++i) { v = a[i]; for (j = i - 1; j >= 0 && a[j] > v; --j) a[j + 1] = a[j]; a[j + 1] = v }
            return n % 2 ? a[(n - 1) / 2] : (a[n / 2 - 1] + a[n / 2]) / 2
          }
          END {
            if (n == 0) exit
            m50 = median(p50, n); lo50 = p50[0]; hi50 = p50[n - 1]
            m99 = median(p99, n); lo99 = p99[0]; hi99 = p99[n - 1]
            printf "%-10s %-6s %7s  %6.2f (%.2f-%.2f)%6s %6.2f (%.2f-%.2f)\n", s, sc, t, m50, lo50, hi50, "", m99, lo99, hi99
          }' "$work/runs"
      done
    done
  done
done
