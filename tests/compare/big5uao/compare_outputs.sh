#!/usr/bin/env bash
# Runs the same inputs through Vantoul.dll (under Wine) and libvantoul.so
# (the native build's output_dump) and compares the outputs byte for byte.
# Exit 77 (skipped) when the native build has not been made.
# usage: compare_outputs.sh WINE_RUN DLL_DUMP NATIVE_DUMP WORK_FOLDER
set -euo pipefail
wine_run=$1 dll_dump=$2 native_dump=$3 work=$4
if [ ! -x "$native_dump" ]; then
  echo "no native build ($native_dump): nothing to compare with" >&2
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/dll" "$work/so"
"$native_dump" "$work/so"
"$wine_run" "$dll_dump" "Z:$(echo "$work/dll" | sed 's|/|\\|g')" </dev/null
python3 "$here/compare_outputs.py" "$work/dll" "$work/so" "$work/comparison.md"
