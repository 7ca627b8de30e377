#!/usr/bin/env bash
# How true each smooth stretch filter stays at large reductions: a 2880 x 2880
# zone plate reduced with Linear, Cosine, Spline, Lanczos and Mitchell to
# 0.375, 0.104 and 0.05 of its size (lmv_bench, QualityBench.cpp). For each:
#   alias_db: the energy left where the source frequency lies between 2 and 3
#     times the output's Nyquist frequency, relative to a full-contrast cosine
#     (the 8-bit result's own rounding puts the floor at about -45 dB);
#   psnr_reference: the PSNR against the same kernel evaluated in double
#     precision over the whole reduction.
# The kernel's own figure (the double-precision result before rounding) is
# printed first, for comparison. Last lines: `alias_db <filter> <scale> <v>`,
# then `psnr_reference <filter> <scale> <v>`.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${LMV_BUILD_DIR:-$repo/build}/bin/lmv_bench
[ -x "$bench" ] || { echo "no $bench: build first (cmake --preset default && cmake --build build)" >&2; exit 1; }

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
"$bench" --benchmark_filter='^ZonePlate/' --benchmark_format=csv >"$csv" 2>/dev/null
# name,...,alias_db,psnr_reference,reference_alias_db: "ZonePlate/<filter>/<scale>/iterations:1/real_time"
figures() {
  awk -F, -v want="$1" '
    NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); column[$i] = i }; next }
    { gsub(/"/, "", $1); split($1, part, "/"); print part[2], part[3], $column[want] }' "$csv"
}
[ -n "$(figures alias_db)" ] || { echo "no figures measured" >&2; cat "$csv" >&2; exit 1; }
figures reference_alias_db | while read -r filter scale value; do
  printf 'kernel in double precision: alias %s %s %.1f dB\n' "$filter" "$scale" "$value"
done
figures alias_db | while read -r filter scale value; do printf 'alias_db %s %s %.1f\n' "$filter" "$scale" "$value"; done
figures psnr_reference | while read -r filter scale value; do
  printf 'psnr_reference %s %s %.1f\n' "$filter" "$scale" "$value"
done
