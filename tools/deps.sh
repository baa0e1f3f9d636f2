#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test,
# skipping those already present. Needs root (or sudo) only when something
# is missing.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: tools/deps.sh [--check] [--help]

Installs the Debian 12 packages that building, running and testing Kestrova
need, and does nothing when they are all present (no root needed then).
Installing needs root, or sudo set up for your user.

  --check   only list the missing packages; exit 1 if any, 0 if none
  --help    show this help

Environment:
  CI        when set, lintian (the package checker) is installed too
EOF
}

check_only=0
for arg in "$@"; do
  case "$arg" in
    --check) check_only=1 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "tools/deps.sh: unknown option '$arg' (see --help)" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake pkg-config ninja-build
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libfluidsynth-dev libsndfile1-dev libpulse-dev timgm6mb-soundfont
  fonts-noto-cjk fonts-arphic-ukai
  libgtest-dev libbenchmark-dev
  xvfb xauth clang libclang-rt-14-dev
  desktop-file-utils appstream
  dpkg-dev file
  libavahi-client-dev
  avahi-daemon avahi-utils dbus-daemon iproute2
  at-spi2-core dbus-bin python3-pyatspi
)
# The package's checker is large; CI has it, a developer may add it by hand.
[ -n "${CI:-}" ] && packages+=(lintian)

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "tools/deps.sh: this needs Debian's dpkg and apt; install by hand: ${packages[*]}" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$check_only" -eq 1 ]; then
  echo "Missing: ${missing[*]}"
  exit 1
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "tools/deps.sh: installing ${missing[*]} needs root, and sudo is not installed: run it as root, or have an administrator install them or set up sudo for you." >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
# The finder's tests run avahi-daemon only in network namespaces of their
# own. Where nothing else stops a freshly installed service from starting
# (a container without systemd), Debian's policy-rc.d hook keeps this one
# from answering on the machine's network while it is installed.
guard=/usr/sbin/policy-rc.d
if [[ " ${missing[*]} " == *" avahi-daemon "* ]] && [ ! -e "$guard" ]; then
  "${sudo[@]}" tee "$guard" >/dev/null <<'HOOK'
#!/bin/sh
# Put here by Kestrova's tools/deps.sh while it installs packages.
while [ "${1#--}" != "$1" ]; do shift; done
case "$1" in avahi-daemon*) exit 101 ;; esac
exit 0
HOOK
  "${sudo[@]}" chmod 755 "$guard"
  trap '"${sudo[@]}" rm -f "$guard"' EXIT
fi
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
