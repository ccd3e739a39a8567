#!/usr/bin/env bash
# Instructions per input byte of each path of Vantoul's conversions, counted by
# callgrind over the path's function alone, on the CJK-heavy and the
# ASCII-heavy text of tools/bench-big5.sh: the Big5 block decoder (input: the
# Big5 text), the encoder (its UTF-16 form) and strict UTF-8 decoding (its
# UTF-8 form). Builds the same native Release configuration (default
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
printf '%-10s %-10s %-12s %14s %16s\n' "conversion" "path" "text" "instructions" "per input byte"
for conversion in decode encode utf8; do
  case $conversion in
    decode) function=DecodeBlocks ;;
    encode) function=EncodeBig5 ;;
    utf8) function=DecodeUtf8 ;;
  esac
  for path in portable SSE2 AVX2 AVX-512; do
    case $path in
      portable) suffix=Portable ;;
      SSE2) suffix=Sse2 ;;
      AVX2) suffix=Avx2 ;;
      AVX-512) suffix=Avx512 ;;
    esac
    for text in cjk ascii; do
      if ! valgrind --tool=callgrind --callgrind-out-file="$work/out" --collect-atstart=no \
        "--toggle-collect=vantoul::$function$suffix(*" \
        "$bench" --path "$path" "$text" "$megabytes" "$conversion" >"$work/stdout" 2>"$work/log"; then
        printf '%-10s %-10s %-12s %s\n' "$conversion" "$path" "$text" "not run: $(grep -m1 -E 'no decoder path|unhandled instruction|illegal' "$work/log" || echo 'see valgrind')"
        continue
      fi
      instructions=$(awk '/^summary:/ { print $2 }' "$work/out")
      bytes=$(awk '/^input bytes:/ { print $3 }' "$work/stdout")
      printf '%-10s %-10s %-12s %14d %16.2f\n' "$conversion" "$path" "$text" "$instructions" \
        "$(echo "$instructions / $bytes" | bc -l)"
    done
  done
done
