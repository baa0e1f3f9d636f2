#!/usr/bin/env bash
# Builds the Debian package kestrova_<version>_<arch>.deb into the repository
# root: a Release build in build-package/, then CPack, then lintian when it is
# installed. Install it with: sudo apt install ./kestrova_*.deb
set -euo pipefail
case "${1:-}" in
  -h|--help)
    cat <<'USAGE'
Usage: tools/package.sh [--help]

Installs what is missing (tools/deps.sh), makes a Release build with Debian's
hardening flags in build-package/, packs kestrova_<version>_<arch>.deb into the
repository root with CPack, and checks it with lintian when that is installed.
Install the package with: sudo apt install ./kestrova_*.deb

Environment:
  KESTROVA_JOBS  parallel build jobs (default: one per processor)
USAGE
    exit 0 ;;
  '') ;;
  *) echo "tools/package.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
bash tools/deps.sh
generator=()
if [ ! -f build-package/CMakeCache.txt ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
# Debian's hardening flags, as a Debian build would use them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S . -B build-package "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKESTROVA_BENCH=OFF >/dev/null
cmake --build build-package -j"${KESTROVA_JOBS:-$(nproc)}" --target kestrova kestrova_assets kestrova_packaging_docs
(cd build-package && cpack -G DEB -B "$PWD/deb" >/dev/null)
deb=$(ls build-package/deb/kestrova_*.deb)
cp "$deb" .
echo "Built $(basename "$deb")"
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error --tag-display-limit 0 "$(basename "$deb")"
else
  echo "lintian is not installed: the package was not checked"
fi
