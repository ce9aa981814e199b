#!/usr/bin/env bash
# The windowed front end side by side with two peers from Debian, Neverball and Hex-a-hop, each
# started the same way in its own virtual X server (Xvfb, Mesa's software renderer) at 1280 x 720:
#   start-up   time from process start to the first picture on the screen (bin/FirstPicture reads the
#              screen until it changes, the same for all three), in STARTS first starts (a fresh data
#              folder and home) and STARTS later starts (those of an earlier start kept) of each
#              program, with another program writing 16 MiB at a time to the disk, flushing each,
#              all through the series
#   memory     resident set size 6 s after the start
#   idle CPU   CPU time over 5 s of idling on the title screen, as a share of one core
# and the ratios: each of our start-ups against the faster peer's (its fastest start of the same
# kind, and its median), memory against Neverball, our idle CPU against one core. The game runs as a
# player starts it (its renderer chosen for the machine: the CPU renderer where there is no GPU), and
# once more with --renderer gl for comparison (GL ES on Mesa's llvmpipe here). The peers are
# installed with apt when missing; nothing of theirs is kept.
#
# usage: bench/frontend-vs-peers.sh [BUILD_DIR]     (default: build)
#   STARTS   first starts and later starts of each program (default 20)
#   Pin it to quiet cores to compare like with like: taskset -c 10-14 bench/frontend-vs-peers.sh build
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
nestbound=$build/bin/nestbound
[ -x "$nestbound" ] || { echo "no $nestbound: build first (make build)" >&2; exit 2; }
first_picture=$build/bin/FirstPicture
[ -x "$first_picture" ] || { echo "no $first_picture: build first (it needs libx11-dev)" >&2; exit 2; }
starts=${STARTS:-20}
[[ "$starts" =~ ^[1-9][0-9]*$ ]] || { echo "STARTS is a whole number" >&2; exit 2; }

need=()
for p in neverball hex-a-hop xvfb xauth x11-utils; do
  dpkg -s "$p" >/dev/null 2>&1 || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "installing ${need[*]}" >&2
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

# One program in its own X server. Writes "startup_ms rss_kb cpu_percent" to $work/$name.result.
# The inner script runs inside xvfb-run; it starts the program, waits for the sign of its first
# frame (a line on standard output for us, a mapped window for the peers), then samples /proc.
measure() {
  local name=$1; shift
  cat > "$work/$name.sh" <<INNER
#!/usr/bin/env bash
set -u
export HOME="$work/home-$name"
# No sound card in a virtual X server: SDL's silent driver, or Hex-a-hop refuses to start.
export SDL_AUDIODRIVER=dummy
mkdir -p "\$HOME"
# Neverball reads its window size from its settings.
mkdir -p "\$HOME/.neverball"
printf 'fullscreen 0\nwidth 1280\nheight 720\n' > "\$HOME/.neverball/neverballrc"
start=\$(date +%s%N)
"\$@" > "$work/$name.out" 2>/dev/null &
pid=\$!
if [ "${name%%-*}" = nestbound ]; then
  until grep -q "first frame" "$work/$name.out" 2>/dev/null; do sleep 0.002; kill -0 \$pid 2>/dev/null || exit 1; done
else
  # The program's own X server has no other windows: the first viewable child of the root is its.
  mapped() {
    for id in \$(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print \$1 }'); do
      xwininfo -id "\$id" 2>/dev/null | grep -q IsViewable && return 0
    done
    return 1
  }
  until mapped; do sleep 0.002; kill -0 \$pid 2>/dev/null || exit 1; done
fi
up=\$(( (\$(date +%s%N) - start) / 1000000 ))
sleep \$(awk -v s="\$start" -v n="\$(date +%s%N)" 'BEGIN { w = 6 - (n - s) / 1e9; print (w > 0 ? w : 0) }')
rss=\$(awk '/VmRSS/ { print \$2 }' /proc/\$pid/status)
t0=\$(awk '{ print \$14 + \$15 }' /proc/\$pid/stat)
sleep 5
t1=\$(awk '{ print \$14 + \$15 }' /proc/\$pid/stat)
cpu=\$(( (t1 - t0) * 100 / 5 / $ticks ))
kill \$pid 2>/dev/null; wait \$pid 2>/dev/null
echo "\$up \$rss \$cpu" > "$work/$name.result"
INNER
  chmod +x "$work/$name.sh"
  # A peer that falls over at start (Hex-a-hop does, now and then, without a sound card) gets two
  # more tries.
  local try
  for try in 1 2 3; do
    rm -f "$work/$name.result"
    xvfb-run -a -s "-screen 0 1280x720x24" "$work/$name.sh" "$@" && [ -s "$work/$name.result" ] && break
    echo "$name did not start (try $try)" >&2
  done
  [ -s "$work/$name.result" ] || exit 1
  cat "$work/$name.result"
}

