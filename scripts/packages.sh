#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need, and only those that are missing.
# The one list of the project's system dependencies lives here.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build make pkg-config
  # the format every source is checked against, and the static checks of .clang-tidy
  clang-format clang-tidy
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # tools and the headless runner's JSON
  nlohmann-json3-dev
  # the reference writer of the record format, used by the interop tests
  mono-mcs mono-runtime
  # the fuzz target (libFuzzer and the sanitizer runtimes) and the symbolizer that gives a crash
  # found by the fuzzer or the sanitizer build its stack
  clang libclang-rt-14-dev llvm-14
  # the windowed front end: window, input and rumble; GL ES 3 through libepoxy; sound; maths;
  # stb_truetype and stb_image_write; the font the build copies into the assets
  libsdl2-dev libepoxy-dev libopenal-dev libglm-dev libstb-dev fonts-comfortaa
  # its tests: a virtual X server and Mesa's GL, EGL and GL ES drivers (software rendering);
  # xwininfo, which tells a window's size as the X server has it; xclip, another program on the X
  # clipboard, which reads what the game copies and offers what it pastes
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0 libgl1 libegl1 libgles2 libgbm1 x11-utils xclip
  # the X server's test extension, through which a test types and clicks into a real window
  libxtst6
  # the web page: emscripten, SDL2's source through apt (dpkg-source unpacks it), node for the
  # page's server and the browser test, npm for its puppeteer-core, and the browser it drives
  emscripten dpkg-dev nodejs npm chromium
)

# A package counts as there when it is installed, or when an installed package provides it (a
# machine whose node comes with its own npm has no npm package, and cannot install Debian's).
provided=$(dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null | grep '^install ok installed|' | cut -d'|' -f2 |
           tr ',' '\n' | sed 's/(.*)//; s/ //g' | sort -u)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1 || ! dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed'; then
    grep -qx -- "$p" <<<"$provided" || missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
