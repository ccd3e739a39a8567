#!/usr/bin/env python3
"""Writes the program's images into program/resources/:

  norvalex.ico    the program icon (16, 32 and 48 pixels, 32-bit with alpha)
  sort_up.bmp     14 x 14 upward arrow of the list headers (magenta = transparent)
  sort_down.bmp   the downward arrow

Run it after changing a picture here and commit its output:
    python3 tools/make_images.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "program", "resources")

MAGENTA = (255, 0, 255)
ARROW = (96, 96, 96)


def bmp_rows_24(pixels, width, height):
    """Bottom-up 24-bit rows (BGR), each padded to four bytes."""
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixels[y][x]
            row += bytes((b, g, r))
        row += b"\0" * ((4 - len(row) % 4) % 4)
        data += row
    return bytes(data)


def write_bmp(path, pixels):
    height, width = len(pixels), len(pixels[0])
    data = bmp_rows_24(pixels, width, height)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + data)


def arrow(up):
    """A filled triangle, 9 pixels wide at its base, centred in 14 x 14."""
    pixels = [[MAGENTA] * 14 for _ in range(14)]
    for step in range(5):
        y = 4 + step if up else 9 - step
        for x in range(7 - step - 1, 7 + step + 1):
            if 0 <= x < 14:
                pixels[y][x] = ARROW
    return pixels


def icon_pixels(size):
    """A blue rounded tile with two white name cards and an arrow between
    them: renaming one name into another. RGBA, top-down."""
    blue, dark, white = (36, 99, 178, 255), (20, 62, 120, 255), (255, 255, 255, 255)
    clear = (0, 0, 0, 0)
    s = size / 16.0
    radius = 3 * s
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            cx, cy = x + 0.5, y + 0.5
            # Rounded square: outside the corner circles is transparent.
            dx = max(radius - cx, 0, cx - (size - radius))
            dy = max(radius - cy, 0, cy - (size - radius))
            if dx * dx + dy * dy > radius * radius:
                row.append(clear)
                continue
            colour = blue if cy < size - 1.5 * s else dark
            u, v = cx / s, cy / s  # 16-pixel design grid
            if 2 <= u <= 14 and (2.5 <= v <= 5.5 or 10.5 <= v <= 13.5):
                colour = white  # the two name cards
            if (2.5 <= v <= 5.5 and 3.5 <= u <= 10 and 3.6 <= v <= 4.4) or (
                10.5 <= v <= 13.5 and 3.5 <= u <= 12 and 11.6 <= v <= 12.4
            ):
                colour = dark  # a line of text on each card
            if 7.5 <= u <= 8.5 and 6 <= v <= 9:
                colour = white  # arrow shaft
            if 7 <= v <= 10 and abs(u - 8) <= (10 - v) * 0.9 and v >= 8:
                colour = white  # arrow head
            row.append(colour)
        pixels.append(row)
    return pixels


def icon_image(size):
    pixels = icon_pixels(size)
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for r, g, b, a in pixels[y]:
            xor += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(size):
            if pixels[y][x][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + bytes(xor) + bytes(mask)


def write_ico(path, sizes):
    images = [icon_image(size) for size in sizes]
    offset = 6 + 16 * len(images)
    out = struct.pack("<HHH", 0, 1, len(images))
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


def main():
    write_ico(os.path.join(OUT, "norvalex.ico"), [16, 32, 48])
    write_bmp(os.path.join(OUT, "sort_up.bmp"), arrow(up=True))
    write_bmp(os.path.join(OUT, "sort_down.bmp"), arrow(up=False))


if __name__ == "__main__":
    main()
