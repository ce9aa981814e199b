#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks (make among it), builds, and starts the game.
# The same as `make play` on a machine that has make.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/packages.sh
exec make play
