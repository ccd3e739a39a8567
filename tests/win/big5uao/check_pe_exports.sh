#!/usr/bin/env bash
# Checks the PE tables: Vantoul.dll exports its six conversion entries by name
# under their fixed ordinals, and an importer binds Vantoul.dll by ordinal 1
# alone, with no name.
# usage: check_pe_exports.sh OBJDUMP VANTOUL_DLL IMPORTER_EXE
set -euo pipefail
objdump=$1 dll=$2 exe=$3
status=0

# "ordinal name" for every named export; the table lists ordinal - base.
exports=$("$objdump" -p "$dll" | awk '
  /Ordinal Base/ { base = $NF }
  /\[Ordinal\/Name Pointer\] Table/ { inside = 1; next }
  inside && NF == 0 { inside = 0 }
  inside { gsub(/[][]/, " "); print $1 + base, $2 }')
for expected in "1 Big5UnicodeToUnicode" "2 Big5ToUnicode" "3 UnicodeToBig5" \
                "4 g_Big5ToUnicode" "5 g_Big5UnicodeToUnicode" "6 g_UnicodeToBig5"; do
  if grep -qx "$expected" <<<"$exports"; then
    echo "ok: export $expected"
  else
    echo "FAIL: export $expected missing" >&2
    status=1
  fi
done

# The import entries of Vantoul.dll: "hint/ordinal member-name" per line.
imports=$("$objdump" -p "$exe" | awk '
  /DLL Name:/ { inside = ($NF == "Vantoul.dll"); next }
  inside && /Hint\/Ord/ { next }
  inside && NF == 0 { inside = 0 }
  inside { print $2 + 0, $3 }')
if [ "$imports" = "1 <none>" ]; then
  echo "ok: importer binds Vantoul.dll ordinal 1 without a name"
else
  echo "FAIL: importer's Vantoul.dll imports are: ${imports:-none}" >&2
  status=1
fi
exit $status
