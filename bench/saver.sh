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
#      the same display buffer alone;
#  (c) the start of the real `Lumivista.scr /s` on a list of one picture (a
#      512 x 128 and a 25600 x 2880 JPEG made with lmvdemo, kept in
#      $TMPDIR/lmv-startup-bench), from its launch to its first frame on the
#      screen (LMV_EXIT_AT_FIRST_FRAME), run after run beside the bare toolkit
#      window (bench/bare_window, built here) to its first frame, against the
#      two and the picture's preparation alone into the same buffer.
# Last lines: `ratio saver_tick shm_floor <tick / floor>`,
# `ratio saver_tick_bubbles saver_tick <v>`, `saver_change_ms <v>`, `prepare_ms <v>`,
# then for each picture of (c) `ratio saver_start floor <start / (bare + preparation)>`.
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

# --- (c) the start of a run on a one-picture list ----------------------------
bench_build_bare_window
kept=${TMPDIR:-/tmp}/lmv-startup-bench
mkdir -p "$kept"
for size in 512x128 25600x2880; do
  picture=$kept/panorama-$size.jpg
  # Written under another name first, so that a stopped run leaves no half picture.
  [ -f "$picture" ] || { "$bin/lmvdemo" --size "$size" "$picture.part.jpg" >/dev/null && mv "$picture.part.jpg" "$picture"; }
  "$bin/lmvreg" set --string "$saver_key\\Image1" Filename "$picture" >/dev/null
  for setting in NumberOfImagesInList=1 CurrentImageInList=1 UseImageList=1 BubblesEnabled=0; do
    "$bin/lmvreg" set "$saver_key" "${setting%%=*}" "${setting#*=}" >/dev/null
  done
  starts=()
  bares=()
  for _ in $(seq "$runs"); do
    bench_first_frame "$work/bare.err" "$bin/lmv_bare_window"
    bares+=("$first_frame_ms")
    bench_first_frame "$work/saver.err" "$bin/Lumivista.scr" /s
    starts+=("$first_frame_ms")
  done
  read -r _ _ _ _ _ _ buffer _ filter <<<"$first_frame_line"
  prepare_ms=$(bench_prepare_ms "$picture" "${buffer#*x}" "$filter" "$runs")
  [ -n "$prepare_ms" ] || { echo "no time measured for the preparation of $picture" >&2; exit 1; }
  start_ms=$(median_of "${starts[@]}")
  bare_ms=$(median_of "${bares[@]}")
  echo "== $size (buffer $buffer, filter $filter), load average $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "Lumivista.scr /s to its first frame: ${starts[*]} ms (median $start_ms)"
  echo "bare toolkit window to its first frame: ${bares[*]} ms (median $bare_ms); preparation alone: median $prepare_ms ms"
  echo "ratio saver_start floor $(ratio "$start_ms" "$(awk -v a="$bare_ms" -v b="$prepare_ms" 'BEGIN { print a + b }')")"
done
