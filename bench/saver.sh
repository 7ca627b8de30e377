#!/usr/bin/env bash
# The screen saver's engine in its real run window at 1920 x 1080 on a
# private Xvfb (see viewer-env.sh for the environment), SAVER_RUNS times each
# (default 5, medians count):
#  (a) one animation tick (the scroll step, the frame drawn, the X server
#      waited for) beside the floor of presenting a 1920 x 1080 frame on X11:
#      a small client that copies it into a shared-memory image and puts it on
#      a window with a sync (ShmFloorBench.cpp);
#      and the same tick under the most, largest and fastest bubbles;
#  (b) the change from one 12288 x 3072 JPEG to the next, up to its first
#      frame on the screen, beside decoding and resampling that picture into
#      the same display buffer alone.
# Last lines: `ratio saver_tick shm_floor <tick / floor>`,
# `ratio saver_tick_bubbles saver_tick <v>`, `saver_change_ms <v>`, `prepare_ms <v>`.
# The start of `Lumivista.scr /s` is watched on the screen by bench/startup.sh.
set -euo pipefail
BENCH_SCREEN=1920x1080
source "$(dirname "$0")/viewer-env.sh"
runs=${SAVER_RUNS:-5}

# The run window's values: no title, no wait message, the default picture values.
saver_key='Software\Corvane\LumivistaScreenSaver'
"$bin/lmvreg" set "$viewer_key" ShowWaitMessage 0 >/dev/null
"$bin/lmvreg" set "$saver_key" TitleDisplay 0 >/dev/null

"$bin/lmv_bench" --benchmark_filter='^(BM_SaverTick|BM_SaverTickBubbles|BM_ShmPresentFloor|BM_SaverChange|BM_PreparePicture)' \
  --benchmark_repetitions="$runs" --benchmark_format=csv >"$work/saver.csv" 2>"$work/bench.err" ||
  { cat "$work/bench.err" >&2; exit 1; }
if awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "error_occurred") e = i; next }
             e && $e == "true" { failed = 1 } END { exit !failed }' "$work/saver.csv"; then
  echo "a benchmark failed:" >&2; cat "$work/saver.csv" >&2; exit 1
fi
# Median over the single runs of benchmark $1 (its real time).
runs_median() {
  awk -F, -v name="\"$1\"" 'NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); if ($i == "real_time") f = i }; next }
    $1 == name && f { print $f }' "$work/saver.csv" | median
}
tick=$(runs_median BM_SaverTick/iterations:500/real_time)
bubbles=$(runs_median BM_SaverTickBubbles/iterations:500/real_time)
floor=$(runs_median BM_ShmPresentFloor/iterations:500/real_time)
change=$(runs_median BM_SaverChange/iterations:5/real_time)
prepare=$(runs_median BM_PreparePicture/iterations:5/real_time)
for v in tick bubbles floor change prepare; do
  [ -n "${!v}" ] || { echo "no time measured for $v" >&2; cat "$work/saver.csv" >&2; exit 1; }
done
echo "tick $tick us, under bubbles $bubbles us, shared-memory presentation floor $floor us; change $change ms, preparation $prepare ms"
echo "ratio saver_change prepare $(ratio "$change" "$prepare")"
echo "ratio saver_tick shm_floor $(ratio "$tick" "$floor")"
echo "ratio saver_tick_bubbles saver_tick $(ratio "$bubbles" "$tick")"
echo "saver_change_ms $change"
echo "prepare_ms $prepare"
