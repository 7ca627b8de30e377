#!/usr/bin/env bash
# The list editor over a list file of 10 000 pictures, every tenth missing
# (lmv_bench's BM_List10000): loaded, sorted by name and shuffled.
# LISTS_RUNS repetitions (default 5); the median counts.
#   bench/lists.sh
# Last lines: `list_10000_kept <pictures kept>`, `list_10000_ms <median>` and
# `ratio list_10000 one_second <median / 1000 ms>`.
set -euo pipefail
source "$(dirname "$0")/aggregates.sh"
export TMPDIR=$(mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
runs=${LISTS_RUNS:-5}

run_aggregates '^BM_List10000$' "$runs"
median=$(awk -F, '$1 == "\"BM_List10000_median\"" { print $3 }' <<<"$csv")
kept=$(awk -F, '$1 == "\"BM_List10000_median\"" { print $NF }' <<<"$csv")
[ -n "$median" ] || { echo "no time measured" >&2; echo "$csv" >&2; exit 1; }
echo "list_10000_kept $kept"
echo "list_10000_ms $median"
echo "ratio list_10000 one_second $(awk -v a="$median" 'BEGIN { printf "%.3f", a / 1000 }')"
