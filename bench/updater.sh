#!/usr/bin/env bash
# The information updater's run over 5000 parameter files of which half
# differ from the product site's reply (lmv_bench's BM_UpdaterRun: the real
# window, offscreen or on a private Xvfb, the site on a loopback server),
# against `cp -r` of the same folder in the same run (BM_UpdaterCopyFolder).
# The folder lies on the file system of UPDATER_BENCH_DIR (default: the build
# folder, a disk, where pictures live), so that both pay for real writes.
# UPDATER_RUNS repetitions (default 5); medians count.
#   bench/updater.sh
# Last lines: `updater_run_5000_files_ms <median>`, `copy_5000_files_ms <median>`,
# `ratio update copy <run / copy>`.
set -euo pipefail
source "$(dirname "$0")/viewer-env.sh"
source "$(dirname "$0")/aggregates.sh"
runs=${UPDATER_RUNS:-5}
base=${UPDATER_BENCH_DIR:-$build}
export UPDATER_BENCH_FOLDER=$(mktemp -d "$base/updater-bench.XXXXXX")
trap 'rm -rf "$UPDATER_BENCH_FOLDER"; bench_cleanup' EXIT

run_aggregates '^BM_Updater(Run|CopyFolder)/5000' "$runs"
run=$(median_of BM_UpdaterRun/5000/real_time)
copy=$(median_of BM_UpdaterCopyFolder/5000/real_time)
[ -n "$run" ] && [ -n "$copy" ] || { echo "no time measured" >&2; echo "$csv" >&2; exit 1; }
echo "updater_run_5000_files_ms $run"
echo "copy_5000_files_ms $copy"
echo "ratio update copy $(awk -v a="$run" -v b="$copy" 'BEGIN { printf "%.2f", a / b }')"
