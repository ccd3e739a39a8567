#!/usr/bin/env python3
"""Writes MEGABYTES (millions of bytes) of common Big5 text to PATH, the same
on every run: ideographs of both standard levels with ASCII spaces,
punctuation and line breaks, which glibc's iconv accepts as well. The input
of the whole-file conversion benchmarks.

usage: make_big5_text.py PATH MEGABYTES"""
import itertools, random, sys
path, megabytes = sys.argv[1], int(sys.argv[2])
rng = random.Random(7)
trails = list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF))
def codes(first, last):
    return [bytes((lead, trail)) for lead in range(first >> 8, (last >> 8) + 1)
            for trail in trails if first <= (lead << 8 | trail) <= last]
ideographs = codes(0xA440, 0xC67E) + codes(0xC940, 0xF9D5)
punctuation = codes(0xA141, 0xA15A)
letters = [bytes([c]) for c in range(0x41, 0x5B)]
pool = ideographs + punctuation + letters + [b' ']
weights = ([0.80 / len(ideographs)] * len(ideographs) + [0.08 / len(punctuation)] * len(punctuation)
           + [0.08 / len(letters)] * len(letters) + [0.04])
cumulative = list(itertools.accumulate(weights))
per_line = 42  # characters, about 78 bytes
lines = []
size = 0
target = megabytes * 1000 * 1000
while True:
    line = b''.join(rng.choices(pool, cum_weights=cumulative, k=per_line)) + b'\r\n'
    if size + len(line) > target:
        break
    lines.append(line)
    size += len(line)
with open(path, 'wb') as f:
    f.write(b''.join(lines))
