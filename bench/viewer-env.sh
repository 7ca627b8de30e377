# Sourced by the benchmark scripts that run the real viewer: a private work
# folder (in memory when /dev/shm exists), settings store, home, XDG folders
# and display, all removed at exit.
#   BENCH_DISPLAY=offscreen uses Qt's offscreen platform instead of an X
#   display; otherwise a private Xvfb on a free display. The
#   screen is BENCH_SCREEN (default 2560x1600) either way.
# Sets: repo, build, bin, work, and exports the viewer's environment.

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LMV_BUILD_DIR:-$repo/build}
bin=$build/bin
for program in Lumivista lmv_bench lmvdemo lmvreg; do
  [ -x "$bin/$program" ] || { echo "no $bin/$program: build first (cmake --preset default && cmake --build build)" >&2; exit 1; }
done

screen=${BENCH_SCREEN:-2560x1600}
work=$(mktemp -d "$([ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/lmv-bench.XXXXXX")
xvfb_pid=
desktop_pids=()
bench_cleanup() {
  local pid
  for pid in "${desktop_pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap bench_cleanup EXIT

mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/run"
chmod 700 "$work/run"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/run LMV_REGISTRY=$work/registry.sqlite3
export LMV_SYSTEM_DIR=$bin LMV_WINDOWS_DIR=$bin LMV_PROGRAM_FILES_DIR=$bin
# The temporary folder of lmv_bench's pictures stays where it is, so that they are made once.
export TMPDIR=${TMPDIR:-/tmp}

if [ "${BENCH_DISPLAY:-}" = offscreen ] || ! command -v Xvfb >/dev/null 2>&1; then
  # A screen as large as the Xvfb one (the plugin's own is 800 x 600).
  echo '{"screens": [{"name": "bench", "x": 0, "y": 0, "width": '"${screen%x*}"', "height": '"${screen#*x}"', "logicalDpi": 96}]}' \
    >"$work/offscreen.json"
  export QT_QPA_PLATFORM=offscreen:configfile=$work/offscreen.json
  unset DISPLAY
else
  source "$repo/scripts/xvfb.sh"
  lmv_start_xvfb "${screen}x24" "$work/Xvfb.log" || exit 1
  xvfb_pid=$LMV_XVFB_PID
  export QT_QPA_PLATFORM=xcb
fi

# Viewer settings of the runs: no splash, a 1920 x 1080 picture control and
# no scrolling at the start (new pictures take the Default... values).
viewer_key='Software\Corvane\Lumivista'
bench_store() { "$bin/lmvreg" set "$viewer_key" "$1" "$2" >/dev/null; }
bench_store_viewer_settings() {
  local setting
  bench_store SplashDisplay 0
  # No first-run question about new versions, no request to the product site.
  bench_store SignalNewVersion 1
  for setting in ImageWidth=1920 ImageHeight=1080 AutoWidth=0 AutoHeight=0 OriginalWidth=0 OriginalHeight=0 \
    AutoScroll=0; do
    bench_store "${setting%%=*}" "${setting#*=}"
    bench_store "Default${setting%%=*}" "${setting#*=}"
  done
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
median_of() { printf '%s\n' "$@" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
now_us() { echo $(($(date +%s%N) / 1000)); }
ms_since() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (a - b) / 1000 }'; }

# One start of a program with LMV_EXIT_AT_FIRST_FRAME, which prints "first
# frame <us> ..." at its first frame: sets first_frame_ms (from the launch)
# and first_frame_line; $1 the error file.
bench_first_frame() {
  local errors=$1 start
  shift
  start=$(now_us)
  LMV_EXIT_AT_FIRST_FRAME=1 "$@" 2>"$errors" || true
  first_frame_line=$(grep '^first frame ' "$errors" || true)
  [ -n "$first_frame_line" ] || { echo "$(basename "$1") drew no frame:" >&2; cat "$errors" >&2; exit 1; }
  first_frame_ms=$(ms_since "$(awk '{ print $3 }' <<<"$first_frame_line")" "$start")
}
# The peak memory that `/usr/bin/time -f 'max_rss_kb %M' -o FILE` wrote to FILE, in KiB.
max_rss_kb() { awk '/^max_rss_kb/ { print $2 }' "$1"; }
# The median of RUNS preparations alone of PICTURE to HEIGHT rows with the
# stretch FILTER (lmv_bench's PrepareFile), in ms.
bench_prepare_ms() {
  LMV_BENCH_PICTURE=$1 LMV_BENCH_HEIGHT=$2 LMV_BENCH_FILTER=$3 \
    "$bin/lmv_bench" --benchmark_filter='^PrepareFile' --benchmark_repetitions="$4" --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /^"PrepareFile/ && $1 !~ /_(mean|median|stddev|cv)"$/ && $5 == "ms" { print $3 }' | median
}

# --- Start-ups watched on the screen ----------------------------------------
# The bare toolkit window (bench/bare_window) and the watcher of the screen
# (bench/screen_watch), built here.
bench_build_screen_tools() { cmake --build "$build" --target lmv_bare_window lmv_screen_watch >/dev/null; }
# A desktop on the bench's X display: openbox and a session bus, ended at exit.
bench_start_desktop() {
  [ -n "$xvfb_pid" ] || { echo "the screen is watched on an X display: unset BENCH_DISPLAY" >&2; exit 1; }
  local bus
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || { echo "no session bus" >&2; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
  desktop_pids+=("${bus##*$'\n'}")
  openbox >/dev/null 2>&1 &
  desktop_pids+=($!)
  "$bin/lmv_screen_watch" --window-manager
}
# The colour that the watcher looks for: bench pictures carry a band of it
# across their middle fifth, which keeps it when they are scaled.
marker_colour=E628AA
# Writes the picture $1 with the marker band as the JPEG $2.
bench_marked_picture() {
  local size width height band=$work/band.v
  size=$(vipsheader -f width "$1")x$(vipsheader -f height "$1")
  width=${size%x*} height=${size#*x}
  vips black "$work/black.v" "$width" $((height / 5)) --bands 3
  vips linear "$work/black.v" "$band" "1 1 1" "$((16#${marker_colour:0:2})) $((16#${marker_colour:2:2})) $((16#${marker_colour:4:2}))" --uchar
  # Written under another name first, so that a stopped run leaves no half picture.
  vips insert "$1" "$band" "$2.part.jpg[Q=90]" 0 $((height * 2 / 5))
  mv "$2.part.jpg" "$2"
  rm -f "$work/black.v" "$band"
}
# One start watched from its launch to its picture on the screen: sets
# screen_ms, screen_peak_kib (the program's peak memory then) and
# screen_libraries (the shared libraries it had mapped).
bench_watch() {
  local line
  line=$("$bin/lmv_screen_watch" --colour "$marker_colour" -- "$@") || { echo "watching $1 failed" >&2; exit 1; }
  read -r _ screen_ms _ screen_peak_kib _ screen_libraries _ screen_cpu_ms <<<"$line"
}
