#!/usr/bin/env python3
"""Writes the engine's sample meshes as glTF 2.0 files with embedded buffers.

Garment.gltf: a hanging cloth grid facing the camera with two morph targets ("Squeeze", "Fold").
Droplet.gltf: a smooth UV sphere for lit showcase shots.
Mannequin.gltf: the runner, a low-poly figure of boxes standing on the origin, facing +z.
Road.gltf: one unit of road along +z, 10 wide, with raised coloured edge kerbs; scale z to length.
Run from this folder: python3 generate.py
"""
import base64
import json
import math
import struct


def write_gltf(path, name, positions, normals, uvs, indices, targets=()):
    blob = bytearray()
    views, accessors = [], []

    def add(data, fmt, count, kind, target, minmax=None):
        while len(blob) % 4:
            blob.append(0)
        offset = len(blob)
        for item in data:
            blob.extend(struct.pack(fmt, *item) if isinstance(item, tuple) else struct.pack(fmt, item))
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob) - offset, "target": target})
        acc = {"bufferView": len(views) - 1, "componentType": 5126 if "f" in fmt else 5125, "count": count, "type": kind}
        if minmax:
            acc["min"], acc["max"] = minmax
        accessors.append(acc)
        return len(accessors) - 1

    def bounds(vs):
        return [min(v[i] for v in vs) for i in range(3)], [max(v[i] for v in vs) for i in range(3)]

    n = len(positions)
    attrs = {
        "POSITION": add(positions, "<3f", n, "VEC3", 34962, bounds(positions)),
        "NORMAL": add(normals, "<3f", n, "VEC3", 34962),
        "TEXCOORD_0": add(uvs, "<2f", n, "VEC2", 34962),
    }
    idx = add(indices, "<I", len(indices), "SCALAR", 34963)
    prim = {"attributes": attrs, "indices": idx, "mode": 4}
    mesh = {"name": name, "primitives": [prim]}
    if targets:
        prim["targets"] = [
            {"POSITION": add(d, "<3f", n, "VEC3", 34962, bounds(d))} for _, d in targets]
        mesh["extras"] = {"targetNames": [t for t, _ in targets]}
    doc = {
        "asset": {"version": "2.0", "generator": "huewave assets/meshes/generate.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0, "name": name}],
        "meshes": [mesh],
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
        "bufferViews": views,
        "accessors": accessors,
    }
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def garment():
    cols, rows = 9, 11
    pos, nor, uv, idx, squeeze, fold = [], [], [], [], [], []
    for r in range(rows):
        for c in range(cols):
            u, v = c / (cols - 1), r / (rows - 1)
            x, y = u - 0.5, v * 1.2
            pos.append((x, y, 0.0))
            nor.append((0.0, 0.0, -1.0))  # faces a camera looking along +z
            uv.append((u, 1.0 - v))       # glTF UVs start at the image's top
            squeeze.append((-0.4 * x, 0.0, 0.0))
            fold.append((0.0, 0.0, 0.08 * math.sin(u * math.pi * 4)))
    for r in range(rows - 1):
        for c in range(cols - 1):
            a = r * cols + c
            b, d, e = a + 1, a + cols, a + cols + 1
            # counter-clockwise seen from -z in glTF's right-handed axes
            idx += [a, e, b, a, d, e]
    write_gltf("Garment.gltf", "Garment", pos, nor, uv, idx, [("Squeeze", squeeze), ("Fold", fold)])


def droplet():
    stacks, slices = 12, 18
    pos, nor, uv, idx = [], [], [], []
    for i in range(stacks + 1):
        phi = math.pi * i / stacks
        for j in range(slices + 1):
            theta = 2 * math.pi * j / slices
            n = (math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta))
            pos.append(tuple(0.5 * c for c in n))
            nor.append(n)
            uv.append((j / slices, i / stacks))
    for i in range(stacks):
        for j in range(slices):
            a = i * (slices + 1) + j
            b, c, d = a + 1, a + slices + 1, a + slices + 2
            idx += [a, b, c, b, d, c]
    write_gltf("Droplet.gltf", "Droplet", pos, nor, uv, idx)


def add_box(pos, nor, uv, idx, lo, hi):
    """Appends an axis-aligned box from corner lo to corner hi, each face with its own UV square."""
    faces = [  # (normal, axis of u, axis of v)
        ((1, 0, 0), 2, 1), ((-1, 0, 0), 2, 1), ((0, 1, 0), 0, 2),
        ((0, -1, 0), 0, 2), ((0, 0, 1), 0, 1), ((0, 0, -1), 0, 1)]
    for n, ua, va in faces:
        axis = [i for i in range(3) if n[i] != 0][0]
        fixed = hi[axis] if n[axis] > 0 else lo[axis]
        base = len(pos)
        for du, dv in ((0, 0), (1, 0), (1, 1), (0, 1)):
            p = [0.0, 0.0, 0.0]
            p[axis] = fixed
            p[ua] = lo[ua] + du * (hi[ua] - lo[ua])
            p[va] = lo[va] + dv * (hi[va] - lo[va])
            pos.append(tuple(p))
            nor.append(tuple(float(c) for c in n))
            uv.append((float(du), float(1 - dv)))
        # wind both triangles counter-clockwise seen from outside
        tri = [base, base + 1, base + 2, base, base + 2, base + 3]
        e1 = [pos[base + 1][i] - pos[base][i] for i in range(3)]
        e2 = [pos[base + 2][i] - pos[base][i] for i in range(3)]
        cross = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0])
        if sum(cross[i] * n[i] for i in range(3)) < 0:
            tri = [base, base + 2, base + 1, base, base + 3, base + 2]
        idx += tri


def mannequin():
    pos, nor, uv, idx = [], [], [], []
    parts = [
        ((-0.22, 0.0, -0.1), (-0.04, 0.8, 0.1)),    # left leg
        ((0.04, 0.0, -0.1), (0.22, 0.8, 0.1)),      # right leg
        ((-0.28, 0.8, -0.14), (0.28, 1.45, 0.14)),  # torso
        ((-0.42, 0.85, -0.08), (-0.3, 1.42, 0.08)),  # left arm
        ((0.3, 0.85, -0.08), (0.42, 1.42, 0.08)),   # right arm
        ((-0.05, 1.45, -0.05), (0.05, 1.55, 0.05)),  # neck
        ((-0.14, 1.55, -0.14), (0.14, 1.85, 0.14)),  # head
    ]
    for lo, hi in parts:
        add_box(pos, nor, uv, idx, lo, hi)
    write_gltf("Mannequin.gltf", "Mannequin", pos, nor, uv, idx)


def road():
    pos, nor, uv, idx = [], [], [], []
    add_box(pos, nor, uv, idx, (-5.0, -0.2, 0.0), (5.0, 0.0, 1.0))      # the running surface
    add_box(pos, nor, uv, idx, (-5.4, -0.2, 0.0), (-5.0, 0.25, 1.0))    # left kerb
    add_box(pos, nor, uv, idx, (5.0, -0.2, 0.0), (5.4, 0.25, 1.0))      # right kerb
    write_gltf("Road.gltf", "Road", pos, nor, uv, idx)


if __name__ == "__main__":
    garment()
    droplet()
    mannequin()
    road()
