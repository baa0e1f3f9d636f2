#!/usr/bin/env bash
# Every script of ours in tools/ answers --help without doing anything else,
# names every option it accepts there, and refuses an unknown one.
set -uo pipefail
root=$1
fails=0
# A PATH with only what printing the help needs: --help must not reach cmake, apt or the game.
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
for tool in cat dirname; do ln -s "$(command -v $tool)" "$bin/$tool"; done
for script in deps.sh build.sh run-tests.sh run-game.sh monkey.sh fuzz-net.sh package.sh; do
  path="$root/tools/$script"
  help=$(PATH="$bin" /bin/bash "$path" --help 2>&1); rc=$?
  if [ $rc -ne 0 ] || [[ "$help" != Usage:* ]]; then
    echo "FAIL $script --help: rc=$rc"; echo "$help"; fails=$((fails + 1)); continue
  fi
  for option in $(grep -oE '^ *(-[a-z]\|)?--[a-z-]+\)' "$path" | grep -oE -- '--[a-z-]+'); do
    grep -q -- "$option" <<<"$help" || { echo "FAIL $script: $option not in --help"; fails=$((fails + 1)); }
  done
  PATH="$bin" /bin/bash "$path" --no-such-option >/dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || { echo "FAIL $script: unknown option gave $rc, not 2"; fails=$((fails + 1)); }
  echo "ok   $script"
done
exit $fails
