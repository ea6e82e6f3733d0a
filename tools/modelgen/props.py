"""The road, its items and the scenery, as static vertex-coloured meshes.

Pieces that take a dye colour at run time (a dropper's dye, the bath's liquid) are separate white
meshes, so one material tint colours them. Parts that move (the print station's press) are separate
meshes too, each with its origin where it hinges or hangs.
"""
import math

from geometry import MeshBuilder

ROAD = (0.93, 0.91, 0.96)
ROAD_TILE = (0.86, 0.85, 0.93)
LANE = (0.55, 0.74, 0.98)
CURB_A = (0.98, 0.52, 0.62)
CURB_B = (1.0, 0.97, 0.95)
SIDE = (0.86, 0.83, 0.9)
LILAC = (0.74, 0.66, 0.92)
BUTTER = (1.0, 0.88, 0.55)
MINT = (0.6, 0.88, 0.76)
PEACH = (1.0, 0.74, 0.6)
SKY = (0.62, 0.82, 0.98)
STEEL = (0.82, 0.84, 0.9)
DARK = (0.42, 0.4, 0.52)
WHITE = (1.0, 1.0, 1.0)
CLOUD = (0.98, 0.97, 1.0)
AQUA = (0.56, 0.84, 0.93)
GRASS = (0.6, 0.84, 0.62)
LEAF = (0.5, 0.82, 0.6)
LEAF2 = (0.62, 0.88, 0.55)
TRUNK = (0.82, 0.66, 0.55)
POT = (0.96, 0.7, 0.62)
ROPE = (0.98, 0.82, 0.5)
RAINBOW = [(0.98, 0.62, 0.68), (1.0, 0.78, 0.55), (1.0, 0.92, 0.58), (0.66, 0.9, 0.7), (0.62, 0.8, 0.98),
           (0.76, 0.66, 0.95)]

ROAD_HALF = 5.0     # the runner's lateral range is ±4; the surface reaches a little past it
ROAD_LENGTH = 20.0
CURB = 0.5


def road_piece(length, tiles):
    """`length` units of road along +z from its origin: pale tiles, lane lines, striped curbs."""
    m = MeshBuilder()
    for i in range(tiles):
        z0, z1 = length * i / tiles, length * (i + 1) / tiles
        m.plane(-ROAD_HALF, ROAD_HALF, z0, z1, 0.0, ROAD if i % 2 == 0 else ROAD_TILE)
    m.box((0, -0.32, length / 2), (2 * ROAD_HALF, 0.6, length), SIDE)  # top just under the tiles
    for x in (-4.55, 4.55):
        m.plane(x - 0.08, x + 0.08, 0.0, length, 0.01, LANE)
    for k in range(int(length / 2)):
        col = CURB_A if k % 2 == 0 else CURB_B
        for s in (-1, 1):
            m.box((s * (ROAD_HALF + CURB / 2), -0.15, 2 * k + 1), (CURB, 0.6, 2.0), col)
    return m


def road_straight():
    return road_piece(ROAD_LENGTH, 8)


def road_short():
    """A 4-unit piece for fitting a road's length around its items."""
    return road_piece(4.0, 2)


def ground():
    """A wide pastel meadow under the road (the road sits on it at y = 0)."""
    m = MeshBuilder()
    m.plane(-80, 80, -60, 640, -0.45, GRASS)
    return m


def sky_dome():
    """Inside of a big dome, vertex colours from a pale horizon to a soft blue top."""
    m = MeshBuilder()
    rings, segments, r = 8, 16, 400.0
    horizon, top, low = (1.0, 0.93, 0.9), (0.55, 0.75, 0.98), (0.9, 0.94, 1.0)

    def point(ri, si):
        th = (math.pi / 2) * (1 - ri / rings) * 1.15 - 0.15  # a little below the horizon too
        ph = 2 * math.pi * si / segments
        return (r * math.cos(th) * math.cos(ph), r * math.sin(th), r * math.cos(th) * math.sin(ph))

    def colour(ri):
        t = ri / rings
        if t < 0.15:
            return low
        k = (t - 0.15) / 0.85
        return tuple(a + (b - a) * k ** 1.3 for a, b in zip(horizon, top))

    for ri in range(rings):
        for si in range(segments):
            a, b = point(ri, si), point(ri, si + 1)
            c, d = point(ri + 1, si + 1), point(ri + 1, si)
            base = len(m.positions)
            for p, rr in ((a, ri), (b, ri), (c, ri + 1), (d, ri + 1)):
                n = tuple(-x / r for x in p)
                m.vertex(p, n, colour(rr))
            # wound to face the dome's centre
            m.indices += [base, base + 2, base + 1, base, base + 3, base + 2]
    return m


