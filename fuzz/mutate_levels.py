#!/usr/bin/env python3
"""Damages one value of a level file at a time and plays the level headless on a copy of data/.

Each run ends refused (the log names the file), crashed, hung or accepted; the accepted ones are listed
by place and damage, for a maintainer to judge.

    fuzz/mutate_levels.py build/default/src/app/veka [--runs 1600] [--seed 1] [--jobs 3] [--levels otage,voleur]
"""
import argparse
import concurrent.futures
import copy
import glob
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = {
    "cascade": "CASCADE", "otage": "OTAGE", "passerelle": "PASSERELLE", "practice": "practice",
    "samourai": "SAMOURAI", "voleur": "VOLEUR", "wagonnet": "WAGONNET",
}
SCENES = {level: SCENES.get(level, level.upper()) for level in sorted(
    os.path.basename(p)[:-5] for p in glob.glob(os.path.join(ROOT, "data", "levels", "*.json")))}
NUMBER_DAMAGE = [-1, 0, 0.5, -1e9, 1e9, 3.4e39, "x", None, [], {}]
STRING_DAMAGE = ["", "no-such-thing", 5, None]
ARRAY_DAMAGE = ["empty", "drop", "flood", "x"]


def leaves(node, path=()):
    """Every place of the file: (path, value)."""
    yield path, node
    if isinstance(node, dict):
        for k, v in node.items():
            yield from leaves(v, path + (k,))
    elif isinstance(node, list):
        for i, v in enumerate(node):
            yield from leaves(v, path + (i,))


def damages(value):
    if isinstance(value, bool):
        return ["x", 3]
    if isinstance(value, (int, float)):
        return NUMBER_DAMAGE
    if isinstance(value, str):
        return STRING_DAMAGE
    if isinstance(value, list):
        return ARRAY_DAMAGE
    return []


def apply(doc, path, damage):
    doc = copy.deepcopy(doc)
    parent = doc
    for key in path[:-1]:
        parent = parent[key]
    value = parent[path[-1]]
    if isinstance(value, list) and damage in ARRAY_DAMAGE and damage != "x":
        if damage == "empty":
            value = []
        elif damage == "drop":
            value = value[:-1]
        else:
            value = value * (10000 // max(1, len(value)))
        parent[path[-1]] = value
    else:
        parent[path[-1]] = damage
    return doc


def pointer(path):
    return "/" + "/".join(str(p) for p in path)


def run_one(args, work, level, path, damage):
    content = os.path.join(work, "content")
    data = os.path.join(work, "save")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    doc = json.load(open(os.path.join(ROOT, "data", "levels", level + ".json")))
    target = os.path.join(content, "data", "levels", level + ".json")
    with open(target, "w") as f:
        json.dump(apply(doc, path, damage), f)
    try:
        proc = subprocess.run([args.veka, "--headless", "--data-dir", data, "--scene", SCENES[level], "--seconds",
                               str(args.seconds)], env=dict(os.environ, VEKA_CONTENT_DIR=content),
                              capture_output=True, text=True, timeout=60)
        log = proc.stdout + proc.stderr
        try:
            log += open(os.path.join(data, "veka.log"), errors="replace").read()
        except OSError:
            pass
        if proc.returncode < 0 or "runtime error" in log or "AddressSanitizer" in log:
            verdict = "crash"
        elif "data/levels/" + level + ".json" in log:
            verdict = "refused"
        else:
            verdict = "accepted"
    except subprocess.TimeoutExpired:
        verdict = "hang"
    finally:
        shutil.copy(os.path.join(ROOT, "data", "levels", level + ".json"), target)
    return verdict, level, pointer(path), json.dumps(damage)[:40]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("veka")
    parser.add_argument("--runs", type=int, default=1600)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=2)
    parser.add_argument("--levels", help="comma-separated level files to damage (default: every one)")
    args = parser.parse_args()
    args.veka = os.path.abspath(args.veka)

    cases = []
    for level in (args.levels.split(",") if args.levels else SCENES):
        doc = json.load(open(os.path.join(ROOT, "data", "levels", level + ".json")))
        for path, value in leaves(doc):
            if path:
                cases += [(level, path, d) for d in damages(value)]
    random.Random(args.seed).shuffle(cases)
    cases = cases[:args.runs]

    works = []
    for _ in range(args.jobs):
        work = tempfile.mkdtemp(prefix="veka-mutate-")
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(work, "content", "data"))
        os.symlink(os.path.join(ROOT, "assets"), os.path.join(work, "content", "assets"))
        works.append(work)
    results = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        chunks = [cases[i::args.jobs] for i in range(args.jobs)]
        futures = [pool.submit(lambda w, c: [run_one(args, w, *case) for case in c], works[i], chunks[i])
                   for i in range(args.jobs)]
        for f in futures:
            results += f.result()
    for work in works:
        shutil.rmtree(work, ignore_errors=True)

    counts = {}
    for verdict, *_ in results:
        counts[verdict] = counts.get(verdict, 0) + 1
    for verdict, level, place, damage in sorted(results):
        if verdict != "refused":
            print(f"{verdict:9} {level}.json {place} <- {damage}")
    print(json.dumps({"runs": len(results), **counts}))
    return 1 if counts.get("crash") or counts.get("hang") else 0


if __name__ == "__main__":
    sys.exit(main())
