#!/usr/bin/env bash
# The viewer's and the screen saver's start-up as a user meets it: from the
# launch to the picture on the screen, against a bare toolkit window that
# shows the same picture; and the viewer's first frame against libvips.
#   bench/startup.sh [PICTURE...]
# Without PICTURE, first, watched on the screen (bench/screen_watch: a small X
# client that polls columns of the root window about every millisecond for the
# marker colour that the bench's pictures carry) under openbox and a session
# bus, with the settings of a new user (no first-run question), on 512 x 128
# and 25600 x 2880 JPEGs made with lmvdemo and given the marker band,
# STARTUP_RUNS times each (default 5, medians count), in turns:
#  (s1) the bare toolkit window (bench/bare_window): a main window with a
#       two-item menu bar showing the picture read by QImageReader at the
#       viewer's display height, as wide as the viewer's picture;
#  (s2) `Lumivista PICTURE` with its splash (the default), and (s3) without;
#  (s4) the bare window over the whole screen with the picture fitted to the
#       screen's height, and (s5) `Lumivista.scr /s` on a list of the picture;
# each from its launch to the picture on the screen, with its peak memory and
# shared libraries then. Each picture's block ends with `ratio screen_startup
# floor <(s2) / (s1)>`, `ratio screen_startup_no_splash floor <(s3) / (s1)>`
# and `ratio screen_saver_start floor <(s5) / (s4)>`, each the median of the
# ratios turn by turn.
# Then, for each PICTURE (without: JPEGs of 512 x 128, 25600 x 2880 and
# 61440 x 14400 made with lmvdemo; the largest is made once and kept in
# $TMPDIR/lmv-startup-bench), STARTUP_RUNS times each, run after run:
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
# Each picture's block ends with `ratio startup prepare <(b) / (d)>`,
# `ratio startup vipsthumbnail <(b) / (c)>`, `ratio memory vipsthumbnail
# <peak (b) / peak (c)>` and, with vips resize, `ratio startup vips` and
# `ratio memory vips`.
set -euo pipefail
source "$(dirname "$0")/viewer-env.sh"
runs=${STARTUP_RUNS:-5}
missing=()
command -v vips >/dev/null || missing+=(libvips-tools)
command -v vipsthumbnail >/dev/null || missing+=(libvips-tools)
[ -x /usr/bin/time ] || missing+=(time)
[ $# -gt 0 ] || command -v openbox >/dev/null || missing+=(openbox)
[ $# -gt 0 ] || command -v dbus-daemon >/dev/null || missing+=(dbus-daemon)
[ ${#missing[@]} -eq 0 ] || { echo "missing: sudo apt-get install -y ${missing[*]}" >&2; exit 1; }

kept=${TMPDIR:-/tmp}/lmv-startup-bench
mkdir -p "$kept"
# The demo panorama of that size, made once and kept.
kept_panorama() {
  local picture=$kept/panorama-$1.jpg
  # Written under another name first, so that a stopped run leaves no half picture.
  [ -f "$picture" ] || { "$bin/lmvdemo" --size "$1" "$picture.part.jpg" >/dev/null && mv "$picture.part.jpg" "$picture"; }
  echo "$picture"
}

# --- Watched on the screen ---------------------------------------------------
# The viewer's picture control at a new user's dimensions: its height is the
# display height, and the bare window shows as much of the picture.
new_user_rows=300
new_user_width=600
saver_key='Software\Corvane\LumivistaScreenSaver'

watch_starts() {
  local picture=$1 i
  local bare=() splash=() plain=() bare_full=() saver=()
  local splash_ratio=() plain_ratio=() saver_ratio=()
  local peaks_bare=() peaks_splash=() peaks_saver=() peaks_bare_full=()
  local libraries_bare libraries_viewer libraries_saver
  "$bin/lmvreg" set --string "$saver_key\\Image1" Filename "$picture" >/dev/null
  for setting in NumberOfImagesInList=1 CurrentImageInList=1 UseImageList=1; do
    "$bin/lmvreg" set "$saver_key" "${setting%%=*}" "${setting#*=}" >/dev/null
  done
  # A first start of each, not counted: the associations and caches a later start finds.
  bench_watch "$bin/Lumivista" "$picture"
  bench_watch "$bin/Lumivista.scr" /s
  for i in $(seq "$runs"); do
    bench_watch "$bin/lmv_bare_window" "$picture" "$new_user_rows" "$new_user_width"
    bare+=("$screen_ms") peaks_bare+=("$screen_peak_kib") libraries_bare=$screen_libraries
    bench_store SplashDisplay 1
    bench_watch "$bin/Lumivista" "$picture"
    splash+=("$screen_ms") peaks_splash+=("$screen_peak_kib") libraries_viewer=$screen_libraries
    splash_ratio+=("$(ratio "$screen_ms" "${bare[-1]}")")
    bench_store SplashDisplay 0
    bench_watch "$bin/Lumivista" "$picture"
    plain+=("$screen_ms")
    plain_ratio+=("$(ratio "$screen_ms" "${bare[-1]}")")
    bench_watch "$bin/lmv_bare_window" --full-screen "$picture"
    bare_full+=("$screen_ms") peaks_bare_full+=("$screen_peak_kib")
    bench_watch "$bin/Lumivista.scr" /s
    saver+=("$screen_ms") peaks_saver+=("$screen_peak_kib") libraries_saver=$screen_libraries
    saver_ratio+=("$(ratio "$screen_ms" "${bare_full[-1]}")")
  done
  bench_store SplashDisplay 1
  mib() { echo $(( $(median_of "$@") / 1024 )); }
  echo "== $(basename "$picture") on the screen (openbox, session bus), load average $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "bare toolkit window, $new_user_rows rows: ${bare[*]} ms (median $(median_of "${bare[@]}")), peak $(mib "${peaks_bare[@]}") MiB, $libraries_bare libraries"
  echo "Lumivista with its splash: ${splash[*]} ms (median $(median_of "${splash[@]}")), peak $(mib "${peaks_splash[@]}") MiB, $libraries_viewer libraries"
  echo "Lumivista without splash: ${plain[*]} ms (median $(median_of "${plain[@]}"))"
  echo "bare toolkit window over the screen: ${bare_full[*]} ms (median $(median_of "${bare_full[@]}")), peak $(mib "${peaks_bare_full[@]}") MiB"
  echo "Lumivista.scr /s: ${saver[*]} ms (median $(median_of "${saver[@]}")), peak $(mib "${peaks_saver[@]}") MiB, $libraries_saver libraries"
  echo "ratio screen_startup floor $(median_of "${splash_ratio[@]}")"
  echo "ratio screen_startup_no_splash floor $(median_of "${plain_ratio[@]}")"
  echo "ratio screen_saver_start floor $(median_of "${saver_ratio[@]}")"
}

pictures=("$@")
if [ ${#pictures[@]} -eq 0 ]; then
  command -v vipsheader >/dev/null || { echo "missing: sudo apt-get install -y libvips-tools" >&2; exit 1; }
  bench_build_screen_tools
  # A new user's settings, in a store of their own: only the first-run question is answered.
  default_registry=$LMV_REGISTRY
  export LMV_REGISTRY=$work/new-user.sqlite3
  bench_store SignalNewVersion 1
  bench_start_desktop
  for size in 512x128 25600x2880; do
    marked=$kept/marked-$size.jpg
    [ -f "$marked" ] || bench_marked_picture "$(kept_panorama "$size")" "$marked"
    watch_starts "$marked"
  done
  export LMV_REGISTRY=$default_registry
  for size in 512x128 25600x2880 61440x14400; do pictures+=("$(kept_panorama "$size")"); done
fi

# --- The first frame against libvips -----------------------------------------
bench_store_viewer_settings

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
  local startups=() rss=() thumb_ms=() thumb_rss=() vips_ms=() vips_rss=()
  local thumb_time=() thumb_memory=() vips_time=() vips_memory=()
  for _ in $(seq "$runs"); do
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
  local startup_ms rss_kb
  startup_ms=$(median_of "${startups[@]}")
  rss_kb=$(median_of "${rss[@]}")
  echo "== $(basename "$picture") ($source, buffer $buffer, filter $filter), load average $(cut -d' ' -f1-3 /proc/loadavg)"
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
