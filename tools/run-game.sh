#!/usr/bin/env bash
# Install what is missing, build, and start the game (from its own folder, so
# that the music in wav/ is found where the game looks first).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
cd build && exec ./kestrova
