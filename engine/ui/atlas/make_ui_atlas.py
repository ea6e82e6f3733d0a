#!/usr/bin/env python3
"""Draws the UI sprite sheet (assets/Resources/UIAtlas.png + .json) from simple shapes.

Run from anywhere: python3 engine/ui/atlas/make_ui_atlas.py. Only the standard library is used, so
the sheet can be regenerated on any machine; edit SPRITES to change or add shapes.
"""
import json
import math
import os
import struct
import zlib

SIZE = 128
SAMPLES = 4  # per axis, for smooth edges


def rounded_rect(w, h, r):
    def inside(x, y):
        cx = min(max(x, r), w - r)
        cy = min(max(y, r), h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def diamond(cx, cy, rx, ry):
    return lambda x, y: abs(x - cx) / rx + abs(y - cy) / ry <= 1


def check_mark(w):
    # Two thick strokes: down-right then up-right, in a w x w box.
    def near_segment(x, y, ax, ay, bx, by, t):
        dx, dy = bx - ax, by - ay
        k = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + k * dx, ay + k * dy
        return (x - px) ** 2 + (y - py) ** 2 <= t * t
    t = w * 0.1
    return lambda x, y: (near_segment(x, y, w * 0.18, w * 0.52, w * 0.42, w * 0.76, t)
                         or near_segment(x, y, w * 0.42, w * 0.76, w * 0.84, w * 0.26, t))


def layer(shape, color):
    return (shape, color)


WHITE = (255, 255, 255, 255)

# name: (x, y, w, h, border [l, b, r, t], layers drawn in order; y counts from the top). Sprites keep
# two pixels apart so filtering never bleeds one into the next.
SPRITES = {
    "white": (0, 0, 8, 8, [0, 0, 0, 0], [layer(lambda x, y: True, WHITE)]),
    "panel_white": (10, 0, 32, 32, [10, 10, 10, 10], [layer(rounded_rect(32, 32, 9), WHITE)]),
    "button_bg": (44, 0, 48, 48, [14, 14, 14, 14], [
        layer(rounded_rect(48, 48, 12), (200, 200, 200, 255)),
        layer(lambda x, y: rounded_rect(44, 42, 10)(x - 2, y - 2), WHITE),
    ]),
    "icon_coin": (94, 0, 32, 32, [0, 0, 0, 0], [
        layer(circle(16, 16, 15), (196, 140, 20, 255)),
        layer(circle(16, 16, 12), (250, 200, 50, 255)),
        layer(lambda x, y: circle(12, 11, 4)(x, y), (255, 240, 170, 255)),
    ]),
    "icon_diamond": (0, 50, 32, 32, [0, 0, 0, 0], [
        layer(diamond(16, 16, 13, 15), (40, 150, 210, 255)),
        layer(diamond(16, 14, 9, 10), (110, 215, 255, 255)),
    ]),
    "checkmark": (34, 50, 24, 24, [0, 0, 0, 0], [layer(check_mark(24), WHITE)]),
    "slider_handle": (60, 50, 24, 24, [0, 0, 0, 0], [layer(circle(12, 12, 11), WHITE)]),
    "knob": (86, 50, 40, 40, [0, 0, 0, 0], [
        layer(circle(20, 20, 19), (255, 255, 255, 110)),
        layer(circle(20, 20, 12), (255, 255, 255, 230)),
    ]),
}


def render():
    px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    for name, (sx, sy, w, h, _border, layers) in SPRITES.items():
        for y in range(h):
            for x in range(w):
                out = [0.0, 0.0, 0.0, 0.0]
                for shape, color in layers:
                    hits = 0
                    for j in range(SAMPLES):
                        for i in range(SAMPLES):
                            if shape(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES):
                                hits += 1
                    a = hits / (SAMPLES * SAMPLES) * color[3] / 255.0
                    if a <= 0:
                        continue
                    # "over" compositing, straight alpha
                    oa = a + out[3] * (1 - a)
                    for c in range(3):
                        out[c] = (color[c] * a + out[c] * out[3] * (1 - a)) / oa if oa > 0 else 0
                    out[3] = oa
                px[sy + y][sx + x] = (round(out[0]), round(out[1]), round(out[2]), round(out[3] * 255))
    return px


def write_png(path, px):
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in px)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
    out = os.path.join(root, "assets", "Resources")
    write_png(os.path.join(out, "UIAtlas.png"), render())
    lines = [json.dumps({"name": n, "rect": [s[0], s[1], s[2], s[3]], "border": s[4]}) for n, s in SPRITES.items()]
    with open(os.path.join(out, "UIAtlas.json"), "w") as f:
        f.write('{"sprites": [\n  ' + ",\n  ".join(lines) + "\n]}\n")


if __name__ == "__main__":
    main()
