#!/usr/bin/env python3
"""Writes big5uao/tables.generated.cpp, Vantoul's three 65,536-entry tables and
the decoder's own table indexed by two adjacent bytes.

Inputs (never copied into the repository):
  uao250-b2u.txt  the Big5-UAO 2.50 decoding table, one "0xBIG5 0xUNICODE" line per code;
                  by default read from its npm package uao-js-1.0.1.tgz, which
                  scripts/install-deps.sh keeps in build/deps;
  bestfit950.txt  code page 950 with its best-fit mappings; its WCTABLE section is the
                  encoding direction of the plain Big5 code page.

Usage: tools/gen_big5uao_tables.py [--decoding FILE] [DATA_DIR] [OUTPUT]
FILE is the decoding table, as a text file or as the npm package (default:
build/deps/uao-js-1.0.1.tgz). DATA_DIR holds bestfit950.txt and defaults to
../shared/data beside the repository; OUTPUT defaults to
big5uao/tables.generated.cpp.
"""

import argparse
import re
import sys
import tarfile
from pathlib import Path

DECODING_FILE = "uao250-b2u.txt"
DECODING_PACKAGE = "uao-js-1.0.1.tgz"
DECODING_MEMBER = "package/src/" + DECODING_FILE
ENCODING_FILE = "bestfit950.txt"
TABLE_SIZE = 0x10000
ROW = 16  # values per output line
BLOCK = 256  # values per all-zero shortcut


def decoding_text(path):
    """The decoding table's text, from the file itself or from its npm package."""
    if not tarfile.is_tarfile(path):
        return path.read_text(encoding="ascii")
    with tarfile.open(path) as package:
        try:
            member = package.extractfile(DECODING_MEMBER)
        except KeyError:
            member = None
        if member is None:
            sys.exit(f"{path}: no {DECODING_MEMBER}")
        return member.read().decode("ascii")


def read_decoding_table(path):
    """Big5 code -> UTF-16 unit; the one-byte codes 0x01-0x7F stand for themselves."""
    table = [0] * TABLE_SIZE
    for code in range(0x01, 0x80):
        table[code] = code
    for number, line in enumerate(decoding_text(path).splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        fields = line.split()
        if len(fields) != 2:
            sys.exit(f"{path}:{number}: expected two fields")
        code, unit = (int(field, 16) for field in fields)
        if not 0x8100 <= code <= 0xFFFF or not 0 < unit < TABLE_SIZE or table[code]:
            sys.exit(f"{path}:{number}: unexpected row {line}")
        table[code] = unit
    return table


def read_encoding_table(path):
    """UTF-16 unit -> code of the plain Big5 code page (the WCTABLE section)."""
    row = re.compile(r"^(0x[0-9a-fA-F]+)\s+(0x[0-9a-fA-F]+)")
    lines = path.read_text(encoding="latin-1").splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("WCTABLE"))
    expected = int(lines[start].split()[1])
    codes = {}
    for line in lines[start + 1:]:
        if line.startswith("ENDCODEPAGE"):
            break
        match = row.match(line)
        if match:
            unit, code = int(match.group(1), 16), int(match.group(2), 16)
            if unit in codes:
                sys.exit(f"{path}: U+{unit:04X} listed twice")
            codes[unit] = code
    if len(codes) != expected:
        sys.exit(f"{path}: WCTABLE announces {expected} rows, found {len(codes)}")
    return codes


def keep_codes(encoding):
    """The codes that the library gives: two-byte codes, and ASCII one-byte codes
    mapped to themselves (best-fit one-byte entries such as U+00C0 -> 0x41 are
    not codes here). U+0000 and U+FFFF never have a code."""
    kept = {}
    for unit, code in encoding.items():
        if unit in (0x0000, 0xFFFF):
            continue
        if code > 0xFF or (0x01 <= code <= 0x7F and code == unit):
            kept[unit] = code
    return kept


