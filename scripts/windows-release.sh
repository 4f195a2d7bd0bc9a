#!/usr/bin/env bash
# Builds the release Windows program: one static, stripped orx-precheck.exe (64-bit)
# with the default requirements file beside it, in build-windows-release/release/.
# Further arguments go to CMake, for example the download address:
#   scripts/windows-release.sh -DORX_CONFIG_FILE_URL=https://downloads.example.net/orx/OrxConfig.ini
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${WINDOWS_PACKAGES[@]}"

build=build-windows-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORX_BUILD_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake "$@" >/dev/null
cmake --build "$build" --target orx-precheck
release="$build/release"
mkdir -p "$release"
x86_64-w64-mingw32-strip -o "$release/orx-precheck.exe" "$build/bin/orx-precheck.exe"
cp "$build/bin/OrxConfig.ini" "$release/OrxConfig.ini"
sha256sum "$release/orx-precheck.exe" "$release/OrxConfig.ini"
