#!/usr/bin/env bash
# Configures and builds the game with its wav/ and bmp/ folders, the tests,
# the tools and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'USAGE'
Usage: tools/build.sh [--sanitize] [--help]

Configures and builds everything (the game, its wav/ and bmp/ folders, the
tests, the tools and the benchmarks) into build/.

  --sanitize  build into build-sanitize/ instead, with AddressSanitizer,
              LeakSanitizer and UndefinedBehaviorSanitizer (any report is fatal)
  --help      show this help

Environment:
  KESTROVA_JOBS    parallel build jobs (default: one per processor)
  KESTROVA_WERROR  1: every compiler warning is an error; 0: not; unset: as
                   the last build of that folder had it
USAGE
}

dir=build
flags=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir=build-sanitize ;;
    -h|--help) usage; exit 0 ;;
    *) echo "tools/build.sh: unknown option '$arg' (see --help)" >&2; exit 2 ;;
  esac
done

if [ "$dir" = build-sanitize ]; then
  san="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  flags=(-DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="$san" -DCMAKE_SHARED_LINKER_FLAGS="$san")
  # Programs built here also run during the build (asset generation, test discovery).
  source tools/sanitizer.env
fi

generator=()
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
werror=()
if [ -n "${KESTROVA_WERROR:-}" ]; then werror=(-DKESTROVA_WERROR="$KESTROVA_WERROR"); fi
cmake -S . -B "$dir" "${generator[@]}" "${werror[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build "$dir" -j"${KESTROVA_JOBS:-$(nproc)}"
