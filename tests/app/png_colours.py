"""Reads a PNG (8-bit RGB or RGBA, as the game writes them) with the standard library only, for the
command-line tests that look at what the game drew."""
import struct
import zlib


def read_png(path):
    """Returns (width, height, rows) with rows a list of lists of (r, g, b) tuples, top row first."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: only 8-bit RGB/RGBA"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        prev = line
    return width, height, rows


def has_colour(rows, rgb, tolerance=40):
    """True when some pixel lies within `tolerance` (RGB distance) of `rgb`."""
    t2 = tolerance * tolerance
    return any(sum((p[k] - rgb[k]) ** 2 for k in range(3)) <= t2 for row in rows for p in row)


def spots(rows, rgb, tolerance=40):
    """Areas in pixels of the separate patches (4-connected) of pixels within `tolerance` of `rgb`."""
    t2 = tolerance * tolerance
    h, w = len(rows), len(rows[0]) if rows else 0
    near = [[sum((p[k] - rgb[k]) ** 2 for k in range(3)) <= t2 for p in row] for row in rows]
    seen = [[False] * w for _ in range(h)]
    areas = []
    for y in range(h):
        for x in range(w):
            if not near[y][x] or seen[y][x]:
                continue
            seen[y][x], stack, area = True, [(x, y)], 0
            while stack:
                cx, cy = stack.pop()
                area += 1
                for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                    if 0 <= nx < w and 0 <= ny < h and near[ny][nx] and not seen[ny][nx]:
                        seen[ny][nx] = True
                        stack.append((nx, ny))
            areas.append(area)
    return areas
