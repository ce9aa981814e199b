#!/usr/bin/env bash
# Makes the README's three pictures with the game's own renderer (GL ES at quality 2, the full look):
# the title screen over the turning board, level 13 a moment into the bird's first hop, and the same
# moment on a phone held upright.
# Needs a display, or runs itself under xvfb-run.
#
# usage: scripts/pictures.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build"
fi
game=$build/bin/nestbound
script=$(mktemp)
trap 'rm -f "$script"' EXIT
printf 'wait 40\npress RIGHT\nwait 4\n' > "$script"
"$game" --screenshot "$root/docs/images/title.png" --renderer gl --quality 2 --size 1280x720 --frames 60
"$game" --screenshot "$root/docs/images/in-game.png" --renderer gl --quality 2 --size 1280x720 \
  --level "$root/levels/L013.txt" --script "$script" --frames 1
"$game" --screenshot "$root/docs/images/phone.png" --renderer gl --quality 2 --size 720x1280 \
  --level "$root/levels/L013.txt" --script "$script" --frames 1
# The editor with a small board made in it by its own presses (docs/editor.md).
editor=$(mktemp)
trap 'rm -f "$script" "$editor"' EXIT
{
  printf 'wait 90\ncall um EditorOpen\n'
  # tool, then the moves before it is put: start, egg 1, rock with egg 2, tree, nest, water, log ...
  for step in '1:' '12:RIGHT' '4:RIGHT' '13:' '10:UP' '2:UP' '0:LEFT' '0:LEFT' '7:LEFT' '9:DOWN' '5:DOWN' \
      '17:DOWN' '11:RIGHT'; do
    tool=${step%%:*}
    move=${step#*:}
    if [ -n "$move" ]; then printf 'press %s\n' "$move"; fi
    printf 'call um EditorChoose %s\npress A\n' "$tool"
  done
  printf 'press RIGHT\nwait 30\n'
} > "$editor"
"$game" --screenshot "$root/docs/images/editor-landscape.png" --renderer gl --quality 2 --size 1280x720 \
  --script "$editor" --frames 1
"$game" --screenshot "$root/docs/images/editor-portrait.png" --renderer gl --quality 2 --size 720x1280 \
  --script "$editor" --frames 1
echo "wrote docs/images/title.png, in-game.png, phone.png, editor-landscape.png and editor-portrait.png"
