#!/usr/bin/env bash
# Builds the program (release build) and starts it with the arguments given.
# The program lands at build/bin/orx-precheck with a default OrxConfig.ini beside it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target orx-precheck
exec build/bin/orx-precheck "$@"
