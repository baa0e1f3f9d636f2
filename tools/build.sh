#!/usr/bin/env bash
# Configures and builds the game with its wav/ and bmp/ folders, the tests,
# the tools and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'USAGE'
Usage: tools/build.sh [--sanitize] [--werror] [--help]

Configures and builds everything (the game, its wav/ and bmp/ folders, the
tests, the tools and the benchmarks) into build/.

  --sanitize  build into build-sanitize/ instead, with AddressSanitizer,
              LeakSanitizer and UndefinedBehaviorSanitizer (any report is fatal)
  --werror    treat compiler warnings as errors
  --help      show this help

Environment:
  KESTROVA_JOBS  parallel build jobs (default: one per processor)
USAGE
}

dir=build
werror=OFF
flags=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir=build-sanitize ;;
    --werror) werror=ON ;;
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
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_WERROR="$werror" "${flags[@]}" >/dev/null
cmake --build "$dir" -j"${KESTROVA_JOBS:-$(nproc)}"
