"""Low-poly solids built from flat-shaded triangles with a vertex colour and, for skinned models,
one joint per solid (rigid skinning) or per-vertex weights.

Coordinates are glTF's: right-handed, y up; a character faces +z, so her left is +x.
"""
import math


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class MeshBuilder:
    def __init__(self, skinned=False):
        self.positions, self.normals, self.colors, self.uvs = [], [], [], []
        self.joints, self.weights, self.indices = [], [], []
        self.skinned = skinned
        self.joint = 0  # joint of the solids added next (rigid skinning)

    def vertex(self, p, n, color, uv=None, joints=None, weights=None):
        self.positions.append(tuple(p))
        self.normals.append(tuple(n))
        self.colors.append(tuple(color) + ((1.0,) if len(color) == 3 else ()))
        if uv is not None:
            self.uvs.append(tuple(uv))
        if self.skinned:
            self.joints.append(tuple(joints) if joints else (self.joint, 0, 0, 0))
            self.weights.append(tuple(weights) if weights else (1.0, 0.0, 0.0, 0.0))
        return len(self.positions) - 1

    def triangle(self, a, b, c, color, inside=None):
        """Flat triangle; wound counter-clockwise seen from outside. `inside` is a point the face
        must turn away from (the solid's centre); without it the given winding is kept."""
        n = cross(sub(b, a), sub(c, a))
        if inside is not None and dot(n, sub(lerp(lerp(a, b, 0.5), c, 1 / 3), inside)) < 0:
            b, c = c, b
            n = scale(n, -1)
        n = normalize(n)
        base = len(self.positions)
        for p in (a, b, c):
            self.vertex(p, n, color)
        self.indices += [base, base + 1, base + 2]

    def quad(self, a, b, c, d, color, inside=None):
        self.triangle(a, b, c, color, inside)
        self.triangle(a, c, d, color, inside)

    # --- solids ---------------------------------------------------------------------------------
    def box(self, center, size, color, top=None):
        """Axis-aligned box; `top` colours the +y face differently."""
        cx, cy, cz = center
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        p = [(cx + sx * hx, cy + sy * hy, cz + sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
        for i, f in enumerate(faces):
            col = top if (top is not None and i == 3) else color
            self.quad(p[f[0]], p[f[1]], p[f[2]], p[f[3]], col, inside=center)

    def frustum(self, base, axis, length, r0, r1, color, segments=8, caps=True, squash=1.0, phase=0.0):
        """A tapered cylinder from `base` along unit `axis`: radius r0 at the base, r1 at the tip.
        `squash` scales the radius along the first side axis (z for an upright solid: elliptic
        sections, flatter front to back)."""
        axis = normalize(axis)
        helper = (1.0, 0.0, 0.0) if abs(axis[0]) < 0.9 else (0.0, 0.0, 1.0)
        u = normalize(cross(axis, helper))
        v = cross(axis, u)
        tip = add(base, scale(axis, length))
        centre = lerp(base, tip, 0.5)

        def ring(c, r):
            out = []
            for i in range(segments):
                a = 2 * math.pi * (i + phase) / segments
                out.append(add(c, add(scale(u, math.cos(a) * r * squash), scale(v, math.sin(a) * r))))
            return out

        lo, hi = ring(base, r0), ring(tip, r1)
        for i in range(segments):
            j = (i + 1) % segments
            if r0 > 1e-6 and r1 > 1e-6:
                self.quad(lo[i], lo[j], hi[j], hi[i], color, inside=centre)
            elif r1 <= 1e-6:
                self.triangle(lo[i], lo[j], tip, color, inside=centre)
            else:
                self.triangle(base, hi[j], hi[i], color, inside=centre)
            if caps and r0 > 1e-6:
                self.triangle(base, lo[i], lo[j], color, inside=centre)
            if caps and r1 > 1e-6:
                self.triangle(tip, hi[i], hi[j], color, inside=centre)

    def cylinder(self, base, height, radius, color, segments=10, squash=1.0):
        self.frustum(base, (0, 1, 0), height, radius, radius, color, segments, squash=squash)

    def segment(self, a, b, r0, r1, color, segments=8):
        """A limb from a to b."""
        d = sub(b, a)
        self.frustum(a, d, math.sqrt(dot(d, d)), r0, r1, color, segments)

    def sphere(self, center, radius, color, rings=5, segments=8, stretch=(1.0, 1.0, 1.0)):
        def point(ri, si):
            th = math.pi * ri / rings
            ph = 2 * math.pi * si / segments
            return (center[0] + radius * stretch[0] * math.sin(th) * math.cos(ph),
                    center[1] + radius * stretch[1] * math.cos(th),
                    center[2] + radius * stretch[2] * math.sin(th) * math.sin(ph))

        for ri in range(rings):
            for si in range(segments):
                a, b = point(ri, si), point(ri, si + 1)
                c, d = point(ri + 1, si + 1), point(ri + 1, si)
                if ri == 0:
                    self.triangle(a, c, d, color, inside=center)
                elif ri == rings - 1:
                    self.triangle(a, b, d, color, inside=center)
                else:
                    self.quad(a, b, c, d, color, inside=center)

    def arch(self, center, radius, thickness, depth, colors, segments=12):
        """A half ring standing in the xy plane over `center`, one colour band per segment."""
        for i in range(segments):
            a0 = math.pi * i / segments
            a1 = math.pi * (i + 1) / segments
            col = colors[i % len(colors)]
            pts = []
            for a in (a0, a1):
                for r in (radius - thickness / 2, radius + thickness / 2):
                    for z in (-depth / 2, depth / 2):
                        pts.append((center[0] + math.cos(a) * r, center[1] + math.sin(a) * r, center[2] + z))
            mid = (center[0] + math.cos((a0 + a1) / 2) * radius, center[1] + math.sin((a0 + a1) / 2) * radius,
                   center[2])
            # corners: index = angle*4 + radius*2 + z
            for f in [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]:
                self.quad(pts[f[0]], pts[f[1]], pts[f[2]], pts[f[3]], col, inside=mid)

    def plane(self, x0, x1, z0, z1, y, color, up=True):
        a, b, c, d = (x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)
        below = (0.0, y - 1.0, 0.0) if up else (0.0, y + 1.0, 0.0)
        self.quad(a, b, c, d, color, inside=(a[0], below[1], a[2]))
