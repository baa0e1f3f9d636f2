#!/usr/bin/env bash
# Install what is missing, build, and start the game (from its own folder, so
# that the music in wav/ is found where the game looks first).
set -euo pipefail

for arg in "$@"; do
  case "$arg" in
    -h|--help)
      cat <<'USAGE'
Usage: tools/run-game.sh [--help]

Installs the missing packages (tools/deps.sh), builds into build/ and starts
the game from there. The game needs a graphical session (an X11 or Wayland
desktop); over ssh without one it says so and stops.

  --help    show this help

Environment:
  KESTROVA_JOBS  parallel build jobs (default: one per processor)
USAGE
      exit 0 ;;
    *) echo "tools/run-game.sh: unknown option '$arg' (see --help)" >&2; exit 2 ;;
  esac
done

cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
cd build && exec ./kestrova
