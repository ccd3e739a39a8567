#!/usr/bin/env bash
# The installer under Wine, in a throwaway prefix with its own user profile:
# a silent install puts the zip's files, an uninstaller, a Start-menu shortcut
# and an uninstall entry into the user's profile; the installed program starts
# and lists a folder and registers its Explorer item; installing again keeps
# the user's settings and undo journals; a silent uninstall removes everything
# the installer and the Explorer item wrote and keeps the user's own files;
# asked to, it removes the settings and journals too.
#   installer_test.sh SETUP_EXE ZIP VERSION WINE_RUN READY_PREFIX WINDOW_PROBE FILE_VERSION
set -euo pipefail
setup=$1 zip=$2 version=$3 wine_run=$4 ready_prefix=$5 probe=$6 file_version=$7
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

tmp=$(mktemp -d)
export WINEPREFIX=$tmp/prefix
# No menu entries or file associations in the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  wineserver -k 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# A copy of the build's ready prefix: the large program files of Wine are
# hard links (Wine only reads them), everything else is copied, so nothing the
# test does reaches the build's prefix.
"$root/scripts/wine-prefix.sh" "$ready_prefix"
cp -al "$ready_prefix" "$WINEPREFIX"
find "$WINEPREFIX" -type f ! -iregex '.*\.\(dll\|exe\|drv\|sys\|ocx\|cpl\|acm\|ax\|tlb\|ds\|nls\|ttf\|ttc\|fon\)' \
  -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv "$f.copy" "$f"; done' sh {} +

