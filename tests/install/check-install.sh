#!/usr/bin/env bash
# check-install.sh <build dir> <app id> <file list>: installs into a temporary
# prefix and runs the installed program from another folder; then the same
# program without its data folder must say what it misses.
set -euo pipefail
build=$1 id=$2 expected=$3
source "$(dirname "$0")/run-installed.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_file_list "$scratch/prefix" "$id" "$expected"
check_program "$scratch/prefix" "$scratch"
echo "installed into a temporary prefix: the files, --version, --help, --port and a start-up from another folder"

mv "$scratch/prefix/share/kestrova" "$scratch/away"
status=0
(cd "$scratch" && QT_QPA_PLATFORM=offscreen timeout 3 "$scratch/prefix/games/kestrova" 2>"$scratch/missing.err") || status=$?
grep -q 'cannot find bmp/first.bmp' "$scratch/missing.err" \
  || { echo "FAIL: without its data folder the program did not say so (status $status)"; cat "$scratch/missing.err"; exit 1; }
echo "without its data folder it says what it misses"
