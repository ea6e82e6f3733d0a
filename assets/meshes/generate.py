#!/usr/bin/env python3
"""Writes the engine's sample meshes as glTF 2.0 files with embedded buffers.

Garment.gltf: a hanging cloth grid facing the camera with two morph targets ("Squeeze", "Fold").
Droplet.gltf: a smooth UV sphere for lit showcase shots.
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


if __name__ == "__main__":
    garment()
    droplet()
