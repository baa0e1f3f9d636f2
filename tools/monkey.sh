#!/usr/bin/env bash
# Builds and runs the seeded monkey over the real program for as long as asked.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: tools/monkey.sh SEED STEPS [--display] [--sanitize] [--trace] [--real-sound]

Builds the game and runs the monkey: STEPS random events (clicks, keys, menu
items, close boxes, timer ticks, message box answers) over every screen of the
real program, chosen from SEED, checking after each one that the program holds
together. The same SEED gives the same events. On a failure it prints the
first failing event and the command that replays up to it.

  --display     run on a virtual X display (xvfb-run) instead of offscreen
  --sanitize    use the sanitizer build (build-sanitize/)
  --trace       print every event as it happens
  --real-sound  play the music and cues through the game's player instead of
                recording them
  --help        show this help

Environment:
  KESTROVA_JOBS  parallel build jobs (default: one per processor)
USAGE
}

positional=()
display=0 sanitize=0 extra=()
for arg in "$@"; do
  case "$arg" in
    --display) display=1 ;;
    --sanitize) sanitize=1 ;;
    --trace) export KESTROVA_MONKEY_TRACE=1 ;;
    --real-sound) extra+=(--real-sound) ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "tools/monkey.sh: unknown option '$arg' (see --help)" >&2; exit 2 ;;
    *) positional+=("$arg") ;;
  esac
done
if [ ${#positional[@]} -ne 2 ]; then usage >&2; exit 2; fi

cd "$(dirname "$0")/.."
dir=build build_args=()
if [ "$sanitize" -eq 1 ]; then
  dir=build-sanitize build_args=(--sanitize)
  source tools/sanitizer.env
fi
bash tools/build.sh "${build_args[@]}" >/dev/null
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d) && chmod 700 "$XDG_RUNTIME_DIR" && export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
monkey=("$dir/kestrova_monkey" "${positional[@]}" "${extra[@]}")
if [ "$display" -eq 1 ]; then
  KESTROVA_TEST_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "${monkey[@]}"
else
  "${monkey[@]}"
fi
