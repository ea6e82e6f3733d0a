#!/usr/bin/env python3
"""The game killed (SIGKILL) at seeded random frames of a five-level bot run, again and again on one
data folder:  kill_loop.py HUEWAVE KILLS SEED [MAX_FRAME]

Each run restarts from what the last one left on disk; once a player reaches the last level, a new
player starts. Before every restart the record the game would
load must exist, parse, and hold every level the runs so far went on from (the player left its win
panel, so the game recorded the pass), with the current level past it. The last level's own pass
reaches the file with the next save (going on from it saves nothing), so there the record must hold
every level before it and have the last one current. Kill frames come from the seed: a failing seed replays the
same kills."""
import json
import random
import re
import shutil
import subprocess
import sys
import tempfile

huewave, kills, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
# A five-level run from a fresh start lasts about this many frames; kills land anywhere in it.
max_frame = int(sys.argv[4]) if len(sys.argv) > 4 else 7500

WIN = re.compile(r"关卡胜利!! level idx = (\d+)")
SAVED = "保存主存档成功"
LAST = "这是最后一关"
ENTER = re.compile(r"进入关卡!! level idx = (\d+)")


def saved_record(data):
    out = subprocess.run([huewave, "save", "show", "--data-dir", data], capture_output=True, text=True)
    if out.returncode != 0:
        return None, out.stderr
    return json.loads(out.stdout), out.stderr


def progress(record):
    """(passed, current, count): levels pass in table order, so the passed ones are a prefix of the
    record's list; current is the 1-based place of the current level in it."""
    levels = record["levels"]["levels"]
    passed = 0
    while passed < len(levels) and levels[passed]["levelState"] == 2:
        passed += 1
    ids = [l["levelID"] for l in levels]
    cur = record["levels"]["currentLevelID"]
    return passed, (ids.index(cur) + 1 if cur in ids else 0), len(levels)


def went_on(log):
    """Level indexes whose win panel the run left: a win followed by the pass being recorded (the
    save of the next level's unlock, or the last level's own line)."""
    done, won = [], None
    for line in log.splitlines():
        m = WIN.search(line)
        if m:
            won = int(m.group(1))
            continue
        if won is not None and (SAVED in line or LAST in line):
            done.append(won)
            won = None
        elif ENTER.search(line):
            won = None
    return done


rng = random.Random(seed)
failures = []
completed = 0  # the furthest level the runs went on from
with tempfile.TemporaryDirectory() as tmp:
    data = f"{tmp}/save"
    for i in range(kills):
        frame = rng.randint(1, max_frame)
        run = subprocess.run(
            [huewave, "play", "--headless", "--autoplay", "--levels", "5", "--kill-at-frame", str(frame),
             "--size", "270x480", "--data-dir", data],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
        killed = run.returncode == -9
        if not killed and run.returncode != 0:
            failures.append(f"run {i} (kill at frame {frame}) failed with {run.returncode}:\n"
                            + run.stdout[-3000:])
            break
        done = went_on(run.stdout)
        if done:
            completed = max(completed, max(done))
        record, how = saved_record(data)
        if completed == 0 and record is None:
            continue  # killed before the first save: nothing to keep yet
        if record is None:
            failures.append(f"after run {i} (kill at frame {frame}): no loadable record ({how.strip()})")
            break
        passed, current, count = progress(record)
        print(f"run {i}: kill at frame {frame} ({'killed' if killed else 'ended'}), went on from "
              f"{done or 'none'}; record: {passed} passed, level {current} current; furthest completed "
              f"{completed}", flush=True)
        if passed < min(completed, count - 1) or current < min(completed + 1, count):
            failures.append(f"after run {i} (kill at frame {frame}): the record holds {passed} passed levels "
                            f"with level {current} current, the runs completed level {completed}")
            break
        if current == count:
            # Kills during the last level's replays test one save over and over: a new player starts,
            # so the kills keep landing on every level's pass.
            shutil.rmtree(data, ignore_errors=True)
            completed = 0

if failures:
    print("\n".join(failures), file=sys.stderr)
    sys.exit(1)
print(f"{kills} kills, seed {seed}: every restart loaded a record at least as far as its last completed level")
