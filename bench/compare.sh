#!/usr/bin/env bash
# Times our Lanczos and Linear resampling of a 24000 x 2400 panorama to 1080
# rows against two peers, libvips (`vips resize`) and ImageMagick
# (`convert -resize`), in one run, with the same number of threads.
# The last lines are one per comparison: `ratio <filter> <peer> <ours / peer>`.
#
# Builds nothing: it runs lmv_bench from ${LMV_BUILD_DIR:-<repo>/build}/bin.
# COMPARE_RUNS (default 5) runs of each; the best run of each side counts.
#
# Fairness:
# - One synthetic picture (gradients and noise) is made with vips and handed to
#   each peer in its own uncompressed, memory-mapped format (.v for vips, .mpc
#   for ImageMagick), so that no decoding is timed. Ours resamples a picture of
#   the same size and kind made in memory (lmv_bench), so no decoding either.
# - vips: the time is the one vips reports for evaluating the resized picture
#   (--vips-progress "done in"), which leaves out start-up and opening.
# - ImageMagick: the wall time of the resize to `null:` (no encoding) less the
#   wall time of the same command without the resize (start-up and opening).
# - Threads: VIPS_CONCURRENCY, MAGICK_THREAD_LIMIT and `-limit thread` are set
#   to the thread count that lmv_bench reports for itself.
# - Peers resample three 8-bit channels, ours four (the pixel's spare byte), so
#   the comparison leans, if anything, in the peers' favour.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LMV_BUILD_DIR:-$repo/build}
bench=$build/bin/lmv_bench
convert=/usr/bin/convert
runs=${COMPARE_RUNS:-5}
width=24000
height=2400
target_height=1080

missing=()
command -v vips >/dev/null 2>&1 || missing+=(libvips-tools)
[ -x "$convert" ] || missing+=(imagemagick)
if [ ${#missing[@]} -gt 0 ]; then
  echo "sudo apt-get install -y ${missing[*]}"
  exit 1
fi
if [ ! -x "$bench" ]; then
  echo "no $bench: build first (cmake --preset default && cmake --build build)" >&2
  exit 1
fi

# Pictures go to memory when /dev/shm exists, so that disk speed is not timed.
work=$(mktemp -d "$([ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/lmv-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }
min_of() { sort -g | head -n 1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# Stops the run when a measurement came out empty or not positive.
require() {
  awk -v v="$2" 'BEGIN { exit !(v + 0 > 0) }' || { echo "no time measured for $1" >&2; exit 1; }
}

# --- ours ------------------------------------------------------------------
# CSV rows of the single runs: "name/real_time",iterations,real_time,...,threads
ours_csv=$work/ours.csv
"$bench" --benchmark_filter="^Resample/(Lanczos|Linear)/${width}x${height}_to_h${target_height}" \
  --benchmark_repetitions="$runs" --benchmark_format=csv >"$ours_csv" 2>/dev/null
ours_ms() {
  awk -F, -v name="\"Resample/$1/${width}x${height}_to_h${target_height}/real_time\"" \
    '$1 == name && $5 == "ms" { print $3 }' "$ours_csv" | min_of
}
threads=$(awk -F, 'NR > 1 { print $NF; exit }' "$ours_csv")
ours_lanczos=$(ours_ms Lanczos)
ours_linear=$(ours_ms Linear)
require "our lanczos" "$ours_lanczos"
require "our linear" "$ours_linear"
echo "ours: $threads threads, lanczos $ours_lanczos ms, linear $ours_linear ms"

# --- the picture -----------------------------------------------------------
vips xyz "$work/xy.v" "$width" "$height"
vips linear "$work/xy.v" "$work/xyf.v" "$(awk -v w="$width" 'BEGIN { print 255 / w }') $(awk -v h="$height" 'BEGIN { print 255 / h }')" "0"
vips cast "$work/xyf.v" "$work/xyc.v" uchar
vips gaussnoise "$work/noise.v" "$width" "$height" --mean 128 --sigma 50
vips cast "$work/noise.v" "$work/noisec.v" uchar
vips bandjoin "$work/xyc.v $work/noisec.v" "$work/picture.v"
rm -f "$work"/xy.v "$work"/xyf.v "$work"/xyc.v "$work"/noise.v "$work"/noisec.v
vips copy "$work/picture.v" "$work/picture.ppm"

# --- vips ------------------------------------------------------------------
export VIPS_CONCURRENCY=$threads
scale=$(awk -v t="$target_height" -v h="$height" 'BEGIN { print t / h }')
vips_ms() {
  for _ in $(seq "$runs"); do
    vips resize "$work/picture.v" "$work/out.v" "$scale" --kernel "$1" --vips-progress 2>&1 |
      tr '\r' '\n' | sed -n 's/.*done in \([0-9.]*\)s.*/\1/p' | awk '{ print $1 * 1000 }'
  done | min_of
}
vips_lanczos=$(vips_ms lanczos3)
vips_linear=$(vips_ms linear)
require "vips lanczos3" "$vips_lanczos"
require "vips linear" "$vips_linear"
echo "vips: $threads threads, lanczos3 $vips_lanczos ms, linear $vips_linear ms"

# --- ImageMagick -----------------------------------------------------------
# The distribution's policy caps pictures at 16K pixels a side and the pixel
# cache at 256 MiB (the rest going to disk); a policy of this run lifts both.
mkdir -p "$work/magick"
cat >"$work/magick/policy.xml" <<'EOF'
<policymap>
  <policy domain="resource" name="memory" value="8GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="width" value="1MP"/>
  <policy domain="resource" name="height" value="1MP"/>
  <policy domain="resource" name="area" value="4GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
EOF
export MAGICK_CONFIGURE_PATH=$work/magick MAGICK_TEMPORARY_PATH=$work MAGICK_THREAD_LIMIT=$threads
"$convert" "$work/picture.ppm" "$work/picture.mpc"
rm -f "$work/picture.ppm"
magick_run_ms() {
  local start
  start=$(now_ms)
  "$convert" -limit thread "$threads" "$work/picture.mpc" "$@" null:
  echo $(($(now_ms) - start))
}
magick_ms() {
  local base resized
  base=$(for _ in $(seq "$runs"); do magick_run_ms; done | min_of)
  resized=$(for _ in $(seq "$runs"); do magick_run_ms -filter "$1" -resize "x$target_height"; done | min_of)
  echo $((resized - base))
}
magick_lanczos=$(magick_ms Lanczos)
magick_linear=$(magick_ms Triangle)
require "ImageMagick Lanczos" "$magick_lanczos"
require "ImageMagick Triangle" "$magick_linear"
echo "imagemagick: $threads threads, Lanczos $magick_lanczos ms, Triangle $magick_linear ms"
echo "ours linear / ours lanczos: $(ratio "$ours_linear" "$ours_lanczos")"

echo "ratio lanczos vips $(ratio "$ours_lanczos" "$vips_lanczos")"
echo "ratio lanczos imagemagick $(ratio "$ours_lanczos" "$magick_lanczos")"
echo "ratio linear vips $(ratio "$ours_linear" "$vips_linear")"
echo "ratio linear imagemagick $(ratio "$ours_linear" "$magick_linear")"
