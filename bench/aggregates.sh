# Sourced by the benchmark scripts that read lmv_bench's medians: `bin` (the
# build's programs, checked), `run_aggregates FILTER RUNS` (runs the
# benchmarks FILTER picks RUNS times, keeping their aggregates in `csv`) and
# `median_of NAME` (the median real time of one of them).
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=${bin:-${LMV_BUILD_DIR:-$repo/build}/bin}
[ -x "$bin/lmv_bench" ] || { echo "no $bin/lmv_bench: build first" >&2; exit 1; }
run_aggregates() {
  csv=$("$bin/lmv_bench" --benchmark_filter="$1" --benchmark_repetitions="$2" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
}
median_of() { awk -F, -v name="\"$1_median\"" '$1 == name { print $3 }' <<<"$csv"; }
