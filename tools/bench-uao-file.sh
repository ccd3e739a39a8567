#!/usr/bin/env bash
# UaoFileConversion (Vantoul.dll under Wine) of a generated Big5 file to
# UTF-16LE, side by side with native `iconv -f BIG5 -t UTF-16LE` on the same
# file. The text is common Big5 (ideographs of both standard levels, with
# ASCII spaces, punctuation and line breaks), which iconv accepts as well.
# Builds the Windows configuration with benchmarks (default build/win).
# usage: tools/bench-uao-file.sh [MEGABYTES] [REPEATS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
megabytes=${1:-64}
repeats=${2:-5}
build=${BENCH_BUILD_DIR:-$root/build/win}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DNORVALEX_BENCH=ON >/dev/null
cmake --build "$build" --target Vantoul bench_uao_file >/dev/null

work=$(mktemp -d "$build/bench-uao-file.XXXXXX")
trap 'rm -rf "$work"' EXIT
source_file=$work/source.big5

python3 "$root/tools/make_big5_text.py" "$source_file" "$megabytes"

size=$(stat -c %s "$source_file")

best_iconv=
iconv_processor=
TIMEFORMAT='%3R %3U %3S'  # wall, user and kernel seconds of bash's `time`
for ((run = 1; run <= repeats; run++)); do
  { time iconv -f BIG5 -t UTF-16LE "$source_file" >"$work/iconv.utf16"; } 2>"$work/iconv.time"
  read -r elapsed user kernel <"$work/iconv.time"
  if [ -z "$best_iconv" ] || [ "$(echo "$elapsed < $best_iconv" | bc -l)" = 1 ]; then
    best_iconv=$elapsed
    iconv_processor=$(echo "$user + $kernel" | bc -l)
  fi
done

wine_path() { echo "Z:$1" | sed 's|/|\\|g'; }
vantoul_log=$("$build/wine-run.sh" "$build/tests/bench_uao_file.exe" \
  "$(wine_path "$source_file")" "$(wine_path "$work/vantoul.utf16")" "$repeats" | tr -d '\r')
best_vantoul=$(echo "$vantoul_log" | awk '$1 == "best" { print $2 }')
vantoul_processor=$(echo "$vantoul_log" | awk '$1 == "best" { print $4 }')

if cmp -s "$work/iconv.utf16" "$work/vantoul.utf16"; then
  same="identical"
else
  same="different"
fi

mbps() { echo "scale=1; $size / 1000000 / $1" | bc -l; }
printf 'source: %d bytes of Big5 text, best of %d runs each\n' "$size" "$repeats"
printf '%-40s %9s %8s %14s\n' "converter" "seconds" "MB/s" "processor s"
printf '%-40s %9.3f %8s %14.3f\n' "iconv -f BIG5 -t UTF-16LE (native)" "$best_iconv" \
  "$(mbps "$best_iconv")" "$iconv_processor"
printf '%-40s %9.3f %8s %14.3f\n' "UaoFileConversion Big5 -> Utf16 (Wine)" "$best_vantoul" \
  "$(mbps "$best_vantoul")" "$vantoul_processor"
printf 'speed-up: %.2fx by wall time, %.2fx by processor time; outputs %s\n' \
  "$(echo "$best_iconv / $best_vantoul" | bc -l)" \
  "$(echo "$iconv_processor / $vantoul_processor" | bc -l)" "$same"
