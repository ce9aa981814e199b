#!/usr/bin/env bash
# The windowed front end side by side with two peers from Debian, Neverball and Hex-a-hop, each
# started the same way in its own virtual X server (Xvfb, Mesa's software renderer) at 1280 x 720:
#   start-up   time from process start to our first presented frame, to a peer's first mapped window
#   memory     resident set size 6 s after the start
#   idle CPU   CPU time over 5 s of idling on the title screen, as a share of one core
# and the three ratios: start-up against the faster peer, memory against Neverball, our idle CPU
# against one core. The game runs as a player starts it (its renderer chosen for the machine: the CPU
# renderer where there is no GPU), and once more with --renderer gl for comparison (GL ES on Mesa's
# llvmpipe here). The peers are installed with apt when missing; nothing of theirs is kept.
#
# usage: bench/frontend-vs-peers.sh [BUILD_DIR]     (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
nestbound=$build/bin/nestbound
[ -x "$nestbound" ] || { echo "no $nestbound: build first (make build)" >&2; exit 2; }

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

read -r our_up our_rss our_cpu < <(measure nestbound "$nestbound" --size 1280x720 --quality 1 --timing --data-dir "$work/data")
read -r gl_up gl_rss gl_cpu < <(measure nestbound-gl "$nestbound" --size 1280x720 --quality 1 --timing --data-dir "$work/data-gl" --renderer gl)
read -r nb_up nb_rss nb_cpu < <(measure neverball /usr/games/neverball)
read -r hh_up hh_rss hh_cpu < <(measure hexahop /usr/games/hex-a-hop)

printf '%-13s %12s %12s %14s\n' program "start-up ms" "RSS kB @6s" "idle CPU %core"
printf '%-13s %12s %12s %14s\n' nestbound "$our_up" "$our_rss" "$our_cpu"
printf '%-13s %12s %12s %14s\n' "nestbound gl" "$gl_up" "$gl_rss" "$gl_cpu"
printf '%-13s %12s %12s %14s\n' neverball "$nb_up" "$nb_rss" "$nb_cpu"
printf '%-13s %12s %12s %14s\n' hex-a-hop "$hh_up" "$hh_rss" "$hh_cpu"
# Our own count, from main() to the first frame (the rest of the start-up is the loader's).
sed -n 's/^first frame /  nestbound:    first frame /p' "$work/nestbound.out" "$work/nestbound-gl.out"
faster=$(( nb_up < hh_up ? nb_up : hh_up ))
awk -v u="$our_up" -v f="$faster" -v r="$our_rss" -v n="$nb_rss" -v c="$our_cpu" 'BEGIN {
  printf "start-up / the faster peer:  %.2f (target at most 0.70)\n", u / f
  printf "memory / Neverball:          %.2f (target at most 0.50)\n", r / n
  printf "idle CPU / one core:         %.2f (target at most 0.60)\n", c / 100
}'
