#!/usr/bin/env bash
# Capturing 60 views of 1920 x 1080 to a video on a RAM disk (lmv_bench's
# BM_CaptureToAvi: the capture run from the display buffer to the file),
# against dd writing as many bytes there in the same run (BM_DdSameBytes).
# CAPTURE_RUNS repetitions (default 5); medians count.
#   bench/capture.sh
# Last lines: `capture_60_frames_ms <median>`, `dd_same_bytes_ms <median>`,
# `ratio capture dd <capture / dd>`.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
bin=${LMV_BUILD_DIR:-$repo/build}/bin
[ -x "$bin/lmv_bench" ] || { echo "no $bin/lmv_bench: build first" >&2; exit 1; }
[ -d /dev/shm ] || { echo "no RAM disk at /dev/shm" >&2; exit 1; }
runs=${CAPTURE_RUNS:-5}
export CAPTURE_BENCH_FOLDER=$(mktemp -d /dev/shm/lmv-capture-bench.XXXXXX)
trap 'rm -rf "$CAPTURE_BENCH_FOLDER"' EXIT

csv=$("$bin/lmv_bench" --benchmark_filter='^BM_(CaptureToAvi|DdSameBytes)/60' --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
median_of() { awk -F, -v name="\"$1_median\"" '$1 == name { print $3 }' <<<"$csv"; }
capture=$(median_of BM_CaptureToAvi/60/iterations:1/real_time)
dd=$(median_of BM_DdSameBytes/60/iterations:1/real_time)
[ -n "$capture" ] && [ -n "$dd" ] || { echo "no time measured" >&2; echo "$csv" >&2; exit 1; }
echo "capture_60_frames_ms $capture"
echo "dd_same_bytes_ms $dd"
echo "ratio capture dd $(awk -v a="$capture" -v b="$dd" 'BEGIN { printf "%.2f", a / b }')"
