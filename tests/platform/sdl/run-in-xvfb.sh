#!/bin/sh
# Runs one command inside a virtual X server of its own: run-in-xvfb.sh WxHxDEPTH COMMAND [WORDS...].
# Xvfb chooses a free display itself and writes its number to a descriptor once it takes clients
# (-displayfd), so any number of these start at once, from any number of build trees, and none can
# take another's display. The server goes when the command ends; the command's exit code is kept.
set -eu
screen="$1"
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/nb-xvfb.XXXXXX")
server=""
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap finish EXIT
trap 'exit 130' INT TERM

: >"$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>>"$dir/display" 2>"$dir/log" &
server=$!
# The number arrives with its line break in one write when the server is ready.
tries=0
until [ "$(wc -l <"$dir/display")" -ge 1 ]; do
    if ! kill -0 "$server" 2>/dev/null; then
        echo "run-in-xvfb: Xvfb ended before it took clients:" >&2
        cat "$dir/log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 1200 ]; then
        echo "run-in-xvfb: Xvfb was not ready after 60 s" >&2
        exit 1
    fi
    sleep 0.05
done
display=$(tr -cd '0-9' <"$dir/display")
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
