#!/usr/bin/env bash
# Builds everything and runs every test: the release build, its tests and the
# end-to-end tests on emulated PCs, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded tests under ThreadSanitizer, every fuzz target
# for a few seconds, the Windows program cross-built with mingw-w64 with its tests run
# under Wine (the portable core must hold no Windows-only code), clang-tidy over the
# portable layers and platform/linux, and the formatting check. Every stage prints its
# time, and the end a table of them (docs/robustness.md, "Time of the test stages").
set -euo pipefail
cd "$(dirname "$0")"

stage_name="" stage_start=0 stage_table=""
end_stage() {
  [ -n "$stage_name" ] || return 0
  local seconds=$((SECONDS - stage_start))
  echo "(${seconds} s: $stage_name)"
  stage_table+=$(printf '%6d s  %s' "$seconds" "$stage_name")$'\n'
  stage_name=""
}
stage() { # heading
  end_stage
  stage_name=$1 stage_start=$SECONDS
  echo "== $1"
}

# A stage beside the others: a process group of its own (so that a failing stage takes it
# along), its output kept until beside_result shows it.
declare -A beside_pid=() beside_log=() beside_start=()
beside() { # name command...
  local name=$1
  shift
  beside_log[$name]=$(mktemp)
  beside_start[$name]=$SECONDS
  setsid "$@" >"${beside_log[$name]}" 2>&1 &
  beside_pid[$name]=$!
  echo "(started beside the next stages: $name)"
}
beside_result() { # name: waits for it, shows its output and time, fails when it failed
  local name=$1 status=0
  wait "${beside_pid[$name]}" || status=$?
  unset "beside_pid[$name]"
  cat "${beside_log[$name]}"
  local seconds=$((SECONDS - beside_start[$name]))
  echo "(${seconds} s beside the other stages: $name)"
  stage_table+=$(printf '%6d s  %s (beside)' "$seconds" "$name")$'\n'
  return "$status"
}
stop_beside() {
  local pid
  for pid in "${beside_pid[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  rm -f "${beside_log[@]}"
}
trap stop_beside EXIT

stage "Packages (scripts/packages.sh)"
source scripts/packages.sh
bash scripts/install-packages.sh "${TEST_PACKAGES[@]}" "${E2E_PACKAGES[@]}" \
  "${WINDOWS_PACKAGES[@]}"
jobs=$(nproc)

stage "Every include along the layer rule (README, \"Layout\")"
python3 scripts/check-include-direction.py
python3 tests/scripts/check_include_direction_test.py

stage "shellcheck over the shell scripts of scripts/ and tests/"
# Every *.sh file, and every other file that starts with a shell's #! line.
git ls-files -- scripts tests ':!tests/fixtures' | while read -r file; do
  if [[ $file == *.sh ]] || { [[ -f $file ]] && head -n1 "$file" | grep -q '^#!.*sh'; }; then
    echo "$file"
  fi
done | xargs shellcheck -x

stage "Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORX_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# An emulated PC keeps one core busy, so the guests boot beside the stages that follow,
# which run under nice: the guests must not depend on the host's speed (docs/e2e.md). The
# builds of the sanitizer, ThreadSanitizer and Windows variants run beside them too, at
# the lowest priority, and take the cores whenever a stage waits; their tests run after.
stage "End-to-end tests on emulated PCs and the variant builds, started beside the next stages"
bash tests/e2e/disk-fault-test.sh
beside "End-to-end tests on emulated PCs (docs/e2e.md)" \
  bash tests/e2e/run-e2e.sh --program build/bin/orx-precheck
beside "Builds of the sanitizer, ThreadSanitizer and Windows variants" \
  env JOBS="$jobs" nice -n 15 bash scripts/build-test-variants.sh

stage "clang-tidy over the portable layers and platform/linux (scripts/clang-tidy.sh)"
JOBS=$jobs nice -n 10 bash scripts/clang-tidy.sh build

stage "Debian packages: install, run from the installed place, remove (docs/packaging.md)"
nice -n 10 bash tests/package/deb-package-test.sh build

stage "The Ansible sample run against this machine (docs/json-result.md, \"Many PCs\")"
nice -n 10 bash tests/fleet/ansible-sample-test.sh

stage "The same playbook over SSH against a test fleet of PCs in namespaces (docs/performance.md)"
nice -n 10 bash tests/fleet/ssh-fleet-test.sh || [ $? -eq 77 ]

# The variants' tests do not wait for the guests: whichever of the two is done first
# leaves its core to the other.
stage "The variant builds: their output"
beside_result "Builds of the sanitizer, ThreadSanitizer and Windows variants"

stage "Tests under AddressSanitizer and UndefinedBehaviorSanitizer (clang)"
bash scripts/build-test-variants.sh sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

stage "Fuzz targets, a few seconds each, from the sanitizer build (docs/robustness.md)"
bash tests/fuzz/run-fuzzers.sh --build build-sanitize --seconds 5 --jobs "$jobs"

# One process that leaves a core idle much of the time: it runs beside the Windows stage,
# whose Wine runs leave one idle too.
stage "Tests where threads meet, under ThreadSanitizer, started beside the Windows stage"
bash scripts/build-test-variants.sh tsan
beside "Tests where threads meet, under ThreadSanitizer (docs/robustness.md)" \
  env TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/tests/orx_thread_tests

stage "The Windows program, cross-built with mingw-w64 and tested under Wine (docs/windows.md)"
# The portable core builds for Windows without a single platform test of its own.
# grep answers 1 when nothing is found; 2 (a folder missing, say) must not pass as clean.
windows_code=0
grep -rln --include='*.cpp' --include='*.h' -e '_WIN32' -e '<windows.h>' \
  base resources storage app checks config inventory report platform/*.h platform/console ||
  windows_code=$?
if [ "$windows_code" -ne 1 ]; then
  echo "Windows-only code outside platform/win32/ and programs/windows/ (files above)," \
    "or the search failed" >&2
  exit 1
fi
bash tests/platform/win32/run-windows-tests.sh

stage "Tests where threads meet, under ThreadSanitizer: their results"
beside_result "Tests where threads meet, under ThreadSanitizer (docs/robustness.md)"

stage "End-to-end tests on emulated PCs: their results"
beside_result "End-to-end tests on emulated PCs (docs/e2e.md)"

stage "Formatting"
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
end_stage

echo "Stage times (those marked beside ran beside the stages after their start):"
printf '%s' "$stage_table"
echo "All test stages passed in $SECONDS s."
