#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer),
# seeds each from the fixtures and runs it for a while; then replays the corpus it grew
# to find its slowest input. ./test.sh runs every target for a few seconds; a long run is
#   tests/fuzz/run-fuzzers.sh --seconds 1800 [target...]
# Options: --seconds N (per target, default 60), --build DIR (default build-fuzz; a folder
# configured with ORX_FUZZ=ON is used as it is),
# --jobs N (targets run side by side, default 1). A crash, leak or time-out stops the
# script with the fuzzer's report; the input that caused it is left in DIR/artifacts.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=60
build="build-fuzz"
jobs=1
targets=()
while (($#)); do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
all_targets=(ata_pages_fuzz cpuinfo_fuzz download_sink_fuzz http_response_fuzz mountinfo_fuzz
  nvme_pages_fuzz os_release_fuzz package_databases_fuzz requirements_file_fuzz smbios_table_fuzz
  udev_data_fuzz)
((${#targets[@]})) || targets=("${all_targets[@]}")

# An input slower than this fails the run (libFuzzer counts whole seconds).
input_time_limit_s=1
# The HTTP target waits for a loopback server and its receive limit of one second.
http_input_time_limit_s=10
rss_limit_mb=2048

# A folder already configured for fuzzing is taken as it is: ./test.sh hands over its
# sanitizer build, whose tests and fuzz targets share one compilation of the program.
if ! grep -qx 'ORX_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=clang++-14 -DORX_FUZZ=ON -DORX_WERROR=ON -DORX_BUILD_TESTS=OFF \
    ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
fi
cmake --build "$build" --target "${targets[@]}"

fixtures=tests/fixtures/linux
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"

seed() {  # seed TARGET FILE...: copies fixture files in as seeds
  local target=$1
  shift
  mkdir -p "$seeds/$target"
  local file
  for file in "$@"; do
    [[ -f $file ]] && cp "$file" "$seeds/$target/$(echo "$file" | tr '/' '_')"
  done
  return 0
}
seed_with_prefix() {  # seed_with_prefix TARGET BYTE FILE: the file after one selector byte
  mkdir -p "$seeds/$1"
  { printf '%b' "\\x$2"; cat "$3"; } >"$seeds/$1/$2_$(echo "$3" | tr '/' '_')"
}
hex_page() {  # the captured hex text of a page, as its bytes (no tool beyond bash)
  local byte
  # shellcheck disable=SC2013  # the page is hex bytes separated by blanks and line ends
  for byte in $(grep -v "^#" "$1"); do printf '%b' "\\x$byte"; done
}

seed requirements_file_fuzz resources/OrxConfig.ini
seed smbios_table_fuzz "$fixtures"/*/sys/firmware/dmi/tables/DMI
seed mountinfo_fuzz "$fixtures"/*/proc/self/mountinfo
seed cpuinfo_fuzz "$fixtures"/*/proc/cpuinfo
seed os_release_fuzz "$fixtures"/*/etc/os-release
seed udev_data_fuzz "$fixtures"/*/run/udev/data/*
seed ata_pages_fuzz "$fixtures"/ata/*.hex
for page in "$fixtures"/ata/*.hex; do
  hex_page "$page" >"$seeds/ata_pages_fuzz/$(basename "$page" .hex).bin"
done
mkdir -p "$seeds/nvme_pages_fuzz"
for page in "$fixtures"/nvme/*.hex; do
  hex_page "$page" >"$seeds/nvme_pages_fuzz/$(basename "$page" .hex).bin"
done
seed_with_prefix package_databases_fuzz 00 "$fixtures/desktop/var/lib/dpkg/status"
seed_with_prefix package_databases_fuzz 01 "$fixtures/vm/lib/apk/db/installed"
seed_with_prefix package_databases_fuzz 02 "$fixtures/arm-board/var/lib/pacman/local/nano-8.1-1/desc"
seed_with_prefix package_databases_fuzz 03 "$fixtures/desktop/snap/hello/42/meta/snap.yaml"
seed_with_prefix package_databases_fuzz 04 \
  "$fixtures/desktop/var/lib/flatpak/app/org.example.Editor/x86_64/stable/5d1f0c2b/files/share/metainfo/org.example.Editor.metainfo.xml"
seed download_sink_fuzz resources/OrxConfig.ini
mkdir -p "$seeds/http_response_fuzz"
body=$(cat resources/OrxConfig.ini)
printf 'HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n%s' "${#body}" "$body" \
  >"$seeds/http_response_fuzz/ok"
printf 'HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n[OS]\n\r\n0\r\n\r\n' \
  >"$seeds/http_response_fuzz/chunked"
printf 'HTTP/1.0 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n' \
  >"$seeds/http_response_fuzz/redirect"

run_one() {
  local target=$1
  local limit=$input_time_limit_s
  [[ $target == http_response_fuzz ]] && limit=$http_input_time_limit_s
  mkdir -p "$build/corpus/$target" "$seeds/$target"
  local log=$build/logs/$target.log
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout="$limit" \
    -rss_limit_mb="$rss_limit_mb" -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" "$seeds/$target" >"$log" 2>&1; then
    echo "== $target FAILED; its report:" >&2
    tail -n 60 "$log" >&2
    return 1
  fi
  # Replays every corpus input once; libFuzzer reports the time of each. Each replaying
  # process runs its first input twice and the first run is not counted: it pays for the
  # process's own set-up (the fixture machine copy, the loopback server). The three
  # slowest are then timed four times more and the best time counts, so that a moment
  # when the machine was busy elsewhere is not taken for a slow input.
  local slowest=0 file best
  # shellcheck disable=SC2016  # the inner shell expands its own arguments
  for file in $(find "$build/corpus/$target" "$seeds/$target" -type f -print0 |
    xargs -0 -r -n 500 sh -c 'exec "$0" -runs=1 "$1" "$@"' "$build/tests/fuzz/$target" 2>&1 |
    awk '/^INFO: Seed:/ { warm_up = 1 }
         /^Executed .* ms$/ { if (warm_up) { warm_up = 0; next } print $(NF - 1), $2 }' |
    sort -n | tail -n 3 | cut -d' ' -f2); do
    best=$("$build/tests/fuzz/$target" -runs=1 "$file" "$file" "$file" "$file" "$file" 2>&1 |
      sed -n 's/^Executed .* in \([0-9]*\) ms$/\1/p' | tail -n 4 | sort -n | head -n 1)
    ((${best:-0} > slowest)) && slowest=$best
  done
  local executions
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  printf '%-24s %12s executions in %5ss, %6s inputs in the corpus, slowest input %s ms\n' \
    "$target" "${executions:-?}" "$seconds" "$(find "$build/corpus/$target" -type f | wc -l)" \
    "${slowest:-?}"
}

export -f run_one
export build seeds seconds input_time_limit_s http_input_time_limit_s rss_limit_mb
# shellcheck disable=SC2016  # the inner shell expands its own argument
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}
