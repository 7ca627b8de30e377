#!/usr/bin/env bash
# Long lists as a user meets them, over lists of 10 000 and 100 000 pictures
# (lmv_bench's ListsBench.cpp), on a private Xvfb with the programs' own
# store and folders (viewer-env.sh):
#  - import: the list's export file imported in the real import window over
#    another list as long, to its OK button enabled;
#  - configuration: the real `Lumivista.scr /c` with that list as its working
#    list, from the start of the process to its window mapped;
#  - editor: the list editor, from the click on "Image list" to its filled
#    list box painted (the cover shows for at least one second first);
#  - load and save: the list file read (Load lists) and written (Save list);
#  - sort: Shuffle then Sort up by name;
#  - show_lmq and show_lmz: a show's reading of its list file and of its
#    simplified list, each picture's header read, at 100 000 and 1 000 000,
#    with the peak of the memory the reading takes against the list file;
#    each reading in a process of its own, as a show reads its list at the
#    start of its own process (one that read another list first keeps what
#    its allocator was left with), after a run that makes the list;
#  - show_first_frame: the real `Lumivista.scr /SV` over that list, from its
#    launch to its first frame drawn (LMV_EXIT_AT_FIRST_FRAME), and the
#    whole process's peak memory (max RSS: the toolkit, the display buffers
#    and the list).
# LISTS_RUNS repetitions (default 5); medians count.
#   bench/lists.sh
# Last lines, each path at its larger size in ms, against the same path at
# a tenth of it (about 10 when linear):
#   `<path>_100000_ms <median>` and `ratio <path>_100000 <path>_10000 <v>`;
# then for each show size `show_<kind>_<size>_ms`, `show_<kind>_<size>_peak_mb`,
# `show_<kind>_<size>_file_mb` and `ratio show_<kind>_<size>_peak file <v>`,
# `show_<kind>_<size>_first_frame_ms` and `show_<kind>_<size>_process_peak_mb`,
# and `failed <benchmark>: <error>` for a size that could not be read; then
# the machine's load.
set -euo pipefail
[ -x /usr/bin/time ] || { echo "missing: sudo apt-get install -y time" >&2; exit 1; }
BENCH_SCREEN=1920x1080
source "$(dirname "$0")/viewer-env.sh"
source "$(dirname "$0")/aggregates.sh"
runs=${LISTS_RUNS:-5}
# The pictures and lists are made once, under the private work folder.
export TMPDIR=$work

run_aggregates '^BM_(ImportWindow|ConfigurationWindow|ListEditorOpening|ListFileLoad|ListFileSave|ListSortAndShuffle)/' "$runs"
if awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "error_occurred") e = i; next } e && $e == "true"' <<<"$csv" |
  grep -q .; then
  echo "a benchmark failed:" >&2; echo "$csv" >&2; exit 1
fi
# show_run NAME: the show's reading NAME once, in a process of its own:
# "<ms> <peak_mb> <file_mb>", or "failed <error>" (a list too large to read).
# (the table quotes the names of the counters)
show_run() {
  "$bin/lmv_bench" --benchmark_filter="^$1\$" --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$1\"" 'NR == 1 { for (i = 1; i <= NF; ++i) c[$i] = i; next }
      $1 != name { next }
      $c["error_occurred"] == "true" { print "failed", $c["error_message"]; next }
      { print $3, $c["\"peak_mb\""], $c["\"file_mb\""] }'
}
# figure NAME PREFIX [SMALL LARGE [SUFFIX]]: the benchmark of each size is PREFIX SIZE SUFFIX.
figure() {
  local name=$1 prefix=$2 small_size=${3:-10000} large_size=${4:-100000} suffix=${5:-} small large
  small=$(median_of "$prefix$small_size$suffix/manual_time")
  [ -n "$small" ] || small=$(median_of "$prefix$small_size$suffix")
  large=$(median_of "$prefix$large_size$suffix/manual_time")
  [ -n "$large" ] || large=$(median_of "$prefix$large_size$suffix")
  [ -n "$small" ] && [ -n "$large" ] || { echo "no time measured for $prefix" >&2; echo "$csv" >&2; exit 1; }
  figures+=("${name}_${large_size}_ms $large" "ratio ${name}_${large_size} ${name}_${small_size} $(ratio "$large" "$small")")
}
# show_first_frame LIST: the real show over LIST once, "<ms> <max RSS in MB>".
show_first_frame() {
  "$bin/lmvreg" set --string "$viewer_key" CurrentImageListFilename "$1" >/dev/null
  bench_first_frame "$work/show.err" /usr/bin/time -f 'max_rss_kb %M' -o "$work/show-time.txt" "$bin/Lumivista.scr" /SV
  echo "$first_frame_ms $(awk -v k="$(max_rss_kb "$work/show-time.txt")" 'BEGIN { printf "%.2f", k * 1024 / 1e6 }')"
}
# show_median COLUMN: the median of that column of the runs of a show.
show_median() { awk -v c="$1" '{ print $c }' <<<"$runs_of_show" | median; }
figures=()
figure import BM_ImportWindow/
figure configuration BM_ConfigurationWindow/
figure editor BM_ListEditorOpening/
figure load BM_ListFileLoad/
figure save BM_ListFileSave/
figure sort BM_ListSortAndShuffle/
for kind in lmq lmz; do
  simplified=$([ $kind = lmz ] && echo 1 || echo 0)
  for size in 100000 1000000; do
    name=BM_ShowListRead/pictures:$size/simplified:$simplified/iterations:1
    show_run "$name" >/dev/null  # makes the pictures and the list
    runs_of_show=$(for ((run = 0; run < runs; ++run)); do show_run "$name"; done)
    [ -n "$runs_of_show" ] || { echo "no time measured for $name" >&2; exit 1; }
    if grep -q '^failed' <<<"$runs_of_show"; then
      figures+=("failed show_${kind}_$size: $(grep -m1 '^failed' <<<"$runs_of_show" | cut -d' ' -f2-)")
      continue
    fi
    peak=$(show_median 2) file=$(show_median 3)
    figures+=("show_${kind}_${size}_ms $(show_median 1)" "show_${kind}_${size}_peak_mb $peak"
              "show_${kind}_${size}_file_mb $file" "ratio show_${kind}_${size}_peak file $(ratio "$peak" "$file")")
    list="$work/lmv-bench-lists-$size/Show list.$kind"
    runs_of_show=$(for ((run = 0; run < runs; ++run)); do show_first_frame "$list"; done)
    figures+=("show_${kind}_${size}_first_frame_ms $(show_median 1)"
              "show_${kind}_${size}_process_peak_mb $(show_median 2)")
  done
done
figures+=("load $(cut -d' ' -f1-3 /proc/loadavg)")
printf '%s\n' "${figures[@]}"
