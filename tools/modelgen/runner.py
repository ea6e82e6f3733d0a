"""The runner: a mannequin-like figure rigidly skinned to a 12-joint skeleton, her clips (Run, Stand,
Victory, Defeat), and the dress she wears, smoothly skinned to the same skeleton with two blend shapes.
"""
import math

from geometry import MeshBuilder, normalize, cross, sub, dot

SKIN = (0.99, 0.86, 0.78)
JOINT = (0.95, 0.78, 0.72)
HAIR = (0.56, 0.44, 0.78)
SHORTS = (0.47, 0.58, 0.88)
SHOES = (0.98, 0.6, 0.7)
EYES = (0.28, 0.22, 0.38)
WHITE = (1.0, 1.0, 1.0)

# name, parent, rest position in the model's space (metres, feet at y = 0)
JOINTS = [
    ("Hips", None, (0.0, 0.98, 0.0)),
    ("Spine", "Hips", (0.0, 1.1, 0.0)),
    ("Chest", "Spine", (0.0, 1.3, 0.0)),
    ("Head", "Chest", (0.0, 1.58, 0.0)),
    ("UpperArmL", "Chest", (0.23, 1.52, 0.0)),
    ("LowerArmL", "UpperArmL", (0.25, 1.26, 0.0)),
    ("UpperArmR", "Chest", (-0.23, 1.52, 0.0)),
    ("LowerArmR", "UpperArmR", (-0.25, 1.26, 0.0)),
    ("UpperLegL", "Hips", (0.1, 0.94, 0.0)),
    ("LowerLegL", "UpperLegL", (0.1, 0.52, 0.0)),
    ("UpperLegR", "Hips", (-0.1, 0.94, 0.0)),
    ("LowerLegR", "UpperLegR", (-0.1, 0.52, 0.0)),
]
INDEX = {name: i for i, (name, _, _) in enumerate(JOINTS)}


def add_skeleton(doc):
    """Adds the joint nodes; returns their node indices in JOINTS order."""
    nodes = []
    for name, parent, pos in JOINTS:
        if parent is None:
            nodes.append(doc.node(name, translation=pos))
        else:
            ppos = JOINTS[INDEX[parent]][2]
            nodes.append(doc.node(name, parent=nodes[INDEX[parent]],
                                  translation=(pos[0] - ppos[0], pos[1] - ppos[1], pos[2] - ppos[2])))
    return nodes


def inverse_binds():
    # Rest rotations are identity, so each inverse bind is a translation back to the origin.
    out = []
    for _, _, (x, y, z) in JOINTS:
        out.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
    return out


def body():
    m = MeshBuilder(skinned=True)

    def on(joint):
        m.joint = INDEX[joint]

    on("Hips")
    m.sphere((0, 0.97, 0), 0.17, SHORTS, rings=4, segments=10, stretch=(1.0, 0.62, 0.72))
    on("Spine")
    m.frustum((0, 1.0, 0), (0, 1, 0), 0.3, 0.14, 0.155, SKIN, 10, squash=0.72)
    on("Chest")
    m.frustum((0, 1.28, 0), (0, 1, 0), 0.28, 0.16, 0.19, SKIN, 10, squash=0.7)
    for s in (1, -1):
        m.sphere((0.2 * s, 1.52, 0), 0.065, SKIN, rings=4, segments=6)
    on("Head")
    m.frustum((0, 1.54, 0), (0, 1, 0), 0.16, 0.055, 0.05, SKIN, 8)
    m.sphere((0, 1.8, 0.01), 0.14, SKIN, rings=6, segments=10, stretch=(0.95, 1.08, 1.0))
    m.sphere((0, 1.83, -0.035), 0.143, HAIR, rings=6, segments=10, stretch=(1.0, 1.05, 1.0))
    m.sphere((0, 1.9, -0.15), 0.07, HAIR, rings=4, segments=8)
    for s in (1, -1):
        m.sphere((0.048 * s, 1.815, 0.138), 0.02, EYES, rings=3, segments=6)
    for side, s in (("L", 1), ("R", -1)):
        on("UpperArm" + side)
        m.segment((0.23 * s, 1.52, 0), (0.25 * s, 1.26, 0), 0.05, 0.045, SKIN)
        on("LowerArm" + side)
        m.sphere((0.25 * s, 1.26, 0), 0.046, JOINT, rings=4, segments=6)
        m.segment((0.25 * s, 1.26, 0), (0.26 * s, 1.02, 0), 0.043, 0.035, SKIN)
        m.sphere((0.26 * s, 0.98, 0.0), 0.048, SKIN, rings=4, segments=6)
        on("UpperLeg" + side)
        m.segment((0.1 * s, 0.96, 0), (0.1 * s, 0.52, 0), 0.078, 0.06, SKIN)
        on("LowerLeg" + side)
        m.sphere((0.1 * s, 0.52, 0), 0.06, JOINT, rings=4, segments=6)
        m.segment((0.1 * s, 0.52, 0), (0.1 * s, 0.1, 0), 0.056, 0.042, SKIN)
        m.box((0.1 * s, 0.05, 0.04), (0.11, 0.1, 0.25), SHOES)
    return m


