#!/usr/bin/env bash
# The installer under Wine, in a throwaway prefix with its own user profile:
# a silent install puts the zip's files, its file list, an uninstaller, a
# Start-menu shortcut and an uninstall entry into the user's profile; the
# installed program starts and lists a folder and registers its Explorer item;
# installing again removes what the earlier version listed and keeps the
# user's settings and undo journals; a silent uninstall removes everything the
# installer and the Explorer item wrote and keeps the user's own files; asked
# to, it removes the settings and journals too, by their names. A folder of
# the user's is refused; of two copies, the older one's uninstaller leaves the
# newer one's shortcut and entry; nothing is replaced or removed while the
# program runs.
#   installer_test.sh SETUP_EXE ZIP VERSION WINE_RUN READY_PREFIX WINDOW_PROBE FILE_VERSION
set -euo pipefail
# The byte order that build-packages.sh sorts the installer's file list in.
sort() { LC_ALL=C command sort "$@"; }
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
# uninstall touches unless told to: settings (and the program's backups of a
# settings file it could not read), journals, a file of the user's.
user_files=(-e '^Norvalex\.ini' -e '^undo/' -e '^notes\.txt')

# Installs silently (further arguments such as /D= to the installer) and
# checks that `dir` holds exactly the zip's files, the file list and the
# uninstaller, byte for byte the zip's.
install() {
  local dir=$1
  shift
  wine_ "$setup" /S "$@" || fail "the installer failed ($*)"
  [ -f "$dir/Norvalex.exe" ] || fail "nothing installed in $dir"
  local expected
  expected=$( (unzip -Z1 "$zip"; echo Uninstall.exe; echo installed-files.txt) | sort)
  diff <(echo "$expected") <(cd "$dir" && find . -type f -printf '%P\n' |
    grep -v "${user_files[@]}" | sort) || fail "installed files differ (< expected)"
  mkdir -p "$tmp/zip" && unzip -q -o "$zip" -d "$tmp/zip"
  diff <(census "$tmp/zip") <(census "$dir" |
    grep -v -e '^Uninstall\.exe' -e '^installed-files\.txt' "${user_files[@]}") ||
    fail "installed files are not the zip's"
  # The list names the same files, then their folders, deepest first.
  diff <( (unzip -Z1 "$zip" | sort
    unzip -Z1 "$zip" | sed -n 's|/[^/]*$|/|p' | awk -F/ '{p=""; for (i=1; i<NF; i++) {p=p $i "/"; print p}}' |
      sort -u -r) | tr / '\\') <(tr -d '\r' <"$dir/installed-files.txt") ||
    fail "installed-files.txt differs (< expected)"
}
entry_of() { reg_query "$uninstall_key"; }
# The shortcut names its target as a Windows path (in 8-bit or UTF-16 text).
shortcut_target_is() {
  local text
  text=$(strings -a "$shortcut"; strings -a -e l "$shortcut")
  grep -qiF "$1\\Norvalex.exe" <<<"$text"
}

# 1. A silent install: files, shortcut, uninstall entry.
install "$inst"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
entry=$(entry_of)
inst_win=$(wine_ winepath -w "$inst" 2>/dev/null | tr -d '\r')
for line in "DisplayName    REG_SZ    Norvalex" "DisplayVersion    REG_SZ    $version" \
  "Publisher    REG_SZ    Norvalex" "DisplayIcon    REG_SZ    $inst_win\\Norvalex.exe,0" \
  "InstallLocation    REG_SZ    $inst_win" \
  "UninstallString    REG_SZ    \"$inst_win\\Uninstall.exe\"" \
  "QuietUninstallString    REG_SZ    \"$inst_win\\Uninstall.exe\" /S" \
  "NoModify    REG_DWORD    0x1" "NoRepair    REG_DWORD    0x1"; do
  grep -qxF "    $line" <<<"$entry" || fail "uninstall entry lacks \"$line\": $entry"
