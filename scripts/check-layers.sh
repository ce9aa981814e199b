#!/usr/bin/env bash
# Checks the layering of src/ by its includes, so that a rule broken by one line fails the tests:
# the game's folders know only the engine core (no SDL, GL, OpenAL or epoxy header, no front end, no
# program); the engine core knows only itself and the standard library; the desktop services know the
# engine core, the standard library and POSIX; the platforms know nothing of the game's rules. Prints every include that breaks a rule and exits 1 if there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

game='board|player|pieces|flow|persistence|menus|services|effects|editor|scene|solver'
broken=0
report() {
  # grep -n output: file:line:text
  while IFS= read -r hit; do
    echo "check-layers: $hit  <- $1"
    broken=1
  done
}

# The game's folders: the engine core and each other, nothing that draws, plays sound or runs a program.
report "a game folder includes a library or layer it must not know" < <(
  grep -rnE '^\s*#\s*include\s*[<"](SDL|GL/|GLES|EGL|AL/|epoxy|emscripten|platform/(sdl|headless|web|desktop)/|app/|tools/)' \
    $(printf 'src/%s ' ${game//|/ }) 2>/dev/null || true)

# The engine core: itself and the standard library (whose headers have no extension).
report "the engine core includes something above it" < <(
  grep -rnE '^\s*#\s*include\s*"' src/platform/core | grep -vE '#\s*include\s*"platform/core/' || true)
report "the engine core includes a header that is not the standard library's" < <(
  grep -rnE '^\s*#\s*include\s*<' src/platform/core | grep -vE '#\s*include\s*<[a-z_]+>' || true)

# The desktop services, shared by the headless platform and the front ends: the engine core, the
# standard library and POSIX's headers, nothing of a front end or a library of its own.
report "a desktop service includes something other than the engine core" < <(
  grep -rnE '^\s*#\s*include\s*"' src/platform/desktop | grep -vE '#\s*include\s*"platform/(core|desktop)/' || true)
report "a desktop service includes a header that is neither the standard library's nor POSIX's" < <(
  grep -rnE '^\s*#\s*include\s*<' src/platform/desktop |
    grep -vE '#\s*include\s*<([a-z_]+|(unistd|fcntl|dirent|pwd|errno|limits|signal|poll|sys/[a-z]+)\.h)>' || true)

# The platforms implement the core's interfaces and know nothing of the game's rules.
report "a platform includes the game" < <(
  grep -rnE "^\s*#\s*include\s*\"($game|app|tools)/" src/platform 2>/dev/null || true)

if [ "$broken" -ne 0 ]; then exit 1; fi
echo "check-layers: every include keeps to its layer"