# --- the dress ---------------------------------------------------------------------------------------
# Rings from the neckline down to the hem: height, half-width, half-depth.
PROFILE = [(1.64, 0.085, 0.075), (1.58, 0.19, 0.13), (1.5, 0.215, 0.155), (1.38, 0.2, 0.15),
           (1.24, 0.175, 0.135), (1.12, 0.17, 0.13), (1.0, 0.22, 0.17), (0.86, 0.3, 0.23), (0.7, 0.38, 0.3)]
DRESS_ROWS, DRESS_COLUMNS = 16, 28


def _profile(v):
    f = v * (len(PROFILE) - 1)
    i = min(int(f), len(PROFILE) - 2)
    t = f - i
    a, b = PROFILE[i], PROFILE[i + 1]
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _weights(x, y):
    """Joint weights of a dress vertex: chest to hips down the body, the skirt partly following the legs."""
    w = {}

    def put(j, k):
        if k > 1e-4:
            w[INDEX[j]] = w.get(INDEX[j], 0.0) + k

    if y >= 1.32:
        put("Chest", 1)
    elif y >= 1.15:
        t = (y - 1.15) / 0.17
        put("Chest", t)
        put("Spine", 1 - t)
    elif y >= 1.0:
        t = (y - 1.0) / 0.15
        put("Spine", t)
        put("Hips", 1 - t)
    else:
        depth = min(max((1.0 - y) / 0.3, 0.0), 1.0) * 0.55
        left = depth * min(max(0.5 + x / 0.3, 0.0), 1.0)
        right = depth * min(max(0.5 - x / 0.3, 0.0), 1.0)
        put("UpperLegL", left)
        put("UpperLegR", right)
        put("Hips", 1 - left - right)
    items = sorted(w.items(), key=lambda kv: -kv[1])[:4]
    total = sum(k for _, k in items)
    joints = [j for j, _ in items] + [0] * (4 - len(items))
    weights = [k / total for _, k in items] + [0.0] * (4 - len(items))
    # Rounded weights must still sum to one exactly enough for validators.
    weights = [round(k, 5) for k in weights]
    weights[0] = round(1.0 - sum(weights[1:]), 5)
    return tuple(joints), tuple(weights)


