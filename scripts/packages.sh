# shellcheck shell=bash
# The Debian packages each script needs; sourced by run.sh and test.sh.
# shellcheck disable=SC2034
# The window front end needs Qt 6 Widgets, the dialog font (DejaVu Sans Condensed) and
# xdg-open for View Report. ICU gives the Windows language codes of locales; librpm
# reads the package database of RPM systems. libseccomp builds the download helper's
# system-call filter.
BUILD_PACKAGES=(g++ cmake ninja-build libcurl4-openssl-dev ca-certificates qt6-base-dev libicu-dev
  librpm-dev nlohmann-json3-dev libseccomp-dev
  fonts-dejavu-core fonts-dejavu-extra xdg-utils)
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" googletest libgtest-dev libgmock-dev python3-jsonschema
  libbenchmark-dev g++-mingw-w64-x86-64-posix clang-format clang-tidy openssl clang-14 libclang-rt-14-dev
  rpm dpkg-dev file lintian xvfb xdotool)
# rpm and rpmbuild make the RPM database of the installed-software test; CPack needs
# dpkg-shlibdeps (dpkg-dev) and file for the dependencies of the Debian packages, which
# the package test checks with lintian. The window's start-up test runs the program on
# a virtual display (Xvfb) and closes it with xdotool.
# The page of --summarize --html is tested in a real headless browser.
TEST_PACKAGES+=(chromium)
# The end-to-end tests (tests/e2e/run-e2e.sh) boot Debian's own kernel on emulated PCs:
# QEMU with SeaBIOS and OVMF, a busybox guest, and the tools that build its disks.
E2E_PACKAGES=(qemu-system-x86 ovmf busybox-static cpio fdisk e2fsprogs cryptsetup-bin
  xz-utils zstd gdb)
# scripts/screenshots.sh runs the window on a virtual display with a window manager and
# drives it from outside; resources/artwork/make_artwork.sh draws with ImageMagick.
SCREENSHOT_PACKAGES=("${BUILD_PACKAGES[@]}" xvfb openbox xdotool imagemagick)
# The Windows program: cross-built with mingw-w64 (its icon and bitmap drawn from the
# artwork with ImageMagick), signed with osslsigncode when a certificate is given, and
# tested under Debian's 64-bit Wine (xdotool presses keys in its window; openssl makes
# the signing test's throwaway certificate).
WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  imagemagick googletest wine wine64 xvfb osslsigncode xdotool openssl python3)
# xdotool drives the Windows window under test; python3 plays the proxies it talks to.
# tests/fleet/ansible-sample-test.sh runs the sample playbook; ansible-core is enough for
# it (the sample uses ansible.builtin only), Debian's ansible brings it along.
TEST_PACKAGES+=(ansible-core)
# The shell scripts of scripts/ and tests/ are linted (test.sh).
TEST_PACKAGES+=(shellcheck)
# tests/fleet/ssh-fleet-test.sh starts one sshd per PC of its test fleet (and ss, of
# iproute2, to wait for them).
TEST_PACKAGES+=(openssh-server openssh-client iproute2)
