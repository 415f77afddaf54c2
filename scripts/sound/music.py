"""Pentatonic loops and jingles: koto arpeggios, a shakuhachi-like flute, taiko, a drone and an ambient bed."""
import math
import random

from synth import (RATE, add, bell, clink, drum, exp_decay, flute, koto, loop_wrap, noise, normalise, onepole, svf, tone,
                   whoosh, woodblock)

# Scales in semitones above the root: "yo" (bright, open) and "in" (dark, plaintive).
SCALES = {"yo": [0, 2, 5, 7, 9], "in": [0, 1, 5, 7, 8]}


def hz(root, step, scale):
    """Frequency of scale degree `step` (may be negative or beyond one octave)."""
    s = SCALES[scale]
    octave, deg = divmod(step, len(s))
    return root * 2 ** ((s[deg] + 12 * octave) / 12)


def bed(kind, seconds, seed):
    """Ambient texture of a place: wind, water, waves, crickets, rumble, market clatter, drips, creaks."""
    r = random.Random(seed)
    n = int(seconds * RATE)
    out = [0.0] * n
    if kind in ("wind", "night", "mountain"):
        w = svf(noise(seconds, seed), lambda t: 500 + 300 * math.sin(TAU_(t / seconds)) + 150 * math.sin(TAU_(3 * t / seconds)), 0.8)
        add(out, [v * 0.25 for v in w])
    if kind in ("water", "falls"):
        w = onepole(noise(seconds, seed), 1800 if kind == "falls" else 700)
        add(out, [v * (0.7 if kind == "falls" else 0.35) for v in w])
    if kind == "waves":
        w = onepole(noise(seconds, seed), 600)
        add(out, [v * 0.6 * (0.4 + 0.6 * math.sin(math.pi * ((i / RATE) % 6) / 6) ** 2) for i, v in enumerate(w)])
    if kind in ("night", "crickets"):
        for k in range(int(seconds * 1.2)):
            at = r.uniform(0, seconds - 0.4)
            f = r.uniform(4200, 5200)
            chirp = [math.sin(TAU_(f * i / RATE)) * (0.5 + 0.5 * math.sin(TAU_(30 * i / RATE))) * math.sin(math.pi * i / (0.25 * RATE))
                     for i in range(int(0.25 * RATE))]
            add(out, chirp, at, 0.03)
    if kind == "rumble":
        w = onepole(onepole(noise(seconds, seed), 120), 120)
        add(out, [v * 3.0 for v in w])
        for k in range(int(seconds / 2)):
            at = r.uniform(0, seconds - 0.3)
            add(out, tone(r.uniform(900, 1500), 0.2, "sine", exp_decay(int(0.2 * RATE), 0.04), glide=r.uniform(1600, 2200)), at, 0.08)
    if kind == "market":
        for k in range(int(seconds * 1.5)):
            at = r.uniform(0, seconds - 0.2)
            add(out, woodblock(r.uniform(500, 1400), 0.12), at, r.uniform(0.03, 0.08))
        w = svf(noise(seconds, seed), 400, 0.6)
        add(out, [v * 0.12 for v in w])
    if kind == "ship":
        for k in range(int(seconds / 3)):
            at = r.uniform(0, seconds - 1)
            add(out, svf(noise(0.8, seed + k), lambda t: 300 + 200 * t, 6.0), at, 0.25)
    return out[:n]


def TAU_(x):
    return 2 * math.pi * x


