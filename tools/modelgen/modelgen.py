#!/usr/bin/env python3
"""Writes the game's models as glTF 2.0 files into assets/meshes/ (standard library only).

  python3 tools/modelgen/modelgen.py [OUT_DIR]     (default: assets/meshes next to this tool)

The output is deterministic: running it twice writes the same bytes, so the committed files can be
checked against a fresh run.
"""
import os
import sys

sys.dont_write_bytecode = True  # the tool runs from the source tree (and in CTest): leave no caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gltf_writer import Document  # noqa: E402
import props  # noqa: E402
import runner  # noqa: E402


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "assets", "meshes")
    os.makedirs(out, exist_ok=True)
    written = []

    def target(name):
        path = os.path.join(out, name + ".gltf")
        written.append(path)
        return path

    runner.write_runner(Document, target("Runner"))
    runner.write_garment(Document, target("RunnerGarment"))
    for name, build in props.PROPS:
        props.write_prop(Document, name, build, target(name))
    for path in written:
        print(os.path.relpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
