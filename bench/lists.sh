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
#    with the peak of the memory the reading takes against the list file.
# LISTS_RUNS repetitions (default 5); medians count.
#   bench/lists.sh
# Last lines, each path at its larger size in ms, against the same path at
# a tenth of it (about 10 when linear):
#   `<path>_100000_ms <median>` and `ratio <path>_100000 <path>_10000 <v>`;
# then for each show size `show_<kind>_<size>_ms`, `show_<kind>_<size>_peak_mb`,
# `show_<kind>_<size>_file_mb` and `ratio show_<kind>_<size>_peak file <v>`,
# and `failed <benchmark>: <error>` for a size that could not be read; then
# the machine's load.
set -euo pipefail
BENCH_SCREEN=1920x1080
source "$(dirname "$0")/viewer-env.sh"
source "$(dirname "$0")/aggregates.sh"
runs=${LISTS_RUNS:-5}
# The pictures and lists are made once, under the private work folder.
export TMPDIR=$work

# The show's reading has counters of its own, which the other benchmarks lack:
# a run and a table of its own.
run_aggregates '^BM_(ImportWindow|ConfigurationWindow|ListEditorOpening|ListFileLoad|ListFileSave|ListSortAndShuffle)/' "$runs"
windows_csv=$csv
run_aggregates '^BM_ShowListRead/' "$runs"
show_csv=$csv
# A show's list too large to read is a figure of its own; any other failure ends the script.
failures_of() {
  awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) { if ($i == "error_occurred") e = i; if ($i == "error_message") m = i }; next }
           e && $e == "true" { print $1 "," $m }' <<<"$1" | sort -u
}
if failures_of "$windows_csv" | grep -q .; then
  echo "a benchmark failed:" >&2; echo "$windows_csv" >&2; exit 1
fi
failures=$(failures_of "$show_csv")
# counter_of NAME COLUMN: a counter of the benchmark's median.
# (the table quotes the names of the counters)
counter_of() {
  awk -F, -v name="\"$1_median\"" -v column="$2" 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == column || $i == "\"" column "\"") c = i; next }
    $1 == name && c { print $c }' <<<"$csv"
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
figures=()
csv=$windows_csv
figure import BM_ImportWindow/
figure configuration BM_ConfigurationWindow/
figure editor BM_ListEditorOpening/
figure load BM_ListFileLoad/
figure save BM_ListFileSave/
figure sort BM_ListSortAndShuffle/
csv=$show_csv
for kind in lmq lmz; do
  simplified=$([ $kind = lmz ] && echo 1 || echo 0)
  for size in 100000 1000000; do
    name=BM_ShowListRead/pictures:$size/simplified:$simplified/iterations:1
    if grep -q "^\"$name" <<<"$failures"; then
      figures+=("failed show_${kind}_$size: $(grep "^\"$name" <<<"$failures" | head -1 | cut -d, -f2-)")
      continue
    fi
    peak=$(counter_of "$name" peak_mb) file=$(counter_of "$name" file_mb)
    figures+=("show_${kind}_${size}_ms $(median_of "$name")" "show_${kind}_${size}_peak_mb $peak"
              "show_${kind}_${size}_file_mb $file" "ratio show_${kind}_${size}_peak file $(ratio "$peak" "$file")")
  done
done
figures+=("load $(cut -d' ' -f1-3 /proc/loadavg)")
printf '%s\n' "${figures[@]}"
