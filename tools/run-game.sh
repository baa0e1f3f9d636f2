#!/usr/bin/env bash
# Install what is missing, build, and start the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
cd build && exec ./kestrova
