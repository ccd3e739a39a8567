#!/usr/bin/env bash
# How long the window goes without answering while a batch and its undo end,
# under Wine + Xvfb: the real Norvalex.exe on a folder of 100,000 files (and,
# with Include Sub-folders, on a tree of 100,000 files in 2,000 folders), the
# first ten rows renamed and then undone, so that the rescan of the folder
# that ends each run is its long part. Another thread of the benchmark sends
# WM_NULL to the main window all the time; the longest wait for an answer
# from the click on Rename until the list shows the result is reported, and
# for Undo until its report and from the report's box closing until the
# list shows the old names (Wine without a window manager holds the thread
# for about two seconds while it closes the box), per build. The folders are those of bench-fileset.sh
# and bench-scan-tree.sh; the program runs in the benchmarks' own Wine prefix.
# Each DIST_DIR (a build's dist folder, default BUILD_DIR/dist) is measured,
# the builds taking turns, RUNS times (default 3).
#   [RUNS=N] tools/bench-rescan-answer.sh [BUILD_DIR] [WORK_DIR] [DIST_DIR...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/gui-bench-setup.sh" rescan "$@"

python3 "$root/tools/make_bench_folders.py" "$work"
python3 "$root/tools/make_bench_folders.py" "$work" tree

. "$root/tools/private_xvfb.sh"
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1

export WINEPREFIX=$(realpath "$build")/wineprefix-bench

winpath() { echo "Z:${1//\//\\}"; }
for i in "${!dists[@]}"; do
  rm -rf "$work/app$i"
  cp -r "${dists[$i]}" "$work/app$i"
done

# folder, rows the current names list shows, whether sub-folders are listed
cases=("100000 100000 0" "tree-100000 102000 1")
for case in "${cases[@]}"; do
  read -r folder rows tree <<<"$case"
  for run in $(seq "$runs"); do
    for i in "${!dists[@]}"; do
      app=$work/app$i
      # No questions; the chosen rows get names that sort after every other.
      python3 - "$app/Norvalex.ini" "$tree" <<'PY'
import sys
text = ("[Norvalex]\r\nConfirm=0\r\nConfirmUndo=0\r\n[Filter]\r\nSubFolders=" + sys.argv[2] +
        "\r\n[ControlPanel]\r\nFilenameMode=1015\r\nFilenameInput=zz_\r\n")
open(sys.argv[1], "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))
PY
      rm -rf "$app/undo"
      line=$("$build/wine-run.sh" "$build/tests/preview_gui_bench.exe" \
        "$(winpath "$app/Norvalex.exe")" "$(winpath "$work/$folder")" "$rows" rescan \
        2> >(grep -v -e '^wine' -e 'fixme' >&2) | tr -d '\r') || line=""
      if [ -n "$line" ]; then
        read -r _ rename undo rescan <<<"$line"
        echo "${dists[$i]} $folder run $run: longest wait for an answer: Rename ${rename} ms," \
          "Undo until its report ${undo} ms, after the report ${rescan} ms"
      else
        echo "${dists[$i]} $folder run $run: no figures" >&2
      fi
    done
  done
done
echo "(folders kept in $work)"
