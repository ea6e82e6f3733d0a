#!/usr/bin/env python3
"""Writes the print stations' decal images as 128 x 128 RGBA PNGs (transparent where nothing is printed).

DecalStar.png: a five-pointed magenta star with a darker rim, the print shop's stamp.
DecalLogo.png: a teal ring around a yellow dot, the studio emblem.
Run from this folder: python3 generate_decals.py
"""
import math
import struct
import zlib

SIZE = 128


def write_png(path, pixels):
    raw = bytearray()
    for row in pixels:  # top row first, as PNG stores it
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(inside, x, y):
    """Fraction of a pixel inside a shape, from 4 x 4 samples (soft edges)."""
    n = 0
    for i in range(4):
        for j in range(4):
            if inside((x + (i + 0.5) / 4) / SIZE * 2 - 1, 1 - (y + (j + 0.5) / 4) / SIZE * 2):
                n += 1
    return n / 16


def star(px, py, outer=0.9, inner=0.38):
    r = math.hypot(px, py)
    a = math.atan2(px, py) % (2 * math.pi / 5)
    half = math.pi / 5
    t = abs(a - half) / half  # 1 at a point, 0 between two points
    return r < inner + (outer - inner) * t ** 1.6


def image(layers):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            out = [0.0, 0.0, 0.0, 0.0]
            for inside, rgb in layers:
                c = coverage(inside, x, y)
                if c == 0:
                    continue
                for k in range(3):
                    out[k] = out[k] * (1 - c) + rgb[k] * c
                out[3] = out[3] * (1 - c) + c
            a = out[3]
            rgb = [v / a if a > 0 else 1.0 for v in out[:3]]
            row.append(tuple(int(round(v * 255)) for v in rgb) + (int(round(a * 255)),))
        rows.append(row)
    return rows


write_png("DecalStar.png", image([
    (lambda x, y: star(x, y, 0.95, 0.42), (0.55, 0.05, 0.35)),
    (lambda x, y: star(x, y, 0.82, 0.36), (0.95, 0.25, 0.65)),
]))
write_png("DecalLogo.png", image([
    (lambda x, y: 0.62 < math.hypot(x, y) < 0.9, (0.1, 0.6, 0.6)),
    (lambda x, y: math.hypot(x, y) < 0.4, (1.0, 0.8, 0.15)),
]))
