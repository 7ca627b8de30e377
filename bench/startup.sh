#!/usr/bin/env bash
# The viewer's start-up with a large panorama, against what its preparation
# must do at least and against a resampling with vips of the same file.
#   bench/startup.sh [PICTURE]
# Without PICTURE, a 25600 x 2880 JPEG is made with lmvdemo. Measures, in
# one run and STARTUP_RUNS times each (default 5, medians count):
#  (a) the viewer's preparation alone: the file decoded in bands and resampled
#      as they come to the viewer's display height with the viewer's stretch
#      filter (lmv_bench's PrepareFile);
#  (b) the time from the viewer's start to its first drawn frame: the real
#      Lumivista with LMV_EXIT_AT_FIRST_FRAME, which prints a time stamp at
#      its first frame and ends (see viewer-env.sh for its environment);
#  (c) right after each run of (b), `vips resize PICTURE out.v SCALE --kernel
#      lanczos3` to the same height: wall time and peak memory, taken pair by
#      pair against (b);
# the viewer's peak memory (max RSS) against the source picture plus the
# display buffer plus one intermediate plane of a whole-picture resampling,
# and the PSNR of the decoder's reduction against decoding at full size
# (lmv_bench's FastPathPsnr).
# Last lines: `ratio startup prepare <(b) / (a)>`, `ratio startup vips <(b) / (c)>`,
# `ratio memory vips <peak (b) / peak (c)>`.
set -euo pipefail
source "$(dirname "$0")/viewer-env.sh"
runs=${STARTUP_RUNS:-5}
command -v vips >/dev/null || { echo "no vips (libvips-tools)" >&2; exit 1; }

picture=${1:-}
if [ -z "$picture" ]; then
  picture=$work/panorama-25600x2880.jpg
  "$bin/lmvdemo" --size 25600x2880 "$picture" >/dev/null
fi
[ -f "$picture" ] || { echo "no picture $picture" >&2; exit 1; }
picture=$(realpath "$picture")
bench_store_viewer_settings

# --- (b) start-up to the first frame, each run followed by (c) ---------------
startups=()
rss=()
vips_ms=()
vips_rss=()
time_ratios=()
memory_ratios=()
for _ in $(seq "$runs"); do
  start=$(now_us)
  LMV_EXIT_AT_FIRST_FRAME=1 /usr/bin/time -f 'max_rss_kb %M' -o "$work/time.txt" \
    "$bin/Lumivista" "$picture" 2>"$work/viewer.err" || true
  line=$(grep '^first frame ' "$work/viewer.err" || true)
  [ -n "$line" ] || { echo "the viewer drew no frame:" >&2; cat "$work/viewer.err" >&2; exit 1; }
  read -r _ _ stamp _ source _ buffer _ filter <<<"$line"
  startups+=($(awk -v a="$stamp" -v b="$start" 'BEGIN { printf "%.1f", (a - b) / 1000 }'))
  rss+=($(awk '/^max_rss_kb/ { print $2 }' "$work/time.txt"))

  scale=$(awk -v b="${buffer#*x}" -v s="${source#*x}" 'BEGIN { printf "%.6f", b / s }')
  start=$(now_us)
  /usr/bin/time -f 'max_rss_kb %M' -o "$work/vips-time.txt" \
    vips resize "$picture" "$work/out.v" "$scale" --kernel lanczos3 2>"$work/vips.err" ||
    { echo "vips failed:" >&2; cat "$work/vips.err" >&2; exit 1; }
  vips_ms+=($(awk -v a="$(now_us)" -v b="$start" 'BEGIN { printf "%.1f", (a - b) / 1000 }'))
  vips_rss+=($(awk '/^max_rss_kb/ { print $2 }' "$work/vips-time.txt"))
  rm -f "$work/out.v"
  time_ratios+=($(ratio "${startups[-1]}" "${vips_ms[-1]}"))
  memory_ratios+=($(ratio "${rss[-1]}" "${vips_rss[-1]}"))
done
buffer_width=${buffer%x*}
buffer_height=${buffer#*x}
source_width=${source%x*}
source_height=${source#*x}
startup_ms=$(printf '%s\n' "${startups[@]}" | median)
rss_kb=$(printf '%s\n' "${rss[@]}" | median)
echo "startup to first frame: ${startups[*]} ms (median $startup_ms); buffer ${buffer}, filter $filter"
echo "vips resize to $buffer_height rows (scale $scale, lanczos3): ${vips_ms[*]} ms" \
  "(median $(printf '%s\n' "${vips_ms[@]}" | median)), peak $(( $(printf '%s\n' "${vips_rss[@]}" | median) / 1024 )) MiB"

# --- (a) the preparation alone, and the decoder reduction's PSNR -------------
prepare() {
  LMV_BENCH_PICTURE=$picture LMV_BENCH_HEIGHT=$buffer_height LMV_BENCH_FILTER=$filter \
    "$bin/lmv_bench" --benchmark_filter="$1" --benchmark_repetitions="$2" --benchmark_format=csv 2>/dev/null
}
prepare_ms=$(prepare '^PrepareFile' "$runs" |
  awk -F, '$1 ~ /^"PrepareFile/ && $1 !~ /_(mean|median|stddev|cv)"$/ && $5 == "ms" { print $3 }' | median)
[ -n "$prepare_ms" ] || { echo "no time measured for the preparation" >&2; exit 1; }
echo "preparation (decode in bands + resample) to $buffer_height rows: median $prepare_ms ms"
read -r psnr reduction < <(prepare '^FastPathPsnr' 1 | awk -F, '
  NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); c[$i] = i }; next }
  $1 ~ /FastPathPsnr/ { printf "%.1f %d\n", $c["psnr_db"], $c["decoder_reduction"] }')
[ -n "${psnr:-}" ] || { echo "no PSNR measured" >&2; exit 1; }

# --- memory -----------------------------------------------------------------
mib() { awk -v b="$1" 'BEGIN { printf "%.0f", b / 1048576 }'; }
source_bytes=$((source_width * source_height * 4))
buffer_bytes=$((buffer_width * buffer_height * 4))
# The larger of the two planes a two-pass resample could hold between its passes.
scaled_width=$((source_width * buffer_height / source_height))
plane_bytes=$(( (scaled_width * source_height > source_width * buffer_height ? scaled_width * source_height : source_width * buffer_height) * 4 ))
reference=$((source_bytes + buffer_bytes + plane_bytes))
echo "peak memory (max RSS, median): $((rss_kb / 1024)) MiB; source $(mib $source_bytes) + buffer $(mib $buffer_bytes)" \
  "+ one plane $(mib $plane_bytes) = $(mib $reference) MiB (ratio $(ratio $((rss_kb * 1024)) $reference))"

echo "psnr decoder_reduction $psnr dB (factor $reduction, against decoding at full size)"
echo "ratio startup prepare $(ratio "$startup_ms" "$prepare_ms")"
echo "ratio startup vips $(printf '%s\n' "${time_ratios[@]}" | median)"
echo "ratio memory vips $(printf '%s\n' "${memory_ratios[@]}" | median)"
