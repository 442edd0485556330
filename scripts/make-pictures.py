#!/usr/bin/env python3
"""Draws the program's pictures: the picture buttons' bitmaps by name, the
tree marks of the owner-drawn lists, and a few bitmaps and icons by number.

Every picture is drawn here from small pixel patterns; nothing is taken from
anywhere else. Run it from anywhere; it rewrites resources/bitmaps/ whole:
bitmaps as 24-bit BMP files, icons as PNG files with transparency, and
index.txt, which the build reads to compile them in.

Plain Python 3, no extra packages.
"""

import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "bitmaps")

FACE = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
SHADOW = (128, 128, 128)
DARK_BLUE = (0, 0, 128)
TEAL = (0, 128, 128)
YELLOW = (255, 255, 0)
RED = (192, 0, 0)

# --- Pixel patterns ------------------------------------------------------------
# "#" is the glyph's colour, "." nothing; other letters pick a colour of PALETTE.
PALETTE = {"w": WHITE, "b": DARK_BLUE, "t": TEAL, "y": YELLOW, "r": RED, "g": SHADOW, "k": BLACK}

GLYPHS = {
    "up": ["....#....", "...###...", "..#####..", ".#######.", "#########"],
    "down": ["#########", ".#######.", "..#####..", "...###...", "....#...."],
    "left": ["....#", "...##", "..###", ".####", "#####", ".####", "..###", "...##", "....#"],
    "right": ["#....", "##...", "###..", "####.", "#####", "####.", "###..", "##...", "#...."],
    "addall": ["#...#....", "##..##...", "###.###..", "#######..", "###.###..", "##..##...", "#...#...."],
    "removeall": ["....#...#", "...##..##", "..###.###", "..#######", "..###.###", "...##..##", "....#...#"],
    "home": ["#....#", "#...##", "#..###", "#.####", "#..###", "#...##", "#....#"],
    "end": ["#....#", "##...#", "###..#", "####.#", "###..#", "##...#", "#....#"],
    "prev": ["...#", "..##", ".###", "####", ".###", "..##", "...#"],
    "next": ["#...", "##..", "###.", "####", "###.", "##..", "#..."],
    "prevb": ["...#...#", "..##..##", ".###.###", "########", ".###.###", "..##..##", "...#...#"],
    "nextb": ["#...#...", "##..##..", "###.###.", "########", "###.###.", "##..##..", "#...#..."],
    "plus": ["...##...", "...##...", "...##...", "########", "########", "...##...", "...##...", "...##..."],
    "minus": ["########", "########"],
    "adddw": ["..#..####", "..#......", "#####....", "..#......", "..#...#..", ".....###.", "....#####"],
    "clear": ["##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"],
    "copy": ["####....", "#..#....", "#.######", "#.#..#.#", "###..#.#", "..#....#", "..######"],
    "cut": ["#.....#", ".#...#.", "..#.#..", "...#...", ".##.##.", "#..#..#", "#..#..#", ".##.##."],
    "paste": ["..##..", "######", "#....#", "#.####", "#.#..#", "#.#..#", "###..#", "..####"],
    "load": [".###.....", "#...#####", "#.......#", "#.#######", "##.....#.", "#.....#..", "#######.."],
    "save": ["########", "#.####.#", "#.####.#", "#......#", "#.####.#", "#.#..#.#", "########"],
    "undo": ["..#.....", ".##.....", "#######.", ".##....#", "..#....#", "......#.", "..###..."],
    "grouper": ["###..###", "#......#", "#.#..#.#", "#......#", "#.#..#.#", "#......#", "###..###"],
    "expand": ["#######", "#..#..#", "#..#..#", "#.###.#", "#..#..#", "#..#..#", "#######"],
    "reduce": ["#######", "#.....#", "#.....#", "#.###.#", "#.....#", "#.....#", "#######"],
    "show": ["..####..", ".#....#.", "#..##..#", "#..##..#", ".#....#.", "..####.."],
    "sort": ["#....#..", "#...###.", "#..#.#.#", "#....#..", "#....#..", "###..#.."],
    "help": [".####.", "#....#", ".....#", "...##.", "...#..", "......", "...#.."],
    "exit": ["######.", "#....#.", "#....#.", "#..#...", "#..###.", "#..#..#", "######."],
    "pin_out": ["...#....", "...##...", "#######.", "...#####", "#######.", "...##...", "...#...."],
    "pin_in": ["..###..", "..#.#..", "..#.#..", ".#####.", "#######", "...#...", "...#...", "...#..."],
    "cycle": ["..####.#", ".#....##", "#....###", "#.......", "#.......", "#......#", ".#....#.", "..####.."],
    "activity": [".######.", "#......#", "#.####.#", "#......#", "#.####.#", "#......#", ".######."],
    "gear": ["..#.#..", ".#####.", "##...##", ".#...#.", "##...##", ".#####.", "..#.#.."],
    # Tree marks, on white.
    "box_plus": ["#########", "#.......#", "#...#...#", "#...#...#", "#.#####.#", "#...#...#", "#...#...#",
                 "#.......#", "#########"],
    "box_minus": ["#########", "#.......#", "#.......#", "#.......#", "#.#####.#", "#.......#", "#.......#",
                  "#.......#", "#########"],
    "dot": [".##.", "####", "####", ".##."],
    "document": ["#####..", "#...##.", "#....##", "#.bb..#", "#.....#", "#.bbb.#", "#.....#", "#.bbb.#", "#######"],
    "info": ["..bb..", "......", ".bbb..", "..bb..", "..bb..", "..bb..", ".bbbb."],
    "prop": ["bbbb.", "b...b", "b...b", "bbbb.", "b....", "b....", "b...."],
    "attr": ["tttttt", "t....t", "t....t", "t....t", "t....t", "tttttt"],
    "note": ["yyyyyy.", "y....yy", "y.kk..y", "y.....y", "y.kkk.y", "y.....y", "yyyyyyy"],
    "folder_closed": [".yyy.....", "ykkkyyyyy", "yyyyyyyyk", "yyyyyyyyk", "yyyyyyyyk", "yyyyyyyyk", "kkkkkkkkk"],
    "folder_open": [".yyy.....", "ykkkyyyy.", "y.kkkkkkk", "y.kyyyyyk", "yky.yyyk.", "kyyyyyk..", "kkkkkkk.."],
    "view": ["bbbbbbbbb", "bbbbbbbbb", "b.......b", "b.ttt...b", "b.......b", "b...ttt.b", "bbbbbbbbb"],
    "flag": ["k.....", "krrrr.", "krrrrr", "krrrr.", "k.....", "k.....", "k.....", "k....."],
    # The start-up assistant's own actions: the demonstration workspace (a
    # folder to play), the last workspace (a folder and a clock), reverse
    # engineering (a database read into a diagram) and leaving (out of a door).
    "workspace_demo": [".yyy........", "ykkkyyyyyyy.", "yyyyyyyyyyyk", "yyyrryyyyyyk", "yyyrrrryyyyk",
                       "yyyrrrrrryyk", "yyyrrrryyyyk", "yyyrryyyyyyk", "yyyyyyyyyyyk", "kkkkkkkkkkkk"],
    "workspace_last": [".yyy..........", "ykkkyyyy......", "yyyyyyy.kkkk..", "yyyyyy.kwwwwk.", "yyyyy.kwwkwwwk",
                       "yyyyy.kwwkwwwk", "yyyyy.kwwkkkwk", "yyyyy.kwwwwwwk", "yyyyyy.kwwwwk.", "kkkkkkk.kkkk.."],
    "reverse": [".ttt.........", "t...t...bbbbb", "ttttt...b...b", "t...t..kbbbbb", "t...tkkkk....",
                "t...t..kbbbbb", "t...t...b...b", "ttttt...bbbbb"],
    "quit": ["kkkkkkk......", "kggk..k......", "kgggk.k...r..", "kgggk.k...rr.", "kgggkrrrrrrrr",
             "kgggk.k...rr.", "kgggk.k...r..", "kggk..k......", "kgk...k......", "kkkkkkk......"],
    "letters_vlv": ["#.#.#...#.#.#...#.#", "#.#.#...#.#.#...#.#", ".#..#....#..#....#.", ".#..###..#..###..#."],
    "letters_vvl": ["#.#.#.#.#.#.#...#...#..", "#.#.#.#.#.#.#...#...#..",
                    ".#...#...#..#...#...#..", ".#...#...#..###.###.###"],
}

# A 5 × 7 font for the letters the pictures show.
FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
}


def letter(ch):
    return FONT[ch]


def scaled(pattern, factor):
    rows = []
    for row in pattern:
        wide = "".join(c * factor for c in row)
        rows.extend([wide] * factor)
    return rows


# --- Images ----------------------------------------------------------------------

