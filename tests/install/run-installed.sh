# Sourced by check-install.sh and check-package.sh: checks an installed tree
# under $root (its games/kestrova and share/) from a folder of its own.
# The files in the tree are exactly those listed.
check_file_list() {
  local root=$1 id=$2 expected=$3
  diff -u <(grep -v '^#' "$expected" | sed "s/@ID@/$id/g" | sort) \
          <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) \
    || { echo "FAIL: the installed files differ from $expected"; return 1; }
}

# The program answers --version and --help without a display, refuses a bad
# port, starts from another folder and finds every picture and cue there.
check_program() {
  local root=$1 scratch=$2
  local program=$root/games/kestrova
  if readelf -S "$program" | grep -q '\.debug_info'; then echo "FAIL: $program keeps its debug information"; return 1; fi
  mkdir -p "$scratch/elsewhere"
  cd "$scratch/elsewhere"
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version | grep -qx 'Kestrova [0-9][0-9.]*' \
    || { echo "FAIL: --version"; return 1; }
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help | grep -q -- '--port <port>' || { echo "FAIL: --help"; return 1; }
  local status=0
  "$program" --port 70000 2>"$scratch/port.err" || status=$?
  [ "$status" -eq 2 ] && [ "$(wc -l <"$scratch/port.err")" -eq 1 ] \
    || { echo "FAIL: --port 70000 gave status $status and: $(cat "$scratch/port.err")"; return 1; }
  # A short start-up of the menu entry's command: still running after 3 s,
  # nothing missing on stderr.
  local exec
  exec=$(sed -n 's/^Exec=//p' "$root"/share/applications/*.desktop)
  [ "$exec" = kestrova ] || { echo "FAIL: the menu entry runs '$exec'"; return 1; }
  status=0
  PATH="$root/games:$PATH" QT_QPA_PLATFORM=offscreen timeout 3 $exec 2>"$scratch/start.err" || status=$?
  [ "$status" -eq 124 ] || { echo "FAIL: the program ended with status $status"; cat "$scratch/start.err"; return 1; }
  if grep 'cannot find' "$scratch/start.err"; then echo "FAIL: the installed program misses its files"; return 1; fi
  cd - >/dev/null
}
