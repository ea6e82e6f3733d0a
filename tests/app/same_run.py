"""Compares two play runs as a replay must repeat them: the reports field for field except the
wall-clock figures (frameMs, each level's loadMs and loadMaxFrameMs), and the PNGs of two screenshot folders byte for byte (all of them, or
those whose name holds PATTERN).
  same_run.py REPORT_A REPORT_B [SHOTS_A SHOTS_B [PATTERN]]      exit 1, naming what differs"""
import json
import os
import sys

WALL_CLOCK = ("frameMs",)
LEVEL_WALL_CLOCK = ("loadMs", "loadMaxFrameMs")


def report(path):
    r = json.load(open(path))
    for key in WALL_CLOCK:
        r.pop(key, None)
    for level in r.get("levels", []):
        for key in LEVEL_WALL_CLOCK:
            level.pop(key, None)
    return r


def main(argv):
    a, b = report(argv[1]), report(argv[2])
    faults = [f"report field {k}: {a.get(k)!r} vs {b.get(k)!r}" for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k)]
    if len(argv) > 4:
        pattern = argv[5] if len(argv) > 5 else ""
        shots_a = sorted(n for n in os.listdir(argv[3]) if pattern in n)
        shots_b = sorted(n for n in os.listdir(argv[4]) if pattern in n)
        if shots_a != shots_b:
            faults.append(f"screenshots: {shots_a} vs {shots_b}")
        if not shots_a:
            faults.append(f"no screenshot matching '{pattern}'")
        for name in set(shots_a) & set(shots_b):
            if open(os.path.join(argv[3], name), "rb").read() != open(os.path.join(argv[4], name), "rb").read():
                faults.append(f"{name} differs")
    for f in faults:
        print("DIFFERS:", f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
