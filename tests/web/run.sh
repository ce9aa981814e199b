#!/usr/bin/env bash
# The browser test: builds the page (scripts/web.sh), installs puppeteer-core from the committed
# lockfile into the build folder, and runs tests/web/browser-test.mjs against Debian's Chromium.
# A missing tool fails the test and says how to install it: nothing is skipped in silence.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$source_dir/build}")
missing=()
command -v emcc >/dev/null 2>&1 || missing+=(emscripten)
command -v chromium >/dev/null 2>&1 || missing+=(chromium)
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web.browser: missing ${missing[*]}: run scripts/packages.sh (or apt-get install ${missing[*]})" >&2
  echo "browser: 0 passed, 1 failed"
  exit 1
fi

cd "$source_dir"
# At most eight compilers at once: the machine may be shared.
JOBS=${JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))} bash scripts/web.sh build "$build"

# puppeteer-core as the lockfile pins it, installed again only when the lockfile changes.
modules="$build/web-test"
mkdir -p "$modules"
if ! cmp -s tests/web/package-lock.json "$modules/package-lock.json" || [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$modules/"
  (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
exec node tests/web/browser-test.mjs "$build/web/page" "$modules" "$source_dir"