done
shortcut_target_is "$inst_win" || fail "the shortcut does not start $inst_win\\Norvalex.exe"
size=$(sed -n 's/.*EstimatedSize    REG_DWORD    0x\([0-9a-f]*\).*/\1/p' <<<"$entry")
kb=$(du -sk "$inst" | cut -f1)
[ -n "$size" ] && [ $((16#$size)) -gt $((kb / 2)) ] && [ $((16#$size)) -le $((kb * 2)) ] ||
  fail "EstimatedSize ${size:-missing} for $kb KB"
wine_ "$file_version" "$(windows_path "$setup")" | tr -d '\r' | grep -qx "ProductName Norvalex" ||
  fail "setup.exe without its version resource"

# 2. The installed program starts on a folder and lists it; Register
# Shortcuts writes the Explorer item for this user. A settings file it cannot
# read (no byte-order mark) it moves to the first free backup name.
fixture=$tmp/fixture
mkdir -p "$fixture"
for f in alpha.txt beta.txt gamma.jpg; do echo "content of $f" >"$fixture/$f"; done
fixture_census=$(census "$fixture")
printf '[Norvalex]\r\nLanguage=en_US\r\n' >"$inst/Norvalex.ini"
printf 'an earlier backup' >"$inst/Norvalex.ini.UTF8.bak"
start_program() {
  wine_ "$1/Norvalex.exe" "$(windows_path "$fixture")" &
  app=$!
  wine_ "$probe" wait >/dev/null || fail "the installed Norvalex did not open its window"
  rows=$(for _ in $(seq 50); do
    r=$(wine_ "$probe" rows 1002 | tr -d '\r')
    [ -n "$r" ] && { echo "$r"; break; }
    sleep 0.2
  done)
  [ "$rows" = $'alpha.txt\nbeta.txt\ngamma.jpg' ] || fail "current names: $rows"
}
close_program() {
  wine_ "$probe" close || fail "Norvalex did not close"
  wait "$app" || true
  app=
}
start_program "$inst"
answer=$(wine_ "$probe" answer 32772 | tr -d '\r')
[ "$answer" = "The shorcuts are registered successful!" ] || fail "Register Shortcuts answered: $answer"
close_program
reg_query "${verb_keys[0]}\\command" | grep -qF "REG_SZ    \"$inst_win\\Norvalex.exe\" \"%L\"" ||
  fail "folder verb: $(reg_query "${verb_keys[0]}\\command")"
reg_query "${verb_keys[1]}\\command" | grep -qF "REG_SZ    \"$inst_win\\Norvalex.exe\" %L" ||
  fail "drive verb"
[ -f "$inst/Norvalex.ini" ] || fail "the program kept no settings beside itself"
[ "$(tr -d '\r' <"$inst/Norvalex.ini.UTF8.2.bak")" = $'[Norvalex]\nLanguage=en_US' ] ||
  fail "the unreadable settings file was not kept as Norvalex.ini.UTF8.2.bak"

# 3. Installing again (as over an earlier version) removes what the earlier
# version's list names, and only that: never the settings, the undo journals,
# the user's own files or anything outside the folder, whatever the list says.
mkdir -p "$inst/undo" "$inst/obsolete"
printf 'journal bytes' >"$inst/undo/undo01.undo"
echo "my own notes" >"$inst/notes.txt"
echo "outside" >"$inst/../outside.txt"
for f in lang/xx_XX.dll obsolete/old.txt; do echo "shipped by an earlier version" >"$inst/$f"; done
printf '%s\r\n' 'lang\xx_XX.dll' 'obsolete\old.txt' 'obsolete\' '..\outside.txt' 'undo\undo01.undo' \
  'undo\' 'Norvalex.ini' 'Norvalex.ini.UTF8.bak' "$inst_win\\notes.txt" >>"$inst/installed-files.txt"
kept=$(census "$inst" | grep "${user_files[@]}")
install "$inst"
[ "$(census "$inst" | grep "${user_files[@]}")" = "$kept" ] ||
  fail "installing again changed the user's files"
[ ! -e "$inst/obsolete" ] || fail "the earlier version's folder is left"
[ "$(cat "$inst/../outside.txt")" = outside ] || fail "a file outside the folder was removed"
rm "$inst/../outside.txt"
# An install made before the folder had a list: the files that version
# shipped are replaced as well.
rm "$inst/installed-files.txt"
install "$inst"
[ "$(census "$inst" | grep "${user_files[@]}")" = "$kept" ] ||
  fail "installing over a list-less install changed the user's files"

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
# does) also removes every file the program writes beside itself, the undo
# store's scratch and parked journals of a stopped batch and the settings
# backups included, never a file the program does not write (the user's
# notes, a file of the user's in undo\ or with a name like a journal's, a
# backup of the user's own); an Explorer item that starts another copy stays.
install "$inst"
program_files=(Norvalex.ini Norvalex.ini.UTF8.bak Norvalex.ini.UTF8.2.bak Norvalex.ini.UTF8.17.bak
  undo/undo01.undo undo/undo02.undo undo/undo10.undo undo/tmp undo/consumed undo/leaving)
not_program_files=(notes.txt Norvalex.ini.bak Norvalex.ini.UTF8.07.bak Norvalex.ini.UTF8.1000.bak
  undo/mine.txt undo/undo11.undo undo/undo-old.undo)
for f in "${program_files[@]}" "${not_program_files[@]}"; do echo "bytes of $f" >"$inst/$f"; done
chmod a-w "$inst/undo/undo02.undo"  # read-only for Windows
other='"C:\Other\Norvalex.exe" "%L"'
wine_ reg add "${verb_keys[0]}\\command" /ve /d "$other" /f >/dev/null 2>&1
wine_ "$inst/Uninstall.exe" /S /REMOVESETTINGS
wait_for_wine
[ "$(cd "$inst" && find . -type f -printf '%P\n' | sort)" = "$(printf '%s\n' "${not_program_files[@]}" | sort)" ] ||
  fail "after removing the settings, the folder holds: $(census "$inst")"
[ "$(cat "$inst/notes.txt")" = "bytes of notes.txt" ] || fail "the user's notes changed"
reg_query "${verb_keys[0]}\\command" | grep -qF "REG_SZ    $other" ||
  fail "another copy's Explorer item was removed"
wine_ reg delete "${verb_keys[0]}" /f >/dev/null 2>&1
! has_key "$uninstall_key" || fail "uninstall entry left"
[ "$(census "$fixture")" = "$fixture_census" ] || fail "the listed folder changed"
rm -r "$inst"

# 6. A folder of the user's, typed on the directory page or given with /D=,
# is refused (exit code 3) and stays as it was; an empty one is taken.
drive_c=$WINEPREFIX/drive_c
mkdir -p "$drive_c/Mine" "$drive_c/Tools/Norvalex"
echo "the user's own readme" >"$drive_c/Mine/README.txt"
mine=$(census "$drive_c/Mine")
status=0
wine_ "$setup" /S '/D=C:\Mine' || status=$?
[ $status -eq 3 ] || fail "installing into a folder of the user's gave exit code $status"
[ "$(census "$drive_c/Mine")" = "$mine" ] || fail "the user's folder changed: $(census "$drive_c/Mine")"
! has_key "$uninstall_key" || fail "a refused install wrote an uninstall entry"
[ ! -e "$shortcut" ] || fail "a refused install wrote a shortcut"

# 7. Two copies: the default folder, then an empty folder of the user's
# choice. The first copy's uninstaller leaves the second copy's shortcut and
# entry; installing again without /D= upgrades the copy of the entry.
install "$inst"
install "$drive_c/Tools/Norvalex" '/D=C:\Tools\Norvalex'
tools_win='C:\Tools\Norvalex'
grep -qxF "    InstallLocation    REG_SZ    $tools_win" <<<"$(entry_of)" || fail "entry: $(entry_of)"
shortcut_target_is "$tools_win" || fail "the shortcut does not start the second copy"
wine_ "$inst/Uninstall.exe" /S
wait_for_wine
[ ! -e "$inst" ] || fail "the first copy's folder is left: $(census "$inst")"
[ -f "$shortcut" ] && shortcut_target_is "$tools_win" || fail "the first copy removed the second's shortcut"
grep -qxF "    InstallLocation    REG_SZ    $tools_win" <<<"$(entry_of)" ||
  fail "the first copy removed the second's entry: $(entry_of)"
echo "tools notes" >"$drive_c/Tools/Norvalex/notes.txt"
mkdir -p "$drive_c/Tools/Norvalex/undo"
printf 'journal' >"$drive_c/Tools/Norvalex/undo/undo01.undo"
tools_kept=$(census "$drive_c/Tools/Norvalex" | grep "${user_files[@]}")
install "$drive_c/Tools/Norvalex"
[ ! -e "$inst" ] || fail "the upgrade went to the default folder, not the installed copy's"
[ "$(census "$drive_c/Tools/Norvalex" | grep "${user_files[@]}")" = "$tools_kept" ] ||
  fail "the upgrade in C:\\Tools changed the user's files"

# 8. While the copy's Norvalex.exe runs, neither installing over it nor
# uninstalling it (silent: exit code 4) replaces or removes anything.
tools=$drive_c/Tools/Norvalex
start_program "$tools"
before=$(census "$tools")  # with the settings file the program makes at start
entry_before=$(entry_of)
status=0
wine_ "$setup" /S || status=$?
[ $status -eq 4 ] || fail "installing over a running copy gave exit code $status"
status=0
wine_ "$tools/Uninstall.exe" /S '_?=C:\Tools\Norvalex' || status=$?
[ $status -eq 4 ] || fail "uninstalling a running copy gave exit code $status"
[ "$(census "$tools")" = "$before" ] || fail "files changed while the program ran"
[ "$(entry_of)" = "$entry_before" ] && [ -f "$shortcut" ] || fail "entries changed while the program ran"
close_program

# The same while the copy's nvx.exe runs (here waiting for its standard input).
before=$(census "$tools")
mkfifo "$tmp/nvx-input"
wine_ "$tools/nvx.exe" convert - "$(windows_path "$tmp/nvx-output.txt")" --from big5-uao --to utf-8 \
  <"$tmp/nvx-input" >/dev/null 2>&1 &
nvx=$!
exec 9>"$tmp/nvx-input"
# Running once Wine has mapped the program into its process.
nvx_running() { grep -qsF "$tools/nvx.exe" /proc/[0-9]*/maps; }
for _ in $(seq 150); do
  nvx_running && break
  sleep 0.2
done
nvx_running || fail "nvx.exe did not start"
sleep 1
status=0
wine_ "$setup" /S || status=$?
[ $status -eq 4 ] || fail "installing over a running nvx.exe gave exit code $status"
status=0
wine_ "$tools/Uninstall.exe" /S '_?=C:\Tools\Norvalex' || status=$?
[ $status -eq 4 ] || fail "uninstalling beside a running nvx.exe gave exit code $status"
exec 9>&-
wait "$nvx" || true
[ "$(census "$tools")" = "$before" ] || fail "files changed while nvx.exe ran"
[ "$(entry_of)" = "$entry_before" ] && [ -f "$shortcut" ] || fail "entries changed while nvx.exe ran"

# Closed, it goes, settings and all: nothing of the copy is left but the
# user's notes.
wine_ "$tools/Uninstall.exe" /S /REMOVESETTINGS
wait_for_wine
[ "$(census "$tools")" = "$(census "$tools" | grep '^notes\.txt')" ] && [ -f "$tools/notes.txt" ] ||
  fail "after removing the second copy, its folder holds: $(census "$tools")"
[ ! -e "$shortcut" ] || fail "shortcut left"
! has_key "$uninstall_key" || fail "uninstall entry left"
[ "$(census "$fixture")" = "$fixture_census" ] || fail "the listed folder changed"
echo "installer ok: $inst_win, $tools_win"
