#!/usr/bin/env bash
# Reading INI texts of a million keys (lmv_bench's BM_IniRead*): in one
# section and in sections of 100, from memory and from a file, against the
# machine's yardstick (a million short strings made and kept, BM_IniYardstick),
# so that a loaded machine shows. INI_RUNS repetitions (default 5); medians count.
#   bench/ini.sh
# Last lines: `ini_read_<case>_ms <median>`, `yardstick_1m_strings_ms <median>`,
# `ratio ini_read_1m_keys yardstick <file / yardstick>`, and
# `ratio ini_read_1m_keys one_second <median of the one-section file / 1000 ms>`.
set -euo pipefail
source "$(dirname "$0")/aggregates.sh"
export TMPDIR=$(mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
runs=${INI_RUNS:-5}

run_aggregates '^BM_Ini(Read(Text|File)|Yardstick)/1000000' "$runs"
text_one=$(median_of BM_IniReadText/1000000/1000000)
text_many=$(median_of BM_IniReadText/1000000/100)
file_one=$(median_of BM_IniReadFile/1000000/1000000)
yardstick=$(median_of BM_IniYardstick/1000000)
[ -n "$file_one" ] && [ -n "$yardstick" ] || { echo "no time measured" >&2; echo "$csv" >&2; exit 1; }
echo "ini_read_text_1m_keys_one_section_ms $text_one"
echo "ini_read_text_1m_keys_sections_of_100_ms $text_many"
echo "ini_read_file_1m_keys_one_section_ms $file_one"
echo "yardstick_1m_strings_ms $yardstick"
echo "ratio ini_read_1m_keys yardstick $(awk -v a="$file_one" -v b="$yardstick" 'BEGIN { printf "%.2f", a / b }')"
echo "ratio ini_read_1m_keys one_second $(awk -v a="$file_one" 'BEGIN { printf "%.2f", a / 1000 }')"
