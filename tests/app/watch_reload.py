"""`play --watch` as a level designer uses it, headless on a copy of the assets.
  watch_reload.py HUEWAVE ASSETS edits   a level playing: a material's colour is rewritten, the scene
      broken and then fixed with its droppers moved; the report lists the three reloads, the broken one
      with its error, the material swapped in place (the sky is magenta in the win's screenshot) and
      the level restarted with the droppers where the fixed file puts them (no stain on the runner's way).
  watch_reload.py HUEWAVE ASSETS leaks   100 reloads on the prepare screen (materials, shaders and
      textures in place, a timeline now and then, which plays the level again): live GPU names, render
      resources and engine objects stay where they were after the first twenty; the run ends with a
      material broken, whose error is still on screen."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
from png_colours import read_png  # noqa: E402

huewave, assets_src, mode = sys.argv[1], sys.argv[2], sys.argv[3]
work = tempfile.mkdtemp()
assets = os.path.join(work, "assets")
shutil.copytree(assets_src, assets)
lines = []
seen = threading.Condition()


def start(args):
    env = dict(os.environ, HUEWAVE_ASSETS=assets)
    game = subprocess.Popen([huewave, "play", "--headless", "--watch", "--data-dir", os.path.join(work, "save"),
                             "--report", os.path.join(work, "r.json")] + args,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)

    def read():
        for line in game.stdout:
            with seen:
                lines.append(line.rstrip("\n"))
                seen.notify_all()
    threading.Thread(target=read, daemon=True).start()
    return game


def reloads():
    return [l for l in lines if l.startswith("reload: ")]


def wait_reload(n, what, timeout=10):
    """Waits for the n-th reload line; it must name `what`. Returns the line."""
    deadline = time.time() + timeout
    with seen:
        while len(reloads()) < n:
            left = deadline - time.time()
            if left <= 0:
                sys.exit(f"FAIL: no reload of {what} within {timeout} s:\n" + "\n".join(lines[-15:]))
            seen.wait(left)
    line = reloads()[n - 1]
    if what not in line:
        sys.exit(f"FAIL: reload {n} is {line!r}, expected {what}")
    return line


def write(path, text):
    # As an editor saves: a new file put in place.
    full = os.path.join(assets, path)
    with open(full + ".tmp", "w") as f:
        f.write(text)
    os.replace(full + ".tmp", full)


def read(path):
    return open(os.path.join(assets, path)).read()


def finish(game, timeout):
    try:
        game.wait(timeout)
    except subprocess.TimeoutExpired:
        game.kill()
        sys.exit("FAIL: the run did not end:\n" + "\n".join(lines[-15:]))
    if game.returncode != 0:
        sys.exit(f"FAIL: exit {game.returncode}:\n" + "\n".join(lines[-15:]))
    return json.load(open(os.path.join(work, "r.json")))


def edits():
    shots = os.path.join(work, "shots")
    game = start(["--scene", "Level_1", "--levels", "1", "--frames", "4000", "--screenshots", shots])
    time.sleep(2)
    sky = "materials/ArtSky.mat.json"
    write(sky, read(sky).replace('"_Color": [1, 1, 1, 1]', '"_Color": [1, 0, 1, 1]'))
    wait_reload(1, sky + " material")
    scene = "scenes/Level_1.scene.json"
    good = read(scene)
    write(scene, good.replace('"name": "Dropper_Red", "position": [0, 5.4, 55], "components": [{"type": "Huewave.RoadItemCode.RoadItemDroplet"',
                              '"name": "Dropper_Red", "position": [0, 5.4, 55], "components": [{"type": "Huewave.RoadItemCode.Nonsense"'))
    wait_reload(2, scene + " scene")
    # Fixed, with every dropper moved off the runner's straight way.
    write(scene, re.sub(r'("name": "Dropper_[A-Za-z_]+", "position": \[)-?[0-9.]+', r"\g<1>3.6", good))
    wait_reload(3, scene + " scene")
    r = finish(game, 120)
    got = [(e["file"], e["kind"], bool(e["errors"])) for e in r["reloads"]]
    assert got == [(sky, "material", False), (scene, "scene", True), (scene, "scene", False)], got
    frames = [e["frame"] for e in r["reloads"]]
    assert frames == sorted(frames) and frames[0] > 0, frames
    assert any("/RoadItems/Dropper_Red: unknown component type 'Huewave.RoadItemCode.Nonsense'" in e
               for e in r["reloads"][1]["errors"]), r["reloads"][1]
    assert r["levels"][-1]["scene"] == "Level_1" and r["levels"][-1]["result"] == "Win", r["levels"]
    assert r["levels"][-1]["stains"] == 0, ("the moved droppers still stained the garment", r["levels"][-1])
    win = [n for n in sorted(os.listdir(shots)) if n.endswith("_GameWin.png")]
    assert win, os.listdir(shots)
    width, height, rows = read_png(os.path.join(shots, win[-1]))
    top = [p for row in rows[: height // 10] for p in row]
    magenta = sum(1 for (red, green, blue) in top if red > 2 * green + 40 and blue > 2 * green + 40)
    assert magenta > len(top) // 2, f"the sky is not magenta: {magenta} of {len(top)} pixels"
    print("watch edits ok:", got)


def leaks():
    game = start(["--frames", "3600"])
    time.sleep(4)  # the prepare screen
    sky, shader, texture = "materials/ArtSky.mat.json", "shaders/VertexUnlit.shader", "textures/DecalStar.png"
    timeline = "timelines/Level_1_End1.timeline.json"
    sky_text, shader_text, timeline_text = read(sky), read(shader), read(timeline)
    star, logo = (open(os.path.join(assets, "textures", n), "rb").read() for n in ("DecalStar.png", "DecalLogo.png"))
    for n in range(1, 101):
        if n % 20 == 0:
            write(timeline, timeline_text + "\n" * (n // 20))
            wait_reload(n, timeline + " timeline")
            time.sleep(3)  # the level played again, back on the prepare screen
            continue
        kind = n % 3
        if kind == 0:
            write(sky, sky_text.replace('"_Color": [1, 1, 1, 1]', '"_Color": [1, 1, %s, 1]' % (n % 2)))
            wait_reload(n, sky + " material")
        elif kind == 1:
            write(shader, shader_text + "\n// edit %d\n" % n)
            wait_reload(n, shader + " shader")
        else:
            with open(os.path.join(assets, texture), "wb") as f:
                f.write(logo if n % 2 else star)
            wait_reload(n, texture + " texture")
    write(sky, sky_text.replace('"_Color"', '"_Colour"'))
    wait_reload(101, sky + " material")
    r = finish(game, 120)
    figures = [dict(kv.split("=") for kv in l.split()[2:]) for l in lines if l.startswith("reload soak ")]
    assert len(figures) == 101, len(figures)
    for key in ("textures", "targets", "buffers", "programs", "resources", "objects"):
        settled = [int(f[key]) for f in figures[20:]]
        assert len(set(settled)) == 1, f"{key} moved over reloads 21..101: {settled}"
    assert len(r["reloads"]) == 101 and r["reloads"][-1]["errors"], r["reloads"][-1]
    assert r["watchErrorsShown"] and "_Colour" in r["watchErrorsShown"][0], r.get("watchErrorsShown")
    print("watch leaks ok: flat over 100 reloads")


try:
    {"edits": edits, "leaks": leaks}[mode]()
finally:
    shutil.rmtree(work, ignore_errors=True)