def loop(style, seconds=24.0, seed=1):
    """One music loop: `style` holds root, scale, bpm, instruments and bed."""
    root, sc, bpm = style["root"], style["scale"], style["bpm"]
    r = random.Random(seed)
    beat = 60.0 / bpm
    beats = int(round(seconds / beat))
    seconds = beats * beat
    mix = [0.0] * int((seconds + 3) * RATE)
    # Drone: root and fifth, soft, breathing.
    if style.get("drone", True):
        n = int(seconds * RATE)
        for f, g in ((root / 2, 0.10), (root * 0.75, 0.05)):
            d = [math.sin(TAU_(f * i / RATE)) * g * (0.8 + 0.2 * math.sin(TAU_(i / n * 2))) for i in range(n)]
            add(mix, d)
    # Koto: an arpeggio pattern walking the scale, varied per bar.
    pattern = style.get("koto", [0, 2, 4, 5, 4, 2])
    every = style.get("koto_every", 1)
    for b in range(0, beats, every):
        bar = b // 4
        step = pattern[(b // every) % len(pattern)] + (bar % 2) * style.get("lift", 0)
        if r.random() < style.get("koto_density", 0.85):
            add(mix, koto(hz(root, step, sc), 1.6, seed=b), b * beat, 0.35)
        if style.get("grace") and r.random() < 0.2:
            add(mix, koto(hz(root, step + 1, sc), 0.8, seed=b + 99), b * beat + beat / 2, 0.2)
    # Flute phrase: long notes over the second half of the loop.
    if style.get("flute"):
        phrase = style["flute"]
        t = style.get("flute_start", 4) * beat
        for step, length in phrase:
            if step is not None:
                add(mix, flute(hz(root * 2, step, sc), length * beat + 0.3, seed=int(t * 10)), t, 0.22)
            t += length * beat
    # Taiko.
    for b in range(beats):
        pat = style.get("taiko", "")
        if pat and pat[b % len(pat)] == "x":
            add(mix, drum(90, 0.7, seed=b), b * beat, 0.45)
        elif pat and pat[b % len(pat)] == "o":
            add(mix, drum(140, 0.4, seed=b, snap=0.6), b * beat, 0.25)
    # Clappers on the off-beat.
    if style.get("clap"):
        for b in range(beats):
            if b % 2 == 1:
                add(mix, woodblock(1100, 0.1), b * beat, 0.12)
    # Chime at the head of the loop.
    if style.get("chime"):
        add(mix, bell(hz(root * 4, 0, sc), 2.5, 3.5, 1.5, 0.8), 0, 0.08)
    if style.get("bed"):
        add(mix, bed(style["bed"], seconds + 3, seed), 0, style.get("bed_gain", 1.0))
    out = loop_wrap(mix, seconds)
    return normalise(out, style.get("db", -20.0), -3.0, window=2.0)


def jingle(kind):
    """Short pieces: the win and lose themes of the podium and the result stingers."""
    out = [0.0]
    if kind == "win":
        root = 293.66
        for i, step in enumerate([0, 2, 3, 4, 5, 7, 9, 10]):
            add(out, koto(hz(root, step, "yo"), 1.5, seed=i), i * 0.11, 0.5)
        add(out, bell(hz(root * 2, 0, "yo"), 3.0, 1.41, 2.5, 1.2), 0.9, 0.3)
        add(out, drum(80, 1.2, 3), 0.9, 0.6)
        add(out, flute(hz(root * 2, 5, "yo"), 1.6), 1.0, 0.3)
        for i, step in enumerate([5, 7, 10]):
            add(out, koto(hz(root, step, "yo"), 2.0, seed=20 + i), 1.6 + i * 0.18, 0.4)
        return normalise(out, -15, -1, 0.4)
    if kind == "lose":
        root = 220.0
        for i, step in enumerate([4, 3, 2, 1, 0]):
            add(out, koto(hz(root, step, "in"), 1.4, seed=i), i * 0.28, 0.45)
        add(out, drum(60, 1.5, 4, 0.1), 1.4, 0.6)
        add(out, flute(hz(root, 0, "in"), 1.6), 1.5, 0.25)
        return normalise(out, -17, -1, 0.4)
    if kind == "neutral":
        root = 261.63
        for i, step in enumerate([0, 2, 4, 2]):
            add(out, koto(hz(root, step, "yo"), 1.2, seed=i), i * 0.16, 0.45)
        add(out, woodblock(800, 0.15), 0.64, 0.3)
        return normalise(out, -16, -1, 0.3)
    if kind == "success":
        root = 293.66
        for i, step in enumerate([0, 2, 4, 5, 7]):
            add(out, koto(hz(root, step, "yo"), 1.4, seed=i), i * 0.09, 0.45)
        add(out, bell(hz(root * 2, 2, "yo"), 2.2, 1.41, 2.0, 0.9), 0.45, 0.25)
        add(out, drum(90, 0.8, 3), 0.45, 0.5)
        return normalise(out, -15, -1, 0.3)
    if kind == "failure":
        root = 196.0
        for i, step in enumerate([2, 1, 0]):
            add(out, koto(hz(root, step, "in"), 1.4, seed=i), i * 0.22, 0.45)
        add(out, drum(55, 1.2, 4, 0.1), 0.66, 0.7)
        return normalise(out, -16, -1, 0.3)
    raise KeyError(kind)


LEVELS = {
    "MENU": dict(root=293.66, scale="yo", bpm=76, koto=[0, 2, 4, 7, 5, 4, 2, 4], flute=[(7, 4), (5, 2), (4, 2), (2, 6), (None, 2), (4, 4), (2, 4)],
                 chime=True, bed="wind", bed_gain=0.5, lift=1),
    "OTAGE": dict(root=329.63, scale="in", bpm=100, koto=[0, 2, 3, 4, 3, 2], taiko="x...o...x.o.o...", bed="wind", bed_gain=0.4, grace=True),
    "SAMOURAI": dict(root=220.0, scale="in", bpm=84, koto=[0, 3, 4, 3], koto_every=2, taiko="x.o.x.o.xxo.x.o.", clap=True,
                     flute=[(4, 4), (3, 2), (2, 2), (0, 8)], flute_start=8, bed="wind", bed_gain=0.3),
    "PASSERELLE": dict(root=392.0, scale="yo", bpm=92, koto=[0, 2, 4, 5, 7, 5, 4, 2], bed="mountain", bed_gain=0.7, lift=2,
                       flute=[(5, 4), (4, 2), (2, 2), (4, 8)], flute_start=16),
    "CASCADE": dict(root=349.23, scale="yo", bpm=88, koto=[0, 4, 2, 5, 4, 7], bed="falls", bed_gain=0.5, chime=True, grace=True),
    "PIRATE": dict(root=293.66, scale="in", bpm=112, koto=[0, 2, 3, 2, 4, 3, 2, 1], taiko="x..ox..ox.x.o...", bed="waves", bed_gain=0.6,
                   grace=True),
    "BARQUE": dict(root=261.63, scale="in", bpm=70, koto=[0, 3, 4, 5], koto_every=2, koto_density=0.7, bed="night", bed_gain=0.7,
                   flute=[(4, 6), (3, 2), (2, 4), (0, 4)], flute_start=4),
    "VOLEUR": dict(root=440.0, scale="yo", bpm=120, koto=[0, 2, 4, 2, 5, 4, 2, 0], clap=True, bed="market", bed_gain=0.8, grace=True, lift=1),
    "WAGONNET": dict(root=329.63, scale="in", bpm=126, koto=[0, 1, 3, 4, 3, 1], taiko="x.x.o.x.x.x.o.oo", bed="rumble", bed_gain=0.7),
    "SURVEILLANCE": dict(root=246.94, scale="in", bpm=72, koto=[0, 4, 3, 1], koto_every=2, koto_density=0.6, bed="night", bed_gain=0.8,
                         flute=[(1, 4), (0, 4), (None, 4), (3, 2), (1, 6)], flute_start=8, db=-22.0),
    "MERCENAIRE": dict(root=392.0, scale="in", bpm=96, koto=[0, 2, 3, 4, 3, 2, 0, 1], taiko="x...o.x.x...o...", bed="crickets", bed_gain=0.7),
}
