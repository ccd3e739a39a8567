#!/usr/bin/env bash
# Instructions per computed preview name, measured with callgrind over 100,000
# realistic names, for a rule set without and with a regular expression.
# Builds a native Release configuration (no sanitizers) in its own folder.
#   tools/bench-rules.sh [BUILD_DIR] [COUNT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
count=${2:-100000}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVALEX_BENCH=ON \
  -DNORVALEX_SANITIZE=OFF -DNORVALEX_FUZZ=OFF >/dev/null
cmake --build "$build" -j2 --target rules_bench >/dev/null
bench=$(find "$build" -name rules_bench -type f -perm -u+x | head -n 1)

for rules in plain regex; do
  out="$build/callgrind.rules.$rules.out"
  valgrind --tool=callgrind --callgrind-out-file="$out" \
    --toggle-collect=ComputeAllPreviews "$bench" "$rules" "$count" >/dev/null 2>&1
  total=$(sed -n 's/^summary: *//p' "$out")
  printf '%-6s %12s instructions, %8.1f per name\n' "$rules" "$total" \
    "$(echo "$total / $count" | bc -l)"
done
