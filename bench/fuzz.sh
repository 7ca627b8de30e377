#!/usr/bin/env bash
# Fuzzes the picture decoders (BMP and JPEG) with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer. Not part of the test run or CI.
#   bench/fuzz.sh [SECONDS] [libFuzzer options...]     default 60 seconds
# The corpus grows in build-fuzz/corpus; inputs that crash, leak or hang
# land in build-fuzz/findings: turn each into a regression test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${LMV_FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The fuzzer needs clang and its runtime: sudo apt-get install -y clang libclang-rt-14-dev" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi

mkdir -p "$out/corpus" "$out/findings" "$out/seeds"
flags=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer -I"$root/src" -I"$root/tests/support"
       $(pkg-config --cflags Qt6Gui libturbojpeg libjpeg))
libs=($(pkg-config --libs Qt6Gui libturbojpeg libjpeg))
decoders=("$root"/src/platform/{PictureLoader,BmpDecoder,JpegDecoder,JpegEncoder,TextFiles,Bitmap32}.cpp)

clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "$root/bench/fuzz/PictureFuzzer.cpp" "${decoders[@]}" "${libs[@]}" -o "$out/picture-fuzzer"
if [ -z "$(ls -A "$out/seeds")" ]; then
  clang++ "${flags[@]}" "$root/bench/fuzz/MakeSeeds.cpp" "$root/tests/support/BmpVariants.cpp" "${decoders[@]}" \
    "${libs[@]}" -o "$out/make-seeds"
  "$out/make-seeds" "$out/seeds"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
exec "$out/picture-fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=200000 \
  -dict="$root/bench/fuzz/picture.dict" -artifact_prefix="$out/findings/" -print_final_stats=1 "$@" \
  "$out/corpus" "$out/seeds"