def dropper_body():
    """A hanging bucket with a nozzle; the origin is the nozzle's tip (drops fall from there)."""
    m = MeshBuilder()
    m.frustum((0, 0.0, 0), (0, 1, 0), 0.35, 0.0, 0.16, STEEL, 10)            # nozzle cone, tip at 0
    m.cylinder((0, 0.3, 0), 0.12, 0.2, DARK, 10)                              # collar
    m.frustum((0, 0.42, 0), (0, 1, 0), 0.9, 0.42, 0.62, WHITE, 14, caps=True)  # bucket
    m.frustum((0, 1.28, 0), (0, 1, 0), 0.1, 0.66, 0.66, LILAC, 14)             # rim band
    for s in (-1, 1):
        m.segment((0.64 * s, 1.3, 0), (0.35 * s, 2.0, 0), 0.035, 0.035, DARK, 6)
    m.segment((-0.37, 2.0, 0), (0.37, 2.0, 0), 0.04, 0.04, DARK, 6)              # handle
    m.segment((0, 2.0, 0), (0, 2.5, 0), 0.04, 0.04, DARK, 6)                     # hook
    # The little cloud it hangs from.
    for (x, y, z, r) in ((0, 2.75, 0, 0.55), (0.6, 2.62, 0.1, 0.42), (-0.62, 2.64, -0.05, 0.44),
                         (0.25, 3.1, -0.1, 0.42), (-0.3, 3.05, 0.15, 0.38)):
        m.sphere((x, y, z), r, CLOUD, rings=4, segments=8)
    return m


def dropper_dye():
    """The dye: the bucket's surface, a band round it and a drop falling from the nozzle (white,
    tinted by material), so a dropper shows its colour from any side."""
    m = MeshBuilder()
    m.cylinder((0, 1.26, 0), 0.04, 0.61, WHITE, 14)
    m.frustum((0, 0.68, 0), (0, 1, 0), 0.22, 0.5, 0.545, WHITE, 14)
    m.sphere((0, -0.5, 0), 0.16, WHITE, rings=5, segments=8)
    m.frustum((0, -0.42, 0), (0, 1, 0), 0.34, 0.15, 0.0, WHITE, 8, caps=False)
    m.sphere((0, -1.15, 0), 0.1, WHITE, rings=4, segments=8)
    return m


def print_station():
    """Two pillars beside the road and a beam over it; the press hangs from the beam's centre."""
    m = MeshBuilder()
    for s in (-1, 1):
        x = s * (ROAD_HALF + 0.9)
        m.box((x, 0.2, 0), (1.0, 0.4, 1.6), DARK)
        m.box((x, 2.8, 0), (0.7, 5.0, 0.9), LILAC)
        m.box((x, 5.4, 0), (0.9, 0.3, 1.1), BUTTER)
        for k in range(3):
            m.box((x - s * 0.36, 1.2 + k * 1.3, 0), (0.04, 0.5, 0.6), BUTTER)
    m.box((0, 5.8, 0), (2 * ROAD_HALF + 2.8, 0.7, 1.2), BUTTER)
    m.box((0, 6.3, 0), (3.2, 0.5, 1.6), PEACH)
    m.box((0, 6.65, 0), (2.0, 0.2, 1.1), LILAC)
    for s in (-1, 1):
        m.sphere((s * 1.2, 5.6, -0.62), 0.12, MINT, rings=3, segments=6)
    return m


def print_press():
    """The press: a piston and a wide stamp; its origin is at the top where it meets the beam."""
    m = MeshBuilder()
    m.cylinder((0, -1.6, 0), 1.6, 0.18, STEEL, 10)
    m.cylinder((0, -0.6, 0), 0.6, 0.32, DARK, 10)
    m.box((0, -1.8, 0), (8.2, 0.4, 2.2), PEACH, top=BUTTER)
    m.box((0, -2.1, 0), (7.6, 0.2, 1.9), MINT)
    for s in (-1, 1):
        m.box((s * 3.9, -1.55, 0), (0.3, 0.2, 2.3), LILAC)
    return m


BATH_LENGTH = 12.0
BATH_DEPTH = 1.6


