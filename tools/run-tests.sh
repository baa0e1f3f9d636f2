#!/usr/bin/env bash
# Install what is missing, build, and run every test: on the offscreen
# platform and on a virtual X display, in the normal build and under the
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'USAGE'
Usage: tools/run-tests.sh [--fast] [--help]

Installs the missing packages (tools/deps.sh), builds with every compiler
warning made an error, and runs the whole suite with CTest four times:
  build/            on Qt's offscreen platform, then on a virtual X display
                    (xvfb-run);
  build-sanitize/   the same again under AddressSanitizer, LeakSanitizer and
                    UndefinedBehaviorSanitizer.
Between the two, tools/fuzz-net.sh replays the network receiver's fuzz corpus
and fuzzes it for a minute (build-fuzz/).
No display or sound device is needed. Stops at the first pass that fails.

  --fast    only build/ and the offscreen pass (a quick check while working)
  --help    show this help

Environment:
  KESTROVA_JOBS    parallel build and test jobs (default: one per processor)
  KESTROVA_WERROR  0 builds without turning warnings into errors (default 1)
USAGE
}

fast=0
for arg in "$@"; do
  case "$arg" in
    --fast) fast=1 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "tools/run-tests.sh: unknown option '$arg' (see --help)" >&2; exit 2 ;;
  esac
done

jobs="${KESTROVA_JOBS:-$(nproc)}"
bash tools/deps.sh

# Widget tests get a private home and runtime folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/runtime" && chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
unset DISPLAY WAYLAND_DISPLAY

# run_suite FOLDER PLATFORM: the whole suite, widget tests on offscreen or xcb.
run_suite() {
  local dir=$1 platform=$2
  echo "== $dir: every test on the $platform platform"
  if [ "$platform" = xcb ]; then
    # A display number of our own, clear of others' servers started at :99;
    # -noreset: the server must not restart between two tests, when for a
    # moment no client is connected, or the next test cannot connect.
    (cd "$dir" && KESTROVA_TEST_PLATFORM=xcb QT_QPA_PLATFORM=xcb \
      xvfb-run -a -n $((200 + RANDOM % 700)) -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
      ctest --output-on-failure --timeout 900 -j"$jobs")
  else
    (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 -j"$jobs")
  fi
}

export KESTROVA_WERROR="${KESTROVA_WERROR:-1}"
KESTROVA_JOBS=$jobs bash tools/build.sh
run_suite build offscreen
[ "$fast" -eq 1 ] && exit 0
run_suite build xcb

echo "== build-fuzz: the network receiver's fuzz corpus, then a minute of fuzzing"
mkdir -p build-fuzz
KESTROVA_JOBS=$jobs bash tools/fuzz-net.sh 60 >build-fuzz/fuzz.log 2>&1 || { tail -40 build-fuzz/fuzz.log; exit 1; }
grep -E "^(Done|stat::number_of_executed_units)" build-fuzz/fuzz.log || true

KESTROVA_JOBS=$jobs bash tools/build.sh --sanitize
source tools/sanitizer.env
run_suite build-sanitize offscreen
run_suite build-sanitize xcb
