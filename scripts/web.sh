#!/usr/bin/env bash
# The game as a web page.
#   scripts/web.sh build [BUILD]   builds the page into BUILD/web/page (BUILD defaults to build)
#   scripts/web.sh serve [BUILD] [PORT]   serves it on http://127.0.0.1:PORT/ (8080) for a local try
# The build needs emscripten, and a native build in BUILD for the assets and the icons (it is made
# when missing); SDL2 for emscripten is built once into BUILD/web-sdl2 (scripts/web-sdl2.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
command=${1:-build}
build=${2:-build}
jobs=${JOBS:-8}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "web: '$1' is missing: install the $2 package (scripts/packages.sh installs it)" >&2
    exit 1
  fi
}

build_page() {
  need emcmake emscripten
  need node nodejs
  if [ ! -f "$build/assets/fonts/Comfortaa-Bold.atlas" ] || [ ! -x "$build/bin/nestbound" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  # Always brought up to date: the page packs the native build's assets.
  cmake --build "$build" -j "$jobs" --target nb_levels nb_font nestbound
  JOBS=$jobs bash scripts/web-sdl2.sh "$build"
  local web="$build/web" page="$build/web/page"
  emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DNB_WEB_SDL2="$(realpath "$build/web-sdl2/install")" -DNB_WEB_ASSETS="$(realpath "$build/assets")" >/dev/null
  cmake --build "$web" -j "$jobs"
  # The icons are the game's first board as the title shows it, drawn by its renderer.
  for size in 192 512; do
    if [ ! -f "$page/icon-$size.png" ] || [ "$build/bin/nestbound" -nt "$page/icon-$size.png" ] ||
       [ src/platform/web/page/icon.txt -nt "$page/icon-$size.png" ]; then
      "$build/bin/nestbound" --screenshot "$page/icon-$size.png" --size "${size}x$size" --frames 30 \
        --renderer cpu --script src/platform/web/page/icon.txt >/dev/null 2>&1
    fi
  done
  # The offline cache's name changes with the page's files.
  local version
  version=$(cat "$page"/index.{html,js,wasm,data} "$page"/manifest.webmanifest "$page"/icon-*.png | sha256sum | cut -c1-16)
  sed "s/@VERSION@/$version/" src/platform/web/page/sw.js > "$page/sw.js"
  echo "web: the page is in $page (scripts/web.sh serve $build)"
}

case "$command" in
  build) build_page ;;
  serve)
    need node nodejs
    [ -f "$build/web/page/index.html" ] || build_page
    exec node scripts/web-serve.mjs "$build/web/page" "${3:-8080}"
    ;;
  *) echo "usage: scripts/web.sh build|serve [BUILD] [PORT]" >&2; exit 2 ;;
esac
