#!/usr/bin/env bash
# The information updater as a user meets it (lmv_bench's BM_UpdaterRun):
# its real window on a private Xvfb, clicked on Update over 5000 and over
# 50 000 parameter files of about 4 KB that the site's reply (about 1 MB for
# 5000, a loopback server) brings up to date, from the click to the Update
# button painted again; BM_UpdaterRunAgain clicks once more when nothing is
# left to change. Against `cp -r` of the same folder in the same run
# (BM_UpdaterCopyFolder).
# The folder lies on the file system of UPDATER_BENCH_DIR (default: the build
# folder, a disk, where pictures live), so that both pay for real writes.
# UPDATER_RUNS repetitions (default 5); medians count. UPDATER_SIZES: the
# folder sizes (default "5000 50000").
#   bench/updater.sh
# Last lines, for each size N: `updater_run_N_files_ms <median>`, `updater_run_again_N_files_ms <median>`,
# `copy_N_files_ms <median>`, `ratio update_again copy N <again / copy>`, `ratio update copy N <run / copy>`.
set -euo pipefail
source "$(dirname "$0")/viewer-env.sh"
source "$(dirname "$0")/aggregates.sh"
runs=${UPDATER_RUNS:-5}
base=${UPDATER_BENCH_DIR:-$build}
export UPDATER_BENCH_FOLDER=$(mktemp -d "$base/updater-bench.XXXXXX")
trap 'rm -rf "$UPDATER_BENCH_FOLDER"; bench_cleanup' EXIT

# The repetitions of the three take turns, so that a change of the machine's load weighs on all alike.
export BENCHMARK_ENABLE_RANDOM_INTERLEAVING=true
for size in ${UPDATER_SIZES:-5000 50000}; do
  run_aggregates "^BM_Updater(Run|RunAgain|CopyFolder)/$size/" "$runs"
  run=$(median_of "BM_UpdaterRun/$size/manual_time")
  again=$(median_of "BM_UpdaterRunAgain/$size/manual_time")
  copy=$(median_of "BM_UpdaterCopyFolder/$size/manual_time")
  [ -n "$run" ] && [ -n "$again" ] && [ -n "$copy" ] || { echo "no time measured" >&2; echo "$csv" >&2; exit 1; }
  echo "updater_run_${size}_files_ms $run"
  echo "updater_run_again_${size}_files_ms $again"
  echo "copy_${size}_files_ms $copy"
  echo "ratio update_again copy $size $(ratio "$again" "$copy")"
  echo "ratio update copy $size $(ratio "$run" "$copy")"
done
