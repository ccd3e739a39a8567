#!/usr/bin/env python3
"""Compares the outputs of Vantoul.dll and libvantoul.so on the same inputs
(two folders written by output_dump) byte for byte, prints the table and
fails when any result or byte differs.

usage: compare_outputs.py DLL_FOLDER SO_FOLDER [TABLE_FILE]"""
import hashlib
import os
import sys


def read_results(folder):
    results = {}
    with open(os.path.join(folder, "results.tsv"), encoding="utf-8") as f:
        for line in f:
            name, result, size = line.rstrip("\n").split("\t")
            with open(os.path.join(folder, name + ".out"), "rb") as out:
                data = out.read()
            if len(data) != int(size):
                raise SystemExit(f"{folder}: {name}: {len(data)} bytes, results say {size}")
            if name in results:
                raise SystemExit(f"{folder}: {name} twice")
            results[name] = (int(result), data)
    return results


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    dll = read_results(sys.argv[1])
    so = read_results(sys.argv[2])
    rows = ["| input and function | Vantoul.dll (Wine) | libvantoul.so | output bytes | SHA-256 (first 12) | same |",
            "|---|---|---|---|---|---|"]
    differ = 0
    for name in sorted(set(dll) | set(so)):
        a, b = dll.get(name), so.get(name)
        same = a is not None and a == b
        differ += not same
        show = lambda r: "missing" if r is None else f"result {r[0]}, {len(r[1])} B"
        size = str(len((a or b)[1]))
        digest = hashlib.sha256((a or b)[1]).hexdigest()[:12]
        rows.append(f"| {name} | {show(a)} | {show(b)} | {size} | {digest} | {'yes' if same else 'NO'} |")
    summary = (f"{len(rows) - 2} calls, {len(rows) - 2 - differ} identical, {differ} different"
               f" ({sum(len(r[1]) for r in dll.values())} output bytes compared)")
    table = "\n".join(rows + ["", summary]) + "\n"
    sys.stdout.write(table)
    if len(sys.argv) == 4:
        with open(sys.argv[3], "w", encoding="utf-8") as f:
            f.write(table)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
