#!/usr/bin/env bash
# The batch and the undo on a real full volume: mounts a tmpfs of SIZE
# (default 4m), maps it as the Wine drive N: of the build's prefix, and runs
# the full-disk test of the rename tests on it. Needs root for the mount.
#   tools/full-disk-test.sh [BUILD_DIR] [SIZE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}
size=${2:-4m}
mountPoint=$(mktemp -d /tmp/norvalex-full-disk.XXXXXX)
prefix=${WINEPREFIX:-$build/wineprefix}
drive="$prefix/dosdevices/n:"

cleanup() {
  rm -f "$drive"
  umount "$mountPoint" 2>/dev/null || true
  rmdir "$mountPoint"
}
trap cleanup EXIT

mount -t tmpfs -o "size=$size" tmpfs "$mountPoint"
"$root/scripts/wine-prefix.sh" "$prefix"
ln -sfn "$mountPoint" "$drive"
mkdir "$mountPoint/test"
echo "tmpfs of $size at $mountPoint as N:"
NORVALEX_FULL_DISK='N:\test' WINEPREFIX="$prefix" \
  "$build/wine-run.sh" "$build/tests/rename_faults.exe" --gtest_filter='FullDisk.*' 2>/dev/null |
  tr -d '\r'
