#!/usr/bin/env bash
# Wall-clock benchmark of the batch rename under Wine: PerformRename of a
# folder of FILES generated files (default 10,000) against a bare loop of the
# same two MoveFileW calls per file. Goal: the batch <= 1.5x the bare loop.
# The batch also runs with its progress window (on a virtual screen, Xvfb,
# when there is no display). Goal: <= 1.05x the batch without it.
# Under Wine each move looks its names up in a folder of 10,000 entries, so
# one round of each takes a minute or more.
#   tools/bench-rename.sh [BUILD_DIR] [FILES] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}
files=${2:-10000}
rounds=${3:-2}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DNORVALEX_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target rename_bench >/dev/null
if [ -z "${DISPLAY:-}" ]; then
  . "$root/tools/private_xvfb.sh"
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
fi
"$build/wine-run.sh" "$build/tests/rename_bench.exe" "$files" "$rounds" 2>/dev/null | tr -d '\r'
