#!/usr/bin/env bash
# The real program beside damaged asset folders, one damage at a time: the
# monkey (with the real music and cue players) runs a short seed in a copy of
# the build's folders, and must hold every invariant with nothing on the
# console but the one line that names a file not found.
set -uo pipefail
monkey=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
fails=0

# A BMP header that claims 30000 x 30000 pixels, with nothing after it.
huge_bmp() { printf 'BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x30\x75\x00\x00\x30\x75\x00\x00\x01\x00\x18\x00' >"$1"; head -c 24 /dev/zero >>"$1"; }
garbage() { head -c "$2" /dev/urandom >"$1"; }
cut_short() { head -c "$2" "$build/$3" >"$1"; }
folder() { rm -f "$1"; mkdir "$1"; }

# name | damage (run inside the copy) [| scale factor of the screen, 1 if not given]
cases=(
  "no bmp folder|rm -rf bmp"
  "no wav folder|rm -rf wav"
  "splash picture missing|rm bmp/first.bmp"
  "splash picture empty|: >bmp/first.bmp"
  "splash picture is a folder|folder bmp/first.bmp"
  "splash picture claims 30000x30000|huge_bmp bmp/first.bmp"
  "splash picture garbage|garbage bmp/first.bmp 5000"
  "splash picture cut short|cut_short bmp/first.bmp 20000 bmp/first.bmp"
  "closing picture garbage|garbage bmp/end.bmp 4000"
  "menu panel cut short|cut_short bmp/begin1.bmp 1000 bmp/begin1.bmp"
  "button picture cut short|cut_short bmp/Command14.png 1500 bmp/Command14.png"
  "button picture garbage|garbage bmp/Command1.png 3000"
  "button picture is a folder|folder bmp/Command2.png"
  "game background cut short|cut_short bmp/blue.bmp 20000 bmp/blue.bmp"
  "game background claims 30000x30000|huge_bmp bmp/sha.bmp"
  "cue garbage|garbage wav/11.wav 40000"
  "cue cut short|cut_short wav/22.wav 300 wav/22.wav"
  "cue is a folder|folder wav/11.wav"
  "music garbage|garbage wav/start.mid 1000"
  "music cut short|cut_short wav/end.mid 100 wav/end.mid"
  "music is a folder|folder wav/start.mid"
  "at scale 2: no sharp pictures|rm bmp/*@2x.*|2"
  "at scale 2: sharp splash picture garbage|garbage bmp/first@2x.bmp 5000|2"
  "at scale 2: sharp closing picture claims 30000x30000|huge_bmp bmp/end@2x.bmp|2"
  "at scale 2: sharp menu panel cut short|cut_short bmp/begin1@2x.bmp 1000 bmp/begin1@2x.bmp|2"
  "at scale 2: sharp button picture cut short|cut_short bmp/Command14@2x.png 1500 bmp/Command14@2x.png|2"
  "at scale 2: sharp button picture is a folder|folder bmp/Command2@2x.png|2"
  "at scale 2: sharp game background garbage|garbage bmp/blue@2x.bmp 20000|2"
  "at scale 2: plain splash picture missing|rm bmp/first.bmp|2"
)

for entry in "${cases[@]}"; do
  name=${entry%%|*} damage=${entry#*|} scale=1
  if [[ $damage == *"|"* ]]; then scale=${damage##*|} damage=${damage%|*}; fi
  copy="$work/copy"
  rm -rf "$copy" && mkdir -p "$copy"
  cp -r "$build/bmp" "$build/wav" "$copy/" && cp "$monkey" "$copy/"
  (cd "$copy" && eval "$damage")
  out=$(cd "$copy" && QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale timeout 300 ./"$(basename "$monkey")" 7 150 --real-sound 2>&1 >/dev/null)
  rc=$?
  # A file that is not there at all is named once, so a broken install can be told apart.
  out=$(grep -v '^kestrova: cannot find .* in ' <<<"$out")
  if [ $rc -ne 0 ] || [ -n "$out" ]; then
    echo "FAIL $name: exit $rc"; echo "$out" | head -20; fails=$((fails + 1))
  else
    echo "ok   $name"
  fi
done
exit $fails
