#!/usr/bin/env python3
"""The UI layout at one screen size, read from the play report's `ui` rectangles: the game is walked
through its states by input scripts (prepare, shop, playing, win, lose, and the testers' drawer, debug
panel and tunables panel opened through the Debug control), and in each the controls a player can
press must be whole on screen, must not overlap, and must be at least 40 px on their short side at
540 x 960 scale (the canvas scales with the screen).
  ui_layout.py HUEWAVE WxH [SHOTS_DIR]   (SHOTS_DIR keeps each state's screenshots for a look)"""
import json
import os
import subprocess
import sys
import tempfile

FIRST = 40  # the first level's prepare panel is up by then

# state: (clicks in order, controls that must be listed). Clicks are ten frames apart.
WALKS = {
    "prepare": ([], {"Button_Start", "Button_Shop", "Button_DebugTools"}),
    "shop": (["Button_Shop"], {"Button_CloseShop"}),
    "playing": (["Button_Start"], {"Button_Win", "Button_Lose", "Button_AddCoin", "Button_ReduceCoin"}),
    "win": (["Button_Start", "Button_Win"], {"Button_Next"}),
    "lose": (["Button_Start", "Button_Lose"], {"Button_Restart"}),
    "tools-prepare": (["Button_DebugTools"], {"Button_Start", "DebugLevelItem", "Button_DebugWin",
                                              "Toggle_DebugJoystick", "Button_DebugMenu"}),
    "tools-playing": (["Button_Start", "Button_DebugTools"], {"Button_Win", "Button_DebugLose",
                                                              "Toggle_DebugInfo"}),
    "debug-panel": (["Button_DebugTools", "Button_DebugMenu"], {"Button_Close", "Button_DataConfig",
                                                                "Button_Aspect", "Button_FPS"}),
    "tunables": (["Button_DebugTools", "Button_DebugMenu", "Button_DataConfig"],
                 {"Button_Close", "Button_ClearPrefs", "InputField_Value", "Button_Modify"}),
}
# Controls that must not show in a state (the testers' tools stay out of a player's sight).
HIDDEN = {"prepare": {"Button_DebugWin", "DebugLevelItem", "Button_DebugMenu", "Toggle_DebugInfo"},
          "playing": {"Button_DebugWin", "Button_DebugLose", "Button_DebugAddCoin"}}


def run(huewave, size, clicks, shots):
    with tempfile.TemporaryDirectory() as d:
        script = os.path.join(d, "in.jsonl")
        with open(script, "w") as f:
            for i, name in enumerate(clicks):
                f.write(json.dumps({"frame": FIRST + 10 * i, "click": name}) + "\n")
        report = os.path.join(d, "r.json")
        args = [huewave, "play", "--headless", "--size", size, "--frames", str(FIRST + 10 * len(clicks) + 8),
                "--data-dir", os.path.join(d, "data"), "--input", script, "--report", report]
        if shots:
            args += ["--screenshots", shots]
        out = subprocess.run(args, capture_output=True, text=True)
        if out.returncode != 0:
            raise SystemExit(f"{size}: the run failed:\n{out.stdout[-2000:]}{out.stderr[-2000:]}")
        missed = [l for l in out.stdout.splitlines() + out.stderr.splitlines() if "no UI object named" in l]
        if missed:
            raise SystemExit(f"{size}: {missed[0]}")
        return json.load(open(report))


def overlap(a, b):
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return w > 0.5 and h > 0.5


def check(state, report, size):
    width, height = (int(v) for v in size.split("x"))
    scale = min(width / 1080, height / 1920)  # the canvas's pixels per design unit
    least = 40 * scale / 0.5
    controls = report["ui"]
    names = {c["name"] for c in controls}
    faults = []
    _, need = WALKS[state]
    for missing in sorted(need - names):
        faults.append(f"{missing} is not on screen")
    for shown in sorted(HIDDEN.get(state, set()) & names):
        faults.append(f"{shown} shows to a player")
    for c in controls:
        x, y, w, h = c["rect"]
        if x < -0.5 or y < -0.5 or x + w > width + 0.5 or y + h > height + 0.5:
            faults.append(f"{c['name']} {c['rect']} is not whole on the {size} screen")
        if not c.get("clipped") and min(w, h) < least - 0.01:
            faults.append(f"{c['name']} {c['rect']} is under {least:.1f} px on its short side")
    for i, a in enumerate(controls):
        for b in controls[i + 1:]:
            if overlap(a["rect"], b["rect"]):
                faults.append(f"{a['name']} {a['rect']} overlaps {b['name']} {b['rect']}")
    return faults


def main():
    huewave, size = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    faults = []
    for state, (clicks, _) in WALKS.items():
        report = run(huewave, size, clicks, os.path.join(shots, state) if shots else None)
        faults += [f"{size} {state}: {f}" for f in check(state, report, size)]
    if faults:
        print("\n".join(faults))
        sys.exit(1)
    print(f"ui layout ok at {size}")


if __name__ == "__main__":
    main()
