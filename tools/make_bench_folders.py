#!/usr/bin/env python3
"""Generated folders of the file-set and preview benchmarks.

make_bench_folders.py WORK_DIR makes WORK_DIR/1000, WORK_DIR/10000 and
WORK_DIR/100000: empty files named like a user's pictures, documents and other
files (ten kinds, in turn), every hundredth entry a folder. A folder that
already holds its count of entries is kept as it is.
make_bench_folders.py WORK_DIR long makes WORK_DIR/long-10000 instead: 10,000
empty files whose names are 255 units long, a number and letters, ".txt".
"""
import os
import sys

KINDS = ["IMG_{:06d}.JPG", "photo {:06d}.jpg", "scan_{:06d}.png", "notes-{:06d}.txt",
         "report {:06d}.pdf", "track{:06d}.mp3", "draft_{:06d}.docx", "backup{:06d}.zip",
         "page{:06d}.html", "data{:06d}.csv"]
COUNTS = (1000, 10000, 100000)


def make_folder(folder, count):
    if os.path.isdir(folder) and len(os.listdir(folder)) == count:
        return
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        if i % 100 == 99:
            os.makedirs(os.path.join(folder, "folder {:06d}".format(i)), exist_ok=True)
        else:
            open(os.path.join(folder, KINDS[i % len(KINDS)].format(i)), "w").close()


def make_long_folder(folder, count):
    if os.path.isdir(folder) and len(os.listdir(folder)) == count:
        return
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        name = "{:06d} ".format(i)
        name += "x" * (255 - len(name) - 4) + ".txt"
        open(os.path.join(folder, name), "w").close()


def main():
    if len(sys.argv) == 3 and sys.argv[2] == "long":
        make_long_folder(os.path.join(sys.argv[1], "long-10000"), 10000)
        return
    if len(sys.argv) != 2:
        sys.exit("usage: make_bench_folders.py WORK_DIR [long]")
    for count in COUNTS:
        make_folder(os.path.join(sys.argv[1], str(count)), count)


if __name__ == "__main__":
    main()
