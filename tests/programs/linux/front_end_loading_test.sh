#!/usr/bin/env bash
# The terminal front end runs without Qt, and the window module brings Qt in only when
# a window is shown; libcurl and its TLS libraries are only ever mapped by the download
# helper, and librpm only on an RPM system. Looks at the running program's mappings.
# Usage: front_end_loading_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
pid=
# shellcheck disable=SC2317  # called by the trap below
cleanup() {
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

needed=$(readelf -d "$program")
grep -q 'NEEDED.*libQt' <<<"$needed" && fail "the program itself needs a Qt library"
grep -Eq 'NEEDED.*(libcurl|libssl|libcrypto)' <<<"$needed" && fail "the program itself needs libcurl"

# The terminal: watched for three seconds of its scan; Qt must never be mapped.
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --console --unprivileged \
  >"$work/console.out" 2>&1 </dev/null &
pid=$!
watched=0
for _ in $(seq 30); do
  maps=$(cat "/proc/$pid/maps" 2>/dev/null) || break
  grep -q 'libQt6' <<<"$maps" && fail "the terminal front end mapped Qt"
  grep -Eq 'libcurl|libssl|libcrypto|librpm' <<<"$maps" && fail "the terminal front end mapped libcurl or librpm"
  watched=$((watched + 1))
  sleep 0.1
done
((watched > 5)) || fail "the terminal front end ended at once: $(cat "$work/console.out")"
# shellcheck disable=SC2015  # a program that already ended is no failure either
kill "$pid" && wait "$pid" 2>/dev/null || true
pid=

# The window, on Qt's offscreen platform: the module and Qt are mapped.
DISPLAY=:99 QT_QPA_PLATFORM=offscreen "$program" --unprivileged \
  >"$work/window.out" 2>&1 </dev/null &
pid=$!
for _ in $(seq 150); do
  maps=$(cat "/proc/$pid/maps" 2>/dev/null) || fail "the window ended: $(cat "$work/window.out")"
  if grep -q 'orx-precheck-window\.so' <<<"$maps" && grep -q 'libQt6Widgets' <<<"$maps"; then
    exit 0
  fi
  sleep 0.1
done
fail "the window module was not loaded: $(cat "$work/window.out")"
