#!/usr/bin/env bash
# The portable zip holds exactly the files a user needs (and its checksum file
# matches it), and every program file in it carries the build's version.
#   zip_test.sh ZIP VERSION VERSION_QUAD DIST_DIR WINE_RUN FILE_VERSION_EXE
set -euo pipefail
zip=$1 version=$2 quad=$3 dist=$4 wine_run=$5 file_version=$6
fail() { echo "FAIL: $*" >&2; exit 1; }
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

[ "$(basename "$zip")" = "Norvalex-$version-win64.zip" ] || fail "zip named $(basename "$zip")"
(cd "$(dirname "$zip")" && sha256sum --quiet -c "$(basename "$zip").sha256") || fail "checksum"

# The listed files; the help pages are those the build puts into dist/doc/.
expected=$(
  printf '%s\n' Norvalex.exe nvx.exe Vantoul.dll libexif-12.dll README.txt lang/zh_CN.dll \
    lang/zh_TW.dll licenses/PCRE2.txt licenses/GCC-runtime-exception.txt \
    licenses/mingw-w64-runtime.txt licenses/libexif.txt
  (cd "$dist" && find doc -type f)
)
actual=$(unzip -Z1 "$zip")
diff <(sort <<<"$expected") <(sort <<<"$actual") || fail "the zip's files differ (< expected, > zip)"
grep -c '^doc/.*index\.htm$' <<<"$actual" | grep -qx 3 || fail "three help pages expected"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unzip -q "$zip" -d "$tmp"
for f in Norvalex.exe nvx.exe Vantoul.dll lang/zh_CN.dll lang/zh_TW.dll; do
  cmp -s "$tmp/$f" "$dist/$f" || fail "$f is not the built one"
  info=$("$wine_run" "$file_version" "$(windows_path "$tmp/$f")" | tr -d '\r')
  for line in "FILEVERSION $quad" "PRODUCTVERSION $quad" "FileVersion $quad" "ProductVersion $quad"; do
    grep -qxF "$line" <<<"$info" || fail "$f: no \"$line\" in: $info"
  done
done

# The texts a user reads first, and the licences of what is linked in.
grep -q "Norvalex $version" "$tmp/README.txt" || fail "README.txt without the version"
grep -q 'HKCU\\Software\\Classes\\Directory\\shell\\Norvalex' "$tmp/README.txt" ||
  fail "README.txt does not tell how to remove the Explorer item"
grep -q $'\r$' "$tmp/README.txt" || fail "README.txt without CRLF line ends"
grep -q 'PCRE2 LICENCE' "$tmp/licenses/PCRE2.txt" || fail "PCRE2 licence"
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$tmp/licenses/GCC-runtime-exception.txt" || fail "GCC note"
grep -q 'winpthreads' "$tmp/licenses/mingw-w64-runtime.txt" || fail "mingw-w64 licence"
# The console program: a console-subsystem program that runs from the unpacked
# folder, with the Vantoul.dll beside it.
subsystem() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem.*(\(.*\))$/\1/p'; }
[ "$(subsystem "$tmp/nvx.exe")" = "Windows CUI" ] || fail "nvx.exe is not a console program"
[ "$(subsystem "$tmp/Norvalex.exe")" = "Windows GUI" ] || fail "Norvalex.exe is not a window program"
help=$("$wine_run" "$tmp/nvx.exe" help)
grep -q 'nvx rename FOLDER' <<<"$help" || fail "nvx.exe help does not run"
grep -q 'nvx.exe' "$tmp/README.txt" || fail "README.txt does not name nvx.exe"
for page in "$tmp"/doc/*/index.htm; do
  grep -q '<h2>.*nvx\.exe</h2>' "$page" || fail "$page does not name nvx.exe"
done

grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$tmp/licenses/libexif.txt" || fail "libexif licence"
cmp -s "$tmp/libexif-12.dll" "$dist/libexif-12.dll" || fail "libexif-12.dll is not the built one"
echo "zip ok: $(wc -l <<<"$actual") files, version $version"
