#!/usr/bin/env bash
# Install what is missing, build, and run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
KESTROVA_WERROR="${KESTROVA_WERROR:-1}" bash tools/build.sh
# Widget tests run on the offscreen platform with a private home and runtime folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/runtime" && chmod 700 "$scratch/runtime"
export QT_QPA_PLATFORM=offscreen HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
cd build && ctest --output-on-failure -j"${KESTROVA_JOBS:-$(nproc)}"
