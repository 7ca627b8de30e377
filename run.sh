#!/usr/bin/env bash
# Sets up everything, makes the demo panoramas and opens the viewer.
# Arguments are passed to the viewer (a picture, a parameter file, SHUTDOWN ...).
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
lmv_install_packages
lmv_build
lmv_install_folders
"$LMV_BUILD_DIR/bin/lmvdemo"
exec "$LMV_BUILD_DIR/bin/Lumivista" "$@"
