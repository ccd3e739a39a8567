#!/usr/bin/env bash
# Vantoul's speed on every path this processor has, against glibc's iconv, in
# one run. First the conversions of buffers (big5uao_bench): Big5ToUnicode,
# UnicodeToBig5, the stream encoder and strict UTF-8 decoding on the
# CJK-heavy and the ASCII-heavy text, each path's figure beside iconv's.
# Then libvantoul's whole-file conversion (vantoul_convert_file) of a
# generated Big5 file to UTF-16LE and to UTF-8, in a build for each path,
# beside `iconv -f BIG5` on the same file (outputs compared). A path the
# processor lacks (AVX-512 on most) is reported as skipped. Builds a native
# Release configuration without sanitizers in its own folder (default
# build/bench).
# usage: tools/bench-big5.sh [MEGABYTES] [REPEATS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build/bench}
megabytes=${1:-64}
repeats=${2:-5}
paths=(portable sse2 avx2 avx512)
[ -f "$build/build.ninja" ] ||
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVALEX_BENCH=ON >/dev/null
cmake --build "$build" --target big5uao_bench "${paths[@]/#/bench_vantoul_file_}" >/dev/null

echo "== Buffers"
"$build/tests/bench/big5uao/big5uao_bench" "$megabytes" "$repeats"

echo "== Whole files (vantoul_convert_file)"
work=$(mktemp -d "$build/bench-big5.XXXXXX")
trap 'rm -rf "$work"' EXIT
source_file=$work/source.big5
python3 "$root/tools/make_big5_text.py" "$source_file" "$megabytes"
size=$(stat -c %s "$source_file")

# The best of the runs by wall time, with that run's processor time.
TIMEFORMAT='%3R %3U %3S'  # wall, user and kernel seconds of bash's `time`
iconv_best() {  # TO OUTPUT
  local best= processor= elapsed user kernel
  for ((run = 1; run <= repeats; run++)); do
    { time iconv -f BIG5 -t "$1" "$source_file" >"$2"; } 2>"$work/iconv.time"
    read -r elapsed user kernel <"$work/iconv.time"
    if [ -z "$best" ] || [ "$(echo "$elapsed < $best" | bc -l)" = 1 ]; then
      best=$elapsed
      processor=$(echo "$user + $kernel" | bc -l)
    fi
  done
  echo "$best $processor"
}
mbps() { echo "scale=1; $size / 1000000 / $1" | bc -l; }
printf 'source: %d bytes of Big5 text, best of %d runs each\n' "$size" "$repeats"
printf '%-10s %-9s %9s %8s %11s %16s  %s\n' target path seconds MB/s "processor s" "x iconv (wall/cpu)" output
for target in utf-16le utf-8; do
  iconv_name=$([ "$target" = utf-8 ] && echo UTF-8 || echo UTF-16LE)
  read -r iconv_wall iconv_cpu < <(iconv_best "$iconv_name" "$work/iconv.out")
  printf '%-10s %-9s %9.3f %8s %11.3f %16s\n' "$target" iconv "$iconv_wall" "$(mbps "$iconv_wall")" \
    "$iconv_cpu" ""
  for path in "${paths[@]}"; do
    log=$("$build/tests/bench/big5uao/linux/bench_vantoul_file_$path" "$source_file" \
      "$work/vantoul.out" "$target" "$repeats")
    taken=$(echo "$log" | awk '$1 == "path" { print $2 }' | tr 'A-Z' 'a-z' | tr -d '-')
    if [ "$taken" != "$path" ]; then
      printf '%-10s %-9s %s\n' "$target" "$path" "skipped: this processor lacks it"
      continue
    fi
    read -r _ wall _ cpu < <(echo "$log" | awk '$1 == "best"')
    same=$(cmp -s "$work/iconv.out" "$work/vantoul.out" && echo "same as iconv's" || echo DIFFERENT)
    printf '%-10s %-9s %9.3f %8s %11.3f %16s  %s\n' "$target" "$path" "$wall" "$(mbps "$wall")" \
      "$cpu" "$(printf '%.1f / %.1f' "$(echo "$iconv_wall / $wall" | bc -l)" \
      "$(echo "$iconv_cpu / $cpu" | bc -l)")" "$same"
  done
done
