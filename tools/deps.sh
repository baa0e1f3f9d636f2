#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test,
# skipping those already present. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libfluidsynth-dev libsndfile1-dev timgm6mb-soundfont
  fonts-noto-cjk fonts-arphic-ukai
  libgtest-dev libbenchmark-dev
  xvfb xauth clang libclang-rt-14-dev
  desktop-file-utils appstream
)
[ "${1:-}" = "--with-display" ] && packages+=(xvfb xauth)
# The package's checker is large; CI has it, a developer may add it by hand.
[ -n "${CI:-}" ] && packages+=(lintian)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
