#!/usr/bin/env bash
# Builds the release Windows program: one static, stripped orx-precheck.exe (64-bit)
# with the default requirements file beside it, in build-windows-release/release/.
# Further arguments go to CMake, for example the download address:
#   scripts/windows-release.sh -DORX_CONFIG_FILE_URL=https://downloads.example.net/orx/OrxConfig.ini
#
# Given a code-signing certificate, the .exe is signed (Authenticode, osslsigncode):
#   scripts/windows-release.sh --sign-pkcs12 orx.pfx --sign-password-file orx.pass
# or through the environment (ORX_SIGN_PKCS12, ORX_SIGN_PASSWORD, ...); the options and
# variables are those of scripts/sign-windows-exe.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${WINDOWS_PACKAGES[@]}"

signing=()
cmake_arguments=()
while [ $# -gt 0 ]; do
  case $1 in
    --sign-*)
      [ $# -ge 2 ] || { echo "$0: $1 needs a value" >&2 && exit 2; }
      signing+=("$1" "$2")
      shift 2
      ;;
    *)
      cmake_arguments+=("$1")
      shift
      ;;
  esac
done
sign=false
if [ ${#signing[@]} -gt 0 ] || [ -n "${ORX_SIGN_PKCS12:-}${ORX_SIGN_CERT:-}${ORX_SIGN_KEY:-}" ]; then
  sign=true
fi

build="build-windows-release"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORX_BUILD_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ${cmake_arguments[@]+"${cmake_arguments[@]}"} >/dev/null
cmake --build "$build" --target orx-precheck
release="$build/release"
mkdir -p "$release"
x86_64-w64-mingw32-strip -o "$release/orx-precheck.exe" "$build/bin/orx-precheck.exe"
cp "$build/bin/OrxConfig.ini" "$release/OrxConfig.ini"
if $sign; then
  bash scripts/sign-windows-exe.sh ${signing[@]+"${signing[@]}"} "$release/orx-precheck.exe"
fi
sha256sum "$release/orx-precheck.exe" "$release/OrxConfig.ini"