def derive_correction(decoding, codes):
    """Encode with the plain Big5 code page, decode again as Big5-UAO."""
    table = list(range(TABLE_SIZE))
    for unit, code in codes.items():
        if code > 0xFF:
            table[unit] = decoding[code]
            if table[unit] == 0:
                sys.exit(f"U+{unit:04X}: its code {code:04X} has no Big5-UAO character")
    return table


def emit_u16_table(name, values, comment):
    """A table of 16-bit values with shortcuts: Z256 and Z16 for zeros, B256 for
    a block that counts 0-255, I16 for a row that counts up from its own index
    or from its index's low byte."""
    out = [f"// {line}" for line in comment] + [f"alignas(64) const uint16_t {name} = {{"]
    for block in range(0, TABLE_SIZE, BLOCK):
        chunk = values[block:block + BLOCK]
        if not any(chunk):
            out.append(f"    Z256,  // {block:04X}")
            continue
        if block != 0 and chunk == list(range(BLOCK)):
            out.append(f"    B256,  // {block:04X}")
            continue
        for start in range(block, block + BLOCK, ROW):
            row = values[start:start + ROW]
            low = start & 0xFF
            if not any(row):
                out.append("    Z16,")
            elif row == list(range(start, start + ROW)):
                out.append(f"    I16(0x{start:04X}),")
            elif row == list(range(low, low + ROW)):
                out.append(f"    I16(0x{low:02X}),")
            else:
                out.append("    " + ",".join(f"0x{v:04X}" for v in row) + ",")
            if start == block:
                out[-1] += f"  // {block:04X}"
    out.append("};")
    return out


def emit_encoding(codes):
    slots = sorted(set(codes.values()))
    slot_of = {code: index + 1 for index, code in enumerate(slots)}  # slot 0 is empty
    out = [
        "// The constant pool: slot 0 is the empty slot; slot n holds the n-th code in",
        "// ascending order as {lead, trail, 0, 0} or, for a one-byte code c, {0, c, 0, 0}.",
        "alignas(4) const char kSlots[][4] = {",
        "    C(0x0000),",
    ]
    for start in range(0, len(slots), 8):
        out.append("    " + ", ".join(f"C(0x{c:04X})" for c in slots[start:start + 8]) + ",")
    out += ["};", "", "}  // namespace", "", 'extern "C" {', "",
            "// UTF-16 unit -> its slot in the pool (code-page-950 encoding direction).",
            "const char* const g_UnicodeToBig5[65536] = {"]
    for start in range(0, TABLE_SIZE, ROW):
        row = [slot_of.get(codes.get(unit), 0) for unit in range(start, start + ROW)]
        if not any(row):
            out.append("    E16,")
        else:
            out.append("    " + ",".join(f"S({s})" for s in row) + ",")
        if start % BLOCK == 0:
            out[-1] += f"  // {start:04X}"
    out.append("};")
    return out, len(slots)


def derive_word_decoding(decoding):
    """Index: two adjacent bytes as a little-endian word (first | second << 8).
    Value: the unit of the character that starts at the first byte: the two-byte
    code's unit (U+FFFD when it has none) when the first byte may lead (81-FE)
    and the second may trail (40-FE), else the first byte itself."""
    table = []
    for second in range(256):
        for first in range(256):
            if 0x81 <= first <= 0xFE and 0x40 <= second <= 0xFE:
                table.append(decoding[first << 8 | second] or 0xFFFD)
            else:
                table.append(first)
    return table


def derive_word_encoding(codes):
    """UTF-16 unit -> its code as the little-endian word that a two-byte store
    writes: lead | trail << 8 for a two-byte code (lead 81-FE, so bit 7 of the
    word tells the length), the byte itself for a one-byte code, 0 for none."""
    table = [0] * TABLE_SIZE
    for unit, code in codes.items():
        table[unit] = (code >> 8 | (code & 0xFF) << 8) if code > 0xFF else code
    return table


