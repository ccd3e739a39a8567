#!/usr/bin/env bash
# Wall-clock benchmark of the preview as a user meets it, under Wine + Xvfb:
# the real Norvalex.exe opened on generated folders of 1,000, 10,000 and
# 100,000 entries (the folders of bench-fileset.sh), timed from start until
# both lists hold every entry, and from a character typed into the filename
# field until the preview's first and last rows show the new name (read back
# from the list; median of 5 keystrokes). The start-up is timed from the
# process's creation (which holds Wine's own start of a process) and from the
# program's first scan (the moment its main window's caption names the
# folder, set just before that scan); the latter is compared with a bare
# FindFirstFileExW loop plus the shell icon queries of the scan, the
# keystrokes with the same figure at 1,000 entries, all in one run.
# Goals: first scan -> all rows listed <= 1.5x the bare scan; keystroke at
# 10,000 <= 1.5x and at 100,000 <= 3x the figure at 1,000.
# The benchmark runs in a Wine prefix of its own (beside the build's), so that
# it never shares a Wine server with the tests.
# Each folder is measured in RUNS starts of the program (default 3): the best
# start-up and bare scan, the median keystrokes.
# Each DIST_DIR (a build's dist folder, default BUILD_DIR/dist) is measured,
# the builds taking turns, so that two builds can be compared in one run.
# With PATTERN set, a regular expression find and replace (PATTERN -> "$1")
# is on, and the folder is 10,000 files of 255-unit names (long-10000): the
# preview then takes long, and each keystroke is timed until the program
# answers the next message (its key no longer holds the window; median of 5).
# Goal: at most 150 ms.
#   [RUNS=N] [PATTERN=REGEX] tools/bench-preview-gui.sh [BUILD_DIR] [WORK_DIR] [DIST_DIR...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/gui-bench-setup.sh" gui "$@"

pattern=${PATTERN:-}
if [ -n "$pattern" ]; then
  python3 "$root/tools/make_bench_folders.py" "$work" long
  counts=(long-10000)
else
  python3 "$root/tools/make_bench_folders.py" "$work"
  counts=(1000 10000 100000)
fi

. "$root/tools/private_xvfb.sh"
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1

export WINEPREFIX=$(realpath "$build")/wineprefix-bench

winpath() { echo "Z:${1//\//\\}"; }
# A copy of each program, so that its settings (written on exit) stay here.
for i in "${!dists[@]}"; do
  rm -rf "$work/app$i"
  cp -r "${dists[$i]}" "$work/app$i"
done

# The builds take turns, run by run, so that they meet the same load.
results=()
for folder in "${counts[@]}"; do
  count=${folder#long-}
  for run in $(seq "$runs"); do
    for i in "${!dists[@]}"; do
      app=$work/app$i
      # The filename field in "Insert Before" mode with an empty text, written
      # before every run: the program saves what was typed when it closes.
      python3 - "$app/Norvalex.ini" "$pattern" <<'PY'
import sys
text = "[ControlPanel]\r\nFilenameMode=1015\r\nFilenameInput=\r\n"
if sys.argv[2]:
    text += ("ReplaceEnable=1\r\nRXEnable=1\r\nReplaceFind=" + sys.argv[2] +
             "\r\nReplaceReplace=$1\r\n")
open(sys.argv[1], "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))
PY
      # Wine's own messages are dropped; the driver's complaints are shown.
      line=$("$build/wine-run.sh" "$build/tests/preview_gui_bench.exe" \
        "$(winpath "$app/Norvalex.exe")" "$(winpath "$work/$folder")" "$count" \
        ${pattern:+answer} \
        2> >(grep -v -e '^wine' -e 'fixme' >&2) | tr -d '\r') ||
        echo "${dists[$i]}, $count entries, run $run: no figures" >&2
      [ -n "$line" ] && results+=("$i $line")
    done
  done
done

if [ -n "$pattern" ]; then
  python3 - "$pattern" "${dists[@]}" -- "${results[@]}" <<'PY'
import statistics, sys
split = sys.argv.index("--")
pattern, dists = sys.argv[1], sys.argv[2:split]
runs = [line.split() for line in sys.argv[split + 1:] if line.strip()]
for index, dist in enumerate(dists):
    mine = [float(run[5]) for run in runs if int(run[0]) == index]
    figures = ", ".join(f"{m:,.1f}" for m in mine)
    print(f"{dist}: {pattern} on 10,000 names of 255 units: keystroke -> message answered, "
          f"median of 5 per run: {figures} ms; median of the runs: "
          f"{statistics.median(mine) if mine else float('nan'):,.1f} ms (goal: 150 ms)")
PY
  echo "(folders kept in $work)"
  exit 0
fi

python3 - "${dists[@]}" -- "${results[@]}" <<'PY'
import statistics, sys
split = sys.argv.index("--")
dists = sys.argv[1:split]
runs = [line.split() for line in sys.argv[split + 1:] if line.strip()]
for index, dist in enumerate(dists):
    print(f"{dist}:")
    mine = [list(map(float, run[1:])) for run in runs if int(run[0]) == index]
    if not mine:
        print("no figures")
        continue
    # Per folder size: the best of the runs for the start-up and the bare
    # scan (the least disturbed by other work on the machine), the median for
    # the keystrokes (each run's figure is a median of its keystrokes).
    rows = []
    for n in sorted({run[0] for run in mine}):
        same = [run for run in mine if run[0] == n]
        rows.append([n] + [min(run[i] for run in same) for i in (1, 2, 3)] +
                    [statistics.median(run[i] for run in same) for i in (4, 5)] + [len(same)])
    print("| files | process start -> all rows listed | first scan -> all rows listed "
          "| bare scan + icons | ratio | keystroke -> first row | keystroke -> last row | runs |")
    print("|---|---|---|---|---|---|---|---|")
    for n, started, scanned, bare, first, last, count in rows:
        print(f"| {int(n):,} | {started:,.0f} ms | {scanned:,.0f} ms | {bare:,.0f} ms "
              f"| {scanned / bare:.2f} | {first:,.1f} ms | {last:,.1f} ms | {count} |")
    base = rows[0]
    for n, _, _, _, first, last, _ in rows[1:]:
        print(f"keystroke at {int(n):,} / at {int(base[0]):,}: first row {first / base[4]:.2f}x, "
              f"last row {last / base[5]:.2f}x")
PY
echo "(folders kept in $work)"
