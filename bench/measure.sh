#!/usr/bin/env bash
# One command for every figure: the time to the first splash paint and the
# idle cost, each beside a bare Qt window, the cost of sound, then the
# computer opponents' benchmarks. Without a display it runs the windowed ones
# under xvfb-run.
#
# Sound is measured with no device and through a PulseAudio null sink that
# this script starts in a private runtime folder (PulseAudio is installed if
# missing), with the SoundFont the machine has and with a copy of FluidR3_GM
# from Debian's fluid-soundfont-gm, unpacked into build/bench-soundfont and
# bound over the default SoundFont in a private mount namespace, so nothing on
# the machine changes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
cd build
display=()
if [ -z "${DISPLAY:-}" ]; then display=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

echo "== first splash paint (bench_startup)"
"${display[@]}" ./bench_startup

echo "== idle cost, no sound device (bench_idle)"
PULSE_SERVER=unix:/nonexistent ALSA_CONFIG_PATH=/dev/null "${display[@]}" ./bench_idle

if ! command -v pulseaudio >/dev/null 2>&1; then
  echo "Installing PulseAudio for the null sink"
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends pulseaudio
fi
runtime=$(mktemp -d)
XDG_RUNTIME_DIR=$runtime HOME=$runtime pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=bench rate=44100" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$runtime/native" \
  --log-target=file:"$runtime/log" </dev/null >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$runtime"' EXIT
export PULSE_SERVER=unix:$runtime/native
for _ in $(seq 50); do [ -S "$runtime/native" ] && break; sleep 0.1; done

echo "== idle cost, through a null sink (bench_idle)"
"${display[@]}" ./bench_idle

font=bench-soundfont/usr/share/sounds/sf2/FluidR3_GM.sf2
if [ ! -f "$font" ]; then
  rm -rf bench-soundfont && mkdir -p bench-soundfont
  (cd bench-soundfont && apt-get download fluid-soundfont-gm >/dev/null 2>&1 && dpkg -x fluid-soundfont-gm_*.deb .) || true
fi
echo "== idle cost, through a null sink, FluidR3_GM as the default SoundFont (bench_idle)"
if [ -f "$font" ]; then
  "${display[@]}" unshare -rm sh -c \
    'mount --bind "$1" /usr/share/sounds/sf2/default-GM.sf2 && exec ./bench_idle' sh "$PWD/$font" ||
    echo "(could not bind the copy over the default SoundFont: unshare -rm needs user namespaces)"
else
  echo "(fluid-soundfont-gm could not be downloaded)"
fi

echo "== music and cues at the null sink's monitor (bench_sound)"
./bench_sound

echo "== 9x9 computer: whole rounds and round start (bench_versus)"
./bench_versus --benchmark_report_aggregates_only=true
echo "== 9x9 computer: heaviest first turns (bench_computer9)"
./bench_computer9 --benchmark_report_aggregates_only=true
echo "== 7x7 computer (bench_single)"
./bench_single --benchmark_report_aggregates_only=true
