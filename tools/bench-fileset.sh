#!/usr/bin/env bash
# Wall-clock benchmark of the file set under Wine: ScanDirectory against a bare
# FindFirstFileExW loop, and BuildPreviewList against a bare loop of
# ComputePreviewName calls, on generated folders of 1,000, 10,000 and 100,000
# files (a mix of picture, document and other extensions, 1 % folders).
# The marks of the rebuild the window keeps are timed alone over the same rows.
# Goals: scan <= 3x the bare enumeration, rebuild <= 1.5x the bare loop,
# rebuild <= 1.2x the rebuild without its marks.
#   tools/bench-fileset.sh [BUILD_DIR] [WORK_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}
work=${2:-$(mktemp -d /tmp/norvalex-bench-fileset.XXXXXX)}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DNORVALEX_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target fileset_bench >/dev/null

python3 "$root/tools/make_bench_folders.py" "$work"

winpath() { echo "Z:${1//\//\\}"; }
# One shell query per entry is shown for the smallest folder only: under Wine
# each query costs time in proportion to the folder's size.
"$build/wine-run.sh" "$build/tests/fileset_bench.exe" --icon-per-entry "$(winpath "$work/1000")" \
  2>/dev/null | tr -d '\r'
"$build/wine-run.sh" "$build/tests/fileset_bench.exe" "$(winpath "$work/10000")" \
  "$(winpath "$work/100000")" 2>/dev/null | tr -d '\r'
echo "(folders kept in $work)"
