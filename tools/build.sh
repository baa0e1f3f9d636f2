#!/usr/bin/env bash
# Configures and builds into build/: the game with its wav/ and bmp/ folders,
# the tests, the tools and the benchmarks. KESTROVA_JOBS limits the parallel
# jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
generator=()
if [ ! -f build/CMakeCache.txt ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${KESTROVA_JOBS:-$(nproc)}"
