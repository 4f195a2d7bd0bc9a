# The Debian packages each script needs; sourced by run.sh and test.sh.
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ cmake ninja-build libcurl4-openssl-dev ca-certificates)
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" googletest libgtest-dev libgmock-dev
  libbenchmark-dev g++-mingw-w64-x86-64-posix clang-format openssl)