def dye_bath():
    """A sunken pool as long as 12 units of road (origin at its near edge): tiled basin and rim."""
    m = MeshBuilder()
    L, H, D = BATH_LENGTH, ROAD_HALF, BATH_DEPTH
    rim = 0.6
    # near and far rims at road level
    m.box((0, -0.3, rim / 2), (2 * H, 0.6, rim), SIDE, top=CURB_B)
    m.box((0, -0.3, L - rim / 2), (2 * H, 0.6, rim), SIDE, top=CURB_B)
    # basin walls, floor
    m.box((0, -D / 2, rim + 0.1), (2 * H, D, 0.2), AQUA)
    m.box((0, -D / 2, L - rim - 0.1), (2 * H, D, 0.2), AQUA)
    for s in (-1, 1):
        m.box((s * (H - 0.1), -D / 2, L / 2), (0.2, D, L - 2 * rim), AQUA)
    tiles = 6
    for i in range(tiles):
        z0 = rim + (L - 2 * rim) * i / tiles
        z1 = rim + (L - 2 * rim) * (i + 1) / tiles
        m.plane(-H + 0.2, H - 0.2, z0, z1, -D, AQUA if i % 2 else (0.8, 0.94, 0.97))
    # striped curbs along both sides, as on the road
    for k in range(int(L / 2)):
        col = CURB_A if k % 2 == 0 else CURB_B
        for s in (-1, 1):
            m.box((s * (ROAD_HALF + CURB / 2), -0.15, 2 * k + 1), (CURB, 0.6, 2.0), col)
    # a ladder of steps at the far end, where the runner climbs out
    for k in range(3):
        m.box((0, -D + 0.3 + k * 0.45, L - rim - 0.45 - k * 0.35), (3.0, 0.14, 0.5), CURB_B)
    return m


def dye_bath_liquid():
    """The bath's surface, gently rippled (white, tinted by material), 0.4 below road level."""
    m = MeshBuilder()
    L, H = BATH_LENGTH, ROAD_HALF - 0.2
    nx, nz = 10, 12
    z0, z1 = 0.8, L - 0.8

    def y(i, j):
        return -0.4 + 0.05 * math.sin(i * 1.7 + j * 0.9) * math.cos(j * 1.3)

    for i in range(nx):
        for j in range(nz):
            xa, xb = -H + 2 * H * i / nx, -H + 2 * H * (i + 1) / nx
            za, zb = z0 + (z1 - z0) * j / nz, z0 + (z1 - z0) * (j + 1) / nz
            a, b = (xa, y(i, j), za), (xa, y(i, j + 1), zb)
            c, d = (xb, y(i + 1, j + 1), zb), (xb, y(i + 1, j), za)
            below = (xa, -5.0, za)
            m.triangle(a, b, c, WHITE, inside=below)
            m.triangle(a, c, d, WHITE, inside=below)
    return m


def narrow_wall():
    """A 10-unit wall along z (origin at its near end, centre of its foot), rounded, striped."""
    m = MeshBuilder()
    length = 10.0
    m.box((0, 0.1, length / 2), (0.9, 0.2, length), DARK)
    m.box((0, 0.75, length / 2), (0.6, 1.1, length), LILAC)
    m.frustum((0, 1.3, 0), (0, 0, 1), length, 0.3, 0.3, BUTTER, 10, squash=1.0, phase=0.5)
    for k in range(5):
        m.box((0, 0.75, 1 + 2 * k), (0.62, 1.1, 0.25), WHITE)
    return m


def bollard():
    """A round post with a cap and a band; origin at its foot."""
    m = MeshBuilder()
    m.cylinder((0, 0, 0), 0.12, 0.34, DARK, 10)
    m.cylinder((0, 0.12, 0), 1.1, 0.24, PEACH, 10)
    m.cylinder((0, 0.75, 0), 0.18, 0.25, WHITE, 10)
    m.sphere((0, 1.22, 0), 0.25, BUTTER, rings=4, segments=10)
    return m


