#!/usr/bin/env bash
# Builds the Debian packages from a configured build folder, installs them on this
# machine, runs the installed program (--version, then one scan with --console), and
# removes and purges them again: nothing may stay behind but the state folder, and that
# only until the purge. Needs root, as dpkg does; CI runs as root.
# Usage: tests/package/deb-package-test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
if [[ $(id -u) -ne 0 ]]; then
  echo "Debian package test skipped: dpkg needs root"
  exit 0
fi
if dpkg-query -W -f '${Status}' orx-precheck 2>/dev/null | grep -q installed; then
  echo "orx-precheck is installed on this machine already; not touching it" >&2
  exit 1
fi

state=/var/lib/orx-precheck
work=$(mktemp -d)
purge() { dpkg --purge orx-precheck-window orx-precheck >/dev/null 2>&1 || true; }
trap 'purge; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The folders the packages write to, without the caches that the desktop's triggers
# may refresh and the backups useradd makes of the account files (the download helper's
# system user stays after a purge, as system users do).
snapshot() {
  { find /usr/bin /usr/lib /usr/share/orx-precheck /usr/share/applications \
    /usr/share/icons/hicolor /usr/share/polkit-1 /usr/share/man/man1 /etc "$state" \
    -xdev 2>/dev/null || true; } | grep -v -e '\.cache$' -e '^/etc/ld\.so\.cache' \
    -e '^/etc/\(passwd\|group\|shadow\|gshadow\)-$' | sort
}

(cd "$build" && cpack -G DEB -B "$work/packages" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
program_deb=$(ls "$work"/packages/orx-precheck_*.deb)
# Libraries the program opens itself are named; the others come from dpkg-shlibdeps.
depends=$(dpkg-deb --field "$program_deb" Depends)
for package in libcurl4 librpm9 libseccomp2 passwd; do
  grep -q "\b$package\b" <<<"$depends" || fail "the program package does not depend on $package: $depends"
done
window_deb=$(ls "$work"/packages/orx-precheck-window_*.deb)

# Debian's package checker: no error, and every warning one that docs/packaging.md
# explains.
docs=$(dirname "$0")/../../docs/packaging.md
lintian --allow-root --fail-on error --display-level '>=warning' "$program_deb" "$window_deb" \
  >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian found errors"; }
while read -r tag; do
  grep -q -- "\`$tag\`" "$docs" || { cat "$work/lintian.log" >&2; fail "lintian warning $tag is not explained in docs/packaging.md"; }
done < <(sed -n 's/^W: [^:]*: \([a-z0-9-]*\).*/\1/p' "$work/lintian.log" | sort -u)
echo "lintian: $(grep -c '^W:' "$work/lintian.log" || true) warnings, each explained"
snapshot >"$work/before"

dpkg --install "$program_deb" "$window_deb" >/dev/null
[[ -x /usr/bin/orx-precheck ]] || fail "no /usr/bin/orx-precheck"
for file in /usr/lib/orx-precheck/orx-precheck-window.so /usr/lib/orx-precheck/orx-precheck-download \
  /usr/share/orx-precheck/OrxConfig.ini \
  /usr/share/man/man1/orx-precheck.1.gz /usr/share/applications/orx-precheck.desktop \
  /usr/share/icons/hicolor/256x256/apps/orx-precheck.png \
  /usr/share/polkit-1/actions/net.example.orx.precheck.policy; do
  [[ -f $file ]] || fail "$file not installed"
done

getent passwd _orx-precheck >/dev/null || fail "no system user _orx-precheck for the download helper"

version=$(cd / && /usr/bin/orx-precheck --version)
[[ $version == "orx-precheck 1.2.2.1" ]] || fail "--version printed '$version'"
echo "installed program: $version"

# One scan from the installed place. Its verdict depends on this machine; what counts
# is that it scanned (a result code, not a refusal) and wrote its files to the state
# folder instead of /usr/bin.
set +e
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY timeout 600 /usr/bin/orx-precheck --console \
  >"$work/console.out" 2>"$work/console.err" </dev/null)
code=$?
set -e
if ((code > 68)); then
  cat "$work/console.err" >&2
  fail "--console ended with $code"
fi
grep -q 'orx-precheck-download is missing' "$work/console.err" && fail "the installed program has no download helper"
report="$state/$(uname -n | cut -d. -f1).txt"
[[ -s $report ]] || fail "no report at $report"
[[ -f $state/OrxConfig.ini ]] || fail "no OrxConfig.ini in $state"
[[ -z $(find /usr/bin -maxdepth 1 -name '*.txt' -newer "$work/before") ]] ||
  fail "a report was written to /usr/bin"
echo "installed program scanned: exit $code, report $report"

# Removal leaves the administrator's state folder (requirements file, reports)...
dpkg --remove orx-precheck-window orx-precheck >/dev/null
[[ ! -e /usr/bin/orx-precheck && ! -e /usr/lib/orx-precheck ]] || fail "program left after removal"
[[ -s $report ]] || fail "removal deleted the reports"
# ... which the purge deletes; then nothing else differs from before.
dpkg --purge orx-precheck-window orx-precheck >/dev/null
[[ ! -e $state ]] || fail "$state left after purge"
snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "files left behind after purge"
echo "Debian package test passed"