# The start-up series. Each start runs in a virtual X server of its own; the writer runs throughout.
writer() {
  while :; do dd if=/dev/zero of="$work/writer.bin" bs=16M count=1 conv=fsync status=none 2>/dev/null || sleep 0.1; done
}
# One start of a program: KIND (first or later), NAME, then the command. Appends its time in ms to
# $work/NAME-KIND.times.
start_once() {
  local kind=$1 name=$2 i=$3; shift 3
  local home="$work/home-$name-later"
  [ "$kind" = first ] && home="$work/home-$name-first-$i"
  mkdir -p "$home/.neverball"
  printf 'fullscreen 0\nwidth 1280\nheight 720\n' > "$home/.neverball/neverballrc"
  local line try
  # Hex-a-hop falls over at start now and then without a sound card: two more tries.
  for try in 1 2 3; do
    line=$(HOME="$home" SDL_AUDIODRIVER=dummy "$root/tests/platform/sdl/run-in-xvfb.sh" 1280x720x24 \
      "$first_picture" --out "$work/$name-$kind.out" "$@" 2>/dev/null) && break
    line=""
  done
  [ -n "$line" ] || { echo "$name did not show a picture ($kind start $i)" >&2; exit 1; }
  awk '{ print $3 }' <<<"$line" >> "$work/$name-$kind.times"
}
series() {  # KIND
  local kind=$1 i data
  for ((i = 1; i <= starts; ++i)); do
    if [ "$kind" = first ]; then data="$work/first-data-$i"; else data="$work/later-data"; fi
    start_once "$kind" nestbound "$i" "$nestbound" --size 1280x720 --quality 1 --timing --data-dir "$data"
    start_once "$kind" neverball "$i" /usr/games/neverball
    start_once "$kind" hexahop "$i" /usr/games/hex-a-hop
  done
}
# The later starts find the save file of an earlier start, and the peers their own files.
printf 'wait 30\n' > "$work/wait.script"
"$nestbound" --headless --data-dir "$work/later-data" --script "$work/wait.script" >/dev/null
start_once later neverball 0 /usr/games/neverball && : > "$work/neverball-later.times"
start_once later hexahop 0 /usr/games/hex-a-hop && : > "$work/hexahop-later.times"
writer &
writer_pid=$!
trap 'kill "$writer_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
echo "load before the starts: $(cut -d' ' -f1-3 /proc/loadavg); $starts first and $starts later starts each, a writer on the disk" >&2
series first
series later
kill "$writer_pid" 2>/dev/null || true
wait "$writer_pid" 2>/dev/null || true
echo "load after the starts: $(cut -d' ' -f1-3 /proc/loadavg)" >&2

read -r _ our_rss our_cpu < <(measure nestbound "$nestbound" --size 1280x720 --quality 1 --timing --data-dir "$work/data")
read -r _ gl_rss gl_cpu < <(measure nestbound-gl "$nestbound" --size 1280x720 --quality 1 --timing --data-dir "$work/data-gl" --renderer gl)
read -r _ nb_rss nb_cpu < <(measure neverball /usr/games/neverball)
read -r _ hh_rss hh_cpu < <(measure hexahop /usr/games/hex-a-hop)

# least, median and most of a list of times
spread() { sort -n "$1" | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f %.1f %.1f", v[1], m, v[NR] }'; }
echo "first picture, ms: least / median / most of $starts"
printf '%-10s %-24s %-24s\n' program "first starts" "later starts"
for name in nestbound neverball hexahop; do
  printf '%-10s %-24s %-24s\n' "$name" "$(spread "$work/$name-first.times")" "$(spread "$work/$name-later.times")"
done
for kind in first later; do
  read -r nb_least nb_median _ <<<"$(spread "$work/neverball-$kind.times")"
  read -r hh_least hh_median _ <<<"$(spread "$work/hexahop-$kind.times")"
  awk -v kind="$kind" -v nl="$nb_least" -v nm="$nb_median" -v hl="$hh_least" -v hm="$hh_median" '
    { t[NR] = $1 }
    END {
      least = nl < hl ? nl : hl; median = nm < hm ? nm : hm
      within = 0; worst = 0
      for (i = 1; i <= NR; ++i) { r = t[i] / least; if (r <= 0.5) ++within; if (r > worst) worst = r }
      printf "%s starts: ours / the faster peer'"'"'s fastest (%.1f ms): at most %.2f, %d of %d at most 0.50; / its median (%.1f ms): at most %.2f\n", kind, least, worst, within, NR, median, worst * least / median
    }' "$work/nestbound-$kind.times"
done
sed -n 's/^first frame /  nestbound, its own count: first frame /p' "$work/nestbound-later.out"

printf '%-13s %12s %14s\n' program "RSS kB @6s" "idle CPU %core"
printf '%-13s %12s %14s\n' nestbound "$our_rss" "$our_cpu"
printf '%-13s %12s %14s\n' "nestbound gl" "$gl_rss" "$gl_cpu"
printf '%-13s %12s %14s\n' neverball "$nb_rss" "$nb_cpu"
printf '%-13s %12s %14s\n' hex-a-hop "$hh_rss" "$hh_cpu"
awk -v r="$our_rss" -v n="$nb_rss" -v c="$our_cpu" 'BEGIN {
  printf "memory / Neverball:          %.2f (target at most 0.50)\n", r / n
  printf "idle CPU / one core:         %.2f (target at most 0.60)\n", c / 100
}'
