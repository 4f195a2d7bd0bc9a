#!/usr/bin/env bash
# Cross-builds the Windows program and its unit tests with mingw-w64 and runs them under
# Wine: the unit tests through ctest, then the real orx-precheck.exe in terminal mode,
# whose report must have the expected shape and whose exit code must be the one that
# Wine's answers imply (docs/windows.md), then the fleet sample docs/orx-precheck-fleet.cmd
# under Wine's cmd, then in its window at four scales, and signed with a throwaway
# certificate.
#
# Wine runs in a prefix of its own inside the build folder, with a persistent wineserver
# (otherwise every test pays its start-up) and a virtual display (Xvfb) for the dialog.
# BUILD_DIR chooses the build folder (default: build-windows); --build-only stops after
# the build.
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${BUILD_DIR:-build-windows}
options=()
command -v ccache >/dev/null && options=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# ORX_UNITY_LIBRARIES=ON batches the portable files (scripts/build-test-variants.sh); unset,
# a folder keeps what it was configured with.
[ -n "${ORX_UNITY_LIBRARIES:-}" ] && options+=(-DORX_UNITY_LIBRARIES="$ORX_UNITY_LIBRARIES")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}" \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DORX_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
# --build-only: ./test.sh builds early, beside other stages, and runs the tests later.
[ "${1:-}" = --build-only ] && exit 0

export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all
# No download dialogs for Wine's .NET and HTML engines while the prefix is made.
export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
work=$(mktemp -d)
xvfb=""
tls_servers=""
cleanup() {
  [ -n "$tls_servers" ] && kill "$tls_servers" 2>/dev/null
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Large enough for the window at 200 %.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
DISPLAY=":$(head -n1 "$work/display")" && export DISPLAY
# The wineserver and Wine's own services start here, with their output going nowhere:
# started by a test instead, they would keep ctest's output pipe open after it ended.
mkdir -p "$WINEPREFIX"
wineserver -p60 </dev/null >/dev/null 2>&1
wine wineboot </dev/null >/dev/null 2>&1

# TLS servers on 127.0.0.1 for the https test, with throwaway certificates made here.
tls=$work/tls
bash tests/platform/win32/make-test-certificates.sh "$tls"
printf '[OS]\r\nOSSupported=served over https\r\n' >"$tls/served.ini"
python3 tests/platform/win32/tls_servers.py "$tls" "$tls/served.ini" good wrong-name untrusted \
  expired &
tls_servers=$!
for _ in $(seq 50); do
  [ -s "$tls/ports" ] && break
  sleep 0.1
done
ORX_TLS_TEST_DIR=$(winepath -w "$tls")
export ORX_TLS_TEST_DIR
# Trusted before the test process starts: Wine's WinINet does not see a root added by the
# process that makes the request.
wine "$build/tests/platform/win32/orx_trust_authority.exe" add "$ORX_TLS_TEST_DIR\\ca.pem"

echo "== Windows unit tests under Wine"
ctest --test-dir "$build" --output-on-failure
wine "$build/tests/platform/win32/orx_trust_authority.exe" remove "$ORX_TLS_TEST_DIR\\ca.pem"
kill "$tls_servers"
tls_servers=""

echo "== The Windows program under Wine, terminal mode"
# A 64-bit Windows always has the 32-bit view's uninstall key; a new Wine prefix does not.
wine 'C:\windows\system32\reg.exe' add \
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\OrxTerminalRun32' \
  /v DisplayName /t REG_SZ /d 'Terminal run tool (32-bit view)' /f /reg:32 >/dev/null
bash tests/platform/win32/terminal-run.sh "$build/bin/orx-precheck.exe" "$work/run"

echo "== The fleet script docs/orx-precheck-fleet.cmd under Wine's cmd"
bash tests/platform/win32/fleet-cmd-run.sh "$build/bin/orx-precheck.exe" "$work/fleet"

echo "== The Windows program under Wine, its window at 100, 125, 150 and 200 %"
bash tests/platform/win32/dialog-scale.sh "$build/bin/orx-precheck.exe" \
  "$build/tests/platform/win32/orx_dialog_probe.exe" "$work/scale"

echo "== The Windows program signed with a throwaway certificate"
bash tests/platform/win32/release-signing.sh "$build/bin/orx-precheck.exe" "$work/signing"

echo "== The Windows program under Wine, window mode: start-up download and proxy credentials"
bash tests/platform/win32/window-download.sh "$build/bin/orx-precheck.exe" "$work/window" \
  "$build/tests/platform/win32/orx_dialog_probe.exe"
