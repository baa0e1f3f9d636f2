#!/usr/bin/env bash
# Includes run down the layers: a file includes headers of its own folder and
# of the folders its layer may use, and game/, ai/ and net/ include no Qt.
# Every include that breaks this is named with its file and line.
#
#   layers_test.sh ROOT          check the source tree at ROOT
#   layers_test.sh --self-test   check a small tree with known faults planted
set -uo pipefail

# What each layer may include besides itself, bottom up. ai and net are
# siblings: neither includes the other. tests/, tools/ and bench/ are free.
declare -A may=(
  [game]=""
  [ai]="game"
  [net]="game"
  [platform]="game"
  [netio]="game net platform"
  [gui/widgets]="game platform netio"
  [gui/screens]="game ai net platform netio gui/widgets"
  [app]="game ai net platform netio gui/widgets gui/screens"
)
qt_free="game ai net"
# Includes that break the layers and are being mended elsewhere: "file header".
# One that is gone is reported; delete its line then.
known=()

# check ROOT: prints each bad include, exits 1 if there is one.
check() {
  local root=${1%/}
  [ -d "$root/game" ] || { echo "no game/ folder in $root"; return 2; }
  local allowed="" exceptions=""
  for layer in "${!may[@]}"; do allowed+="$layer=${may[$layer]};"; done
  for k in "${known[@]}"; do exceptions+="$k;"; done
  # Every file of the tree (to tell our headers from the system's), then the
  # include lines of the layers' sources.
  {
    (cd "$root" && find . -mindepth 1 \( -path './build*' -o -name .git \) -prune -o -type f -print) |
      sed 's|^\./|FILE |'
    (cd "$root" && find game ai net platform netio gui app -type f \
        \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) \
        -exec grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' {} + 2>/dev/null)
  } | awk -v allowed="$allowed" -v qtfree="$qt_free" -v exceptions="$exceptions" '
    function norm(p,   n, parts, out, k, i) {
      n = split(p, parts, "/"); k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) k--; continue }
        out[++k] = parts[i]
      }
      p = ""
      for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") out[i]
      return p
    }
    # The layer of a path: gui/widgets and gui/screens, else its first folder;
    # "" for a folder outside the layers, "?" for an unknown folder of gui/.
    function layer(p,   top) {
      if (p ~ /^gui\/(widgets|screens)\//) return substr(p, 1, index(substr(p, 5), "/") + 3)
      if (p ~ /^gui\//) return "?"
      top = substr(p, 1, index(p, "/") - 1)
      return (top in may) ? top : ""
    }
    BEGIN {
      n = split(allowed, rows, ";")
      for (i = 1; i <= n; i++) {
        if (rows[i] == "") continue
        split(rows[i], kv, "="); may[kv[1]] = 1
        m = split(kv[2], below, " ")
        for (j = 1; j <= m; j++) ok[kv[1], below[j]] = 1
        ok[kv[1], kv[1]] = 1
      }
      m = split(qtfree, q, " ")
      for (j = 1; j <= m; j++) noqt[q[j]] = 1
      m = split(exceptions, e, ";")
      for (j = 1; j <= m; j++) if (e[j] != "") known[e[j]] = 0
    }
    /^FILE / {
      path = substr($0, 6); have[path] = 1
      if (layer(path) == "?" && path ~ /\.(h|hpp|cpp|cc|inl)$/) { print path ": in no known layer"; bad = 1 }
      next
    }
    {
      # file:line:#include <name> or "name"
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      name = text; sub(/^[^<"]*/, "", name)
      quoted = substr(name, 1, 1) == "\""
      name = substr(name, 2); sub(/[>"].*$/, "", name)
      spec = quoted ? "\"" name "\"" : "<" name ">"
      from = layer(file)
      if (from == "?") next  # named once above
      dir = file; sub(/\/[^\/]*$/, "", dir)
      target = ""
      if (quoted && (norm(dir "/" name) in have)) target = norm(dir "/" name)
      else if (norm(name) in have) target = norm(name)
      if (target == "") {
        if ((from in noqt) && (name ~ /^Qt?[A-Z]/ || name ~ /^Qt[A-Za-z]*\// || name ~ /^q[a-z_]+\.h$/)) {
          print file ":" line ": includes " spec ": Qt in " from ", which has no Qt"; bad = 1
        }
        next
      }
      to = layer(target)
      if (to == "" || ok[from, to]) next
      if ((file " " target) in known) { known[file " " target] = 1; next }
      print file ":" line ": includes " spec " (" to "): " from " may not include " (to == "?" ? "an unknown layer" : to); bad = 1
    }
    END {
      for (k in known) if (!known[k]) print "note: the known exception \"" k "\" is gone: delete it from the list"
      exit bad
    }'
}

self_test() {
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' EXIT
  mkdir -p "$tree"/{game,ai,net,platform,netio,gui/widgets,gui/screens,gui/other,app,tests,build/game}
  plant() { printf '%s\n' "${@:2}" >"$tree/$1"; }
  plant game/A.h '#include "B.h"' '#include <vector>'
  plant game/B.h '// #include "ai/C.h" in a comment is no include'
  plant game/D.cpp '#include "../ai/C.h"'
  plant ai/C.h '#include "game/A.h"' '  #  include <game/B.h>'
  plant net/N.h '#include "ai/C.h"' '#include "game/A.h"'
  plant net/W.cpp '#include "N.h"' '#include <QString>' '#include <QtCore/QObject>'
  plant platform/P.h '#include "net/N.h"' '#include <QWidget>'
  plant netio/I.h '#include <net/if.h>' '#include "net/N.h"' '#include "platform/P.h"' '#include "kestrova/BuildInfo.h"'
  plant gui/widgets/W.h '#include "gui/screens/S.h"' '#include "netio/I.h"'
  plant gui/screens/S.h '#include "ai/C.h"' '#include "../widgets/W.h"' '#include "app/M.h"'
  plant gui/other/X.h '#include "game/A.h"'
  plant app/M.h '#include "gui/screens/S.h"' '#include "ai/C.h"'
  plant tests/T.cpp '#include "app/M.h"'
  plant build/game/G.h '#include "app/M.h"'
  # One exception that is still needed, one that is gone.
  known=("gui/screens/S.h app/M.h" "game/A.h ai/C.h")
  local expected
  expected=$(printf '%s\n' \
    'game/D.cpp:1: includes "../ai/C.h" (ai): game may not include ai' \
    'gui/other/X.h: in no known layer' \
    'gui/widgets/W.h:1: includes "gui/screens/S.h" (gui/screens): gui/widgets may not include gui/screens' \
    'net/N.h:1: includes "ai/C.h" (ai): net may not include ai' \
    'net/W.cpp:2: includes <QString>: Qt in net, which has no Qt' \
    'net/W.cpp:3: includes <QtCore/QObject>: Qt in net, which has no Qt' \
    'note: the known exception "game/A.h ai/C.h" is gone: delete it from the list' \
    'platform/P.h:1: includes "net/N.h" (net): platform may not include net')
  local got rc
  got=$(check "$tree"); rc=$?
  got=$(LC_ALL=C sort <<<"$got")
  if [ "$rc" -ne 1 ] || [ "$got" != "$expected" ]; then
    echo "FAIL the planted tree: exit $rc, found:"; echo "$got"
    echo "expected:"; echo "$expected"
    return 1
  fi
  echo "ok   every planted include is named, nothing else"
}

case "${1:-}" in
  --self-test) self_test ;;
  ""|-*) echo "usage: layers_test.sh ROOT | --self-test" >&2; exit 2 ;;
  *) check "$1" && echo "ok   includes run down the layers in $1" ;;
esac
