#!/usr/bin/env bash
# Builds the network receiver's fuzz target with clang, libFuzzer and the
# address and undefined-behaviour sanitizers into build-fuzz/, replays the
# seed corpus in tests/net/fuzz-corpus/, then fuzzes for the given seconds
# (default 60). New inputs go to build-fuzz/corpus/; a crash leaves its input
# in build-fuzz/ and ends the script with a non-zero status.
set -euo pipefail
case "${1:-}" in
  -h|--help)
    cat <<'USAGE'
Usage: tools/fuzz-net.sh [SECONDS] [--help]

Builds the network receiver's fuzz target (clang, libFuzzer, AddressSanitizer,
UndefinedBehaviorSanitizer) into build-fuzz/, replays the seeds in
tests/net/fuzz-corpus/, then fuzzes for SECONDS (default 60). New inputs are
kept in build-fuzz/corpus/; a crash leaves its input as build-fuzz/crash-*,
which build-fuzz/net_fuzz build-fuzz/crash-... replays, and ends the script
with a non-zero status.

Environment:
  KESTROVA_JOBS  parallel build jobs (default: one per processor)
USAGE
    exit 0 ;;
  ''|*[!0-9]*) [ -z "${1:-}" ] || { echo "tools/fuzz-net.sh: SECONDS must be a whole number (see --help)" >&2; exit 2; } ;;
esac
cd "$(dirname "$0")/.."
seconds="${1:-60}"
generator=()
if [ ! -f build-fuzz/CMakeCache.txt ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$sanitizers" -DKESTROVA_FUZZ=ON >/dev/null
cmake --build build-fuzz --target net_fuzz -j"${KESTROVA_JOBS:-$(nproc)}"
mkdir -p build-fuzz/corpus
cd build-fuzz
seeds=../tests/net/fuzz-corpus
./net_fuzz -runs=0 "$seeds"
./net_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 corpus "$seeds"
