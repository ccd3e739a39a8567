#!/usr/bin/env bash
# Big5 -> UTF-16 throughput: Vantoul's Big5ToUnicode against glibc iconv on the
# same generated 64 MB of common Big5 text. Builds a native Release
# configuration without sanitizers in its own folder (default build/bench).
# usage: tools/bench-big5.sh [MEGABYTES] [REPEATS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build/bench}
[ -f "$build/build.ninja" ] ||
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVALEX_BENCH=ON >/dev/null
cmake --build "$build" --target big5uao_bench >/dev/null
"$build/tests/bench/big5uao/big5uao_bench" "$@"
