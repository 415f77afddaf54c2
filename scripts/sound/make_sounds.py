#!/usr/bin/env python3
"""Renders every sound of the game under assets/sounds/: effects and the commentator's spoken lines as WAV
(mono, 44.1 kHz, 16-bit) and the ambiance loops as OGG Vorbis.

    make_sounds.py ASSETS_SOUNDS_DIR [--only PREFIX] [--jobs N] [--i18n DATA_I18N_DIR]

Loudness: effects are scaled so that their loudest 100 ms sits at -16 dBFS RMS (peaks under -1 dBFS);
ambiances at -20 dBFS RMS over 2 s windows (the quiet night levels at -22), so that no level jumps out.
"""
import argparse
import multiprocessing
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402
import voice  # noqa: E402


def render_effect(job):
    root, path = job
    x = effects.EFFECTS[path]()
    if path in effects.LOOPS:
        x = synth.normalise(x, -18.0, -1.0, 0.1)
    else:
        x = synth.fade(synth.normalise(x, -16.0, -1.0, 0.1), 0.002, 0.03)
    out = os.path.join(root, "SoundEffects", path + ".wav")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    synth.write_wav(out, x)
    return out


def render_loop(job):
    root, level = job
    x = music.loop(music.LEVELS[level], 24.0, seed=sum(map(ord, level)))
    out = os.path.join(root, "Ambiances", level + ".ogg")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        synth.write_wav(tmp.name, x)
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", tmp.name, "-c:a", "libvorbis", "-q:a", "3", "-map_metadata", "-1", out],
                   check=True)
    os.remove(tmp.name)
    return out


def render_voice(job):
    root, path, lang, text = job
    return voice.render(root, path, lang, text)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    ap.add_argument("--only", default="")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--i18n", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "i18n"))
    a = ap.parse_args()
    fx = [(a.root, p) for p in effects.EFFECTS if ("SoundEffects/" + p).startswith(a.only)]
    loops = [(a.root, lv) for lv in music.LEVELS if ("Ambiances/" + lv).startswith(a.only)]
    spoken = [(a.root,) + j for j in voice.jobs(a.i18n) if ("SoundEffects/" + j[0]).startswith(a.only)]
    with multiprocessing.Pool(a.jobs) as pool:
        done = pool.map(render_loop, loops, 1) + pool.map(render_effect, fx, 1) + pool.map(render_voice, spoken, 1)
    print("make_sounds: %d files" % len(done))


if __name__ == "__main__":
    main()