def dress():
    """One UV island over [0,1]^2: u runs once around the body from the left side, v from neckline
    to hem (glTF's v = 0 is the texture's top row)."""
    m = MeshBuilder(skinned=True)
    grid = []
    for r in range(DRESS_ROWS + 1):
        v = r / DRESS_ROWS
        y, rx, rz = _profile(v)
        row = []
        for c in range(DRESS_COLUMNS + 1):
            u = c / DRESS_COLUMNS
            a = 2 * math.pi * u
            row.append(((rx * math.cos(a), y, rz * math.sin(a)), (u, v)))
        grid.append(row)

    def p(r, c):
        return grid[max(0, min(DRESS_ROWS, r))][c % DRESS_COLUMNS][0]

    index = {}
    squeeze, flare = [], []
    for r in range(DRESS_ROWS + 1):
        for c in range(DRESS_COLUMNS + 1):
            pos, uv = grid[r][c]
            tu = sub(p(r, c + 1), p(r, c - 1))
            tv = sub(p(r + 1, c), p(r - 1, c))
            n = normalize(cross(tu, tv))
            if dot(n, (pos[0], 0.0, pos[2])) < 0:
                n = (-n[0], -n[1], -n[2])
            joints, weights = _weights(pos[0], pos[1])
            index[r, c] = m.vertex(pos, n, WHITE, uv, joints, weights)
            v = uv[1]
            squeeze.append((-0.35 * pos[0] * v, 0.0, 0.08 * pos[2] * v))
            flare.append((0.5 * pos[0] * v * v, 0.1 * v * v, 0.5 * pos[2] * v * v))
    for r in range(DRESS_ROWS):
        for c in range(DRESS_COLUMNS):
            a, b, cc, d = index[r, c], index[r, c + 1], index[r + 1, c + 1], index[r + 1, c]
            # Counter-clockwise seen from outside (checked against the outward normal of `a`).
            pa, pb, pd = m.positions[a], m.positions[b], m.positions[d]
            facing = dot(cross(sub(pb, pa), sub(pd, pa)), (pa[0], 0.0, pa[2]))
            if facing > 0:
                m.indices += [a, b, cc, a, cc, d]
            else:
                m.indices += [a, cc, b, a, d, cc]
    return m, [("Squeeze", squeeze), ("Flare", flare)]


# --- clips ---------------------------------------------------------------------------------------------
def quat(axis, degrees):
    x, y, z = normalize(axis)
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return (x * s, y * s, z * s, math.cos(h))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def euler(x=0.0, y=0.0, z=0.0):
    return qmul(quat((0, 1, 0), y), qmul(quat((1, 0, 0), x), quat((0, 0, 1), z)))


def _clip(nodes, length, keys, pose):
    """pose(t) -> {joint: (rotation quat) or ("T", translation)}; sampled at `keys` + 1 times."""
    times = [length * i / keys for i in range(keys + 1)]
    frames = [pose(t) for t in times]
    tracks = []
    for name in sorted(frames[0], key=lambda n: INDEX[n]):
        rot = [f[name]["r"] for f in frames if "r" in f[name]]
        if rot:
            # Keep neighbouring keys in the same hemisphere so the blend takes the short way.
            for i in range(1, len(rot)):
                if sum(a * b for a, b in zip(rot[i], rot[i - 1])) < 0:
                    rot[i] = tuple(-c for c in rot[i])
            tracks.append((nodes[INDEX[name]], "rotation", times, rot))
        pos = [f[name]["t"] for f in frames if "t" in f[name]]
        if pos:
            tracks.append((nodes[INDEX[name]], "translation", times, pos))
    return tracks


def _hips(dy):
    x, y, z = JOINTS[0][2]
    return (x, y + dy, z)


def run_pose(t, length=0.6):
    s = math.sin(2 * math.pi * t / length)
    c = math.cos(2 * math.pi * t / length)
    knee_l = 15 + 55 * max(0.0, -math.sin(2 * math.pi * t / length + 0.9))
    knee_r = 15 + 55 * max(0.0, math.sin(2 * math.pi * t / length + 0.9))
    return {
        "Hips": {"t": _hips(0.05 * abs(c) - 0.03), "r": euler(y=-6 * s)},
        "Spine": {"r": euler(x=9)},
        "Chest": {"r": euler(y=12 * s)},
        "Head": {"r": euler(x=-6, y=-8 * s)},
        "UpperArmL": {"r": euler(x=38 * s, z=10)},
        "LowerArmL": {"r": euler(x=-75)},
        "UpperArmR": {"r": euler(x=-38 * s, z=-10)},
        "LowerArmR": {"r": euler(x=-75)},
        "UpperLegL": {"r": euler(x=-38 * s)},
        "LowerLegL": {"r": euler(x=knee_l)},
        "UpperLegR": {"r": euler(x=38 * s)},
        "LowerLegR": {"r": euler(x=knee_r)},
    }


