#!/usr/bin/env python3
"""Headless play stopped by a signal, as Ctrl-C, a service manager or a closed terminal stop it:
  stop_signals.py HUEWAVE

For SIGINT, SIGTERM and SIGHUP: a run with no frame limit starts a level and adds coins through the
playing panel, then gets the signal. It ends as closing the window does: exit 0, the report written,
the coins in the quit save. Two signals at once end it on the spot, with no report."""
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

huewave = sys.argv[1]
SCRIPT = '{"frame": 30, "click": "Button_Start"}\n{"frame": 40, "click": "Button_AddCoin"}\n'


def start(data):
    os.makedirs(data)
    with open(f"{data}/input.jsonl", "w") as f:
        f.write(SCRIPT)
    out = open(f"{data}/out.log", "w")
    proc = subprocess.Popen([huewave, "play", "--headless", "--data-dir", f"{data}/save", "--input",
                             f"{data}/input.jsonl", "--report", f"{data}/r.json"], stdout=out, stderr=out)
    # The coin counter's animation logs every step once the coins are in the bag.
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline and proc.poll() is None:
        try:
            if "aaaaaaaa" in open(f"{data}/save/Debug.log", encoding="utf-8", errors="replace").read():
                return proc
        except FileNotFoundError:
            pass
        time.sleep(0.1)
    proc.kill()
    sys.exit(f"FAIL: the run did not reach the playing panel's coins: {open(f'{data}/out.log').read()[-2000:]}")


def coins(data):
    shown = subprocess.run([huewave, "save", "show", "--data-dir", f"{data}/save"], capture_output=True, text=True)
    assert shown.returncode == 0, shown.stderr
    bag = json.loads(shown.stdout)["bag"]["items"]
    return next(i["count"] for i in bag if i["itemID"] == 2010101)


with tempfile.TemporaryDirectory() as tmp:
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        data = f"{tmp}/{sig.name}"
        proc = start(data)
        proc.send_signal(sig)
        code = proc.wait(timeout=60)
        log = open(f"{data}/out.log").read()
        assert code == 0, (sig.name, code, log[-2000:])
        assert f"{sig.name}: ending the run" in log, (sig.name, log[-2000:])
        report = json.load(open(f"{data}/r.json"))
        assert report["gameState"] == "GamePlaying", (sig.name, report)
        assert coins(data) == 2100, (sig.name, "the coins added since the last save were lost")

    data = f"{tmp}/twice"
    proc = start(data)
    # Two different signals: the same one twice may merge into one while it is pending.
    proc.send_signal(signal.SIGINT)
    proc.send_signal(signal.SIGTERM)
    code = proc.wait(timeout=60)
    assert code in (-signal.SIGINT, -signal.SIGTERM), ("a second signal ends the run at once", code)
    assert not os.path.exists(f"{data}/r.json"), "no report after the second signal"
print("stop signals ok")