# A step that waits for a dialog nobody answers fails instead of hanging.
wine_() { timeout 300 "$wine_run" "$@"; }
wait_for_wine() { timeout 120 wineserver -w || fail "Wine processes still running"; }
unix_path() { wine_ winepath -u "$1" 2>/dev/null | tr -d '\r'; }
local_app_data=$(unix_path "$(wine_ cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
app_data=$(unix_path "$(wine_ cmd /c echo %APPDATA% | tr -d '\r')")
case "$local_app_data" in "$WINEPREFIX"/*) ;; *) fail "LOCALAPPDATA outside the prefix: $local_app_data" ;; esac
inst=$local_app_data/Programs/Norvalex
shortcut="$app_data/Microsoft/Windows/Start Menu/Programs/Norvalex.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Norvalex'
verb_keys=('HKCU\Software\Classes\Directory\shell\Norvalex' 'HKCU\Software\Classes\Drive\shell\Norvalex')
reg_query() { wine_ reg query "$@" 2>/dev/null | tr -d '\r'; }
has_key() { wine_ reg query "$1" >/dev/null 2>&1; }

# Every file below a folder, "path<TAB>sha256" sorted: a census.
census() { (cd "$1" && find . -type f -printf '%P\n' | sort | while read -r f; do
  printf '%s\t%s\n' "$f" "$(sha256sum <"$f" | cut -d' ' -f1)"; done); }

# What the user and the program keep in the folder, which no install or
# uninstall touches unless told to: settings, journals, a file of the user's.
user_files=(-e '^Norvalex\.ini' -e '^undo/' -e '^notes\.txt')

install() {
  wine_ "$setup" /S
  [ -f "$inst/Norvalex.exe" ] || fail "nothing installed in $inst"
  # Exactly the zip's files and the uninstaller, byte for byte the zip's.
  local expected
  expected=$( (unzip -Z1 "$zip"; echo Uninstall.exe) | sort)
  diff <(echo "$expected") <(cd "$inst" && find . -type f -printf '%P\n' |
    grep -v "${user_files[@]}" | sort) || fail "installed files differ (< expected)"
  mkdir -p "$tmp/zip" && unzip -q -o "$zip" -d "$tmp/zip"
  diff <(census "$tmp/zip") <(census "$inst" | grep -v -e '^Uninstall\.exe' "${user_files[@]}") ||
    fail "installed files are not the zip's"
}

# 1. A silent install: files, shortcut, uninstall entry.
install
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
entry=$(reg_query "$uninstall_key")
inst_win=$(wine_ winepath -w "$inst" 2>/dev/null | tr -d '\r')
for line in "DisplayName    REG_SZ    Norvalex" "DisplayVersion    REG_SZ    $version" \
  "Publisher    REG_SZ    Norvalex" "DisplayIcon    REG_SZ    $inst_win\\Norvalex.exe,0" \
  "UninstallString    REG_SZ    \"$inst_win\\Uninstall.exe\"" \
  "QuietUninstallString    REG_SZ    \"$inst_win\\Uninstall.exe\" /S"; do
  grep -qF "    $line" <<<"$entry" || fail "uninstall entry lacks \"$line\": $entry"
done
size=$(sed -n 's/.*EstimatedSize    REG_DWORD    0x\([0-9a-f]*\).*/\1/p' <<<"$entry")
kb=$(du -sk "$inst" | cut -f1)
[ -n "$size" ] && [ $((16#$size)) -gt $((kb / 2)) ] && [ $((16#$size)) -le $((kb * 2)) ] ||
  fail "EstimatedSize ${size:-missing} for $kb KB"
wine_ "$file_version" "$(windows_path "$setup")" | tr -d '\r' | grep -qx "ProductName Norvalex" ||
  fail "setup.exe without its version resource"

# 2. The installed program starts on a folder and lists it; Register
# Shortcuts writes the Explorer item for this user.
fixture=$tmp/fixture
mkdir -p "$fixture"
for f in alpha.txt beta.txt gamma.jpg; do echo "content of $f" >"$fixture/$f"; done
fixture_census=$(census "$fixture")
wine_ "$inst/Norvalex.exe" "$(windows_path "$fixture")" &
app=$!
wine_ "$probe" wait >/dev/null || fail "the installed Norvalex did not open its window"
rows=$(for _ in $(seq 50); do
  r=$(wine_ "$probe" rows 1002 | tr -d '\r')
  [ -n "$r" ] && { echo "$r"; break; }
  sleep 0.2
done)
[ "$rows" = $'alpha.txt\nbeta.txt\ngamma.jpg' ] || fail "current names: $rows"
answer=$(wine_ "$probe" answer 32772 | tr -d '\r')
[ "$answer" = "The shorcuts are registered successful!" ] || fail "Register Shortcuts answered: $answer"
wine_ "$probe" close || fail "Norvalex did not close"
wait "$app" || true
app=
reg_query "${verb_keys[0]}\\command" | grep -qF "REG_SZ    \"$inst_win\\Norvalex.exe\" \"%L\"" ||
  fail "folder verb: $(reg_query "${verb_keys[0]}\\command")"
reg_query "${verb_keys[1]}\\command" | grep -qF "REG_SZ    \"$inst_win\\Norvalex.exe\" %L" ||
  fail "drive verb"
[ -f "$inst/Norvalex.ini" ] || fail "the program kept no settings beside itself"

# 3. Installing again (as over an earlier version) keeps the settings, the
# undo journals and the user's own files in the folder.
mkdir -p "$inst/undo"
printf 'journal bytes' >"$inst/undo/undo01.undo"
echo "my own notes" >"$inst/notes.txt"
kept=$(census "$inst" | grep "${user_files[@]}")
install
[ "$(census "$inst" | grep "${user_files[@]}")" = "$kept" ] ||
  fail "installing again changed the user's files"

# 4. A silent uninstall removes what the installer and the Explorer item
# wrote and keeps the settings, the journals and the user's files.
wine_ "$inst/Uninstall.exe" /S
wait_for_wine  # the uninstaller runs from a copy of itself in %TEMP%
[ "$(census "$inst")" = "$kept" ] || fail "after uninstalling, the folder holds: $(census "$inst")"
[ -z "$(cd "$inst" && find . -mindepth 1 -type d ! -name undo)" ] || fail "folders left"
[ ! -e "$shortcut" ] || fail "shortcut left"
! has_key "$uninstall_key" || fail "uninstall entry left"
for key in "${verb_keys[@]}"; do ! has_key "$key" || fail "$key left"; done

# 5. Uninstalling with /REMOVESETTINGS (what answering "No" to the question
# does) also removes the settings and journals, never the user's own file;
# an Explorer item that starts another copy stays.
install
other='"C:\Other\Norvalex.exe" "%L"'
wine_ reg add "${verb_keys[0]}\\command" /ve /d "$other" /f >/dev/null 2>&1
wine_ "$inst/Uninstall.exe" /S /REMOVESETTINGS
wait_for_wine
[ "$(census "$inst")" = "$(grep '^notes\.txt' <<<"$kept")" ] ||
  fail "after removing the settings, the folder holds: $(census "$inst")"
[ -z "$(cd "$inst" && find . -mindepth 1 -type d)" ] || fail "folders left"
reg_query "${verb_keys[0]}\\command" | grep -qF "REG_SZ    $other" ||
  fail "another copy's Explorer item was removed"
! has_key "$uninstall_key" || fail "uninstall entry left"
[ "$(census "$fixture")" = "$fixture_census" ] || fail "the listed folder changed"
echo "installer ok: $inst_win"
