#!/usr/bin/env bash
# Builds everything and runs every test: the release build, its tests and the
# end-to-end tests on emulated PCs, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded tests under ThreadSanitizer, every fuzz target
# for a few seconds, the Windows program cross-built with mingw-w64 with its tests run
# under Wine (the portable core must hold no Windows-only code), clang-tidy over the
# portable layers and platform/linux, and the formatting check.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
bash scripts/install-packages.sh "${TEST_PACKAGES[@]}" "${E2E_PACKAGES[@]}" \
  "${WINDOWS_PACKAGES[@]}"
jobs=$(nproc)

echo "== Every include along the layer rule (README, \"Layout\")"
python3 scripts/check-include-direction.py
python3 tests/scripts/check_include_direction_test.py

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== clang-tidy over the portable layers and platform/linux (scripts/clang-tidy.sh)"
stage_start=$SECONDS
JOBS=$jobs bash scripts/clang-tidy.sh build
echo "(clang-tidy stage: $((SECONDS - stage_start)) s)"

echo "== Debian packages: install, run from the installed place, remove (docs/packaging.md)"
bash tests/package/deb-package-test.sh build

echo "== The Ansible sample run against this machine (docs/json-result.md, \"Many PCs\")"
bash tests/fleet/ansible-sample-test.sh
echo "== The same playbook over SSH against a test fleet of PCs in namespaces (docs/performance.md)"
bash tests/fleet/ssh-fleet-test.sh || [ $? -eq 77 ]

echo "== End-to-end tests on emulated PCs (docs/e2e.md)"
bash tests/e2e/run-e2e.sh --program build/bin/orx-precheck

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORX_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== Tests where threads meet, under ThreadSanitizer (docs/robustness.md)"
stage_start=$SECONDS
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORX_TSAN=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target orx_thread_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/tests/orx_thread_tests
echo "(ThreadSanitizer stage: $((SECONDS - stage_start)) s)"

echo "== Fuzz targets, a few seconds each (docs/robustness.md)"
stage_start=$SECONDS
bash tests/fuzz/run-fuzzers.sh --seconds 5 --jobs "$jobs"
echo "(fuzz smoke stage: $((SECONDS - stage_start)) s)"

echo "== The Windows program, cross-built with mingw-w64 and tested under Wine (docs/windows.md)"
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

echo "== Formatting"
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "All test stages passed."
