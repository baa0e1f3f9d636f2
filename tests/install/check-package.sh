#!/usr/bin/env bash
# check-package.sh <build dir> <app id> <file list>: makes the .deb with CPack,
# checks its fields and file list (dpkg-deb), unpacks it without root
# (dpkg -x) and runs the program from the unpacked tree; lintian, when
# installed, must find no error. Skipped (77) without the dpkg tools.
set -euo pipefail
build=$1 id=$2 expected=$3
# CPack finds the library dependencies with dpkg-shlibdeps, and needs file for it.
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (Debian packages cmake, dpkg-dev, file)"; exit 77; }
done
source "$(dirname "$0")/run-installed.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/kestrova_*_*.deb)
name=$(basename "$deb")
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$name" = "kestrova_${version}_${arch}.deb" ] || { echo "FAIL: package named $name"; exit 1; }
[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "FAIL: section $(dpkg-deb -f "$deb" Section)"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for wanted in 'timgm6mb-soundfont | fluid-soundfont-gm' libqt6widgets6 libfluidsynth3 libsndfile1 libavahi-client3 libc6; do
  grep -qF -- "$wanted" <<<"$depends" || { echo "FAIL: Depends lacks $wanted: $depends"; exit 1; }
done
grep -qF avahi-daemon <<<"$(dpkg-deb -f "$deb" Recommends)" || { echo "FAIL: Recommends lacks avahi-daemon"; exit 1; }
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] && [ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] \
  || { echo "FAIL: maintainer or long description missing"; exit 1; }

# The file list: everything under /usr, nothing elsewhere.
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./||' >"$scratch/listed"
if grep -v '^usr/' "$scratch/listed"; then echo "FAIL: files outside /usr"; exit 1; fi
diff -u <(grep -v '^#' "$expected" | sed "s/@ID@/$id/g" | sort) <(sed 's|^usr/||' "$scratch/listed" | sort) \
  || { echo "FAIL: the package's files differ from $expected"; exit 1; }

dpkg -x "$deb" "$scratch/root"
check_program "$scratch/root/usr" "$scratch"
echo "$name: fields, file list and the unpacked program are right"

if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error --tag-display-limit 0 "$deb" || { echo "FAIL: lintian found errors"; exit 1; }
  echo "lintian: no errors"
else
  echo "lintian is not installed: the package was not checked by it (Debian package lintian)"
fi
