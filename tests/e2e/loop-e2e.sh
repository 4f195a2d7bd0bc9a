#!/usr/bin/env bash
# Boots end-to-end scenarios again and again, to catch a fault that shows once in
# hundreds of program runs, and keeps a log line per boot: the scenario, its start, the
# load average before and after, how long it took, whether it passed, the exit status of
# every program run, the ATA time-outs and segfaults the guest's kernel logged, and
# whether run-e2e.sh booted it once more for a disk fault of the emulated machine. Stops
# at the first failed boot in which a program run died of a signal (its files are kept in
# WORK/caught/, its backtrace is in the log; a run that a scenario kills on purpose
# passes and does not stop the loop), or when another boot as long as the last would end
# after the time is up. With several scenarios, each gets its boots in turn.
#
#   tests/e2e/loop-e2e.sh [--minutes N] [--until HH:MM] [--boots N] [--program PATH]
#                         [--work DIR] SCENARIO...
#
# --until is a UTC wall-clock time; --boots bounds the boots of each scenario. The log is
# WORK/loop.log (default work folder build-e2e-loop, the kernel cache of build-e2e
# reused). Run it under nice on a shared machine; a second loop beside it needs a work
# folder of its own.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
minutes=60 until="" program="" work=$repo/build-e2e-loop scenarios=() boots_each=""
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes=$2; shift ;;
    --until) until=$2; shift ;;
    --program) program=$2; shift ;;
    --work) work=$2; shift ;;
    --boots) boots_each=$2; shift ;;
    -h | --help) sed -n '2,20s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;;
    -*) echo "loop-e2e: unknown option $1" >&2; exit 2 ;;
    *) scenarios+=("$1") ;;
  esac
  shift
done
[ ${#scenarios[@]} -gt 0 ] || { echo "loop-e2e: name a scenario" >&2; exit 2; }
mkdir -p "$work"
work=$(cd "$work" && pwd)
# The unpacked kernel is large; one copy serves every work folder.
if [ ! -e "$work/cache" ] && [ -d "$repo/build-e2e/cache" ]; then
  ln -s "$repo/build-e2e/cache" "$work/cache"
fi
deadline=$(($(date +%s) + minutes * 60))
if [ -n "$until" ]; then
  wall=$(date -u -d "$until" +%s)
  [ "$wall" -ge "$deadline" ] || deadline=$wall
fi
log=$work/loop.log
load() { cut -d' ' -f1-3 /proc/loadavg; }

echo "# $(date -u +%FT%TZ) loop of ${scenarios[*]} until $(date -u -d "@$deadline" +%TZ)" \
  "${boots_each:+(at most $boots_each boots each)}" >>"$log"
echo "# scenario boot start load-before load-after seconds passed statuses ata-timeouts" \
  "segfaults booted-again" >>"$log"
boots=0 runs=0 failed=0 last_seconds=0 caught=no
for scenario in "${scenarios[@]}"; do
  out=$work/out/$scenario
  boot=0
  # A boot is started only if one as long as the last still ends before the deadline.
  while [ $(($(date +%s) + last_seconds)) -lt "$deadline" ] &&
    { [ -z "$boots_each" ] || [ "$boot" -lt "$boots_each" ]; }; do
    boots=$((boots + 1)) boot=$((boot + 1))
    started=$(date -u +%TZ) before=$(load) seconds=$SECONDS
    passed=yes
    bash "$here/run-e2e.sh" --work "$work" ${program:+--program "$program"} "$scenario" \
      >"$work/boot.log" 2>&1 || passed=no
    statuses=$(cat "$out"/results/*/status 2>/dev/null | tr '\n' ' ')
    runs=$((runs + $(wc -w <<<"$statuses")))
    last_seconds=$((SECONDS - seconds))
    kernel_log=$(cat "$out/results/dmesg.txt" "$out/console.log" 2>/dev/null || true)
    timeouts=$(grep -c 'ata[0-9.]*: .*timeout' <<<"$kernel_log" || true)
    segfaults=$(grep -c 'segfault at' <<<"$kernel_log" || true)
    again=no
    grep -q 'infrastructure, not the program' "$work/boot.log" && again=yes
    printf '%s %d %s %s %s %d %s [%s] %s %s %s\n' "$scenario" "$boot" "$started" \
      "${before// /,}" "$(load | tr ' ' ',')" $((SECONDS - seconds)) "$passed" \
      "${statuses% }" "$timeouts" "$segfaults" "$again" >>"$log"
    [ "$passed" = yes ] || failed=$((failed + 1))
    # 137 is the guest's time limit (SIGKILL): a hang, kept below as a failed boot. A death
    # the scenario asked for leaves the boot passed.
    died=no
    for status in $statuses; do
      if [ "$status" -gt 128 ] && [ "$status" != 137 ] && [ "$passed" = no ]; then died=yes; fi
    done
    if [ "$died" = yes ] || [ "$segfaults" != 0 ]; then
      rm -rf "$work/caught"
      cp -a "$out" "$work/caught"
      cp "$work/boot.log" "$work/caught/boot.log"
      {
        echo "# caught in boot $boots: a run died of a signal"
        grep -h 'segfault at' <<<"$kernel_log" || true
        sed -n '/^  | /p' "$work/boot.log"
      } >>"$log"
      caught=yes
      break
    fi
    if [ "$passed" = no ]; then
      rm -rf "$work/failed-$boots"
      cp -a "$out" "$work/failed-$boots"
      cp "$work/boot.log" "$work/failed-$boots/boot.log"
    fi
  done
  [ "$caught" = no ] || break
done
echo "# $(date -u +%FT%TZ) $boots boots, $runs program runs, $failed failed" >>"$log"
tail -n 3 "$log"
