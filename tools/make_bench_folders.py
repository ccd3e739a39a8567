#!/usr/bin/env python3
"""Generated folders of the file-set and preview benchmarks.

make_bench_folders.py WORK_DIR makes WORK_DIR/1000, WORK_DIR/10000 and
WORK_DIR/100000: empty files named like a user's pictures, documents and other
files (ten kinds, in turn), every hundredth entry a folder. A folder that
already holds its count of entries is kept as it is.
make_bench_folders.py WORK_DIR long makes WORK_DIR/long-10000 instead: 10,000
empty files whose names are 255 units long, a number and letters, ".txt".
make_bench_folders.py WORK_DIR tree makes WORK_DIR/tree-100000: 100,000 files
in 2,000 folders, 40 folders with 49 sub-folders each and 50 files in every
one (the same kinds of names as above).
make_bench_folders.py WORK_DIR photos makes WORK_DIR/photos-1000 and
WORK_DIR/photos-10000: JPEG files of 120 KB as cameras write them: an EXIF
segment of 24 KB (the capture time in its EXIF IFD, then a thumbnail's worth
of bytes), then the image data.
"""
import os
import struct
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


def make_tree(folder, tops=40, subs=49, files=50):
    done = folder + ".complete"
    if os.path.exists(done):
        return
    index = 0
    for top in range(tops):
        top_folder = os.path.join(folder, "album {:03d}".format(top))
        for sub in range(subs + 1):
            # The top folder holds files of its own as well.
            here = top_folder if sub == 0 else os.path.join(top_folder, "day {:03d}".format(sub))
            os.makedirs(here, exist_ok=True)
            for _ in range(files):
                open(os.path.join(here, KINDS[index % len(KINDS)].format(index)), "w").close()
                index += 1
    open(done, "w").close()


def exif_jpeg(index, image):
    """A JPEG whose EXIF block says it was taken `index` minutes after a start."""
    minute = index % 60
    hour = index // 60 % 24
    day = index // 1440 % 28 + 1
    taken = "2023:08:{:02d} {:02d}:{:02d}:00\0".format(day, hour, minute).encode()
    # TIFF header, IFD0 (DateTime, the EXIF pointer), the EXIF IFD
    # (DateTimeOriginal, SubSecTimeOriginal), the texts, a thumbnail's bytes.
    ifd0_at, exif_at = 8, 8 + 2 + 2 * 12 + 4
    texts_at = exif_at + 2 + 2 * 12 + 4
    tiff = b"II*\0" + struct.pack("<I", ifd0_at)
    tiff += struct.pack("<H", 2)
    tiff += struct.pack("<HHII", 0x0132, 2, 20, texts_at)
    tiff += struct.pack("<HHII", 0x8769, 4, 1, exif_at)
    tiff += struct.pack("<I", 0)
    tiff += struct.pack("<H", 2)
    tiff += struct.pack("<HHII", 0x9003, 2, 20, texts_at + 20)
    tiff += struct.pack("<HHI", 0x9291, 2, 3) + b"25\0\0"
    tiff += struct.pack("<I", 0)
    tiff += taken + taken
    tiff += bytes(24 * 1024 - len(tiff))
    app1 = b"Exif\0\0" + tiff
    jfif = b"JFIF\0\1\1\0\0\1\0\1\0\0"
    data = b"\xff\xd8"
    data += b"\xff\xe0" + struct.pack(">H", 2 + len(jfif)) + jfif
    data += b"\xff\xe1" + struct.pack(">H", 2 + len(app1)) + app1
    data += b"\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00" + image + b"\xff\xd9"
    return data


def make_photo_folder(folder, count):
    if os.path.isdir(folder) and len(os.listdir(folder)) == count:
        return
    os.makedirs(folder, exist_ok=True)
    image = os.urandom(96 * 1024).replace(b"\xff", b"\xfe")
    for i in range(count):
        with open(os.path.join(folder, "IMG_{:06d}.JPG".format(i)), "wb") as out:
            out.write(exif_jpeg(count - 1 - i, image))


def main():
    if len(sys.argv) == 3 and sys.argv[2] == "photos":
        for count in (1000, 10000):
            make_photo_folder(os.path.join(sys.argv[1], "photos-{}".format(count)), count)
        return
    if len(sys.argv) == 3 and sys.argv[2] == "tree":
        make_tree(os.path.join(sys.argv[1], "tree-100000"))
        return
    if len(sys.argv) == 3 and sys.argv[2] == "long":
        make_long_folder(os.path.join(sys.argv[1], "long-10000"), 10000)
        return
    if len(sys.argv) != 2:
        sys.exit("usage: make_bench_folders.py WORK_DIR [long|photos|tree]")
    for count in COUNTS:
        make_folder(os.path.join(sys.argv[1], str(count)), count)


if __name__ == "__main__":
    main()
