#!/usr/bin/env bash
# The viewer's start-up, from its launch to its first frame on the screen,
# against the floor of the toolkit and its own preparation, and against
# libvips on the same file.
#   bench/startup.sh [PICTURE...]
# Without PICTURE: JPEGs of 512 x 128, 25600 x 2880 and 61440 x 14400 made
# with lmvdemo; the largest is made once and kept in $TMPDIR/lmv-startup-bench.
# For each picture, in one run and STARTUP_RUNS times each (default 5,
# medians count), run after run:
#  (a) the bare toolkit window (bench/bare_window, built here): a main window
#      of 1920 x 1080 with a two-item menu bar, from its launch to its first
#      frame on the screen;
#  (b) the real Lumivista with LMV_EXIT_AT_FIRST_FRAME, from its launch to its
#      first frame on the screen (see viewer-env.sh for its environment), with
#      its peak memory (max RSS);
#  (c) `vipsthumbnail PICTURE --size xH` to the viewer's display height H,
#      and, on pictures of up to 100 million pixels, `vips resize PICTURE
#      out.v SCALE --kernel lanczos3` to the same height: wall time and peak
#      memory, taken pair by pair against (b);
# then (d) the viewer's preparation alone: the file decoded in bands and
# resampled as they come to the display height with the viewer's stretch
# filter (lmv_bench's PrepareFile), and, on pictures of up to 100 million
# pixels, the PSNR of the decoder's reduction against decoding at full size.
# Each picture's block ends with `ratio startup floor <(b) / ((a) + (d))>`,
# `ratio startup prepare <(b) / (d)>`, `ratio startup vipsthumbnail <(b) /
# (c)>`, `ratio memory vipsthumbnail <peak (b) / peak (c)>` and, with vips
# resize, `ratio startup vips` and `ratio memory vips`.
set -euo pipefail
source "$(dirname "$0")/viewer-env.sh"
runs=${STARTUP_RUNS:-5}
missing=()
command -v vips >/dev/null || missing+=(libvips-tools)
command -v vipsthumbnail >/dev/null || missing+=(libvips-tools)
[ -x /usr/bin/time ] || missing+=(time)
[ ${#missing[@]} -eq 0 ] || { echo "missing: sudo apt-get install -y ${missing[*]}" >&2; exit 1; }
bench_build_bare_window

pictures=("$@")
if [ ${#pictures[@]} -eq 0 ]; then
  kept=${TMPDIR:-/tmp}/lmv-startup-bench
  mkdir -p "$kept"
  for size in 512x128 25600x2880 61440x14400; do
    picture=$kept/panorama-$size.jpg
    # Written under another name first, so that a stopped run leaves no half picture.
    [ -f "$picture" ] || { "$bin/lmvdemo" --size "$size" "$picture.part.jpg" >/dev/null && mv "$picture.part.jpg" "$picture"; }
    pictures+=("$picture")
  done
fi
bench_store_viewer_settings

max_rss_kb() { awk '/^max_rss_kb/ { print $2 }' "$1"; }
# Runs a peer ($1 the time file, the rest its command): its wall time in ms.
timed_peer() {
  local out=$1 start
  shift
  start=$(now_us)
  /usr/bin/time -f 'max_rss_kb %M' -o "$out" "$@" >/dev/null 2>"$work/peer.err" ||
    { echo "$1 failed:" >&2; cat "$work/peer.err" >&2; exit 1; }
  ms_since "$(now_us)" "$start"
}

measure() {
  local picture source buffer filter scale height pixels
  picture=$(realpath "$1")
  local bares=() startups=() rss=() thumb_ms=() thumb_rss=() vips_ms=() vips_rss=()
  local thumb_time=() thumb_memory=() vips_time=() vips_memory=()
  for _ in $(seq "$runs"); do
    bench_first_frame "$work/bare.err" "$bin/lmv_bare_window"
    bares+=("$first_frame_ms")
    bench_first_frame "$work/viewer.err" /usr/bin/time -f 'max_rss_kb %M' -o "$work/time.txt" "$bin/Lumivista" "$picture"
    read -r _ _ _ _ source _ buffer _ filter <<<"$first_frame_line"
    startups+=("$first_frame_ms")
    rss+=("$(max_rss_kb "$work/time.txt")")

    height=${buffer#*x}
    pixels=$(( ${source%x*} * ${source#*x} ))
    thumb_ms+=("$(timed_peer "$work/thumb-time.txt" vipsthumbnail "$picture" --size "x$height" -o "$work/thumb.v")")
    thumb_rss+=("$(max_rss_kb "$work/thumb-time.txt")")
    rm -f "$work/thumb.v"
    thumb_time+=("$(ratio "${startups[-1]}" "${thumb_ms[-1]}")")
    thumb_memory+=("$(ratio "${rss[-1]}" "${thumb_rss[-1]}")")
    if [ "$pixels" -le 100000000 ]; then
      scale=$(awk -v b="$height" -v s="${source#*x}" 'BEGIN { printf "%.6f", b / s }')
      vips_ms+=("$(timed_peer "$work/vips-time.txt" vips resize "$picture" "$work/out.v" "$scale" --kernel lanczos3)")
      vips_rss+=("$(max_rss_kb "$work/vips-time.txt")")
      rm -f "$work/out.v"
      vips_time+=("$(ratio "${startups[-1]}" "${vips_ms[-1]}")")
      vips_memory+=("$(ratio "${rss[-1]}" "${vips_rss[-1]}")")
    fi
  done
  local startup_ms bare_ms rss_kb
  startup_ms=$(median_of "${startups[@]}")
  bare_ms=$(median_of "${bares[@]}")
  rss_kb=$(median_of "${rss[@]}")
  echo "== $(basename "$picture") ($source, buffer $buffer, filter $filter), load average $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "bare toolkit window to its first frame: ${bares[*]} ms (median $bare_ms)"
  echo "viewer to its first frame: ${startups[*]} ms (median $startup_ms), peak $((rss_kb / 1024)) MiB"
  echo "vipsthumbnail to $height rows: ${thumb_ms[*]} ms (median $(median_of "${thumb_ms[@]}")), peak" \
    "$(( $(median_of "${thumb_rss[@]}") / 1024 )) MiB"
  [ ${#vips_ms[@]} -eq 0 ] || echo "vips resize to $height rows (lanczos3): ${vips_ms[*]} ms" \
    "(median $(median_of "${vips_ms[@]}")), peak $(( $(median_of "${vips_rss[@]}") / 1024 )) MiB"

  # The preparation alone, and the decoder reduction's PSNR.
  local prepare_ms
  prepare_ms=$(bench_prepare_ms "$picture" "$height" "$filter" "$runs")
  [ -n "$prepare_ms" ] || { echo "no time measured for the preparation" >&2; exit 1; }
  echo "preparation (decode in bands + resample) to $height rows: median $prepare_ms ms"
  if [ "$pixels" -le 100000000 ]; then
    local psnr reduction
    read -r psnr reduction < <(LMV_BENCH_PICTURE=$picture LMV_BENCH_HEIGHT=$height LMV_BENCH_FILTER=$filter \
      "$bin/lmv_bench" --benchmark_filter='^FastPathPsnr' --benchmark_repetitions=1 --benchmark_format=csv 2>/dev/null |
      awk -F, '
      NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); c[$i] = i }; next }
      $1 ~ /FastPathPsnr/ { printf "%.1f %d\n", $c["psnr_db"], $c["decoder_reduction"] }')
    [ -n "${psnr:-}" ] || { echo "no PSNR measured" >&2; exit 1; }
    echo "psnr decoder_reduction $psnr dB (factor $reduction, against decoding at full size)"
  fi
  echo "ratio startup floor $(ratio "$startup_ms" "$(awk -v a="$bare_ms" -v b="$prepare_ms" 'BEGIN { print a + b }')")"
  echo "ratio startup prepare $(ratio "$startup_ms" "$prepare_ms")"
  echo "ratio startup vipsthumbnail $(median_of "${thumb_time[@]}")"
  echo "ratio memory vipsthumbnail $(median_of "${thumb_memory[@]}")"
  if [ ${#vips_time[@]} -gt 0 ]; then
    echo "ratio startup vips $(median_of "${vips_time[@]}")"
    echo "ratio memory vips $(median_of "${vips_memory[@]}")"
  fi
}

for picture in "${pictures[@]}"; do
  [ -f "$picture" ] || { echo "no picture $picture" >&2; exit 1; }
  measure "$picture"
done
