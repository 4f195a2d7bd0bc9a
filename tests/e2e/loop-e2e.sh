#!/usr/bin/env bash
# Boots one end-to-end scenario again and again, to catch a fault that shows once in
# hundreds of program runs, and keeps a log line per boot: its start, the load average
# before and after, how long it took, the exit status of every program run, the ATA
# time-outs and segfaults the guest's kernel logged, and whether the scenario passed.
# Stops at the first boot in which a program run died of a signal (its files are kept
# in WORK/caught/, its backtrace is in the log), or when another boot as long as the
# last would end after the time is up.
#
#   tests/e2e/loop-e2e.sh [--minutes N] [--until HH:MM] [--program PATH] [--work DIR] SCENARIO
#
# --until is a UTC wall-clock time. The log is WORK/loop.log (default work folder
# build-e2e-loop, the kernel cache of build-e2e reused). Run it under nice on a shared machine.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
minutes=60 until="" program="" work=$repo/build-e2e-loop scenario=""
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes=$2; shift ;;
    --until) until=$2; shift ;;
    --program) program=$2; shift ;;
    --work) work=$2; shift ;;
    -h | --help) sed -n '2,13s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;;
    -*) echo "loop-e2e: unknown option $1" >&2; exit 2 ;;
    *) scenario=$1 ;;
  esac
  shift
done
[ -n "$scenario" ] || { echo "loop-e2e: name a scenario" >&2; exit 2; }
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
out=$work/out/$scenario
load() { cut -d' ' -f1-3 /proc/loadavg; }

echo "# $(date -u +%FT%TZ) loop of $scenario until $(date -u -d "@$deadline" +%TZ)" >>"$log"
echo "# boot start load-before load-after seconds passed statuses ata-timeouts segfaults" >>"$log"
boots=0 runs=0 last_seconds=0
# A boot is started only if one as long as the last still ends before the deadline.
while [ $(($(date +%s) + last_seconds)) -lt "$deadline" ]; do
  boots=$((boots + 1))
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
  printf '%d %s %s %s %d %s [%s] %s %s\n' "$boots" "$started" "${before// /,}" \
    "$(load | tr ' ' ',')" $((SECONDS - seconds)) "$passed" "${statuses% }" "$timeouts" \
    "$segfaults" >>"$log"
  # 137 is the guest's time limit (SIGKILL): a hang, kept below as a failed boot.
  died=no
  for status in $statuses; do
    if [ "$status" -gt 128 ] && [ "$status" != 137 ]; then died=yes; fi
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
    break
  fi
  if [ "$passed" = no ]; then
    rm -rf "$work/failed-$boots"
    cp -a "$out" "$work/failed-$boots"
    cp "$work/boot.log" "$work/failed-$boots/boot.log"
  fi
done
echo "# $(date -u +%FT%TZ) $boots boots, $runs program runs" >>"$log"
tail -n 3 "$log"
