#!/usr/bin/env bash
# One command for every figure: the time to the first splash paint and the
# idle cost, each beside a bare Qt window, then the computer opponents'
# benchmarks. Without a display it runs the windowed ones under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
cd build
display=()
if [ -z "${DISPLAY:-}" ]; then display=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
echo "== first splash paint (bench_startup)"
"${display[@]}" ./bench_startup
echo "== idle cost (bench_idle)"
"${display[@]}" ./bench_idle
echo "== 9x9 computer: whole rounds and round start (bench_versus)"
./bench_versus --benchmark_report_aggregates_only=true
echo "== 9x9 computer: heaviest first turns (bench_computer9)"
./bench_computer9 --benchmark_report_aggregates_only=true
echo "== 7x7 computer (bench_single)"
./bench_single --benchmark_report_aggregates_only=true
