#!/usr/bin/env bash
# Fuzzes the picture decoders (BMP and JPEG) with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer. Not part of the test run: ./test.sh only
# builds the fuzzer, so that it keeps linking.
#   bench/fuzz.sh [SECONDS] [libFuzzer options...]     default 60 seconds
# The build (CMake preset "fuzz", clang) and the corpus live in build-fuzz;
# inputs that crash, leak or hang land in build-fuzz/findings: turn each into
# a regression test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))

lmv_install_packages
lmv_build_fuzzer
out=$LMV_FUZZ_DIR
mkdir -p "$out/corpus" "$out/findings" "$out/seeds"
[ -n "$(ls -A "$out/seeds")" ] || "$out/bin/make-seeds" "$out/seeds"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
exec "$out/bin/picture-fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=200000 \
  -dict="$root/bench/fuzz/picture.dict" -artifact_prefix="$out/findings/" -print_final_stats=1 "$@" \
  "$out/corpus" "$out/seeds"
