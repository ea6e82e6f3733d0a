"""Packs meshes, a skeleton and animation clips into one glTF 2.0 document with an embedded buffer.

Output is byte-for-byte stable for the same input: values are rounded before packing and the JSON
is written with a fixed member order.
"""
import base64
import json
import struct

FLOAT, UNSIGNED_SHORT, UNSIGNED_BYTE, UNSIGNED_INT = 5126, 5123, 5121, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


def _round(v):
    # Rounding keeps the files stable across platforms' last-bit float differences.
    r = round(float(v), 6)
    return 0.0 if r == 0 else r


class Document:
    def __init__(self, generator):
        self.blob = bytearray()
        self.doc = {
            "asset": {"version": "2.0", "generator": generator},
            "scene": 0,
            "scenes": [{"nodes": []}],
            "nodes": [],
            "meshes": [],
            "accessors": [],
            "bufferViews": [],
            "buffers": [],
        }

    # --- raw data -------------------------------------------------------------------------------
    def _view(self, data, target=None):
        while len(self.blob) % 4:
            self.blob.append(0)
        offset = len(self.blob)
        self.blob.extend(data)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(data)}
        if target:
            view["target"] = target
        self.doc["bufferViews"].append(view)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, rows, kind, component=FLOAT, target=ARRAY_BUFFER, minmax=False, normalized=False):
        """rows: list of tuples (or scalars for SCALAR). Returns the accessor index."""
        fmt = {FLOAT: "f", UNSIGNED_SHORT: "H", UNSIGNED_BYTE: "B", UNSIGNED_INT: "I"}[component]
        flat = []
        for r in rows:
            flat.extend(r if isinstance(r, (tuple, list)) else (r,))
        if component == FLOAT:
            flat = [_round(x) for x in flat]
        data = struct.pack("<%d%s" % (len(flat), fmt), *flat)
        # Vertex attributes of byte/short type need rows aligned to 4 bytes: pad each row.
        width = len(rows[0]) if isinstance(rows[0], (tuple, list)) else 1
        size = struct.calcsize(fmt) * width
        stride = None
        if target == ARRAY_BUFFER and size % 4:
            stride = size + (4 - size % 4)
            padded = bytearray()
            for i in range(len(rows)):
                padded.extend(data[i * size:(i + 1) * size])
                padded.extend(b"\0" * (stride - size))
            data = bytes(padded)
        view = self._view(data, target)
        if stride:
            self.doc["bufferViews"][view]["byteStride"] = stride
        acc = {"bufferView": view, "componentType": component, "count": len(rows), "type": kind}
        if normalized:
            acc["normalized"] = True
        if minmax:
            cols = list(zip(*[r if isinstance(r, (tuple, list)) else (r,) for r in rows]))
            acc["min"] = [_round(min(c)) for c in cols]
            acc["max"] = [_round(max(c)) for c in cols]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    # --- scene ----------------------------------------------------------------------------------
    def node(self, name, parent=None, translation=None, rotation=None, scale=None, mesh=None, skin=None):
        n = {"name": name}
        if translation and any(abs(c) > 1e-9 for c in translation):
            n["translation"] = [_round(c) for c in translation]
        if rotation and tuple(rotation) != (0, 0, 0, 1):
            n["rotation"] = [_round(c) for c in rotation]
        if scale and tuple(scale) != (1, 1, 1):
            n["scale"] = [_round(c) for c in scale]
        if mesh is not None:
            n["mesh"] = mesh
        if skin is not None:
            n["skin"] = skin
        self.doc["nodes"].append(n)
        index = len(self.doc["nodes"]) - 1
        if parent is None:
            self.doc["scenes"][0]["nodes"].append(index)
        else:
            self.doc["nodes"][parent].setdefault("children", []).append(index)
        return index

    def mesh(self, builder, name, targets=()):
        """builder: geometry.MeshBuilder. targets: [(name, [delta positions])]."""
        n = len(builder.positions)
        attrs = {
            "POSITION": self.accessor(builder.positions, "VEC3", minmax=True),
            "NORMAL": self.accessor(builder.normals, "VEC3"),
        }
        if builder.uvs:
            attrs["TEXCOORD_0"] = self.accessor(builder.uvs, "VEC2")
        attrs["COLOR_0"] = self.accessor(builder.colors, "VEC4")
        if builder.joints:
            attrs["JOINTS_0"] = self.accessor(builder.joints, "VEC4", UNSIGNED_BYTE)
            attrs["WEIGHTS_0"] = self.accessor(builder.weights, "VEC4")
        big = n > 65535
        indices = self.accessor(builder.indices, "SCALAR", UNSIGNED_INT if big else UNSIGNED_SHORT,
                                ELEMENT_ARRAY_BUFFER)
        prim = {"attributes": attrs, "indices": indices, "mode": 4}
        mesh = {"name": name, "primitives": [prim]}
        if targets:
            prim["targets"] = [{"POSITION": self.accessor(d, "VEC3", minmax=True)} for _, d in targets]
            mesh["weights"] = [0.0] * len(targets)
            mesh["extras"] = {"targetNames": [t for t, _ in targets]}
        self.doc["meshes"].append(mesh)
        return len(self.doc["meshes"]) - 1

    def skin(self, name, joints, inverse_binds):
        """joints: node indices; inverse_binds: column-major 4x4 matrices (16 floats each)."""
        acc = self.accessor([tuple(m) for m in inverse_binds], "MAT4", target=None)
        self.doc.setdefault("skins", []).append(
            {"name": name, "joints": list(joints), "skeleton": joints[0], "inverseBindMatrices": acc})
        return len(self.doc["skins"]) - 1

    def animation(self, name, tracks):
        """tracks: [(node, "translation"|"rotation"|"scale", [times], [values])], linear keys."""
        samplers, channels = [], []
        for node, path, times, values in tracks:
            kind = "VEC4" if path == "rotation" else "VEC3"
            inp = self.accessor(list(times), "SCALAR", target=None, minmax=True)
            out = self.accessor([tuple(v) for v in values], kind, target=None)
            samplers.append({"input": inp, "output": out, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.doc.setdefault("animations", []).append({"name": name, "channels": channels, "samplers": samplers})

    def write(self, path):
        self.doc["buffers"] = [{
            "byteLength": len(self.blob),
            "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(self.blob)).decode(),
        }]
        for key in ("meshes", "accessors", "bufferViews"):
            if not self.doc[key]:
                del self.doc[key]
        with open(path, "w", newline="\n") as f:
            json.dump(self.doc, f, indent=1)
            f.write("\n")
