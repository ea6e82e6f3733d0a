#!/usr/bin/env python3
"""Every data snippet of the README loads as written:  readme_snippets.py HUEWAVE README

The fenced JSON blocks are scene files and the inline `{...}` snippets are scene files, component
entries or input-script lines; each goes to the command that reads that kind (`scene check`, or a
one-frame `play --input`). A snippet of no known kind fails the test, so a new one gets checked too."""
import json
import os
import re
import subprocess
import sys
import tempfile

huewave, readme = sys.argv[1], sys.argv[2]
text = open(readme, encoding="utf-8").read()
fenced = re.findall(r"^```json\n(.*?)^```", text, flags=re.M | re.S)
prose = re.sub(r"^```.*?^```", "", text, flags=re.M | re.S)
inline = [s.replace("\n", " ") for s in re.findall(r"`(\{[^`]*\})`", prose)]


def parse(snippet):
    return json.loads(re.sub(r"^\s*//.*$", "", snippet, flags=re.M))


failures, scenes, script = [], [], []
for snippet in fenced + inline:
    try:
        data = parse(snippet)
    except ValueError as e:
        failures.append(f"not JSON ({e}): {snippet}")
        continue
    if "objects" in data:
        scenes.append((snippet, snippet))
    elif "frame" in data:
        script.append(snippet)
    elif "type" in data or "$type" in data:
        scenes.append((snippet, json.dumps({"objects": [{"name": "Snippet", "components": [data]}]})))
    else:
        failures.append(f"a snippet of no known kind: {snippet}")

with tempfile.TemporaryDirectory() as tmp:
    for i, (snippet, scene) in enumerate(scenes):
        path = f"{tmp}/Snippet{i}.scene.json"
        with open(path, "w", encoding="utf-8") as f:
            f.write(scene)
        out = subprocess.run([huewave, "scene", "check", path], capture_output=True, text=True)
        if out.returncode != 0:
            failures.append(f"scene check refuses {snippet}:\n{out.stdout}{out.stderr}")
    if script:
        with open(f"{tmp}/input.jsonl", "w", encoding="utf-8") as f:
            f.write("\n".join(script) + "\n")
        out = subprocess.run([huewave, "play", "--headless", "--frames", "1", "--data-dir", f"{tmp}/data",
                              "--input", f"{tmp}/input.jsonl"], capture_output=True, text=True)
        if out.returncode != 0:
            failures.append(f"play --input refuses the script lines {script}:\n{out.stderr[-2000:]}")

checked = len(fenced) + len(inline)
if failures:
    sys.exit("FAIL:\n" + "\n".join(failures))
assert checked >= 10, f"only {checked} snippets found: the extraction is broken"
print(f"readme snippets ok: {len(scenes)} scene and component snippets, {len(script)} input lines")
