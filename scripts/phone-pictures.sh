#!/usr/bin/env bash
# Pictures of the game as a player sees it, drawn as the window draws them on this machine
# (--as-played), on two phones held upright (720x1280, 1080x1920) and two screens held sideways
# (1280x720, 800x480): the title, the level select, the options, the pause panel, a first-time hint,
# level 1, level 64 and a level's end. For looking at, not for the README.
#
# usage: scripts/phone-pictures.sh [OUT_DIR] [BUILD_DIR]     (default: build/pictures, build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/pictures}
build=${2:-$root/build}
game=$build/bin/nestbound
mkdir -p "$out"
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT
data=$(mktemp -d)
trap 'rm -rf "$scripts" "$data"' EXIT

printf 'wait 60\n' > "$scripts/title"
printf 'wait 40\npress Back\nwait 10\n' > "$scripts/levels"
printf 'wait 40\npress Start\nwait 10\n' > "$scripts/options"
printf 'wait 40\n' > "$scripts/play"
printf 'wait 40\npress Start\nwait 10\n' > "$scripts/pause"
# The first level's committed solution, stopped a moment after the last egg is in.
grep -v '^#' "$root/levels/solutions/L001.txt" | sed '$d' > "$scripts/end"
printf 'wait 20\n' >> "$scripts/end"

shot() {  # NAME SIZE SCRIPT [LEVEL] [MORE OPTIONS]
  local name=$1 size=$2 script=$3 level=${4:-}
  local args=(--screenshot "$out/$name-$size.png" --as-played --size "$size" --script "$scripts/$script" --frames 1)
  args+=("${@:5}")
  if [ -n "$level" ]; then args+=(--level "$root/levels/$level"); else args+=(--data-dir "$data/$name-$size"); fi
  "$game" "${args[@]}" 2>/dev/null
}

for size in 720x1280 1080x1920 1280x720 800x480; do
  shot title "$size" title &
  shot levels "$size" levels &
  shot options "$size" options &
  shot pause "$size" pause L001.txt &
  shot level01 "$size" play L001.txt &
  shot hint "$size" play L013.txt --hints &
  shot level64 "$size" play L064.txt &
  shot end "$size" end L001.txt &
  wait
done
echo "wrote the pictures into $out"
