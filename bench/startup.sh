#!/usr/bin/env bash
# The viewer's start-up with a large panorama, against what its preparation
# must do at least.
#   bench/startup.sh [PICTURE]
# Without PICTURE, a 25600 x 2880 JPEG is made with lmvdemo. Measures, in
# one run and STARTUP_RUNS times each (default 5, medians count):
#  (a) decoding the picture plus resampling it to the viewer's display height
#      with the viewer's stretch filter (lmv_bench's PrepareFile);
#  (b) the time from the viewer's start to its first drawn frame: the real
#      Lumivista with LMV_EXIT_AT_FIRST_FRAME, which prints a time stamp at
#      its first frame and ends (see viewer-env.sh for its environment);
# and the viewer's peak memory (max RSS) against the source picture plus the
# display buffer plus one intermediate plane of the resampling.
# Last line: `ratio startup prepare <(b) / (a)>`.
set -euo pipefail
source "$(dirname "$0")/viewer-env.sh"
runs=${STARTUP_RUNS:-5}

picture=${1:-}
if [ -z "$picture" ]; then
  picture=$work/panorama-25600x2880.jpg
  "$bin/lmvdemo" --size 25600x2880 "$picture" >/dev/null
fi
[ -f "$picture" ] || { echo "no picture $picture" >&2; exit 1; }
picture=$(realpath "$picture")
bench_store_viewer_settings

# --- (b) start-up to the first frame ----------------------------------------
startups=()
rss=()
for _ in $(seq "$runs"); do
  start=$(now_us)
  LMV_EXIT_AT_FIRST_FRAME=1 /usr/bin/time -f 'max_rss_kb %M' -o "$work/time.txt" \
    "$bin/Lumivista" "$picture" 2>"$work/viewer.err" || true
  line=$(grep '^first frame ' "$work/viewer.err" || true)
  [ -n "$line" ] || { echo "the viewer drew no frame:" >&2; cat "$work/viewer.err" >&2; exit 1; }
  read -r _ _ stamp _ source _ buffer _ filter <<<"$line"
  startups+=($(awk -v a="$stamp" -v b="$start" 'BEGIN { printf "%.1f", (a - b) / 1000 }'))
  rss+=($(awk '/^max_rss_kb/ { print $2 }' "$work/time.txt"))
done
buffer_width=${buffer%x*}
buffer_height=${buffer#*x}
source_width=${source%x*}
source_height=${source#*x}
startup_ms=$(printf '%s\n' "${startups[@]}" | median)
rss_kb=$(printf '%s\n' "${rss[@]}" | median)
echo "startup to first frame: ${startups[*]} ms (median $startup_ms); buffer ${buffer}, filter $filter"

# --- (a) decode + resample --------------------------------------------------
prepare_ms=$(LMV_BENCH_PICTURE=$picture LMV_BENCH_HEIGHT=$buffer_height LMV_BENCH_FILTER=$filter \
  "$bin/lmv_bench" --benchmark_filter='^PrepareFile' --benchmark_repetitions="$runs" --benchmark_format=csv \
  2>/dev/null | awk -F, '$1 ~ /^"PrepareFile/ && $1 !~ /_(mean|median|stddev|cv)"$/ && $5 == "ms" { print $3 }' | median)
[ -n "$prepare_ms" ] || { echo "no time measured for the preparation" >&2; exit 1; }
echo "decode + resample to $buffer_height rows: median $prepare_ms ms"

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

echo "ratio startup prepare $(ratio "$startup_ms" "$prepare_ms")"
