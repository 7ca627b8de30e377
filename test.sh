#!/usr/bin/env bash
# Sets up everything, then runs the whole test suite.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
lmv_install_packages
lmv_build
# Built, not run: the fuzzer keeps linking with what the decoders need.
lmv_build_fuzzer >/dev/null
lmv_install_folders

# A private X display for the tests that need a real one.
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
fi

ctest --test-dir "$LMV_BUILD_DIR" --output-on-failure --timeout 600 -j "$(nproc)" "$@"