class Image:
    def __init__(self, width, height, fill):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def hline(self, x0, x1, y, colour):
        for x in range(x0, x1 + 1):
            self.set(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(y0, y1 + 1):
            self.set(x, y, colour)

    def pattern(self, pattern, x0, y0, colour):
        for dy, row in enumerate(pattern):
            for dx, c in enumerate(row):
                if c == "#":
                    self.set(x0 + dx, y0 + dy, colour)
                elif c in PALETTE:
                    self.set(x0 + dx, y0 + dy, PALETTE[c] if colour != SHADOW else SHADOW)

    def centred(self, pattern, colour, dx=0, dy=0):
        w = max(len(r) for r in pattern)
        h = len(pattern)
        self.pattern(pattern, (self.width - w) // 2 + dx, (self.height - h) // 2 + dy, colour)


def bmp_bytes(image):
    row_size = (image.width * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(image.height - 1, -1, -1):
        row = bytearray()
        for r, g, b in image.pixels[y]:
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, image.width, image.height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    return header + info + bytes(data)


def bmp4_bytes(image, palette):
    """A 16-colour BMP: every pixel's colour must be one of `palette`."""
    colours = list(palette) + [BLACK] * (16 - len(palette))
    row_size = ((image.width + 1) // 2 + 3) // 4 * 4
    data = bytearray()
    for y in range(image.height - 1, -1, -1):
        indices = [colours.index(c) for c in image.pixels[y]]
        if len(indices) % 2:
            indices.append(0)
        row = bytearray((indices[i] << 4) | indices[i + 1] for i in range(0, len(indices), 2))
        row += b"\0" * (row_size - len(row))
        data += row
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, image.width, image.height, 1, 4, 0, len(data), 3780, 3780, 16, 0)
    return header + info + table + bytes(data)


def png_bytes(image):
    raw = bytearray()
    for row in image.pixels:
        raw.append(0)
        for px in row:
            raw += bytes(px if len(px) == 4 else px + (255,))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


# --- Button faces ----------------------------------------------------------------------

def face(width, height, state):
    """A push button's face: raised ("U", "F"), sunken ("D") or raised and dimmed."""
    img = Image(width, height, FACE)
    right, bottom = width - 1, height - 1
    if state == "D":
        img.hline(0, right, 0, BLACK)
        img.vline(0, 0, bottom, BLACK)
        img.hline(1, right - 1, 1, SHADOW)
        img.vline(1, 1, bottom - 1, SHADOW)
        img.hline(0, right, bottom, WHITE)
        img.vline(right, 0, bottom, WHITE)
    else:
        img.hline(0, right, 0, WHITE)
        img.vline(0, 0, bottom, WHITE)
        img.hline(0, right, bottom, BLACK)
        img.vline(right, 0, bottom, BLACK)
        img.hline(1, right - 1, bottom - 1, SHADOW)
        img.vline(right - 1, 1, bottom - 1, SHADOW)
        if state == "F":
            # The focused image: a dotted frame inside the face.
            for x in range(3, right - 2, 2):
                img.set(x, 3, BLACK)
                img.set(x, bottom - 3, BLACK)
            for y in range(3, bottom - 2, 2):
                img.set(3, y, BLACK)
                img.set(right - 3, y, BLACK)
    return img


def button(glyph, state, width=16, height=15, marker=False):
    img = face(width, height, state)
    shift = 1 if state == "D" else 0
    if state == "X":
        img.centred(glyph, WHITE, 1, 1)
        img.centred(glyph, SHADOW)
    else:
        img.centred(glyph, BLACK, shift, shift)
    if marker:
        # The alternate image of a button whose object already has a content.
        for y in range(height - 5, height - 3):
            img.hline(width - 5 + shift, width - 4 + shift, y + shift, RED)
    return img


def tree_mark(glyph, size=16, colour=BLACK):
    img = Image(size, size, WHITE)
    img.centred(glyph, colour)
    return img


def check_box(state, enabled):
    img = Image(13, 13, WHITE)
    frame = BLACK if enabled else SHADOW
    inside = WHITE if enabled else FACE
    for y in range(13):
        for x in range(13):
            img.set(x, y, frame if x in (0, 12) or y in (0, 12) else inside)
    mark = BLACK if enabled else SHADOW
    if state == 1:
        img.pattern(["......#", ".....##", "#...##.", "##.##..", ".###...", "..#...."], 3, 3, mark)
    elif state == 2:
        for y in range(3, 10):
            for x in range(3, 10):
                if (x + y) % 2 == 0:
                    img.set(x, y, SHADOW)
    return img


# --- Image-list strips ------------------------------------------------------------
# Several pictures side by side, cut by the program into cells of a fixed width;
# the background is the strip's transparent colour.
MAGENTA = (255, 0, 255)
GREEN = (0, 128, 0)
LIME = (0, 255, 0)
CYAN = (0, 255, 255)
DARK_RED = (128, 0, 0)
PURE_RED = (255, 0, 0)
BLUE = (0, 0, 255)
DARK_YELLOW = (128, 128, 0)
ORANGE = (255, 128, 0)

STRIP_GLYPHS = {
    "workspace": ["bbbbbbbbbbb", "b.........b", "b.ttt.ttt.b", "b.........b", "b.ttt.ttt.b", "b.........b",
                  "bbbbbbbbbbb", "....bbb....", "..bbbbbbb.."],
    "model": ["bbbbbbbbb", "b...b...b", "bbbbbbbbb", "b.......b", "b.#####.b", "b.......b", "b.###...b",
              "b.......b", "bbbbbbbbb"],
    # The logical model's page holds a table, the processing model's an arrow.
    "model_logical": ["bbbbbbbbb", "b...b...b", "bbbbbbbbb", "b.......b", "b.#####.b", "b.#.#.#.b", "b.#####.b",
                      "b.#.#.#.b", "bbbbbbbbb"],
    "model_processing": ["bbbbbbbbb", "b...b...b", "bbbbbbbbb", "b.......b", "b....#..b", "b.#####.b",
                         "b....#..b", "b.......b", "bbbbbbbbb"],
    "query_root": ["#########", "#.......#", "#..###..#", "#.#...#.#", "#....#..#", "#...#...#", "#.......#",
                   "#...#...#", "#########"],
    "submodel": ["#########", "#.......#", "#.bbbbb.#", "#.b...b.#", "#.bbbbb.#", "#.......#", "#########"],
    "book": ["bbbbbbbb.", "b.....bb.", "b.###.bb.", "b.....bb.", "b.###.bb.", "b.....bb.", "bbbbbbbb.",
             ".bbbbbbb."],
    "entry": ["tttttttt", "t......t", "t.####.t", "t......t", "t.###..t", "t......t", "tttttttt"],
    "label": [".######.", "#......#", "#.####.#", "#......#", ".######."],
    "mockup": ["kkkkkkkkkk", "kbbbbbbbbk", "k........k", "k.yy..ww.k", "k.yy..ww.k", "k........k", "kkkkkkkkkk"],
    "link": ["..##..##..", ".#..##..#.", "#...##...#", "#..#..#..#", ".##....##."],
    "lock": ["..####..", ".#....#.", ".#....#.", "########", "###..###", "###..###", "########"],
    "hand": ["..#.#.#.", "..#.#.#.", "#.#.#.#.", "#.#####.", "#######.", ".######.", "..####.."],
    "check": [".......#", "......##", "#....##.", "##..##..", ".####...", "..##...."],
    "cross": ["#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"],
    "up_small": ["...#...", "..###..", ".#####.", "#######"],
    "down_small": ["#######", ".#####.", "..###..", "...#..."],
    "control": ["#########", "#.......#", "#.#####.#", "#.#...#.#", "#.#####.#", "#.......#", "#########"],
    "arrow": ["....#...", "....##..", "#######.", "########", "#######.", "....##..", "....#..."],
    "tree": ["###.....", "#.......", "#.###...", "#.......", "#.###...", "#.#.....", "#.###..."],
    "brick": ["#########", "#...#...#", "#########", "#.#...#.#", "#########"],
    "bolt": ["...###", "..###.", ".###..", "#####.", "..###.", ".###..", ".##...", "#....."],
    "equals": ["#######", "#.....#", "#.###.#", "#.....#", "#.###.#", "#.....#", "#######"],
}


# The drawing bar's pictures in strip 167, by image: line (28), rectangle
# (29), rounded rectangle (30), ellipse (31), text (32), polyline (33),
# polygon (34), annotation (35) and icon (57).
DRAWING_TOOLS = {
    28: ["...........#", "..........#.", ".........#..", "........#...", ".......#....", "......#.....",
         ".....#......", "....#.......", "...#........", "..#.........", ".#..........", "#..........."],
    29: ["############", "#tttttttttt#", "#tttttttttt#", "#tttttttttt#", "#tttttttttt#", "#tttttttttt#",
         "#tttttttttt#", "#tttttttttt#", "############"],
    30: ["..########..", ".#tttttttt#.", "#tttttttttt#", "#tttttttttt#", "#tttttttttt#", "#tttttttttt#",
         "#tttttttttt#", ".#tttttttt#.", "..########.."],
    31: ["....######....", "..##yyyyyy##..", ".#yyyyyyyyyy#.", "#yyyyyyyyyyyy#", "#yyyyyyyyyyyy#",
         "#yyyyyyyyyyyy#", ".#yyyyyyyyyy#.", "..##yyyyyy##..", "....######...."],
    32: ["....bbbb....", "....bbbb....", "..bb....bb..", "..bb....bb..", "bb........bb", "bb........bb",
         "bbbbbbbbbbbb", "bbbbbbbbbbbb", "bb........bb", "bb........bb", "bb........bb", "bb........bb"],
    33: None,  # drawn from its points below
    34: [".....##.....", "...##tt##...", ".##tttttt##.", "#tttttttttt#", "#tttttttttt#", ".#tttttttt#.",
         ".#tttttttt#.", "..#tttttt#..", "..#tttttt#..", "..########.."],
    35: ["#########...", "#yyyyyyy##..", "#ykkkkky#y#.", "#yyyyyyy####", "#ykkkkkkkyy#", "#yyyyyyyyyy#",
         "#ykkkkkkkyy#", "#yyyyyyyyyy#", "#ykkkkyyyyy#", "#yyyyyyyyyy#", "############"],
    57: ["############", "#wwwwwwwwww#", "#wyywwwwwww#", "#yyyywwwwww#", "#wyywwwwwww#", "#wwwwwwtwww#",
         "#wwwwwtttww#", "#wwtwtttttt#", "#wttttttttt#", "#tttttttttt#", "############"],
}


def path_pattern(points, width, height):
    """A pattern of the lines joining the points, each point a dark blue dot."""
    rows = [["."] * width for _ in range(height)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            rows[y0 + round((y1 - y0) * i / steps)][x0 + round((x1 - x0) * i / steps)] = "#"
    for x, y in points:
        for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            if x + dx < width and y + dy < height:
                rows[y + dy][x + dx] = "b"
    return ["".join(row) for row in rows]


DRAWING_TOOLS[33] = path_pattern([(0, 10), (2, 1), (10, 3), (6, 10)], 12, 12)


def strip(cells, width, height, background):
    """Cells are (glyph pattern, colour) pairs; None leaves a cell empty."""
    img = Image(width * len(cells), height, background)
    for i, cell in enumerate(cells):
        if cell is None:
            continue
        pattern, colour = cell
        w = max(len(r) for r in pattern)
        img.pattern(pattern, i * width + (width - w) // 2, (height - len(pattern)) // 2, colour)
    return img


def badge(img, cell, width, height, colour, corner="right"):
    """A small filled square in a cell's bottom corner: whose hold or lock it is."""
    x0 = cell * width + (width - 5 if corner == "right" else 0)
    for y in range(height - 5, height - 1):
        img.hline(x0, x0 + 3, y, colour)


def workspace_strip():
    g = STRIP_GLYPHS
    cells = [
        (g["workspace"], DARK_BLUE), (g["label"], TEAL), (GLYPHS["folder_closed"], BLACK), (g["model"], DARK_BLUE),
        (g["submodel"], TEAL), (g["book"], DARK_BLUE), (GLYPHS["folder_closed"], BLACK), (g["entry"], TEAL),
        (g["label"], SHADOW), (g["mockup"], BLACK), (g["model"], TEAL), (g["submodel"], DARK_BLUE),
        (g["model"], SHADOW), (g["model"], GREEN), (BAR_GLYPHS["question"], DARK_BLUE), (g["query_root"], TEAL),
        (g["model"], SHADOW), (g["mockup"], SHADOW), (GLYPHS["document"], BLACK), (g["cross"], PURE_RED),
        (g["lock"], GREEN), (g["lock"], PURE_RED),
    ]
    # Held by this user (green mark) and by another (red mark): models, sub-models,
    # mock-ups of the workspace, then those outside it.
    held = [("model", DARK_BLUE), ("submodel", TEAL), ("mockup", BLACK), ("model", SHADOW), ("submodel", SHADOW),
            ("mockup", SHADOW)]
    for name, colour in held:
        pattern = g[name]
        cells += [(pattern, colour), (pattern, colour)]
    cells.append((g["submodel"], SHADOW))
    # From 35, the logical then the processing model as the conceptual one has
    # them: in the workspace, held by this user, by another, then outside it,
    # held by this user, by another.
    for name, colour in (("model_logical", DARK_RED), ("model_processing", GREEN)):
        cells += [(g[name], colour)] * 3 + [(g[name], SHADOW)] * 3
    img = strip(cells, 16, 16, MAGENTA)
    for first in (22, 24, 26, 28, 30, 32, 36, 39, 42, 45):
        badge(img, first, 16, 16, GREEN)
        badge(img, first + 1, 16, 16, PURE_RED)
    return img


# --- The bars' buttons ------------------------------------------------------------------
# The main window's command and tools bars, the form designer's layout and
# script bars (16 × 15 per button) and the grids of their drop buttons
# (18 × 17 per command), on the face colour, which is their transparent colour.

BAR_GLYPHS = {
    "new": ["######..", "#....##.", "#....###", "#......#", "#......#", "#......#", "#......#", "#......#",
            "########"],
    "printer": ["..######..", "..#....#..", "##########", "#........#", "#......rr#", "##########",
                "..#....#..", "..######.."],
    "pencil": [".......##", "......#r#", ".....#r#.", "....#r#..", "...#r#...", "..#r#....", ".##.#....",
               ".###.....", "##......."],
    "redo": [".....#..", ".....##.", ".#######", "#....##.", "#....#..", ".#......", "...###.."],
    "magnifier": [".###....", "#...#...", "#...#...", "#...#...", ".###....", "....##..", ".....##.",
                  "......##"],
    "toolbox": ["...####...", "...#..#...", "##########", "#........#", "####..####", "#...##...#",
                "#........#", "##########"],
    "bulb": ["..###..", ".#yyy#.", "#yyyyy#", "#yyyyy#", ".#yyy#.", "..#y#..", "..###..", "..###..",
             "...#..."],
    "question": [".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##.."],
    "pointer": ["#.......", "##......", "#.#.....", "#..#....", "#...#...", "#....#..", "#..###..",
                "#.#.#...", "##..#...", "#....#..", ".....#.."],
    "entity": ["#########", "#bbbbbbb#", "#########", "#.......#", "#.##....#", "#.......#", "#.###...#",
               "#########"],
    "styles": [".###.###.", "#yyy#bbb#", "#yyy#bbb#", ".###.###.", ".###.###.", "#rrr#ttt#", "#rrr#ttt#",
               ".###.###."],
    "play": ["#.....", "##....", "###...", "####..", "#####.", "####..", "###...", "##....", "#....."],
    "script": ["#######.", "#.....##", "#.###..#", "#......#", "#.####.#", "#......#", "#.##...#", "########"],
    "grid": ["#.#.#.#.#", ".........", "#.#.#.#.#", ".........", "#.#.#.#.#", ".........", "#.#.#.#.#",
             ".........", "#.#.#.#.#"],
    "anchor": ["rr.....rr", "rr.....rr", "..#####..", "..#...#..", "..#...#..", "..#####..", "rr.....rr",
               "rr.....rr"],
    "ruler": ["###########", "#.#.#.#.#.#", "#.#...#...#", "#.........#", "###########"],
    "group": ["##.....##", "#.......#", "..###....", "..#.#....", "..###.##.", "......##.", "#.......#",
              "##.....##"],
    "ungroup": ["###......", "#.#......", "###......", ".........", "......###", "......#.#", "......###"],
    "regroup": ["##..#..##", "#...##..#", "..#####..", "..#.##...", "..###....", "........#",
                "##.....##"],
    "update": ["..####.#", ".#....##", "#....###", "#.......", ".......#", "###....#", "##....#.",
               "#.####.."],
    "members": ["bbbb.....", "b..b.....", "bbbb.....", ".#.......", ".###.tttt", ".#...t..t", ".#...tttt",
                ".###.tttt"],
    "breakpoint": ["..rrr..", ".rrrrr.", "rrrrrrr", "rrrrrrr", "rrrrrrr", ".rrrrr.", "..rrr.."],
    "clearbreak": ["..rrr...#", ".rrrrr.#.", "rrrrrr#..", "rrrrr#r..", "rrrr#rr..", ".r#rrr...",
                   "#.rrr...."],
    "bookmark": ["bbbbbbb", "b.....b", "b.....b", "b.....b", "b..b..b", "b.b.b.b", "bb...bb"],
    "indent": ["#######", ".......", "#...###", "##..###", "###.###", "##..###", "#...###", ".......",
               "#######"],
    "outdent": ["#######", ".......", "..#.###", ".##.###", "###.###", ".##.###", "..#.###", ".......",
                "#######"],
    "comment": ["tt.####", "tt.....", ".t.####", "t......", "...####", "......."],
    "uncomment": ["...####", ".......", "...####", ".......", "...####", "......."],
    "replace": [".#.....", "#.#....", "###..#.", "#.#..##", ".....###", "..##.##.", "..#.#...",
                "..##....", "..#.#...", "..##...."],
    "pages": ["####.####", "#..#.#..#", "#..#.#..#", "####.####", ".........", "####.####", "#..#.#..#",
              "#..#.#..#", "####.####"],
    "one": ["..#.....#.", ".##....##.", "..#.##..#.", "..#.....#.", "..#.##..#.", ".###...###"],
    "back": ["...#....", "..##....", ".#######", "########", ".#######", "..##....", "...#...."],
}


def bar_cell(width, height, layers):
    """One picture: layers of (pattern, colour, dx, dy) centred and shifted."""
    img = Image(width, height, FACE)
    for pattern, colour, dx, dy in layers:
        img.centred(pattern, colour, dx, dy)
    return img


def bar_strip(cells):
    width = cells[0].width
    img = Image(width * len(cells), cells[0].height, FACE)
    for i, cell in enumerate(cells):
        for y in range(cell.height):
            for x in range(cell.width):
                img.set(i * width + x, y, cell.pixels[y][x])
    return img


def arrange(kind, width=18, height=17):
    """The arrangement pictures: a guide line and the shapes placed against it."""
    img = Image(width, height, FACE)
    left, top, right, bottom = 2, 2, width - 3, height - 3
    cx, cy = width // 2, height // 2

    def box(x0, y0, x1, y1, colour=DARK_BLUE):
        for y in range(y0, y1 + 1):
            img.hline(x0, x1, y, colour)

    if kind == "left":
        img.vline(left, top, bottom, BLACK)
        box(left + 2, top + 2, left + 11, top + 5)
        box(left + 2, top + 8, left + 7, top + 11)
    elif kind == "right":
        img.vline(right, top, bottom, BLACK)
        box(right - 11, top + 2, right - 2, top + 5)
        box(right - 7, top + 8, right - 2, top + 11)
    elif kind == "top":
        img.hline(left, right, top, BLACK)
        box(left + 2, top + 2, left + 5, top + 11)
        box(left + 8, top + 2, left + 11, top + 7)
    elif kind == "bottom":
        img.hline(left, right, bottom, BLACK)
        box(left + 2, bottom - 11, left + 5, bottom - 2)
        box(left + 8, bottom - 7, left + 11, bottom - 2)
    elif kind == "vcentre":
        box(cx - 5, top + 1, cx + 4, top + 4)
        box(cx - 3, top + 7, cx + 2, top + 10)
        img.vline(cx - 1, top, bottom, PURE_RED)
    elif kind == "hcentre":
        box(left + 1, cy - 5, left + 4, cy + 4)
        box(left + 7, cy - 3, left + 10, cy + 2)
        img.hline(left, right, cy - 1, PURE_RED)
    elif kind == "concentric":
        for r, colour in ((6, DARK_BLUE), (3, TEAL)):
            for x in range(cx - r, cx + r):
                img.set(x, cy - r, colour)
                img.set(x, cy + r - 1, colour)
            for y in range(cy - r, cy + r):
                img.set(cx - r, y, colour)
                img.set(cx + r - 1, y, colour)
        img.set(cx - 1, cy - 1, PURE_RED)
    elif kind == "hspace":
        for x0 in (left, cx - 2, right - 3):
            box(x0, top + 3, x0 + 3, bottom - 3)
    elif kind == "vspace":
        for y0 in (top, cy - 2, bottom - 3):
            box(left + 3, y0, right - 3, y0 + 3)
    elif kind == "width":
        box(left + 2, top + 1, right - 2, top + 4)
        box(left + 2, top + 8, right - 2, top + 11, TEAL)
        img.hline(left, right, bottom, BLACK)
    elif kind == "height":
        box(left + 1, top + 2, left + 4, bottom - 2)
        box(left + 8, top + 2, left + 11, bottom - 2, TEAL)
        img.vline(right, top, bottom, BLACK)
    elif kind == "size":
        box(left + 1, top + 1, left + 6, top + 6)
        box(right - 6, bottom - 6, right - 1, bottom - 1, TEAL)
    elif kind == "front":
        box(left + 1, top + 1, left + 8, top + 8, SHADOW)
        box(left + 5, top + 5, right - 1, bottom - 1, DARK_BLUE)
    elif kind == "back":
        box(left + 5, top + 5, right - 1, bottom - 1, DARK_BLUE)
        box(left + 1, top + 1, left + 8, top + 8, SHADOW)
    elif kind == "vmiddle":
        img.vline(cx - 1, top, bottom, PURE_RED)
        box(cx - 4, cy - 3, cx + 2, cy + 2)
    elif kind == "hmiddle":
        img.hline(left, right, cy - 1, PURE_RED)
        box(cx - 4, cy - 4, cx + 2, cy + 2)
    return img


def bar_pictures(save_bitmap):
    g, b, s = GLYPHS, BAR_GLYPHS, STRIP_GLYPHS

    def button(*layers):
        return bar_cell(16, 15, [(l[0], l[1], l[2] if len(l) > 2 else 0, l[3] if len(l) > 3 else 0)
                                 for l in layers])

    def drop(*layers):
        return bar_cell(18, 17, [(l[0], l[1], l[2] if len(l) > 2 else 0, l[3] if len(l) > 3 else 0)
                                 for l in layers])

    def small(kind):
        return arrange(kind, 16, 15)

    # The command bar (bitmap 2).
    save_bitmap("2", bar_strip([
        button((b["new"], BLACK)), button((g["folder_open"], BLACK)), button((g["save"], DARK_BLUE)),
        button((g["save"], TEAL, -2, -2), (g["save"], DARK_BLUE, 2, 2)), button((b["printer"], BLACK)),
        button((g["document"], BLACK, -2, 0), (b["pencil"], BLACK, 3, 2)), button((g["cut"], BLACK)),
        button((g["copy"], DARK_BLUE)), button((g["paste"], DARK_YELLOW)), button((g["undo"], DARK_BLUE)),
        button((b["redo"], DARK_BLUE)), button((b["magnifier"], BLACK)), button((b["toolbox"], DARK_RED)),
        button((s["lock"], DARK_YELLOW)), button((b["question"], DARK_BLUE, 2, 0), (b["pointer"], BLACK, -3, 1)),
        button((b["bulb"], BLACK))]))
    # Its zoom drop button (bitmap 20373).
    save_bitmap("20373", bar_strip([
        drop((b["magnifier"], BLACK, -2, -2), (g["plus"], DARK_BLUE, 4, 4)),
        drop((b["magnifier"], BLACK, -2, -2), (g["minus"], DARK_BLUE, 4, 5)), drop((b["one"], BLACK)),
        drop((b["pages"], DARK_BLUE)), drop((b["magnifier"], BLACK, 2, -2), (b["back"], TEAL, -4, 4)),
        drop((b["magnifier"], BLACK, -2, -2), (s["control"], TEAL, 4, 4))]))
    # The tools bar (bitmap 20374) and its drop buttons.
    save_bitmap("20374", bar_strip([
        button((s["check"], GREEN)), button((s["submodel"], TEAL)), button((s["equals"], DARK_BLUE)),
        button((b["pointer"], BLACK)), button((b["pencil"], BLACK)), button((b["entity"], BLACK)),
        button((b["styles"], BLACK)), small("left"), small("hspace"), small("size"), small("front")]))
    save_bitmap("20375", bar_strip([arrange(k) for k in ("left", "vcentre", "right", "top", "hcentre", "bottom",
                                                         "concentric")]))
    save_bitmap("20379", bar_strip([arrange(k) for k in ("hspace", "vspace")]))
    save_bitmap("20378", bar_strip([arrange(k) for k in ("width", "height", "size")]))
    save_bitmap("20377", bar_strip([arrange(k) for k in ("front", "back")]))
    # The form designer's layout bar (27970) and the drop buttons of its base (27990 to 27995).
    save_bitmap("27970", bar_strip([
        button((b["play"], GREEN)), button((b["script"], DARK_BLUE)), button((g["prop"], DARK_BLUE)),
        button((s["control"], TEAL)), button((b["grid"], BLACK)), button((b["anchor"], BLACK)),
        button((b["ruler"], DARK_YELLOW)), button((b["group"], DARK_BLUE)), button((b["ungroup"], DARK_BLUE)),
        button((b["regroup"], DARK_BLUE)), button((b["update"], GREEN))]))
    save_bitmap("27990", bar_strip([arrange(k) for k in ("left", "right", "top", "bottom")]))
    save_bitmap("27991", bar_strip([
        drop((b["magnifier"], BLACK, -2, -2), (g["plus"], DARK_BLUE, 4, 4)),
        drop((b["magnifier"], BLACK, -2, -2), (g["minus"], DARK_BLUE, 4, 5)), drop((b["one"], BLACK))]))
    save_bitmap("27992", bar_strip([arrange(k) for k in ("vmiddle", "hmiddle")]))
    save_bitmap("27993", bar_strip([arrange(k) for k in ("hspace", "vspace")]))
    save_bitmap("27994", bar_strip([arrange(k) for k in ("width", "height", "size")]))
    save_bitmap("27995", bar_strip([arrange(k) for k in ("front", "back")]))
    # The script bar (27996) and its drop buttons (28172 to 28175).
    save_bitmap("27996", bar_strip([
        button((b["play"], GREEN)), button((b["script"], DARK_BLUE)), button((b["members"], BLACK)),
        button((s["control"], TEAL)), button((g["info"], DARK_BLUE)), button((b["breakpoint"], BLACK)),
        button((b["clearbreak"], BLACK)), button((b["bookmark"], BLACK)), button((b["indent"], BLACK)),
        button((b["comment"], BLACK)), button((b["magnifier"], BLACK)), button((g["gear"], BLACK))]))
    save_bitmap("28172", bar_strip([
        drop((b["bookmark"], BLACK)), drop((b["bookmark"], BLACK, -3, 0), (s["cross"], PURE_RED, 4, 3)),
        drop((b["bookmark"], BLACK, -3, 0), (g["next"], DARK_BLUE, 5, 0)),
        drop((b["bookmark"], BLACK, 3, 0), (g["prev"], DARK_BLUE, -5, 0))]))
    save_bitmap("28173", bar_strip([drop((b["indent"], BLACK)), drop((b["outdent"], BLACK))]))
    save_bitmap("28174", bar_strip([drop((b["comment"], BLACK)), drop((b["uncomment"], BLACK))]))
    save_bitmap("28175", bar_strip([
        drop((b["magnifier"], BLACK)), drop((b["magnifier"], BLACK, -3, -1), (g["next"], DARK_BLUE, 5, 3)),
        drop((b["replace"], BLACK))]))


# --- The form designer's object palette -------------------------------------------------
# Bitmap 27909: one 20 × 21 picture per tool of the kit's palette, in button
# order, on the face colour (the transparent colour); 20330 the same for the
# mock-up palette (with the data grid and the tab control); 27965: the 20 × 20
# picture of an ActiveX control without a toolbox picture of its own.

def palette_cell(kind):
    img = Image(20, 21, FACE)

    def box(x0, y0, x1, y1, fill=None, outline=BLACK):
        for y in range(y0, y1 + 1):
            if fill is not None:
                img.hline(x0, x1, y, fill)
        img.hline(x0, x1, y0, outline)
        img.hline(x0, x1, y1, outline)
        img.vline(x0, y0, y1, outline)
        img.vline(x1, y0, y1, outline)

    def sunken(x0, y0, x1, y1):
        box(x0, y0, x1, y1, WHITE, SHADOW)
        img.hline(x0, x1, y1, WHITE)
        img.vline(x1, y0, y1, WHITE)

    def line(x0, y0, x1, y1, colour=BLACK):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            img.set(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps, colour)

    def ellipse(cx, cy, a, b, fill=None, outline=BLACK):
        for y in range(cy - b, cy + b + 1):
            for x in range(cx - a, cx + a + 1):
                d = ((x - cx) / a) ** 2 + ((y - cy) / b) ** 2
                if d <= 1.0:
                    img.set(x, y, outline if d > 0.7 else (fill if fill is not None else FACE))

    if kind == "select":
        img.centred(BAR_GLYPHS["pointer"], BLACK)
    elif kind == "text":
        img.centred(scaled(letter("A"), 2), DARK_BLUE)
    elif kind == "textvar":
        img.pattern(scaled(letter("A"), 2), 3, 3, DARK_BLUE)
        img.hline(3, 16, 17, PURE_RED)
        img.hline(3, 16, 18, PURE_RED)
    elif kind == "connector":
        box(2, 3, 6, 7, TEAL)
        box(13, 13, 17, 17, TEAL)
        img.hline(6, 10, 5, BLACK)
        img.vline(10, 5, 15, BLACK)
        img.hline(10, 13, 15, BLACK)
    elif kind == "line":
        line(3, 17, 16, 3)
    elif kind == "freehand":
        for x, y in ((3, 12), (4, 10), (5, 8), (6, 7), (7, 7), (8, 8), (9, 10), (10, 12), (11, 13), (12, 13),
                     (13, 12), (14, 10), (15, 8), (16, 6)):
            img.set(x, y, BLACK)
            img.set(x, y + 1, BLACK)
    elif kind == "polyline":
        line(3, 16, 7, 4)
        line(7, 4, 12, 13)
        line(12, 13, 16, 5)
    elif kind == "border":
        box(2, 4, 17, 16, None, SHADOW)
        box(3, 5, 16, 15, None, WHITE)
    elif kind == "arc":
        for y in range(3, 18):
            for x in range(3, 18):
                d = ((x - 3) / 14.0) ** 2 + ((y - 17) / 14.0) ** 2
                if 0.85 <= d <= 1.0:
                    img.set(x, y, BLACK)
    elif kind == "ellipse":
        ellipse(10, 10, 8, 6, YELLOW)
    elif kind == "rectangle":
        box(2, 4, 17, 16, TEAL)
    elif kind == "bitmap":
        box(2, 3, 17, 17, WHITE)
        for y in range(10, 17):
            img.hline(3 + (16 - y), 16, y, GREEN)
        img.centred([".yy.", "yyyy", "yyyy", ".yy."], YELLOW, -3, -4)
    elif kind == "hilite":
        box(2, 4, 17, 16, None, PURE_RED)
        box(3, 5, 16, 15, None, PURE_RED)
    elif kind == "pointer":
        ellipse(10, 11, 8, 8, WHITE)
        line(10, 11, 15, 6, PURE_RED)
    elif kind == "gauge":
        sunken(2, 7, 17, 13)
        for y in range(8, 13):
            img.hline(3, 11, y, BLUE)
    elif kind == "graph":
        img.vline(3, 3, 17, BLACK)
        img.hline(3, 17, 17, BLACK)
        for x0, top, colour in ((5, 10, PURE_RED), (9, 5, GREEN), (13, 8, BLUE)):
            for y in range(top, 17):
                img.hline(x0, x0 + 2, y, colour)
    elif kind == "button":
        b = face(16, 11, "U")
        for y in range(11):
            for x in range(16):
                img.set(2 + x, 5 + y, b.pixels[y][x])
        img.hline(7, 12, 10, BLACK)
    elif kind == "check":
        sunken(4, 5, 14, 15)
        line(6, 10, 8, 13)
        line(8, 13, 12, 7)
    elif kind == "radio":
        ellipse(10, 10, 6, 6, WHITE, SHADOW)
        ellipse(10, 10, 2, 2, BLACK, BLACK)
    elif kind == "combo":
        sunken(1, 7, 18, 14)
        b = face(6, 6, "U")
        for y in range(6):
            for x in range(6):
                img.set(12 + x, 8 + y, b.pixels[y][x])
        img.hline(13, 16, 10, BLACK)
        img.hline(14, 15, 11, BLACK)
        img.hline(3, 9, 10, DARK_BLUE)
    elif kind == "list":
        sunken(2, 2, 17, 18)
        for y in (5, 9, 13):
            img.hline(4, 14, y, DARK_BLUE)
        for y in range(8, 11):
            img.hline(3, 16, y, DARK_BLUE)
        img.hline(4, 14, 9, WHITE)
    elif kind == "edit":
        sunken(1, 6, 18, 15)
        img.pattern(["##.", "#.#", "##.", "#.#", "##."], 3, 8, BLACK)
        img.vline(8, 8, 13, BLACK)
    elif kind == "multiedit":
        sunken(1, 2, 18, 18)
        for y in (5, 8, 11, 14):
            img.hline(3, 13, y, BLACK)
    elif kind == "slider":
        img.hline(2, 17, 10, SHADOW)
        img.hline(2, 17, 11, WHITE)
        b = face(5, 9, "U")
        for y in range(9):
            for x in range(5):
                img.set(8 + x, 6 + y, b.pixels[y][x])
    elif kind == "spinner":
        for y0 in (2, 11):
            b = face(10, 8, "U")
            for y in range(8):
                for x in range(10):
                    img.set(5 + x, y0 + y, b.pixels[y][x])
        img.centred(GLYPHS["up"], BLACK, 0, -4)
        img.centred(GLYPHS["down"], BLACK, 0, 5)
    elif kind == "activex":
        box(3, 3, 16, 17, WHITE, DARK_BLUE)
        img.centred(["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"], DARK_RED)
    elif kind == "grid":
        box(1, 3, 18, 17, WHITE, BLACK)
        for y in range(4, 7):
            img.hline(2, 17, y, SHADOW)
        for y in (7, 10, 13):
            img.hline(2, 17, y, BLACK)
        for x in (7, 12):
            img.vline(x, 4, 16, BLACK)
    elif kind == "tabs":
        box(1, 7, 18, 17, FACE, BLACK)
        box(2, 3, 8, 7, FACE, BLACK)
        box(9, 4, 15, 7, FACE, SHADOW)
        img.hline(3, 7, 7, FACE)
        img.hline(2, 17, 8, WHITE)
    elif kind == "ole":
        box(2, 3, 17, 17, WHITE, BLACK)
        img.hline(3, 16, 4, DARK_BLUE)
        img.hline(3, 16, 5, DARK_BLUE)
        ellipse(7, 12, 3, 3, TEAL)
        box(11, 9, 15, 15, ORANGE)
    return img


def palette_pictures(save_bitmap):
    kinds = ["select", "text", "textvar", "connector", "line", "freehand", "polyline", "border", "arc", "ellipse",
             "rectangle", "bitmap", "hilite", "pointer", "gauge", "graph", "button", "check", "radio", "combo",
             "list", "edit", "multiedit", "slider", "spinner", "activex", "ole"]
    save_bitmap("27909", bar_strip([palette_cell(k) for k in kinds]))
    # 20330: the mock-up palette's fourteen controls, in its button order.
    mockup = ["bitmap", "button", "check", "radio", "combo", "list", "edit", "multiedit", "grid", "slider",
              "spinner", "activex", "ole", "tabs"]
    save_bitmap("20330", bar_strip([palette_cell(k) for k in mockup]))
    control = Image(20, 20, FACE)
    for y in range(3, 17):
        control.hline(3, 16, y, WHITE)
    control.hline(3, 16, 3, SHADOW)
    control.vline(3, 3, 16, SHADOW)
    control.hline(3, 16, 16, BLACK)
    control.vline(16, 3, 16, BLACK)
    control.centred(["#####", "#...#", "#.#.#", "#...#", "#####"], TEAL, -2, -2)
    control.centred(["..#..", ".###.", "#####"], DARK_RED, 2, 3)
    save_bitmap("27965", control)


# --- The start-up window ------------------------------------------------------------------

def filled_box(img, x0, y0, x1, y1, fill, outline=BLACK):
    for y in range(y0, y1 + 1):
        img.hline(x0, x1, y, fill)
    img.hline(x0, x1, y0, outline)
    img.hline(x0, x1, y1, outline)
    img.vline(x0, y0, y1, outline)
    img.vline(x1, y0, y1, outline)


def filled_ellipse(img, cx, cy, a, b, fill, outline=BLACK):
    def inside(x, y):
        return ((x - cx) / a) ** 2 + ((y - cy) / b) ** 2 <= 1.0

    for y in range(cy - b, cy + b + 1):
        for x in range(cx - a, cx + a + 1):
            if inside(x, y):
                edge = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                img.set(x, y, outline if edge else fill)


def splash():
    """The program's name on the about box's blue band, over a small diagram:
    two entities joined by a relationship. A thin dark frame goes round it."""
    width, height = 420, 160
    img = Image(width, height, WHITE)
    band = 70
    for y in range(band):
        img.hline(0, width - 1, y, (0, 0, min(64 + y * 2, 200)))
    word = "VANDREL"
    x = (width - len(word) * 30 + 5) // 2
    for ch in word:
        img.pattern(scaled(letter(ch), 5), x, 17, WHITE)
        x += 30
    entity = (220, 245, 245)
    for left in (40, 290):
        top, right, bottom = 88, left + 90, 140
        filled_box(img, left + 3, top + 3, right + 3, bottom + 3, SHADOW, SHADOW)
        filled_box(img, left, top, right, bottom, entity)
        img.hline(left, right, top + 14, BLACK)
        for row in (top + 24, top + 32, top + 40):
            img.hline(left + 8, right - 30 + (row - top) % 16, row, SHADOW)
    middle = 114
    img.hline(134, 172, middle, BLACK)
    img.hline(248, 289, middle, BLACK)
    filled_ellipse(img, 212 + 3, middle + 3, 38, 18, SHADOW, SHADOW)
    filled_ellipse(img, 212, middle, 38, 18, (255, 250, 215))
    img.hline(178, 246, middle - 5, BLACK)
    img.hline(0, width - 1, 0, BLACK)
    img.hline(0, width - 1, height - 1, BLACK)
    img.vline(0, 0, height - 1, BLACK)
    img.vline(width - 1, 0, height - 1, BLACK)
    return img


# --- The desktop's icons -------------------------------------------------------------------
# The installation's program icon and the icons of its file types, 48 × 48 on
# a clear ground, in the icon theme's folders (resources/desktop/icons/,
# installed as share/icons/hicolor/): the names are the desktop entry's
# "Icon" and the file types' own (the type with "-" for "/").
DESKTOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "desktop", "icons")
CLEAR = (0, 0, 0, 0)
PAGE = (255, 255, 255, 255)
INK = (64, 64, 64, 255)
FOLD = (208, 208, 208, 255)


def opaque(colour):
    return colour if len(colour) == 4 else colour + (255,)


def page_icon(emblem):
    """A page with its corner folded and a soft shadow; `emblem(img)` draws the kind inside it."""
    img = Image(48, 48, CLEAR)
    left, top, right, bottom, fold = 7, 2, 40, 45, 9
    for y in range(top + 2, bottom + 2):
        img.hline(left + 2, right + 1, y, (0, 0, 0, 48))
    for y in range(top, bottom + 1):
        img.hline(left, right - max(0, fold - (y - top)), y, PAGE)
    img.hline(left, right - fold, top, INK)
    img.hline(left, right, bottom, INK)
    img.vline(left, top, bottom, INK)
    img.vline(right, top + fold, bottom, INK)
    for d in range(fold + 1):
        img.hline(right - fold + 1, right - fold + d - 1, top + d, FOLD)
        img.set(right - fold + d, top + d, INK)
    img.vline(right - fold, top, top + fold, INK)
    img.hline(right - fold, right, top + fold, INK)
    emblem(img)
    return img


def box(img, x0, y0, x1, y1, fill, outline=INK):
    filled_box(img, x0, y0, x1, y1, opaque(fill), outline)


def conceptual(img):
    # A relationship over the two entities it joins.
    for x0 in (9, 28):
        box(img, x0, 29, x0 + 10, 40, (220, 245, 245))
        img.hline(x0, x0 + 10, 32, INK)
        img.vline(x0 + 5, 19, 28, INK)
    img.hline(14, 16, 19, INK)
    img.hline(32, 33, 19, INK)
    filled_ellipse(img, 24, 19, 8, 5, opaque((0, 128, 128)), INK)


def logical(img):
    # A table: its name's band over three rows of columns.
    box(img, 11, 17, 36, 40, WHITE)
    for y in range(18, 23):
        img.hline(12, 35, y, opaque(DARK_RED))
    for y in (28, 34):
        img.hline(11, 36, y, INK)
    img.vline(21, 23, 40, INK)


def processing(img):
    # Two steps, the second reached by an arrow.
    box(img, 11, 16, 36, 23, (255, 250, 215))
    box(img, 11, 33, 36, 40, (255, 250, 215))
    img.vline(23, 24, 31, INK)
    img.vline(24, 24, 31, INK)
    for d in range(4):
        img.hline(23 - d, 24 + d, 31 - d + 1, INK)
    for y in (19, 36):
        img.hline(15, 32, y, opaque(DARK_YELLOW))


def mockup(img):
    # A form: its title bar, two fields and a button.
    box(img, 10, 15, 37, 41, FACE)
    for y in range(16, 20):
        img.hline(11, 36, y, opaque(DARK_BLUE))
    for y0 in (23, 29):
        img.hline(13, 18, y0 + 2, INK)
        box(img, 21, y0, 34, y0 + 4, WHITE)
    box(img, 24, 35, 34, 39, FACE)
    img.hline(26, 32, 37, INK)


def workspace(img):
    # A folder holding the models.
    tab = opaque(YELLOW)
    box(img, 10, 18, 19, 22, tab)
    box(img, 10, 21, 37, 40, tab)
    for x0, colour in ((14, (0, 128, 128)), (25, DARK_RED)):
        box(img, x0, 26, x0 + 8, 36, WHITE)
        img.hline(x0 + 2, x0 + 6, 29, opaque(colour))
        img.hline(x0 + 2, x0 + 6, 32, opaque(colour))


def dossier(img):
    # A document's lines under its title in colour, and a bookmark.
    for y in range(15, 18):
        img.hline(12, 24, y, opaque(DARK_BLUE))
    for y in range(22, 42, 4):
        img.hline(12, 34 if y % 8 else 28, y, INK)
    for y in range(3, 16):
        img.hline(27, 31, y, opaque(RED))
    img.set(29, 15, PAGE)
    img.hline(28, 30, 14, opaque(RED))


def program_icon():
    """The program's letter on the about box's blue, over two entities joined."""
    img = Image(48, 48, CLEAR)
    radius = 7
    for y in range(2, 46):
        edge = min(y - 2, 45 - y)
        inset = 2
        if edge < radius:
            inset += radius - int((radius * radius - (radius - edge - 0.5) ** 2) ** 0.5 + 0.5)
        img.hline(inset, 47 - inset, y, (0, 0, min(80 + y * 3, 200), 255))
    # The letter: two strokes meeting at its foot.
    for y in range(7, 32):
        t = (y - 7) / 24
        for centre in (12 + 12 * t, 36 - 12 * t):
            for x in range(int(centre - 3), int(centre + 3) + 1):
                img.set(x, y, PAGE)
    for x0 in (6, 30):
        box(img, x0, 35, x0 + 11, 42, (220, 245, 245))
    img.hline(18, 29, 38, PAGE)
    img.hline(18, 29, 39, PAGE)
    return img


def desktop_icons():
    icons = {
        os.path.join("apps", "vandrel.png"): program_icon(),
        os.path.join("mimetypes", "application-x-vandrel-mcd.png"): page_icon(conceptual),
        os.path.join("mimetypes", "application-x-vandrel-mlr.png"): page_icon(logical),
        os.path.join("mimetypes", "application-x-vandrel-mga.png"): page_icon(processing),
        os.path.join("mimetypes", "application-x-vandrel-maq.png"): page_icon(mockup),
        os.path.join("mimetypes", "application-x-vandrel-workspace.png"): page_icon(workspace),
        os.path.join("mimetypes", "application-x-vandrel-dossier.png"): page_icon(dossier),
    }
    for name, img in icons.items():
        path = os.path.join(DESKTOP, "48x48", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png_bytes(img))


# --- The sets -----------------------------------------------------------------------------

def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith((".bmp", ".png")) or old == "index.txt":
            os.remove(os.path.join(OUT, old))
    index = []

    def save_bitmap(key, img):
        name = "%s.bmp" % key
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(bmp_bytes(img))
        index.append("bitmap %s %s" % (key, name))

    def save_icon(number, img):
        name = "icon-%d.png" % number
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png_bytes(img))
        index.append("icon %d %s" % (number, name))

    # Picture buttons: base name -> glyph and the suffixes of its images.
    buttons = {
        "UPARROW": ("up", "U D DIS"), "DWARROW": ("down", "U D DIS"), "LFARROW": ("left", "U D DIS"),
        "RTARROW": ("right", "U D DIS"), "ADDALL": ("addall", "U D DIS"), "REMOVEALL": ("removeall", "U D DIS"),
        "ANNOTER": (letter("A"), "U D DIS"), "BLOCNOTE": (letter("T"), "U D DIS"), "WW": (letter("W"), "U D DIS"),
        "AIDE": ("help", "U D"), "EXIT": ("exit", "U D"), "HOME": ("home", "U D G"), "END": ("end", "U D G"),
        "PREV": ("prev", "U D G"), "NEXT": ("next", "U D G"), "PREVB": ("prevb", "U D G"),
        "NEXTB": ("nextb", "U D G"), "PLUS": ("plus", "U D G"), "MOINS": ("minus", "U D G"),
        "ADDDW": ("adddw", "U D DIS"), "CLEAR": ("clear", "U D F X"), "COPY": ("copy", "U D F"),
        "CUT": ("cut", "U D F"), "PASTE": ("paste", "U D F"), "LOAD": ("load", "U D F"), "SAVE": ("save", "U D F"),
        "UNDO": ("undo", "U D F"), "VXGROUPER": ("grouper", "U D F X"), "DEVELOPPER": ("expand", "U D"),
        "REDUIRE": ("reduce", "U D"), "SHOW": ("show", "U D"), "SORT": ("sort", "U D"),
    }
    for base, (glyph, suffixes) in buttons.items():
        pattern = GLYPHS[glyph] if isinstance(glyph, str) else glyph
        for suffix in suffixes.split():
            state = "X" if suffix in ("DIS", "X", "G") else suffix
            save_bitmap(base + suffix, button(pattern, state))
    # Alternate images of the note buttons: the same letter with a content mark.
    for base, ch in (("ANNOTER", "A"), ("BLOCNOTE", "T"), ("WW", "W")):
        save_bitmap(base + "U1", button(letter(ch), "U", marker=True))
        save_bitmap(base + "D1", button(letter(ch), "D", marker=True))
    # The pin of the properties window: loose (up) and pinned (down).
    save_bitmap("BMP_CLOUUP", button(GLYPHS["pin_out"], "U"))
    save_bitmap("BMP_CLOUDOWN", button(GLYPHS["pin_in"], "D"))
    # The pin of the form editor's bars: 24 × 16, loose and pinned.
    save_bitmap("PINU", button(GLYPHS["pin_out"], "U", 24, 16))
    save_bitmap("PIND", button(GLYPHS["pin_in"], "D", 24, 16))

    # The large buttons of the start-up assistant.
    assistant = {
        "ASSIST_OPEN_FILE": ("folder_open", "U D F"), "ASSIST_NEW_FILE": ("document", "U D F"),
        "ASSIST_NEW_PRJ": ("view", "U D F"), "ASSIST_OPEN_PRJ": ("folder_closed", "U D F"),
        "ASSIST_OPN_DMO_PRJ": ("workspace_demo", "U D F"), "ASSIST_OPN_LST_PRJ": ("workspace_last", "U D F X"),
        "ASSIST_REVERSE": ("reverse", "U D F"), "ASSIST_SORTIR": ("quit", "U D F"),
    }
    for base, (glyph, suffixes) in assistant.items():
        pattern = scaled(GLYPHS[glyph] if isinstance(glyph, str) else glyph, 4)
        for suffix in suffixes.split():
            state = "X" if suffix == "X" else suffix
            save_bitmap(base + suffix, button(pattern, state, 56, 56))

    # Marks of the owner-drawn lists and trees.
    for name, glyph in (("OPENSUBITEM", "box_plus"), ("CLOSESUBITEM", "box_minus"), ("VOIDITEM", "dot"),
                        ("ITEMDOCUMENT", "document"), ("VOIDITEMINFO", "info"), ("VOIDITEMPROP", "prop"),
                        ("VOIDITEMATTR", "attr"), ("ANNOTLIST", "note"), ("OPENDOC", "folder_closed"),
                        ("CLOSEDOC", "folder_open"), ("ITEMVUE", "view"), ("FLAG", "flag"), ("GENERER", "gear"),
                        ("CYCLEITEM", "cycle"), ("ITEMACTIVITE", "activity")):
        save_bitmap(name, tree_mark(GLYPHS[glyph], colour=SHADOW if name == "VOIDITEM" else BLACK))
    for name, state in (("NOTCHECKED", 0), ("CHECKED", 1), ("CHECKUNDEF", 2)):
        save_bitmap(name, check_box(state, True))
        save_bitmap(name + "DIS", check_box(state, False))
    for name, glyph in (("VLVLVL", "letters_vlv"), ("VVVLLL", "letters_vvl")):
        img = Image(40, 16, WHITE)
        img.centred(scaled(GLYPHS[glyph], 1), DARK_BLUE)
        save_bitmap(name, img)

    # The banner of the "about" box: the program's name on a blue band.
    banner = Image(412, 63, DARK_BLUE)
    for y in range(63):
        shade = 64 + y * 2
        banner.hline(0, 411, y, (0, 0, min(shade, 200)))
    word = "VANDREL"
    x = (412 - len(word) * 24 + 4) // 2
    for ch in word:
        banner.pattern(scaled(letter(ch), 4), x, 17, WHITE)
        x += 24
    save_bitmap("25830", banner)
    # The start-up window.
    save_bitmap("SPLASH", splash())

    # Image-list strips, by number: cell size, transparent colour and pictures.
    g = STRIP_GLYPHS
    save_bitmap("25076", workspace_strip())
    save_bitmap("25810", strip([(g["link"], DARK_BLUE), (g["cross"], PURE_RED)], 16, 16, MAGENTA))
    save_bitmap("25839", strip([(g["up_small"], SHADOW), (g["down_small"], SHADOW)], 16, 16, BLACK))
    parts = [(g["entry"], TEAL), (GLYPHS["folder_closed"], BLACK), (g["brick"], DARK_RED), (GLYPHS["document"], BLACK)]
    save_bitmap("25841", strip(parts, 16, 16, WHITE))
    objects = [(g["entry"], DARK_BLUE), (GLYPHS["folder_closed"], BLACK), (g["model"], TEAL), (g["check"], GREEN)]
    save_bitmap("25845", strip(objects, 16, 16, WHITE))
    controls = [(g["control"], c) for c in (BLACK, DARK_BLUE, TEAL, DARK_RED, GREEN)]
    controls += [(g["control"], SHADOW), (g["control"], BLUE), (g["control"], ORANGE)]
    save_bitmap("27941", strip(controls, 16, 16, LIME))
    margin = Image(51, 13, MAGENTA)
    for y in range(3, 10):
        margin.hline(4 if y in (3, 9) else 3, 13 if y in (3, 9) else 14, y, CYAN)
    for y, (x0, x1) in enumerate(((23, 27), (22, 28), (21, 29), (21, 29), (21, 29), (22, 28), (23, 27)), 3):
        margin.hline(x0, x1, y, DARK_RED)
    margin.pattern(g["arrow"], 38, 3, YELLOW)
    save_bitmap("28167", margin)
    members = [None, (g["tree"], DARK_BLUE), (g["hand"], DARK_YELLOW), (g["brick"], GREEN), (g["bolt"], ORANGE),
               (g["equals"], BLACK)]
    save_bitmap("28168", strip(members, 16, 13, PURE_RED))
    # The drawing, styles and method bars' buttons: 16 × 15 on the face colour,
    # a letter or a shape each so that every button differs.
    shapes = [GLYPHS[k] for k in ("up", "down", "left", "right", "plus", "minus", "copy", "cut", "paste", "save",
                                  "load", "undo", "grouper", "expand", "reduce", "show", "sort", "help", "exit",
                                  "gear", "flag", "note", "attr", "prop", "info", "view", "document", "clear")]
    # The letters the strip was drawn with: glyphs added to the font later must
    # not shift its buttons.
    shapes += [letter(ch) for ch in "ABDELNRTVW"]
    tools = []
    for i in range(64):
        pattern = shapes[i % len(shapes)]
        tools.append((pattern, (BLACK, DARK_BLUE, TEAL, DARK_RED)[(i // len(shapes)) % 4]))
    # The drawing bar's tools have pictures of what they draw.
    for image, glyph in DRAWING_TOOLS.items():
        tools[image] = (glyph, BLACK)
    save_bitmap("167", strip(tools, 16, 15, FACE))
    # The sub-model bar: 16 × 15 images by index (sub-models, models, explorer tabs).
    submodels = [None] * 20
    submodels[0] = (GLYPHS["prev"], DARK_BLUE)
    submodels[1] = (GLYPHS["next"], DARK_BLUE)
    submodels[2] = (GLYPHS["undo"], DARK_BLUE)
    submodels[10] = (GLYPHS["plus"], TEAL)
    submodels[11] = (GLYPHS["minus"], DARK_RED)
    submodels[15] = (GLYPHS["prevb"], BLACK)
    submodels[16] = (GLYPHS["nextb"], BLACK)
    submodels[17] = (g["tree"], DARK_BLUE)
    submodels[18] = (letter("D"), TEAL)
    submodels[19] = (letter("R"), DARK_RED)
    save_bitmap("5105", strip(submodels, 16, 15, FACE))
    # The headings of the marker columns of the descriptive texts' list:
    # annotation, free text, associated file.
    for number, ch in (("14046", "A"), ("14045", "T"), ("14047", "W")):
        head = Image(11, 11, FACE)
        head.centred(letter(ch), DARK_BLUE)
        save_bitmap(number, head)

    # The marks of the form layers' list: shown (an eye) and locked (a padlock).
    eye = Image(16, 12, WHITE)
    eye.centred(["....#####....", "..##.....##..", ".#...###...#.", "#...#####...#", ".#...###...#.",
                 "..##.....##..", "....#####...."], DARK_BLUE)
    save_bitmap("27963", eye)
    padlock = Image(12, 12, WHITE)
    padlock.centred(["..####..", ".##..##.", ".#....#.", ".#....#.", "########", "########", "###..###",
                     "###..###", "########", "########"], DARK_RED)
    save_bitmap("27962", padlock)

    bar_pictures(save_bitmap)

    # Icons: 32 × 32 on a transparent background.
    clear = (0, 0, 0, 0)

    def icon(glyph, colour=BLACK):
        img = Image(32, 32, clear)
        pattern = GLYPHS[glyph] if isinstance(glyph, str) else glyph
        img.centred(scaled(pattern, 3), colour)
        return img

    # The windows: the main frame (its resource 2) and the document frames,
    # by the resource of their template: conceptual, logical and processing
    # models, the text editor.
    save_icon(2, icon(letter("V"), DARK_BLUE))
    save_icon(3, icon([".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."], TEAL))
    save_icon(14030, icon(letter("L"), DARK_RED))
    save_icon(20000, icon(letter("T"), DARK_YELLOW))
    save_icon(23000, icon("document", DARK_BLUE))
    save_icon(134, icon("folder_open"))
    save_icon(5132, icon("document"))
    save_icon(20206, icon("view"))
    save_icon(20207, icon("folder_closed"))
    save_icon(20382, icon("box_plus", TEAL))
    save_icon(20383, icon("help", DARK_BLUE))
    save_icon(20384, icon(letter("D"), TEAL))
    save_icon(20389, icon("attr"))
    save_icon(20390, icon("clear", RED))
    save_icon(25815, icon("document"))
    # The warning of the deletion confirmations.
    save_icon(25820, icon(["....r....", "...rrr...", "...r#r...", "..rr#rr..", "..rr#rr..", ".rrrrrrr.",
                           ".rrr#rrr.", "rrrrrrrrr"]))
    # The dossier dialog's image list: editions, presentation parts and their roots.
    for number, glyph, colour in ((135, "document", BLACK), (136, "document", TEAL), (137, "view", BLACK),
                                  (138, "attr", BLACK), (139, "folder_closed", BLACK), (140, "folder_open", BLACK),
                                  (141, "folder_closed", BLACK), (142, "folder_open", BLACK), (143, "view", TEAL),
                                  (144, "prop", BLACK), (20319, "info", BLACK), (20320, "note", BLACK),
                                  (20321, "flag", BLACK), (20322, "sort", DARK_BLUE), (20323, letter("E"), TEAL),
                                  (20324, letter("L"), TEAL)):
        save_icon(number, icon(glyph, colour))
    # The note that an annotation figure shows on the diagram.
    save_icon(121, icon("note"))

    # The script view's tool buttons, 16 x 15 on the face colour: the script
    # (a page of text), one procedure, one object's procedures, the whole script.
    script = Image(16, 15, FACE)
    script.centred(GLYPHS["document"], DARK_BLUE)
    save_bitmap("28250", script)
    one_block = ["#########", "#.......#", "#.#####.#", "#.......#", "#.###...#", "#.......#", "#########"]
    small_block = ["#########", "#.#####.#", "#########"]
    for number, blocks in (("28244", [one_block]), ("28246", [small_block, small_block]),
                           ("28245", [small_block, small_block, small_block])):
        img = Image(16, 15, FACE)
        rows = []
        for block in blocks:
            rows += block + ["........."]
        img.centred(rows[:-1], BLACK)
        save_bitmap(number, img)

    # The run-time hot spots of form objects: the help button (20 x 20, a
    # question mark) and the graph button (14 x 15, three bars), raised on
    # the face colour; and the snap point mark of the form designer (5 x 5).
    help_button = face(20, 20, "U")
    help_button.centred(["..####..", ".##..##.", "......##", ".....##.", "....##..", "...##...", "...##...",
                         "........", "...##...", "...##..."], (0, 0, 255))
    save_bitmap("27932", help_button)
    graph_button = face(14, 15, "U")
    for x0, height, colour in ((3, 4, (255, 0, 0)), (6, 7, (0, 128, 0)), (9, 9, (0, 0, 255))):
        for y in range(12 - height, 12):
            graph_button.hline(x0, x0 + 1, y, colour)
    graph_button.hline(2, 11, 12, BLACK)
    save_bitmap("27933", graph_button)
    snap_mark = Image(5, 5, WHITE)
    snap_mark.centred(["#####", "#.#.#", "#####", "#.#.#", "#####"], (0, 0, 255))
    save_bitmap("27969", snap_mark)

    # Bitmap 27915: what a form picture shows when its picture is missing,
    # 40 x 28 in 16 colours: a black frame on white around "NOT FOUND".
    not_found = Image(40, 28, WHITE)
    not_found.hline(0, 39, 0, BLACK)
    not_found.hline(0, 39, 27, BLACK)
    not_found.vline(0, 0, 27, BLACK)
    not_found.vline(39, 0, 27, BLACK)
    for row, word in ((5, "NOT"), (16, "FOUND")):
        x0 = (40 - (6 * len(word) - 1)) // 2
        for i, ch in enumerate(word):
            not_found.pattern(letter(ch), x0 + 6 * i, row, BLACK)
    name = "%d.bmp" % 27915
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(bmp4_bytes(not_found, [BLACK, WHITE]))
    index.append("bitmap 27915 %s" % name)

    # Cursors of point editing and of connector ends, 32 x 32 on a clear
    # ground (the hot spot is the arrow's tip, or the centre of the cross):
    # 27964 delete a point, 27967 insert one, 27968 move one (or a snapping
    # end), 30982 an end that does not snap.
    clear = (0, 0, 0, 0)
    ink = (0, 0, 0, 255)
    paper = (255, 255, 255, 255)
    arrow = ["#..........", "##.........", "#W#........", "#WW#.......", "#WWW#......", "#WWWW#.....",
             "#WWWWW#....", "#WWWWWW#...", "#WWWWWWW#..", "#WWWWWWWW#.", "#WWWWW#####", "#WW#WW#....",
             "#W#.#WW#...", "##..#WW#...", "#....#WW#..", ".....#WW#..", "......##..."]

    def cursor_with(mark):
        img = Image(32, 32, clear)
        for y, row in enumerate(arrow):
            for x, c in enumerate(row):
                if c != ".":
                    img.set(x, y, ink if c == "#" else paper)
        for y in range(18, 28):
            img.hline(13, 22, y, paper)
        img.hline(13, 22, 18, ink)
        img.hline(13, 22, 27, ink)
        img.vline(13, 18, 27, ink)
        img.vline(22, 18, 27, ink)
        mark(img)
        return img

    def minus(img):
        img.hline(15, 20, 22, ink)
        img.hline(15, 20, 23, ink)

    def plus(img):
        minus(img)
        img.vline(17, 20, 25, ink)
        img.vline(18, 20, 25, ink)

    def dot(img):
        for y in range(20, 26):
            img.hline(15, 20, y, ink)

    save_icon(27964, cursor_with(minus))
    save_icon(27967, cursor_with(plus))
    save_icon(27968, cursor_with(dot))
    cross = Image(32, 32, clear)
    for d in (-1, 1):
        cross.hline(2, 29, 15 + (d > 0), paper)
        cross.vline(15 + (d > 0), 2, 29, paper)
    cross.hline(3, 28, 15, ink)
    cross.vline(15, 3, 28, ink)
    for y in range(11, 20):
        cross.hline(11, 19, y, paper)
    cross.hline(11, 19, 11, ink)
    cross.hline(11, 19, 19, ink)
    cross.vline(11, 11, 19, ink)
    cross.vline(19, 11, 19, ink)
    cross.set(15, 15, ink)
    save_icon(30982, cross)

    palette_pictures(save_bitmap)
    desktop_icons()
    with open(os.path.join(OUT, "index.txt"), "w", newline="\n") as f:
        f.write("# Pictures compiled into the program, written by scripts/make-pictures.py.\n")
        f.write("# kind (bitmap or icon), name or number, file\n")
        for line in index:
            f.write(line + "\n")
    print("%d pictures in %s" % (len(index), os.path.normpath(OUT)), file=sys.stderr)


if __name__ == "__main__":
    main()
