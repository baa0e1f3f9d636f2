#!/usr/bin/env bash
# tools/deps.sh as a user without root, on a PATH of stand-ins: dpkg-query
# answers from $STATUS, and sudo and apt-get only write down how they were called.
set -euo pipefail
root=$1
fails=0
stub=$(mktemp -d)
trap 'rm -rf "$stub"' EXIT

make_path() {  # make_path WITH_SUDO
  rm -rf "$stub/bin" && mkdir -p "$stub/bin"
  for tool in bash grep cat; do ln -s "$(command -v $tool)" "$stub/bin/$tool"; done
  printf '#!/bin/bash\n[ "$1" = -u ] && echo 1000 || echo user\n' >"$stub/bin/id"
  # Every package installed, or all but xvfb.
  printf '#!/bin/bash\n[ "$STATUS" = all ] || [ "${@: -1}" != xvfb ] && printf "install ok installed"\n' >"$stub/bin/dpkg-query"
  printf '#!/bin/bash\necho "apt-get $*" >>"%s/calls"\n' "$stub" >"$stub/bin/apt-get"
  [ "$1" = yes ] && printf '#!/bin/bash\necho "sudo $*" >>"%s/calls"\n' "$stub" >"$stub/bin/sudo"
  # The stand-ins only: chmod through the links would reach the real tools.
  for tool in id dpkg-query apt-get sudo; do [ -f "$stub/bin/$tool" ] && chmod +x "$stub/bin/$tool"; done
  rm -f "$stub/calls"
}

# check NAME WANT_RC WANT_STDOUT WANT_STDERR WANT_CALLS -- ARGS: exact outputs; "*x*" patterns allowed.
check() {
  local name=$1 want_rc=$2 want_out=$3 want_err=$4 want_calls=$5
  shift 6
  local rc=0
  PATH="$stub/bin" /bin/bash "$root/tools/deps.sh" "$@" >"$stub/out" 2>"$stub/err" || rc=$?
  local out err calls=""
  out=$(<"$stub/out") err=$(<"$stub/err")
  [ -f "$stub/calls" ] && calls=$(<"$stub/calls")
  # shellcheck disable=SC2053
  if [ "$rc" != "$want_rc" ] || [[ "$out" != $want_out ]] || [[ "$err" != $want_err ]] || [[ "$calls" != $want_calls ]]; then
    echo "FAIL $name: rc=$rc"; echo "  stdout: $out"; echo "  stderr: $err"; echo "  calls: $calls"
    fails=$((fails + 1))
  else
    echo "ok   $name"
  fi
}

make_path no
STATUS=all check "nothing to install: no root, no sudo, silent" 0 "" "" "" --
make_path no
STATUS=some check "missing, no sudo: one line, nothing tried" 1 "" \
  "tools/deps.sh: installing xvfb needs root, and sudo is not installed:*" "" --
[ "$(wc -l <"$stub/err")" -eq 1 ] || { echo "FAIL: more than one line"; fails=$((fails + 1)); }
make_path yes
STATUS=some check "missing, sudo there: installs through sudo" 0 "Installing: xvfb" "" \
  "sudo apt-get update -q
sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb" --
make_path yes
STATUS=some check "--check lists and installs nothing" 1 "Missing: xvfb" "" "" -- --check
make_path yes
STATUS=all check "--check with nothing missing" 0 "" "" "" -- --check
exit $fails
