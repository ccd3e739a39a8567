#!/usr/bin/env bash
# Builds Norvalex and starts it under Wine; an optional FOLDER (a Linux or a
# Windows path) becomes the folder it opens. Without an X display it runs on a
# virtual one (Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
scripts/install-deps.sh
scripts/build.sh win
args=()
if [ $# -gt 0 ]; then
  case "$1" in
    *:* | *\\*) args=("$1") ;;
    *)
      # winepath needs the build's private prefix; without it Wine would make
      # a default one (with its Mono and Gecko prompts).
      scripts/wine-prefix.sh "$root/build/win/wineprefix"
      args=("$(WINEPREFIX=$root/build/win/wineprefix WINEDEBUG=-all winepath -w "$(realpath -m "$1")")")
      ;;
  esac
fi
launch=(build/win/wine-run.sh build/win/dist/Norvalex.exe "${args[@]}")
if [ -n "${DISPLAY:-}" ]; then
  exec "${launch[@]}"
else
  echo "No X display: running on a virtual one (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "${launch[@]}"
fi