def end_gate():
    """The finish gate over the road: two striped towers and a chequered banner."""
    m = MeshBuilder()
    for s in (-1, 1):
        x = s * (ROAD_HALF + 1.0)
        m.box((x, 0.25, 0), (1.4, 0.5, 1.4), DARK)
        for k in range(6):
            m.box((x, 0.5 + 0.9 * k + 0.45, 0), (1.0, 0.9, 1.0), RAINBOW[k % len(RAINBOW)])
        m.frustum((x, 5.9, 0), (0, 1, 0), 1.2, 0.75, 0.0, PEACH, 8)
        m.sphere((x, 7.2, 0), 0.2, BUTTER, rings=4, segments=8)
    width = 2 * ROAD_HALF + 1.2
    cells = 12
    for i in range(cells):
        for j in range(2):
            col = WHITE if (i + j) % 2 == 0 else (0.5, 0.48, 0.62)
            x = -width / 2 + width * (i + 0.5) / cells
            m.box((x, 4.6 + j * 0.5, 0), (width / cells, 0.5, 0.3), col)
    m.box((0, 5.5, 0), (width + 0.4, 0.3, 0.5), LILAC)
    return m


def podium():
    """The display model's stand at the end of the road: a round stepped plinth."""
    m = MeshBuilder()
    m.cylinder((0, 0, 0), 0.3, 1.8, LILAC, 20)
    m.cylinder((0, 0.3, 0), 0.25, 1.4, WHITE, 20)
    m.cylinder((0, 0.55, 0), 0.12, 1.2, BUTTER, 20)
    return m


def arch():
    """A rainbow arch to stand over or beside the road; origin at the middle of its base."""
    m = MeshBuilder()
    m.arch((0, 0, 0), 7.0, 0.9, 1.0, RAINBOW, segments=12)
    for s in (-1, 1):
        m.box((s * 7.0, 0.1, 0), (1.5, 0.2, 1.5), WHITE)
    return m


def plant():
    """A potted bush of a few low-poly balls."""
    m = MeshBuilder()
    m.frustum((0, 0, 0), (0, 1, 0), 0.7, 0.45, 0.6, POT, 10)
    m.cylinder((0, 0.7, 0), 0.1, 0.65, WHITE, 10)
    m.sphere((0, 1.35, 0), 0.6, LEAF, rings=4, segments=8)
    m.sphere((0.38, 1.15, 0.15), 0.4, LEAF2, rings=4, segments=7)
    m.sphere((-0.32, 1.2, -0.2), 0.42, LEAF2, rings=4, segments=7)
    m.sphere((0.05, 1.9, -0.05), 0.35, LEAF, rings=4, segments=7)
    return m


def tree():
    """A tall cone tree."""
    m = MeshBuilder()
    m.cylinder((0, 0, 0), 1.2, 0.22, TRUNK, 8)
    m.frustum((0, 1.0, 0), (0, 1, 0), 2.2, 1.3, 0.0, LEAF, 9)
    m.frustum((0, 2.3, 0), (0, 1, 0), 1.8, 1.0, 0.0, LEAF2, 9)
    m.frustum((0, 3.4, 0), (0, 1, 0), 1.4, 0.7, 0.0, LEAF, 9)
    return m


def rope_barrier():
    """One 4-unit tile of rope barrier along z: a post at the near end and a sagging rope to the next."""
    m = MeshBuilder()
    m.cylinder((0, 0, 0), 0.1, 0.26, DARK, 8)
    m.cylinder((0, 0.1, 0), 1.0, 0.1, STEEL, 8)
    m.sphere((0, 1.14, 0), 0.14, BUTTER, rings=3, segments=8)
    pieces = 8
    for i in range(pieces):
        def pt(k):
            t = k / pieces
            return (0.0, 0.95 - 0.35 * math.sin(math.pi * t), 4.0 * t)
        m.segment(pt(i), pt(i + 1), 0.045, 0.045, ROPE if i % 2 == 0 else CURB_A, 6)
    return m


PROPS = [
    ("RoadStraight", road_straight),
    ("RoadShort", road_short),
    ("Ground", ground),
    ("SkyDome", sky_dome),
    ("DropperBody", dropper_body),
    ("DropperDye", dropper_dye),
    ("PrintStation", print_station),
    ("PrintPress", print_press),
    ("DyeBath", dye_bath),
    ("DyeBathLiquid", dye_bath_liquid),
    ("NarrowWall", narrow_wall),
    ("Bollard", bollard),
    ("EndGate", end_gate),
    ("Podium", podium),
    ("Arch", arch),
    ("Plant", plant),
    ("Tree", tree),
    ("RopeBarrier", rope_barrier),
]


def write_prop(doc_type, name, build, path):
    doc = doc_type("huewave tools/modelgen")
    doc.node(name, mesh=doc.mesh(build(), name))
    doc.write(path)
