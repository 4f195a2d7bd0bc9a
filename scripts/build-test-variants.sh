#!/usr/bin/env bash
# Configures and builds the variants of the project that ./test.sh tests after its
# end-to-end stage, so that they can be built early, beside other stages:
#   sanitize  clang with AddressSanitizer and UndefinedBehaviorSanitizer, the unit tests
#             and the fuzz targets (build-sanitize)
#   tsan      the threaded tests under ThreadSanitizer (build-tsan)
#   windows   the Windows program and its tests, cross-built with mingw-w64 (build-windows)
# The program's files are compiled in batches (ORX_UNITY_LIBRARIES): the release build
# compiles them one by one.
#
# Usage: scripts/build-test-variants.sh [VARIANT...]   (default: all three, in that order;
# JOBS= sets the parallel compilations, default nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
variants=("$@")
[ ${#variants[@]} -gt 0 ] || variants=(sanitize tsan windows)

for variant in "${variants[@]}"; do
  case "$variant" in
    sanitize)
      # One clang build serves both the tests under the sanitizers and the fuzz targets,
      # which need the program compiled with the fuzzer's coverage hooks. Line tables are
      # all the sanitizers' reports need, at a fraction of full debug information's cost.
      cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
        -DORX_SANITIZE=ON -DORX_FUZZ=ON -DORX_UNITY_LIBRARIES=ON -DORX_WERROR=ON >/dev/null
      cmake --build build-sanitize -j "$jobs"
      ;;
    tsan)
      cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DORX_TSAN=ON -DORX_UNITY_LIBRARIES=ON \
        -DORX_WERROR=ON >/dev/null
      cmake --build build-tsan -j "$jobs" --target orx_thread_tests
      ;;
    windows)
      ORX_UNITY_LIBRARIES=ON bash tests/platform/win32/run-windows-tests.sh --build-only
      ;;
    *)
      echo "build-test-variants: unknown variant $variant" >&2
      exit 2
      ;;
  esac
done
