#!/usr/bin/env bash
# The real terminal program where its files cannot be written: a program folder on a
# read-only file system, one on a full file system, and a JSON file on /dev/full. Each
# run ends with 102 and names the path and the system's reason on standard error.
# Needs a mount namespace of its own (root, or unprivileged user namespaces); skipped
# (77) where the system allows neither.
# Usage: write_errors_test.sh PROGRAM CONFIG_FILE
set -euo pipefail
program=$(realpath "$1")
config=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! unshare -rm true 2>/dev/null; then
  echo "SKIP: no mount namespace available" >&2
  exit 77
fi

# Runs the program copied into a fresh tmpfs at $work/<name>; $2 prepares the folder
# after the copy (remount read-only, fill it). Leaves the exit code, standard error and
# the folder's path in $work/<name>.{code,err}.
run_in_tmpfs() {
  local name=$1 prepare=$2 folder="$work/$1"
  mkdir -p "$folder"
  local size=$(($(stat -c %s "$program") + $(stat -c %s "$config") + 262144))
  # shellcheck disable=SC2016  # the inner shell expands its own variables
  unshare -rm bash -c '
    set -u
    folder=$1 size=$2 program=$3 config=$4 prepare=$5 out=$6
    mount -t tmpfs -o size="$size" tmpfs "$folder"
    cp "$program" "$folder/orx-precheck"
    cp "$config" "$folder/OrxConfig.ini"
    eval "$prepare"
    code=0
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 240 "$folder/orx-precheck" --console \
      --unprivileged --json /dev/full >/dev/null 2>"$out.err" </dev/null || code=$?
    echo "$code" >"$out.code"
  ' _ "$folder" "$size" "$program" "$config" "$prepare" "$work/$name"
}

expect() {
  local name=$1 pattern=$2
  local code
  code=$(cat "$work/$name.code")
  [[ $code == 102 ]] || { echo "FAIL: $name ended with $code, not 102" >&2; cat "$work/$name.err" >&2; exit 1; }
  grep -Eq "$pattern" "$work/$name.err" ||
    { echo "FAIL: $name: no line matching '$pattern'" >&2; cat "$work/$name.err" >&2; exit 1; }
}

# shellcheck disable=SC2016  # run_in_tmpfs's shell sets $folder
run_in_tmpfs read-only 'mount -o remount,ro "$folder"'
expect read-only "^The report could not be written to $work/read-only/[^/]+\.txt: Read-only file system\.$"
expect read-only "^The JSON result could not be written to /dev/full: No space left on device\.$"

# Full once the program and its requirements file are in: the report is created, but
# its first line does not fit.
# shellcheck disable=SC2016  # run_in_tmpfs's shell sets $folder
run_in_tmpfs full 'dd if=/dev/zero of="$folder/filler" bs=4096 2>/dev/null || true'
expect full "^The report could not be written to $work/full/[^/]+\.txt: No space left on device\.$"
echo "write errors named: read-only, full, /dev/full"
