#!/usr/bin/env bash
# A WININET.dll planted beside the elevated program, with Wine told to prefer a native DLL
# (as Windows' search order does for a DLL that is not a KnownDLL), is never loaded: the
# program takes WinINet from System32 only and still downloads with it. The control, a
# program that imports WinINet the ordinary way, loads the planted DLL under the same
# conditions, so the set-up would catch an import.
#
# Usage: dll-planting.sh orx-precheck.exe planted-wininet.dll wininet-importer.exe WORK
# (WINEPREFIX etc. set, the prefix prepared as run-windows-tests.sh does)
set -euo pipefail
program=$1
planted=$2
importer=$3
work=$4
fail() {
  echo "FAIL: $*" >&2
  for file in "$work"/*/stdout.txt "$work"/*/stderr.txt; do
    [ -f "$file" ] && { echo "--- $file" >&2; tr -d '\r' <"$file" >&2; }
  done
  exit 1
}
marker="planted-dll-was-loaded.txt"
rm -rf "$work"
mkdir -p "$work/control" "$work/program"
cp "$planted" "$work/control/wininet.dll"
cp "$planted" "$work/program/wininet.dll"
cp "$importer" "$work/control/importer.exe"
cp "$program" "$(dirname "$program")/OrxConfig.ini" "$work/program/"
export WINEDLLOVERRIDES="wininet=n,b;mscoree=d;mshtml=d"

(cd "$work/control" && wine ./importer.exe </dev/null >stdout.txt 2>stderr.txt) || true
[ -f "$work/control/$marker" ] ||
  fail "the control did not load the planted DLL: the test cannot show anything"

# The start-up download goes to a proxy on a closed loopback port, so that WinINet is
# loaded and used and nothing leaves the machine.
status=0
(cd "$work/program" && http_proxy=http://127.0.0.1:1 https_proxy=http://127.0.0.1:1 \
  wine ./orx-precheck.exe --console </dev/null >stdout.txt 2>stderr.txt) || status=$?
[ ! -f "$work/program/$marker" ] || fail "orx-precheck.exe loaded the planted WININET.dll"
# The download line names a reason that only a working WinINet gives.
grep -q 'could not be downloaded from .*: connection refused or server unreachable' \
  "$work/program/stderr.txt" || fail "the download did not run through WinINet (exit $status)"
echo "the planted WININET.dll was not loaded; WinINet came from System32 (exit $status)"
