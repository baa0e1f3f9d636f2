#!/usr/bin/env bash
# Builds the Debian package kestrova_<version>_<arch>.deb into the repository
# root: a Release build in build-package/, then CPack, then lintian when it is
# installed. Install it with: sudo apt install ./kestrova_*.deb
set -euo pipefail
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
