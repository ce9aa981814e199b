#!/usr/bin/env bash
# The web page's figures, on this machine (bench/web-page.mjs does the browser's part):
#   transfer   every file a first visit downloads, each gzipped (-9) as a server would send it
#   first frame  navigation to the first drawn frame in headless Chromium (WebGL 2 on SwiftShader,
#              1280 x 720), against the desktop's CPU renderer from process start to its first
#              presented frame (Xvfb, 1280 x 720) in the same run: their ratio
#   frames     frame times in play at 390 x 844 x 2 (a phone held upright): p50 and p99
#   idle CPU   Chromium's processes together over 5 s on the title, as a share of one core
# usage: bench/web-page.sh [BUILD_DIR] [RUNS]     (default: build, 5 runs of the first frame)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-5}
page="$build/web/page"
[ -f "$page/index.html" ] || bash "$root/scripts/web.sh" build "$build"
[ -d "$build/web-test/node_modules/puppeteer-core" ] || {
  mkdir -p "$build/web-test"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$build/web-test/"
  (cd "$build/web-test" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "transfer of a first visit (gzip -9 per file):"
total=0
for f in index.html index.js index.wasm index.data sw.js manifest.webmanifest icon-192.png icon-512.png; do
  raw=$(stat -c %s "$page/$f")
  gz=$(gzip -9 -c "$page/$f" | wc -c)
  total=$((total + gz))
  printf '  %-22s %9d B raw %9d B gzip\n' "$f" "$raw" "$gz"
done
printf '  %-22s %9s       %9d B gzip (%.2f MB; target at most 1 MB)\n' all "" "$total" "$(awk -v t="$total" 'BEGIN { print t / 1e6 }')"

# The desktop's first frame, as a player starts it (the CPU renderer on this machine).
desktop=()
for i in $(seq "$runs"); do
  cat > "$work/desktop.sh" <<INNER
#!/usr/bin/env bash
start=\$(date +%s%N)
"$build/bin/nestbound" --size 1280x720 --quality 1 --timing --no-sound --data-dir "$work/data-$i" > "$work/desktop-$i.out" 2>/dev/null &
pid=\$!
until grep -q "first frame" "$work/desktop-$i.out" 2>/dev/null; do sleep 0.002; kill -0 \$pid 2>/dev/null || exit 1; done
echo \$(( (\$(date +%s%N) - start) / 1000000 )) > "$work/desktop-$i.ms"
kill \$pid; wait \$pid 2>/dev/null || true
INNER
  chmod +x "$work/desktop.sh"
  # (Each run has files of its own: a file left by the run before would be read as this one's.)
  xvfb-run -a -s "-screen 0 1280x720x24" "$work/desktop.sh"
  desktop+=("$(cat "$work/desktop-$i.ms")")
done
echo "desktop CPU renderer, process start to first frame: ${desktop[*]} ms"
node "$root/bench/web-page.mjs" "$page" "$build/web-test" "$root" "$runs" "${desktop[*]}"
