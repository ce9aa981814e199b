#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then builds the game as a web page (./web.sh) or
# builds it and serves it on http://127.0.0.1:8080/ (./web.sh serve). The same as `make web` and
# `make serve` on a machine that has make.
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-build}" in
  build) target=web ;;
  serve) target=serve ;;
  *) echo "usage: ./web.sh [build|serve]" >&2; exit 2 ;;
esac
bash scripts/packages.sh
exec make "$target"
