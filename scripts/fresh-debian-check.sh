#!/usr/bin/env bash
# Runs .ci/run in a fresh minimal Debian 12 root file system, so a missing
# install step shows up even on a machine that already has every package.
#
#   sudo scripts/fresh-debian-check.sh [CHROOT_DIR [ctest args...]]
#
# The first call keeps a pristine debootstrap result as CHROOT_DIR.tar.gz;
# every call unpacks it anew, clones this repository's committed HEAD into
# /root/lmv, and runs .ci/run there on two cores with a cold ccache.
# LMV_CHECK_CORES picks other cores (taskset list, default 0,1);
# LMV_CHECK_WARM=1 runs the suite a second time from a new clone with the
# ccache the first run filled. The chroot is left in place for inspection.
set -euo pipefail

root=$(realpath -m "${1:-/work/chroot/bookworm}")
tarball=$root.tar.gz
source_dir=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
cores=${LMV_CHECK_CORES:-0,1}
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
mirror=${mirror:-http://deb.debian.org/debian}

[ "$(id -u)" -eq 0 ] || { echo "Run as root." >&2; exit 1; }

unmount_all() {
  for dir in tmp dev/pts dev sys proc; do
    mountpoint -q "$root/$dir" && umount -l "$root/$dir"
  done
  return 0
}
trap unmount_all EXIT

if [ ! -f "$tarball" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
  staging=$root.staging
  rm -rf "$staging"
  debootstrap --variant=minbase bookworm "$staging" "$mirror"
  tar -C "$staging" -czf "$tarball" .
  rm -rf "$staging"
fi

unmount_all
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xzf "$tarball"

# The same suites a installed machine has: release, updates and security.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian}/debian-security bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"

# A fresh system has no git; CI's clone exists before .ci/run starts anyway.
git clone -q --no-hardlinks "$source_dir" "$root/root/lmv"

mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
# Shared /tmp, so that the X display lock files of the host are seen.
mount --bind /tmp "$root/tmp"

run_ci() {
  local clone=$1
  shift
  echo "== .ci/run in $clone on cores $cores"
  chroot "$root" /usr/bin/env -i HOME=/root CI=true TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c 'cd "$1" && shift && start=$(date +%s) && status=0 &&
             { taskset -c "$0" bash .ci/run "$@" </dev/null || status=$?; } &&
             echo "== wall time $(( $(date +%s) - start )) s, exit $status" && exit $status' \
    "$cores" "$clone" "$@"
}

run_ci /root/lmv "${@:2}"
chroot "$root" ccache -s
if [ "${LMV_CHECK_WARM:-0}" = 1 ]; then
  # A new clone at the same path: the precompiled header holds absolute paths.
  rm -rf "$root/root/lmv"
  git clone -q --no-hardlinks "$source_dir" "$root/root/lmv"
  chroot "$root" ccache -z >/dev/null
  run_ci /root/lmv "${@:2}"
  chroot "$root" ccache -s
fi
