#!/usr/bin/env bash
# validate.sh <validator> <file>: desktop-file-validate or appstreamcli on a
# generated file; skipped (77) when the validator is not installed.
set -euo pipefail
tool=$1 file=$2
if ! command -v "$tool" >/dev/null 2>&1; then
  echo "SKIP: $tool is not installed (Debian package $([ "$tool" = appstreamcli ] && echo appstream || echo desktop-file-utils))"
  exit 77
fi
if [ "$tool" = appstreamcli ]; then
  # Pedantic notes are advice; warnings and errors fail.
  out=$(appstreamcli validate --no-net --no-color "$file" 2>&1) || { echo "$out"; exit 1; }
  echo "$out"
  if grep -qE '^(W|E):' <<<"$out"; then exit 1; fi
else
  desktop-file-validate "$file"
fi
echo "$file: valid"
