#!/usr/bin/env bash
# Wall-clock benchmark of the capture times under Wine: the first preview of
# ":taken(yyyyMMdd)_:num" over 1,000 and 10,000 generated JPEGs (every file
# read, nothing cached) against a bare loop that opens each file and reads its
# first 64 KB; a rescan with the cache full; and a later keystroke with the
# token against the same keystroke without it.
# Goals: first preview <= 2x the bare loop; keystroke <= 1.1x without the token.
#   tools/bench-capture.sh [BUILD_DIR] [WORK_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}
work=${2:-$(mktemp -d /tmp/norvalex-bench-capture.XXXXXX)}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DNORVALEX_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target capture_bench >/dev/null

python3 "$root/tools/make_bench_folders.py" "$work" photos

winpath() { echo "Z:${1//\//\\}"; }
"$build/wine-run.sh" "$build/tests/capture_bench.exe" "$(winpath "$work/photos-1000")" \
  "$(winpath "$work/photos-10000")" 2>/dev/null | tr -d '\r'
echo "(folders kept in $work)"
