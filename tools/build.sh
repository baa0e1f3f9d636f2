#!/usr/bin/env bash
# Configures and builds into build/: the game with its wav/ and bmp/ folders,
# the tests, the tools and the benchmarks. KESTROVA_JOBS limits the parallel
# jobs (default: one per processor); KESTROVA_WERROR=1 makes every warning an
# error (0 turns it off again; unset keeps what the last build had).
set -euo pipefail
cd "$(dirname "$0")/.."
generator=()
if [ ! -f build/CMakeCache.txt ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
werror=()
if [ -n "${KESTROVA_WERROR:-}" ]; then werror=(-DKESTROVA_WERROR="$KESTROVA_WERROR"); fi
cmake -S . -B build "${generator[@]}" "${werror[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${KESTROVA_JOBS:-$(nproc)}"
