#!/usr/bin/env bash
# Sets up everything, then runs the whole test suite.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
source "$(dirname "$0")/scripts/xvfb.sh"
lmv_install_packages
lmv_build
# Built, not run: the fuzzers keep linking with what the decoders need.
lmv_build_fuzzer >/dev/null
lmv_install_folders

# A private X display for the tests that need a real one.
if [ -z "${DISPLAY:-}" ]; then
  lmv_start_xvfb 1920x1080x24 "$LMV_BUILD_DIR/Xvfb.log"
  trap 'kill $LMV_XVFB_PID 2>/dev/null || true' EXIT
fi

ctest --test-dir "$LMV_BUILD_DIR" --output-on-failure --timeout 600 -j "$(nproc)" "$@"
# The whole suite also checks the Debian package on this system (as root).
if [ $# -eq 0 ]; then "$(dirname "$0")/tests/package/package_test.sh"; fi
