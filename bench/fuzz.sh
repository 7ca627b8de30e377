#!/usr/bin/env bash
# Fuzzes the picture decoders (BMP and JPEG) with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer. Not part of the test run: ./test.sh only
# builds the fuzzers, so that they keep linking.
#   bench/fuzz.sh [memory|files] [SECONDS] [libFuzzer options...]
# memory (the default): whole files decoded from bytes in memory; files: the
# input written to files and read as the programs read them (in pieces, in
# rows, reduced in the decoder, cut to a few columns). Default 60 seconds.
# The build (CMake preset "fuzz", clang) and the corpora live in build-fuzz;
# inputs that crash, leak or hang land in build-fuzz/findings: turn each into
# a regression test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
fuzzer=picture-fuzzer corpus=corpus
case ${1:-} in
  memory) shift ;;
  files) fuzzer=picture-file-fuzzer corpus=corpus-files; shift ;;
esac
seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))

lmv_install_packages
lmv_build_fuzzer
out=$LMV_FUZZ_DIR
mkdir -p "$out/$corpus" "$out/findings" "$out/seeds" "$out/work"
# Written every time, so that seeds added since reach a build made before them.
"$out/bin/make-seeds" "$out/seeds"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
# The file fuzzer's files, and what a crashed run leaves of them, stay in the build.
export TMPDIR=$out/work
exec "$out/bin/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=200000 \
  -dict="$root/bench/fuzz/picture.dict" -artifact_prefix="$out/findings/$fuzzer-" -print_final_stats=1 "$@" \
  "$out/$corpus" "$out/seeds"
