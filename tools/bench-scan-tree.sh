#!/usr/bin/env bash
# Wall-clock benchmark of the scan of a whole tree under Wine: ScanDirectory
# with sub-folders against a bare recursive FindFirstFileExW walk with the
# same icon queries, on a generated tree of 100,000 files in 2,000 folders;
# and the preview rebuild per row of that tree against a flat folder of
# 100,000 entries.
# Goals: scan <= 1.5x the bare walk; preview per row of the tree about that
# of the flat folder.
#   tools/bench-scan-tree.sh [BUILD_DIR] [WORK_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}
work=${2:-$(mktemp -d /tmp/norvalex-bench-tree.XXXXXX)}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DNORVALEX_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target fileset_bench >/dev/null

python3 "$root/tools/make_bench_folders.py" "$work" tree
python3 "$root/tools/make_bench_folders.py" "$work"

winpath() { echo "Z:${1//\//\\}\\"; }
"$build/wine-run.sh" "$build/tests/fileset_bench.exe" --tree "$(winpath "$work/tree-100000")" \
  "$(winpath "$work/100000")" 2>/dev/null | tr -d '\r'
echo "(folders kept in $work)"
