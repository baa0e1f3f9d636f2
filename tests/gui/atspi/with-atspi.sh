#!/bin/sh
# with-atspi.sh COMMAND [ARG...]: runs the command as a screen reader would
# meet it: on a private X display (xvfb-run), with a private session bus
# (dbus-run-session) and the accessibility bus on it, Qt's bridge switched on.
# Exits 77 (skip) with a message when any of that cannot be had; every wait
# is bounded.
set -u
skip() {
  echo "SKIP: $*" >&2
  exit 77
}
inner() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  up=0
  i=0
  while [ $i -lt 50 ]; do
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
      up=1
      break
    fi
    sleep 0.1
    i=$((i + 1))
  done
  if [ $up -ne 1 ]; then
    kill $launcher 2>/dev/null
    skip "the accessibility bus did not start"
  fi
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb KESTROVA_TEST_PLATFORM=xcb \
    KESTROVA_ACCESSIBILITY_BUS=1 timeout 90 "$@"
  status=$?
  kill $launcher 2>/dev/null
  wait $launcher 2>/dev/null
  exit $status
}

if [ "${1:-}" = "--inner" ]; then
  shift
  inner "$@"
fi
for tool in xvfb-run dbus-run-session dbus-send timeout; do
  command -v $tool >/dev/null 2>&1 || skip "$tool is not installed (tools/deps.sh installs it)"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed (tools/deps.sh installs it)"
exec timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  dbus-run-session -- sh "$0" --inner "$@"
