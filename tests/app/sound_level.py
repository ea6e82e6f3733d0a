#!/usr/bin/env python3
"""Level 1 heard through play --audio-out: every catch, stamp and splash starts its sound within one
frame of its event and can be heard in the mix at that sample, the mix never reaches full scale, the
same run mixes the same bytes, and the prepare panel's switches, once clicked, silence the game and
are kept in the stored preferences.

usage: sound_level.py HUEWAVE
"""
import atexit
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

FRAMES = 1150  # Level 1's run, its end timelines and a little to spare
RATE, PER_FRAME = 48000, 800  # the mix's rate; frames of sound per 1/60 s frame
CLIP_OF = {"catch": "sounds/Drip.wav", "stamp": "sounds/Stamp.wav", "splash": "sounds/SplashIn.wav"}

huewave = sys.argv[1]
work = tempfile.mkdtemp(prefix="huewave-sound-")
atexit.register(shutil.rmtree, work, True)  # its WAVs are tens of megabytes a run
failures = []


def play(name, prefs=None, script=None, scene="Level_1", frames=FRAMES):
    data = os.path.join(work, name)
    os.makedirs(data)
    if prefs is not None:
        with open(os.path.join(data, "prefs.json"), "w") as f:
            json.dump(prefs, f)
    args = [huewave, "play", "--headless", "--scene", scene, "--frames", str(frames), "--size", "270x480",
            "--data-dir", data, "--report", os.path.join(data, "r.json"),
            "--audio-out", os.path.join(data, "a.wav")]
    if script:
        with open(os.path.join(data, "input.jsonl"), "w") as f:
            f.write("\n".join(json.dumps(line) for line in script) + "\n")
        args += ["--input", os.path.join(data, "input.jsonl")]
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("%s: play failed (%d)\n%s%s" % (name, run.returncode, run.stdout[-3000:], run.stderr[-3000:]))
    with wave.open(os.path.join(data, "a.wav")) as w:
        if (w.getframerate(), w.getnchannels(), w.getsampwidth()) != (RATE, 2, 2):
            failures.append("%s: the mix is %d Hz, %d channels, %d bytes a sample" %
                            (name, w.getframerate(), w.getnchannels(), w.getsampwidth()))
        pcm = w.readframes(w.getnframes())
    samples = struct.unpack("<%dh" % (len(pcm) // 2), pcm)
    report = json.load(open(os.path.join(data, "r.json")))
    return report, samples, data


def loudest(samples, start, end):
    return max((abs(s) for s in samples[2 * start:2 * end]), default=0)


def catches(run_events):
    """The frames at which a dropper's stream came onto the garment: a stain with none the frame before."""
    stains = {e["frame"] for e in run_events if e["kind"] == "stain"}
    out = [("catch", f) for f in sorted(stains) if f - 1 not in stains]
    return out + [(e["kind"], e["frame"]) for e in run_events if e["kind"] != "stain"]


# 1. The level with the music off: every run event has its sound, and each is heard in the mix.
report, samples, _ = play("effects", prefs={"Settings_Music": 0})
sound = report["sound"]
if len(samples) != 2 * FRAMES * PER_FRAME or sound["frames"] != FRAMES * PER_FRAME:
    failures.append("the mix holds %d frames (report: %d), not %d frames of %d" %
                    (len(samples) // 2, sound["frames"], FRAMES, PER_FRAME))
events = catches(report["runEvents"])
kinds = {k for k, _ in events}
if kinds != set(CLIP_OF):
    failures.append("Level 1 should catch, stamp and splash; its run did %s" % sorted(kinds))
for kind, frame in events:
    heard = [e for e in sound["events"] if e["clip"] == CLIP_OF[kind] and abs(e["frame"] - frame) <= 1]
    if not heard:
        failures.append("the %s at frame %d started no %s within one frame" % (kind, frame, CLIP_OF[kind]))
        continue
    at = heard[0]["sample"]
    if loudest(samples, at, at + RATE // 50) < 1000:
        failures.append("the %s at frame %d cannot be heard at sample %d" % (kind, frame, at))
first = min(e["sample"] for e in sound["events"] if e["bus"] == "effects")
if loudest(samples, 0, first) != 0:
    failures.append("with the music off the mix is not silent before the first effect")
if sound["overs"] != 0 or max(abs(s) for s in samples) >= 32767:
    failures.append("the mix clips: %d samples over full scale, peak %.3f" % (sound["overs"], sound["peak"]))

# 2. The same level with music: the mix never clips, and a second run mixes the same bytes.
report, samples, data = play("music")
if not any(e["bus"] == "music" for e in report["sound"]["events"]):
    failures.append("no music was played")
if report["sound"]["overs"] != 0 or max(abs(s) for s in samples) >= 32767:
    failures.append("the mix with music clips (peak %.3f)" % report["sound"]["peak"])
again = play("again")
if open(os.path.join(data, "a.wav"), "rb").read() != open(os.path.join(again[2], "a.wav"), "rb").read():
    failures.append("two runs of the same level mixed different sound")

# 3. From the start-up: the prepare panel's switches silence the game and are stored.
CLICKED = 40
report, samples, data = play("switches", scene="Startup", frames=600, script=[
    {"frame": CLICKED, "click": "Toggle_Sound"},
    {"frame": CLICKED + 2, "click": "Toggle_Music"},
    {"frame": CLICKED + 20, "click": "Button_Start"}])
prefs = json.load(open(os.path.join(data, "prefs.json")))
if (prefs.get("Settings_Sound"), prefs.get("Settings_Music")) != (0, 0):
    failures.append("the switches were not stored: %r" % prefs)
if not any(e["clip"] == "sounds/Tap.wav" and CLICKED <= e["frame"] <= CLICKED + 1
           for e in report["sound"]["events"]):
    failures.append("the click on a switch made no tap")
if loudest(samples, (CLICKED + 4) * PER_FRAME, len(samples) // 2) != 0:
    failures.append("the game is not silent after both switches were turned off")
if loudest(samples, 0, CLICKED * PER_FRAME) == 0:
    failures.append("the music did not play before the switches were clicked")

if failures:
    sys.exit("Level 1's sound:\n  " + "\n  ".join(failures))
print("sound ok: %d run events heard, peak %.3f" % (len(events), sound["peak"]))