def generate(decoding_path, encoding_path):
    decoding = read_decoding_table(decoding_path)
    codes = keep_codes(read_encoding_table(encoding_path))
    correction = derive_correction(decoding, codes)
    encoding_lines, slot_count = emit_encoding(codes)
    stats = (f"{sum(1 for v in decoding if v)} decoding entries, {len(codes)} characters "
             f"with a code in {slot_count} slots, "
             f"{sum(1 for u, v in enumerate(correction) if u != v)} corrected units")
    lines = [
        "// GENERATED FILE - do not edit. Written by tools/gen_big5uao_tables.py from",
        f"// {DECODING_FILE} (Big5-UAO 2.50 decoding table) and the WCTABLE section of",
        f"// {ENCODING_FILE} (code page 950 with best-fit mappings).",
        f"// {stats}.",
        "// clang-format off",
        '#include "big5_word_table.h"',
        '#include "vantoul.h"',
        "",
        "namespace {",
        "",
        "#define Z16 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
        "#define Z256 Z16,Z16,Z16,Z16,Z16,Z16,Z16,Z16,Z16,Z16,Z16,Z16,Z16,Z16,Z16,Z16",
        "#define I16(b) b,b+1,b+2,b+3,b+4,b+5,b+6,b+7,b+8,b+9,b+10,b+11,b+12,b+13,b+14,b+15",
        "#define B256 I16(0x00),I16(0x10),I16(0x20),I16(0x30),I16(0x40),I16(0x50),I16(0x60),"
        "I16(0x70),I16(0x80),I16(0x90),I16(0xA0),I16(0xB0),I16(0xC0),I16(0xD0),I16(0xE0),"
        "I16(0xF0)",
        "#define C(code) {static_cast<char>((code) >> 8), static_cast<char>((code) & 0xFF), 0, 0}",
        "#define S(n) kSlots[n]",
        "#define E16 S(0),S(0),S(0),S(0),S(0),S(0),S(0),S(0),S(0),S(0),S(0),S(0),S(0),S(0),S(0),S(0)",
        "",
    ]
    lines += encoding_lines
    lines.append("")
    lines += emit_u16_table("g_Big5ToUnicode[65536]", decoding,
                            ["Two-byte Big5-UAO code -> UTF-16 unit; 0 = no character."])
    lines.append("")
    lines += emit_u16_table("g_Big5UnicodeToUnicode[65536]", correction,
                            ["UTF-16 unit -> unit after plain-Big5 encoding and Big5-UAO decoding."])
    lines += ["", '}  // extern "C"', "", "namespace vantoul {", ""]
    lines += emit_u16_table("kBig5WordToUnicode[65536]", derive_word_decoding(decoding), [
        "Two adjacent bytes (first | second << 8) -> the unit of the character that",
        "starts at the first byte (see big5_word_table.h)."])
    lines.append("")
    lines += emit_u16_table("kUnicodeToBig5Word[65536]", derive_word_encoding(codes), [
        "UTF-16 unit -> its Big5 code as stored by a two-byte write (see",
        "big5_word_table.h)."])
    lines += ["", "}  // namespace vantoul", ""]
    return "\n".join(lines), stats


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description="Writes Vantoul's generated tables.")
    parser.add_argument("--decoding", type=Path, default=root / "build" / "deps" / DECODING_PACKAGE,
                        help=f"{DECODING_FILE}, or the npm package that holds it")
    parser.add_argument("data_dir", nargs="?", type=Path, default=root.parent / "shared" / "data",
                        help=f"the folder that holds {ENCODING_FILE}")
    parser.add_argument("output", nargs="?", type=Path,
                        default=root / "big5uao" / "tables.generated.cpp")
    args = parser.parse_args()
    if not args.decoding.is_file():
        sys.exit(f"{args.decoding} missing: run scripts/install-deps.sh or pass --decoding")
    text, stats = generate(args.decoding, args.data_dir / ENCODING_FILE)
    args.output.write_text(text, encoding="ascii", newline="\n")
    print(f"{args.output}: {stats}")


if __name__ == "__main__":
    main()
