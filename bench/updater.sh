#!/usr/bin/env bash
# The information updater as a user meets it (lmv_bench's BM_UpdaterRun):
# its real window on a private Xvfb, clicked on Update over 5000 parameter
# files of about 4 KB that the site's reply of about 1 MB (a loopback server)
# brings up to date, from the click to the Update button painted again;
# BM_UpdaterRunAgain clicks once more when nothing is left to change. Against
# `cp -r` of the same folder in the same run (BM_UpdaterCopyFolder).
# The folder lies on the file system of UPDATER_BENCH_DIR (default: the build
# folder, a disk, where pictures live), so that both pay for real writes.
# UPDATER_RUNS repetitions (default 5); medians count.
#   bench/updater.sh
# Last lines: `updater_run_5000_files_ms <median>`, `updater_run_again_5000_files_ms <median>`,
# `copy_5000_files_ms <median>`, `ratio update_again copy <again / copy>`, `ratio update copy <run / copy>`.
set -euo pipefail
source "$(dirname "$0")/viewer-env.sh"
source "$(dirname "$0")/aggregates.sh"
runs=${UPDATER_RUNS:-5}
base=${UPDATER_BENCH_DIR:-$build}
export UPDATER_BENCH_FOLDER=$(mktemp -d "$base/updater-bench.XXXXXX")
trap 'rm -rf "$UPDATER_BENCH_FOLDER"; bench_cleanup' EXIT

# The repetitions of the three take turns, so that a change of the machine's load weighs on all alike.
export BENCHMARK_ENABLE_RANDOM_INTERLEAVING=true
run_aggregates '^BM_Updater(Run|RunAgain|CopyFolder)/5000' "$runs"
run=$(median_of BM_UpdaterRun/5000/manual_time)
again=$(median_of BM_UpdaterRunAgain/5000/manual_time)
copy=$(median_of BM_UpdaterCopyFolder/5000/manual_time)
[ -n "$run" ] && [ -n "$again" ] && [ -n "$copy" ] || { echo "no time measured" >&2; echo "$csv" >&2; exit 1; }
echo "updater_run_5000_files_ms $run"
echo "updater_run_again_5000_files_ms $again"
echo "copy_5000_files_ms $copy"
echo "ratio update_again copy $(ratio "$again" "$copy")"
echo "ratio update copy $(ratio "$run" "$copy")"
