#!/usr/bin/env bash
# Runs the repository's .clang-tidy over the product's sources, with the compile commands
# of a build (default: build, the release build of ./test.sh). Any finding fails the run
# (.clang-tidy: WarningsAsErrors '*').
#
# Scope: the portable layers (base, storage, config, report, inventory, summary, checks,
# app, platform/console; the platform/*.h interfaces through the files that include them)
# and platform/linux. clang-tidy needs about 7 s of CPU per file here; this scope is what
# fits the stage's budget of about 5 minutes on two cores. Measured with -j2 on the 2-core
# build machine: 98 files, 681 s of CPU, so about 5.7 minutes on two free cores (13.6
# minutes wall while two other builds shared the cores).
# Left out: the tests, platform/qt (Qt's headers make each file slow), programs/ and the
# build tools in resources/tools. The Windows-only files need the mingw-w64 build's
# compile commands and are checked by hand (docs/windows.md).
#
# Usage: scripts/clang-tidy.sh [BUILD_DIR]   (JOBS= sets the parallel runs; default nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-$(nproc)}

mapfile -t patterns < <(python3 - "$build" <<'EOF'
import json, os, re, sys
build = sys.argv[1]
root = os.getcwd()
scope = ("base/", "storage/", "config/", "report/", "inventory/", "summary/", "checks/", "app/",
         "platform/console/", "platform/linux/")
with open(os.path.join(build, "compile_commands.json")) as database:
    entries = json.load(database)
for entry in entries:
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    relative = os.path.relpath(path, root)
    if relative.startswith(scope):
        print("^" + re.escape(path) + "$")
EOF
)
if [ "${#patterns[@]}" -eq 0 ]; then
  echo "no sources in scope in $build/compile_commands.json" >&2
  exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -quiet -j "$jobs" -p "$build" "${patterns[@]}" >"$log" 2>&1 || status=$?
# Only the findings: not the colours, not the counts of warnings from outside the
# HeaderFilterRegex, not the command lines.
sed 's/\x1b\[[0-9;]*m//g' "$log" |
  grep -v -e '^[0-9]* warnings\? generated\.$' -e '^Suppressed [0-9]* warnings' \
    -e '^Use -header-filter=' -e '^clang-tidy-14 ' || true
exit "$status"
