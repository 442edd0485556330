#!/usr/bin/env python3
"""Draws the text editor's pictures from small pixel patterns: bitmap 1, the
main tool bar's eight images (16 x 15 each), bitmap 102, the splash picture
(412 x 97), and icon 1, the program's icon (32 x 32, PNG with transparency).
Rewrites them and index.txt beside this script.

Plain Python 3, no extra packages.
"""

import os
import struct
import zlib

OUT = os.path.dirname(os.path.abspath(__file__))

FACE = (192, 192, 192)
COLOURS = {"#": (0, 0, 0), "w": (255, 255, 255), "b": (0, 0, 128), "y": (255, 255, 0), "g": (128, 128, 128),
           "t": (0, 128, 128)}

# The tool bar's images in the order of its buttons: new, open, save, cut,
# copy, paste, print, about.
GLYPHS = [
    ["..#######.....", "..#wwwww##....", "..#wwwww#w#...", "..#wwwww####..", "..#wwwwwwww#..", "..#wwwwwwww#..",
     "..#wwwwwwww#..", "..#wwwwwwww#..", "..#wwwwwwww#..", "..#wwwwwwww#..", "..#wwwwwwww#..", "..##########.."],
    ["..........###.", ".........#...#", "..###.......##", ".#yyy######...", ".#yyyyyyyy#...", ".#yyy#########",
     ".#yy#ttttttttt#", ".#y#ttttttttt#.", ".##ttttttttt#..", ".###########..."],
    ["############", "#bb#wwww#bb#", "#bb#wwww#bb#", "#bb#wwww#bb#", "#bbb####bbb#", "#bbbbbbbbbb#",
     "#bb######bb#", "#bb#gg#g#bb#", "#bb#gg#g#bb#", ".###########"],
    ["...#.....#..", "...#.....#..", "...#.....#..", "....#...#...", ".....#.#....", "......#.....",
     ".....#.#....", "..bbb...bbb.", ".b..b...b..b", ".b..b...b..b", "..bb.....bb."],
    ["######......", "#wwww##.....", "#w##w#w#....", "#wwww######.", "#w###ww#ww##", "#wwwww##www#",
     "#w####w#w###", "######w#wwww#", ".....#w####w#", ".....#wwwwww#", ".....########"],
    ["....####....", ".####gg####.", "#yy#wwww#yy#", "#yy######yy#", "#yyyyyyyyyy#", "#yyyy#######",
     "#yyyy#wwwww##", "#yyyy#w###w#w#", "#yyyy#wwwww###", "#yyyy#w####ww#", ".############"],
    ["...#######...", "...#wwwww#...", "...#w###w#...", "...#wwwww#...", ".###########.", "#ggggggggggg#",
     "#ggggggggyyg#", "#############", "#ggggggggggg#", ".###########."],
    ["....####....", "..##bbbb##..", ".#bbbwwbbb#.", "#bbbbbbbbbb#", "#bbbwwwbbbb#", "#bbbbwwbbbb#",
     "#bbbbwwbbbb#", ".#bbbwwbbb#.", "..##bbbb##..", "....####...."],
]

# The splash picture's banner: the letters "VRedit", 5 x 7 each.
LETTERS = {
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".####"],
    "d": ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "t": ["..#..", "..#..", "#####", "..#..", "..#..", "..#..", "...##"],
}


def blank(width, height, colour):
    return [[colour] * width for _ in range(height)]


def stamp(pixels, pattern, left, top, scale=1, ink=None):
    for y, row in enumerate(pattern):
        for x, mark in enumerate(row):
            if mark == ".":
                continue
            colour = ink if ink and mark == "#" else COLOURS[mark]
            for dy in range(scale):
                for dx in range(scale):
                    pixels[top + y * scale + dy][left + x * scale + dx] = colour


def bmp_bytes(pixels):
    height, width = len(pixels), len(pixels[0])
    row_size = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        data += row + b"\0" * (row_size - len(row))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    return header + info + bytes(data)


# The program's icon: a sheet of text with its corner folded, 32 x 32.
ICON = [
    "......####################......",
    "......#wwwwwwwwwwwwwwwwww##.....",
    "......#wwwwwwwwwwwwwwwwww#w#....",
    "......#wwwwwwwwwwwwwwwwww#ww#...",
    "......#wwwwwwwwwwwwwwwwww#www#..",
    "......#wwwwwwwwwwwwwwwwww######.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwbbbbbbbbbbbbbbwwwwwww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwbbbbbbbbbbbbbbbbbbbww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwbbbbbbbbbbbbwwwwwwwww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwbbbbbbbbbbbbbbbbbbwww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwbbbbbbbbbbbbbbbbwwwww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwbbbbbbbbwwwwwwwwwwwww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwbbbbbbbbbbbbbbbbbbbww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwbbbbbbbbbbbbbbwwwwwww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwbbbbbbbbbbbbbbbbbwwww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwbbbbbbbbbbbwwwwwwwwww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#wwwwwwwwwwwwwwwwwwwwwww#.",
    "......#########################.",
    "................................",
    "................................",
]


def png_bytes(pixels):
    """RGBA rows (None: transparent) as a PNG file."""
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for px in row:
            raw += bytes((0, 0, 0, 0)) if px is None else bytes(px + (255,))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def main():
    bar = blank(16 * len(GLYPHS), 15, FACE)
    for i, glyph in enumerate(GLYPHS):
        width = max(len(row) for row in glyph)
        stamp(bar, glyph, i * 16 + (16 - width) // 2, (15 - len(glyph)) // 2)
    splash = blank(412, 97, (0, 0, 128))
    for x in range(412):
        for y in (0, 96):
            splash[y][x] = (255, 255, 0)
    for i, letter in enumerate("VRedit"):
        stamp(splash, LETTERS[letter], 86 + i * 42, 20, scale=8, ink=(255, 255, 255))
    pictures = {"1.bmp": bar, "102.bmp": splash}
    for name, pixels in pictures.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(bmp_bytes(pixels))
    icon = [[None if mark == "." else COLOURS[mark] for mark in row] for row in ICON]
    with open(os.path.join(OUT, "icon-1.png"), "wb") as f:
        f.write(png_bytes(icon))
    with open(os.path.join(OUT, "index.txt"), "w") as f:
        f.write("# Pictures of the text editor, written by make-bitmaps.py.\n# kind, number, file\n")
        f.write("bitmap 1 1.bmp\nbitmap 102 102.bmp\nicon 1 icon-1.png\n")


if __name__ == "__main__":
    main()
