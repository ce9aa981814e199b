#!/usr/bin/env bash
# Builds SDL2 for the browser from Debian's own SDL2 source, the version the desktop build links, into
# BUILD/web-sdl2/install. Emscripten's SDL2 port would be downloaded, so the source comes through apt
# instead, with a private apt state that holds one deb-src line (the machine's /etc/apt is not
# touched). Its configure runs emcc for every check and takes minutes: it runs once per build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
root=$(realpath -m "$build/web-sdl2")
install="$root/install"
stamp="$install/.built"
[ -f "$stamp" ] && exit 0

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
version=$(dpkg-query -W -f='${source:Version}' libsdl2-dev 2>/dev/null || true)
if [ -z "$version" ]; then
  echo "web-sdl2: libsdl2-dev is not installed (scripts/packages.sh installs it)" >&2
  exit 1
fi

# The Debian mirror this machine already uses for bookworm's binary packages.
mirror=$(awk '
  /^Types:/ { deb = ($0 ~ /(^|[ \t])deb([ \t]|$)/) }
  /^URIs:/ && deb && !uri { uri = $2 }
  /^deb[ \t]/ && $0 ~ / bookworm / && !uri { uri = ($2 ~ /^\[/) ? $3 : $2 }
  END { print uri }' $(ls /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null) /dev/null)
if [ -z "$mirror" ]; then
  echo "web-sdl2: no Debian bookworm mirror found in /etc/apt (needed to fetch SDL2's source)" >&2
  exit 1
fi

state="$root/apt"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$root/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" > "$state/sources.list"
apt_private=(-o "Dir::Etc::sourcelist=$state/sources.list" -o "Dir::Etc::sourceparts=-"
             -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "APT::Sandbox::User=root")
source_dir="$root/src/libsdl2-${version%%+*}"
if [ ! -d "$source_dir" ]; then
  echo "web-sdl2: fetching Debian's libsdl2 $version source"
  apt-get "${apt_private[@]}" -qq update
  (cd "$root/src" && apt-get "${apt_private[@]}" -qq source --download-only "libsdl2=$version")
  dsc=$(ls "$root/src"/libsdl2_*.dsc | head -1)
  (cd "$root/src" && dpkg-source --no-check -x "$dsc" "$source_dir" >/dev/null)
fi

echo "web-sdl2: configuring SDL2 for emscripten (a few minutes, once)"
emcmake cmake -S "$source_dir" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$install" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$root/configure.log" 2>&1 ||
  { tail -30 "$root/configure.log" >&2; exit 1; }
cmake --build "$root/build" -j "${JOBS:-8}" >"$root/build.log" 2>&1 || { tail -30 "$root/build.log" >&2; exit 1; }
cmake --install "$root/build" >/dev/null
touch "$stamp"
echo "web-sdl2: $install/lib/libSDL2.a"
