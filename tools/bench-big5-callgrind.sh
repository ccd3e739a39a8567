#!/usr/bin/env bash
# Instructions per byte of each Big5 decoder path, counted by callgrind over
# the block decoder alone, on the CJK-heavy and the ASCII-heavy text of
# tools/bench-big5.sh. Builds the same native Release configuration (default
# build/bench). Paths that valgrind cannot run (it has no AVX-512) or that the
# processor lacks are reported as such.
# usage: tools/bench-big5-callgrind.sh [MEGABYTES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build/bench}
megabytes=${1:-4}
[ -f "$build/build.ninja" ] ||
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVALEX_BENCH=ON >/dev/null
cmake --build "$build" --target big5uao_bench >/dev/null
bench=$build/tests/bench/big5uao/big5uao_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bytes=$((megabytes << 20))
printf '%-10s %-12s %14s %16s\n' "path" "text" "instructions" "per input byte"
for path in portable SSE2 AVX2 AVX-512; do
  for text in cjk ascii; do
    if ! valgrind --tool=callgrind --callgrind-out-file="$work/out" --collect-atstart=no \
      '--toggle-collect=vantoul::DecodeBlocks*' "$bench" --path "$path" "$text" "$megabytes" \
      >/dev/null 2>"$work/log"; then
      printf '%-10s %-12s %s\n' "$path" "$text" "not run: $(grep -m1 -E 'no decoder path|unhandled instruction|illegal' "$work/log" || echo 'see valgrind')"
      continue
    fi
    instructions=$(awk '/^summary:/ { print $2 }' "$work/out")
    printf '%-10s %-12s %14d %16.2f\n' "$path" "$text" "$instructions" \
      "$(echo "$instructions / $bytes" | bc -l)"
  done
done
