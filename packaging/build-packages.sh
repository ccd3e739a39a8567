#!/usr/bin/env bash
# Makes what a Windows user downloads from a Windows build's dist/ folder: the
# portable zip Norvalex-VERSION-win64.zip with its SHA-256 checksum file, and
# the per-user installer Norvalex-VERSION-setup.exe (NSIS).
#
#   packaging/build-packages.sh VERSION VERSION_QUAD DIST_DIR PCRE2_LICENCE LIBEXIF_LICENCE OUT_DIR
set -euo pipefail
export LC_ALL=C  # one sort order for the file lists and the tests
here=$(cd "$(dirname "$0")" && pwd)
version=$1 quad=$2 dist=$3 pcre2_licence=$4 libexif_licence=$5 out=$6
name=Norvalex-$version
stage=$out/stage
mkdir -p "$out"
rm -rf "$stage"
mkdir -p "$stage/lang" "$stage/licenses"

# What the program needs, and the help pages.
cp "$dist/Norvalex.exe" "$dist/nvx.exe" "$dist/Vantoul.dll" "$dist/libexif-12.dll" "$stage/"
cp "$dist"/lang/*.dll "$stage/lang/"
cp -r "$dist/doc" "$stage/doc"

# Text files for Notepad: CRLF line ends.
crlf() { sed 's/\r*$/\r/'; }
sed "s/@VERSION@/$version/g" "$here/README.txt" | crlf >"$stage/README.txt"
crlf <"$pcre2_licence" >"$stage/licenses/PCRE2.txt"
cat "$here/libexif-note.txt" "$libexif_licence" | crlf >"$stage/licenses/libexif.txt"
{
  cat "$here/gcc-runtime-note.txt"
  awk '/^GCC RUNTIME LIBRARY EXCEPTION/ {on = 1} on {print} on && /requirements of the license of GCC\./ {exit}' \
    /usr/share/doc/gcc-mingw-w64-base/copyright
} | crlf >"$stage/licenses/GCC-runtime-exception.txt"
grep -q 'No Weakening of GCC Copyleft' "$stage/licenses/GCC-runtime-exception.txt"
crlf </usr/share/doc/mingw-w64-x86-64-dev/copyright >"$stage/licenses/mingw-w64-runtime.txt"

# The zip: files only (no folder entries), without extra file attributes.
zip_file=$out/$name-win64.zip
rm -f "$zip_file"
(cd "$stage" && zip -q -X -D -r "$zip_file" .)
(cd "$out" && sha256sum "$name-win64.zip" >"$name-win64.zip.sha256")

# The installer installs and removes exactly the staged files: both lists
# come from the stage folder.
win() { printf '%s' "$1" | tr / '\\'; }
{
  (cd "$stage" && find . -type d | sed 's|^\./\?||' | sort) | while read -r dir; do
    echo "SetOutPath \"\$INSTDIR$([ -n "$dir" ] && echo "\\$(win "$dir")")\""
    (cd "$stage/${dir:-.}" && find . -maxdepth 1 -type f | sed 's|^\./||' | sort) | while read -r file; do
      echo "File \"$stage/${dir:+$dir/}$file\""
    done
  done
} >"$out/install_files.nsh"
{
  (cd "$stage" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
    echo "Delete \"\$INSTDIR\\$(win "$file")\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r dir; do
    echo "RMDir \"\$INSTDIR\\$(win "$dir")\""
  done
} >"$out/uninstall_files.nsh"

# What the install leaves in its folder for the next install to remove: the
# same files and folders, as paths inside the folder.
{
  (cd "$stage" && find . -type f | sed 's|^\./||' | sort)
  (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||; s|$|/|' | sort -r)
} | tr / '\\' | crlf >"$out/installed-files.txt"

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DVERSION_QUAD="$quad" \
  -DFILES_DIR="$out" -DEARLIER_LIST="$here/earlier-install-files.txt" -DOUTFILE="$out/$name-setup.exe" "$here/installer.nsi"
