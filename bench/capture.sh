#!/usr/bin/env bash
# Capturing 60 views of 1920 x 1080 to a video on a RAM disk (lmv_bench's
# BM_CaptureToAvi: the capture run from the display buffer to the file),
# against dd writing as many bytes there in the same run (BM_DdSameBytes).
# CAPTURE_RUNS repetitions (default 5); medians count.
#   bench/capture.sh
# Last lines: `capture_60_frames_ms <median>`, `dd_same_bytes_ms <median>`,
# `ratio capture dd <capture / dd>`.
set -euo pipefail
source "$(dirname "$0")/aggregates.sh"
[ -d /dev/shm ] || { echo "no RAM disk at /dev/shm" >&2; exit 1; }
runs=${CAPTURE_RUNS:-5}
export CAPTURE_BENCH_FOLDER=$(mktemp -d /dev/shm/lmv-capture-bench.XXXXXX)
trap 'rm -rf "$CAPTURE_BENCH_FOLDER"' EXIT

run_aggregates '^BM_(CaptureToAvi|DdSameBytes)/60' "$runs"
capture=$(median_of BM_CaptureToAvi/60/iterations:1/real_time)
dd=$(median_of BM_DdSameBytes/60/iterations:1/real_time)
[ -n "$capture" ] && [ -n "$dd" ] || { echo "no time measured" >&2; echo "$csv" >&2; exit 1; }
echo "capture_60_frames_ms $capture"
echo "dd_same_bytes_ms $dd"
echo "ratio capture dd $(awk -v a="$capture" -v b="$dd" 'BEGIN { printf "%.2f", a / b }')"
