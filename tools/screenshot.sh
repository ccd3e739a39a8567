#!/usr/bin/env bash
# Starts Norvalex.exe of a Windows build on a virtual X display (Xvfb), waits
# for its main window, optionally opens the About box, and saves a picture of
# the whole screen.
#
#   tools/screenshot.sh [-b BUILD_DIR] [-o OUT.png] [--about | --menu LETTER]
#                       [--trim] [--demo | --progress | -- PROGRAM_ARGS...]
#
# --about opens the About box, --menu the menu bar's popup with that mnemonic
# (for example --menu l for Language); --trim crops the picture to the
# windows (the empty screen around them is black).
#
# --demo shows the program at work, as in the README's picture
# (tools/screenshot.sh --demo --trim -o doc/main-window.png): a copy of the
# program whose settings hold a rule (Filenames > Replace "Holiday_",
# numbered with width 3) opens C:\users\Public\Pictures\Holiday photos (made
# for the picture and removed afterwards), and the three IMG_ photos are
# selected; the first one's new name is held by a photo renamed earlier, and
# is marked.
#
# --progress shows a long batch at work, as in the README's second picture
# (tools/screenshot.sh --progress --trim -o doc/progress-window.png): the same
# rule on a folder of 6,000 photos (made for the picture and removed
# afterwards), Rename clicked, and the picture taken once the progress
# window has been up for a moment; the batch then runs to its end.
#
# BUILD_DIR defaults to build/win, OUT.png to BUILD_DIR/screenshot.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/win
out=
about=0
menu=
trim=0
demo=0
progress=0
while [ $# -gt 0 ]; do
  case "$1" in
    -b) build=$(realpath "$2"); shift 2 ;;
    -o) out=$(realpath -m "$2"); shift 2 ;;
    --about) about=1; shift ;;
    --menu) menu=$2; shift 2 ;;
    --trim) trim=1; shift ;;
    --demo) demo=1; shift ;;
    --progress) demo=1; progress=1; shift ;;
    --) shift; break ;;
    *) echo "usage: $0 [-b BUILD_DIR] [-o OUT.png] [--about | --menu LETTER] [--trim] [--demo | --progress | -- ARGS...]" >&2
       exit 2 ;;
  esac
done
out=${out:-$build/screenshot.png}
[ -x "$build/dist/Norvalex.exe" ] || { echo "no $build/dist/Norvalex.exe: build first" >&2; exit 1; }

. "$root/tools/private_xvfb.sh"
send() {
  local helper=$build/tools/send_command.exe
  mkdir -p "$(dirname "$helper")"
  if [ ! -x "$helper" ] || [ "$root/tools/send_command.c" -nt "$helper" ]; then
    x86_64-w64-mingw32-gcc -municode -O2 -o "$helper" "$root/tools/send_command.c"
  fi
  "$build/wine-run.sh" "$helper" "$@" >/dev/null 2>&1
}
program=$build/dist/Norvalex.exe
work=
photos=
if [ $demo = 1 ]; then
  "$root/scripts/wine-prefix.sh" "$build/wineprefix"
  work=$(mktemp -d)
  cp -r "$build/dist" "$work/Norvalex"
  program=$work/Norvalex/Norvalex.exe
  # The settings file: UTF-16LE with its byte-order mark.
  # --progress: no question before the batch, which starts at once.
  confirm='Confirm=1'
  [ $progress = 0 ] || confirm='Confirm=0'
  printf '%s\r\n' '[Norvalex]' 'Language=1033' "$confirm" '[ControlPanel]' 'FilenameMode=1014' \
    'FilenameInput=Holiday_' 'NumberEnable=1' 'NumberStart=1' 'NumberDiff=1' 'NumberWidth=3' |
    iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$work/Norvalex/Norvalex.ini"
  photos="$build/wineprefix/drive_c/users/Public/Pictures/Holiday photos"
  mkdir -p "$photos/Day 2"
  for f in "beach sunset.jpg" Holiday_001.JPG IMG_0412.JPG IMG_0413.JPG IMG_0415.JPG map.pdf \
    "notes from the trip.txt"; do
    echo "$f" >"$photos/$f"
  done
  if [ $progress = 1 ]; then
    rm -rf "$photos"
    mkdir -p "$photos"
    for i in $(seq 1000 6999); do echo "$i" >"$photos/IMG_$i.JPG"; done
  fi
  set -- 'C:\users\Public\Pictures\Holiday photos'
fi
app=
cleanup() {
  # Close the program the way its close box does, so that it saves its
  # settings; force it only when it does not end.
  if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then
    send close || true
    for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill "$app" 2>/dev/null || true
  fi
  WINEPREFIX=$build/wineprefix wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  if [ -n "$work" ]; then rm -rf "$work" "$photos"; fi
}
trap cleanup EXIT
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

"$build/wine-run.sh" "$program" "$@" >/dev/null 2>&1 &
app=$!

# Wait (up to a minute: the first run creates the Wine prefix) for the main
# window's caption with its folder, which start-up sets once the panes are in.
shown=0
for _ in $(seq 600); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Norvalex - '; then shown=1; break; fi
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if [ $shown = 0 ]; then
  echo "Norvalex's window did not appear" >&2
  exit 1
fi

if [ $about = 1 ]; then
  send 16
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q '"About Norvalex"' && break
    sleep 0.1
  done
elif [ -n "$menu" ]; then
  send menu "$menu"
elif [ $progress = 1 ]; then
  sleep 2  # the lists filled
  send rename
  # The progress window's caption is the program's name alone.
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Norvalex": (' && break
    sleep 0.1
  done
  sleep 1
  import -window root "$out"
  # The batch to its end before the program is closed.
  for _ in $(seq 600); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Norvalex": (' || break
    sleep 0.1
  done
  if [ $trim = 1 ]; then
    convert "$out" -trim +repage "$out"
  fi
  echo "$out"
  exit 0
elif [ $demo = 1 ]; then
  # Rows of the current names: Day 2, beach sunset.jpg, Holiday_001.JPG, then
  # the three IMG_ photos.
  send select 3 4 5
fi

sleep 3  # let the windows finish painting
xwininfo -root -tree 2>/dev/null | grep -o '"Norvalex[^"]*"' | head -1
import -window root "$out"
if [ $trim = 1 ]; then
  convert "$out" -trim +repage "$out"
fi
echo "$out"
