#!/usr/bin/env bash
# Creates the private Wine prefix given as $1 once: a 64-bit prefix without
# Mono/Gecko prompts, whose dialog fonts link to a CJK font so that Chinese
# file names show as text instead of boxes.
set -euo pipefail
prefix=$1
[ -f "$prefix/.norvalex-ready" ] && exit 0
mkdir -p "$prefix"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.norvalex-ready" ] && exit 0
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1 || true
link='wqy-microhei.ttc,WenQuanYi Micro Hei'
reg=$(mktemp --suffix=.reg)
cat >"$reg" <<REG
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]
"Tahoma"="$link"
"MS Shell Dlg"="$link"
"MS Shell Dlg 2"="$link"
"Microsoft Sans Serif"="$link"
"Segoe UI"="$link"
REG
wine regedit /S "$reg" >/dev/null 2>&1 || true
wineserver -w || true
rm -f "$reg"
touch "$prefix/.norvalex-ready"
