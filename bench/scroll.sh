#!/usr/bin/env bash
# The viewer's scrolling, through its real window (see viewer-env.sh for
# the environment), SCROLL_RUNS times each (default 5, medians count):
#  (a) the cost of one scroll tick for a 1920 x 1080 picture control, direct
#      display and offset display, beside a plain copy of a 1920 x 1080
#      window of 32-bit pixels (lmv_bench, ScrollTickBench.cpp), and beside
#      the floor of presenting such a frame on X11 without a GPU: a small
#      client of its own that copies it into a shared-memory image, puts that
#      on a window and waits for the server, 500 times (ShmFloorBench.cpp);
#  (b) the tick period of the real scroll thread at a 10 ms timer over 1000
#      ticks: the median of |period - (10 ms + drawing time)| and the 99th
#      percentile of period - (10 ms + drawing time);
#  (c) the CPU time the real viewer uses in IDLE_SECONDS (default 5) with a
#      picture shown and scrolling off, once its start-up is over (from
#      /proc/PID/stat).
# Last lines: `ratio tick copy <direct tick / copy>`, `ratio tick shm_floor <direct
# tick / floor>`, `period_median_error_ms <v>`,
# `period_p99_late_ms <v>`, the idle figure just before them.
set -euo pipefail
source "$(dirname "$0")/viewer-env.sh"
runs=${SCROLL_RUNS:-5}
idle_seconds=${IDLE_SECONDS:-5}

# --- (a) and (b) ------------------------------------------------------------
# Runs lmv_bench's benchmarks matching $1 into the CSV file $2 (one file per
# run: the CSV output wants the same counters for every benchmark of a run).
run_bench() {
  "$bin/lmv_bench" --benchmark_filter="$1" --benchmark_repetitions="$runs" --benchmark_format=csv \
    >"$2" 2>"$work/bench.err" || { cat "$work/bench.err" >&2; exit 1; }
  if awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "error_occurred") e = i; next }
               e && $e == "true" { failed = 1 } END { exit !failed }' "$2"; then
    echo "a benchmark failed:" >&2; cat "$2" >&2; exit 1
  fi
}
# Median over the single runs (no aggregates) in CSV file $1 of benchmark $2, field $3.
runs_median() {
  awk -F, -v name="\"$2\"" -v field="$3" '
    NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); if ($i == field) f = i }; next }
    $1 == name && f { print $f }' "$1" | median
}
run_bench '^(BM_ScrollTick|BM_CopyVisibleWindow|BM_ShmPresentFloor)' "$work/tick.csv"
run_bench '^BM_ScrollPeriod' "$work/period.csv"
tick_direct=$(runs_median "$work/tick.csv" BM_ScrollTick/direct/real_time real_time)
tick_offset=$(runs_median "$work/tick.csv" BM_ScrollTick/offset/real_time real_time)
copy=$(runs_median "$work/tick.csv" BM_CopyVisibleWindow/real_time real_time)
floor=$(runs_median "$work/tick.csv" BM_ShmPresentFloor/iterations:500/real_time real_time)
for v in tick_direct tick_offset copy floor; do
  [ -n "${!v}" ] || { echo "no time measured for $v" >&2; cat "$work/tick.csv" >&2; exit 1; }
done
echo "tick: direct display $tick_direct us, offset display $tick_offset us; copy of the window $copy us;" \
  "shared-memory presentation floor $floor us"
period() { runs_median "$work/period.csv" BM_ScrollPeriod/iterations:1/real_time "$1"; }
error_median=$(period period_median_error_ms)
late_p99=$(period period_p99_late_ms)
[ -n "$error_median" ] && [ -n "$late_p99" ] || { echo "no period measured" >&2; cat "$work/period.csv" >&2; exit 1; }
echo "period at 10 ms: median $(period period_median_ms) ms, drawing median $(period drawing_median_ms) ms"

# --- (c) idle CPU -----------------------------------------------------------
# A fresh store: the history of (a) and (b) would bring back their scrolling.
rm -f "$LMV_REGISTRY" "$LMV_REGISTRY"-*
bench_store_viewer_settings
ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The picture of (a), which lmv_bench made.
picture=$TMPDIR/lmv-decode-bench/9600x1080.jpg
[ -f "$picture" ] || { echo "no picture $picture" >&2; exit 1; }
idle=()
for _ in $(seq "$runs"); do
  "$bin/Lumivista" "$picture" >/dev/null 2>&1 &
  viewer=$!
  # The start-up is over once the CPU time stands still for a second (at most 20 s).
  before=-1
  for _ in $(seq 20); do
    sleep 1
    now=$(cpu_ticks "$viewer")
    [ "$now" = "$before" ] && break
    before=$now
  done
  sleep "$idle_seconds"
  after=$(cpu_ticks "$viewer")
  kill "$viewer"
  wait "$viewer" 2>/dev/null || true
  idle+=($(awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$idle_seconds" \
    'BEGIN { printf "%.2f", t * 100 / hz / s }'))
done
echo "idle_cpu_percent $(printf '%s\n' "${idle[@]}" | median) (runs: ${idle[*]}; CPU time over ${idle_seconds} s, scrolling off)"

echo "ratio tick copy $(ratio "$tick_direct" "$copy")"
echo "ratio tick shm_floor $(ratio "$tick_direct" "$floor")"
echo "period_median_error_ms $error_median"
echo "period_p99_late_ms $late_p99"