def stand_pose(t, length=2.0):
    b = math.sin(2 * math.pi * t / length)
    return {
        "Hips": {"t": _hips(0.006 * b), "r": euler()},
        "Spine": {"r": euler(x=1.5 * b)},
        "Chest": {"r": euler(x=-1.5 * b)},
        "Head": {"r": euler(y=4 * b)},
        "UpperArmL": {"r": euler(z=8 + 2 * b)},
        "LowerArmL": {"r": euler(x=-12)},
        "UpperArmR": {"r": euler(z=-8 - 2 * b)},
        "LowerArmR": {"r": euler(x=-12)},
        "UpperLegL": {"r": euler(z=2)},
        "LowerLegL": {"r": euler()},
        "UpperLegR": {"r": euler(z=-2)},
        "LowerLegR": {"r": euler()},
    }


def victory_pose(t, length=1.0):
    hop = abs(math.sin(2 * math.pi * t / length))
    wave = math.sin(4 * math.pi * t / length)
    return {
        "Hips": {"t": _hips(0.12 * hop), "r": euler()},
        "Spine": {"r": euler(x=-6)},
        "Chest": {"r": euler(x=-4, y=6 * wave)},
        "Head": {"r": euler(x=-12)},
        "UpperArmL": {"r": euler(x=-10, z=145 + 10 * wave)},
        "LowerArmL": {"r": euler(z=15)},
        "UpperArmR": {"r": euler(x=-10, z=-145 - 10 * wave)},
        "LowerArmR": {"r": euler(z=-15)},
        "UpperLegL": {"r": euler(x=-25 * hop, z=4)},
        "LowerLegL": {"r": euler(x=45 * hop)},
        "UpperLegR": {"r": euler(x=-25 * hop, z=-4)},
        "LowerLegR": {"r": euler(x=45 * hop)},
    }


def defeat_pose(t, length=2.0):
    """Slumped and sad: bent forward, head down, arms hanging, a slow sway."""
    b = math.sin(2 * math.pi * t / length)
    return {
        "Hips": {"t": _hips(-0.06), "r": euler(y=3 * b)},
        "Spine": {"r": euler(x=22)},
        "Chest": {"r": euler(x=10)},
        "Head": {"r": euler(x=32, y=6 * b)},
        "UpperArmL": {"r": euler(x=-18, z=4)},
        "LowerArmL": {"r": euler(x=-10)},
        "UpperArmR": {"r": euler(x=-18, z=-4)},
        "LowerArmR": {"r": euler(x=-10)},
        "UpperLegL": {"r": euler(x=-14, z=2)},
        "LowerLegL": {"r": euler(x=22)},
        "UpperLegR": {"r": euler(x=-14, z=-2)},
        "LowerLegR": {"r": euler(x=22)},
    }


def write_runner(doc_type, path):
    doc = doc_type("huewave tools/modelgen")
    nodes = add_skeleton(doc)
    skin = doc.skin("RunnerSkeleton", nodes, inverse_binds())
    doc.node("RunnerBody", mesh=doc.mesh(body(), "RunnerBody"), skin=skin)
    doc.animation("Run", _clip(nodes, 0.6, 12, run_pose))
    doc.animation("Stand", _clip(nodes, 2.0, 8, stand_pose))
    doc.animation("Victory", _clip(nodes, 1.0, 12, victory_pose))
    doc.animation("Defeat", _clip(nodes, 2.0, 8, defeat_pose))
    doc.write(path)


def write_garment(doc_type, path):
    doc = doc_type("huewave tools/modelgen")
    nodes = add_skeleton(doc)
    skin = doc.skin("RunnerSkeleton", nodes, inverse_binds())
    mesh, targets = dress()
    doc.node("RunnerGarment", mesh=doc.mesh(mesh, "RunnerGarment", targets), skin=skin)
    doc.write(path)
