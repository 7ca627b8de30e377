#!/usr/bin/env bash
# Sets up everything, builds, and makes the Debian package of the build
# (build/lumivista_VERSION_ARCH.deb); prints its path.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
lmv_install_packages
lmv_build
lmv_package
