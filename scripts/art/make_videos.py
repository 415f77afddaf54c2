#!/usr/bin/env python3
"""The story films: introduction, one ending per character and the credits, animated from our own drawings.

    make_videos.py ICONS_JSON WORK_DIR VIDEOS_DIR [--only NAME] [--jobs N]

Each film is a list of SVG frames (1280 x 720, 24 frames a second) rasterised by rsvg-convert, with music from
our synthesiser, encoded by FFmpeg as H.264 and AAC in MP4.
"""
import argparse
import concurrent.futures
import math
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "sound"))

from artlib import PAL, Icons, arrow_body, darken, lighten, place, rad, rng, star, styled_icon, svg, uid  # noqa: E402
import figures  # noqa: E402
import make_art  # noqa: E402
import scenery  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402

FPS = 24
W, H = 1280, 720
INK = PAL["ink"]


def ease(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def span(t, a, b):
    """0 before a, 1 after b, eased between."""
    return ease((t - a) / (b - a)) if b > a else float(t >= a)


def backdrop(level, t, pan=60, zoom=0.04):
    """A level background that drifts slowly (the camera pans and pushes in)."""
    # Wide enough that eight seconds of panning never show an edge.
    s = ((W + 16 * pan) / scenery.W) * (1 + zoom * t)
    x = -(scenery.W * s - W) / 2 - pan * (t - 4)
    y = -(scenery.H * s - H) / 2
    return '<g transform="translate(%g,%g) scale(%g)">%s</g>' % (x, y, s, BG[level])


def title(text, x, y, size, alpha=1.0, color=PAL["white"], font="Kaushan Script"):
    return ('<text x="%g" y="%g" text-anchor="middle" font-family="%s" font-size="%g" fill="%s" stroke="%s" stroke-width="%g" '
            'paint-order="stroke" stroke-linejoin="round" opacity="%.3f">%s</text>'
            % (x, y, font, size, color, INK, size * 0.08, alpha, text))


def black(alpha):
    return '<rect width="%d" height="%d" fill="#000" opacity="%.3f"/>' % (W, H, max(0.0, min(1.0, alpha))) if alpha > 0 else ""


def fades(t, length, fin=0.6, fout=0.8):
    return black(1 - span(t, 0, fin)) + black(span(t, length - fout, length))


def petals(t, seed, n=30, color="#f6b8c8"):
    r = rng(seed)
    out = []
    for _ in range(n):
        x0, y0, vx, vy, spin, sz = r.uniform(0, W), r.uniform(-H, H), r.uniform(-30, 20), r.uniform(50, 110), r.uniform(-2, 2), r.uniform(6, 12)
        x = (x0 + vx * t + 30 * math.sin(t * 1.5 + x0)) % (W + 40) - 20
        y = (y0 + vy * t) % (H + 40) - 20
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" transform="rotate(%.0f %.1f %.1f)" opacity="0.9"/>'
                   % (x, y, sz, sz * 0.55, color, math.degrees(spin * t) + x0, x, y))
    return "".join(out)


def rays(cx, cy, t, color, n=16, r=900, alpha=0.25):
    out = []
    for i in range(n):
        a0 = 2 * math.pi * i / n + t * 0.2
        a1 = a0 + math.pi / n
        out.append('<path d="M%g,%g L%.1f,%.1f L%.1f,%.1f Z" fill="%s" opacity="%g"/>'
                   % (cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0), cx + r * math.cos(a1), cy + r * math.sin(a1), color, alpha))
    return "".join(out)


# --- the introduction ----------------------------------------------------------------------------------

INTRO_LEN = 16.0


def intro_frame(t, icons):
    out = []
    if t < 6.0:
        # Dusk over the mountains; the title is brushed in.
        out.append(backdrop("MENU", t, 40, 0.05))
        a = span(t, 1.2, 2.4)
        out.append('<g transform="translate(640,300) scale(%.3f)">%s</g>' % (0.8 + 0.2 * a, title("Veka", 0, 0, 190, a)))
        stroke = span(t, 2.0, 3.0)
        out.append('<path d="M440,350 Q640,%g 840,340" stroke="%s" stroke-width="14" fill="none" stroke-linecap="round" '
                   'stroke-dasharray="%g 1000" opacity="%.2f"/>' % (370, PAL["vermilion"], 420 * stroke, a))
        out.append(place(styled_icon(icons.paths("shuriken"), PAL["steel"], width=22), 640, 440, 90 * span(t, 2.6, 3.2) + 0.01, 360 * t))
        out.append(black(1 - span(t, 0, 0.8)) + black(span(t, 5.4, 6.0)))
    elif t < 11.0:
        # The eight ninjas step into the dojo one after another.
        lt = t - 6.0
        out.append(backdrop("OTAGE", lt, 30, 0.03))
        out.append('<rect width="1280" height="720" fill="%s" opacity="0.25"/>' % INK)
        for i in range(8):
            a = span(lt, 0.3 + i * 0.35, 0.8 + i * 0.35)
            col, row = i % 4, i // 4
            x = 220 + col * 280
            y = 240 + row * 270 + (1 - a) * 80
            mood = "happy" if lt > 4 and i % 2 == 0 else "normal"
            out.append('<g opacity="%.2f">%s</g>' % (a, place(figures.bust(i, mood, icons), x, y, 250)))
        out.append(black(1 - span(lt, 0, 0.4)) + black(span(lt, 4.5, 5.0)))
    else:
        # A volley of shurikens into the target; the title returns.
        lt = t - 11.0
        out.append(backdrop("SAMOURAI", lt, 50, 0.04))
        out.append(place(_target(), 900, 400, 300))
        for k in range(3):
            f = span(lt, 0.3 + k * 0.45, 0.75 + k * 0.45)
            if f <= 0:
                continue
            x = -60 + (900 - 40 + k * 25 + 60) * f
            y = 560 - (560 - (380 + k * 20)) * f
            out.append(place(styled_icon(icons.paths("shuriken"), PAL["steel"], width=22), x, y, 80, 720 * lt))
            if f >= 1 and lt < 0.75 + k * 0.45 + 0.25:
                out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="4"/>' % (star(x, y, 60, 24, 8), PAL["sun"], INK))
        a = span(lt, 2.2, 3.0)
        out.append(title("Veka", 420, 250, 150, a))
        out.append(black(1 - span(lt, 0, 0.3)) + black(span(lt, 4.3, 5.0)))
    return "".join(out)


def _target():
    return make_art.archery_target()


# --- endings -------------------------------------------------------------------------------------------

ENDING_LEN = 7.0


def ending_frame(t, cid, icons):
    c = figures.CHARACTERS[cid]
    out = [backdrop("MENU", t, 30, 0.03)]
    out.append('<rect width="1280" height="720" fill="%s" opacity="0.35"/>' % darken(c["hood"], 0.5))
    out.append(rays(640, 420, t, lighten(c["hood"], 0.5), alpha=0.22 * span(t, 0.3, 1.5)))
    # The podium block, the champion rising onto it, the trophy lifted.
    g = uid("pod")
    out.append('<defs>%s</defs>' % rad(g, [(0, PAL["gold"]), (1, PAL["gold_dark"])]))
    out.append('<rect x="440" y="560" width="400" height="200" fill="url(#%s)" stroke="%s" stroke-width="8"/>'
               '<text x="640" y="670" text-anchor="middle" font-family="Bebas Neue" font-weight="bold" font-size="110" fill="%s" '
               'stroke="%s" stroke-width="6" paint-order="stroke">1</text>' % (g, INK, PAL["white"], INK))
    rise = span(t, 0.4, 1.8)
    y = 640 - 260 * rise
    mood = "happy" if t > 2.0 else "normal"
    out.append(place(figures.bust(cid, mood, icons), 640, y, 360 + 20 * math.sin(t * 3) * span(t, 2, 3)))
    tr = span(t, 2.0, 2.8)
    if tr > 0:
        out.append(place(styled_icon(icons.paths("trophy-cup"), PAL["gold"], light="#fff0a0", dark=PAL["gold_dark"]),
                         880, 420 - 40 * tr, 200 * tr + 0.01, -10 + 10 * math.sin(t * 4)))
    out.append(petals(t, cid + 7, 36, lighten(c["band"], 0.2)))
    out.append(title(c["name"], 640, 120, 110, span(t, 1.6, 2.6)))
    out.append(place(styled_icon(icons.paths(c["emblem"]), c["band"], width=24), 640 - 60 * len(c["name"]) / 2 - 80, 90, 90 * span(t, 2.4, 3.0) + 0.01))
    out.append(fades(t, ENDING_LEN))
    return "".join(out)


# --- credits -------------------------------------------------------------------------------------------

CREDITS_LEN = 24.0
CREDIT_LINES = [
    ("title", "Veka"),
    ("", ""),
    ("head", "Pictures"),
    ("line", "Game Icons — game-icons.net contributors"),
    ("small", "CC BY 3.0, recoloured and shaded"),
    ("line", "Scenery, ninjas and targets drawn for Veka"),
    ("", ""),
    ("head", "Fonts"),
    ("line", "Kaushan Script — Pablo Impallari, Igino Marini"),
    ("line", "Bebas Neue — Ryoichi Tsunekawa"),
    ("line", "Lato — Łukasz Dziedzic"),
    ("small", "SIL Open Font License 1.1"),
    ("line", "DejaVu Sans — DejaVu authors"),
    ("", ""),
    ("head", "Sound and music"),
    ("line", "Synthesised for Veka"),
    ("line", "The commentator's voice: espeak-ng, shaped with sox"),
    ("", ""),
    ("head", "Made with"),
    ("line", "SDL2 · Box2D · Bullet · Recast · Detour · FFmpeg · libcurl · librsvg"),
    ("", ""),
    ("", ""),
    ("title", "Arigatō!"),
]


def credits_frame(t, icons):
    out = [backdrop("BARQUE", t / 4, 30, 0.02)]
    out.append('<rect width="1280" height="720" fill="%s" opacity="0.35"/>' % INK)
    r = rng(5)
    for k in range(7):
        x = (r.uniform(0, W) + 12 * t * r.uniform(0.5, 1.5)) % W
        y = r.uniform(430, 700) + 6 * math.sin(t + k)
        out.append(scenery.lantern(x, y, 0.6))
    total = sum(90 if kind == "title" else 62 if kind == "head" else 46 if kind else 30 for kind, _ in CREDIT_LINES)
    speed = (total + H) / (CREDITS_LEN - 4.0)
    y = H + 60 - speed * max(0.0, t - 0.5)
    y = max(y, H / 2 - total + 60)
    for kind, text in CREDIT_LINES:
        step = 90 if kind == "title" else 62 if kind == "head" else 46 if kind else 30
        if kind and -80 < y < H + 80:
            if kind == "title":
                out.append(title(text, 640, y + 60, 88))
            elif kind == "head":
                out.append(title(text, 640, y + 44, 40, 1, PAL["gold"], "Bebas Neue"))
            else:
                out.append('<text x="640" y="%g" text-anchor="middle" font-family="Lato" font-size="%d" fill="%s">%s</text>'
                           % (y + 32, 28 if kind == "line" else 22, PAL["paper"] if kind == "line" else PAL["paper_dark"], text))
        y += step
    out.append(fades(t, CREDITS_LEN, 0.8, 1.2))
    return "".join(out)


# --- rendering -----------------------------------------------------------------------------------------

BG = {}


def render_frames(name, length, frame_fn, work, jobs):
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    n = int(round(length * FPS))
    paths = []
    for i in range(n):
        p = os.path.join(folder, "f%05d" % i)
        with open(p + ".svg", "w") as f:
            f.write(svg(W, H, frame_fn(i / FPS)))
        paths.append(p)

    def one(p):
        subprocess.run(["rsvg-convert", "-w", str(W), "-h", str(H), "-b", "black", "-o", p + ".png", p + ".svg"], check=True)
        os.remove(p + ".svg")

    with concurrent.futures.ThreadPoolExecutor(jobs) as ex:
        list(ex.map(one, paths))
    return folder


def soundtrack(kind, length, path):
    if kind == "intro":
        x = music.loop(dict(music.LEVELS["MENU"], bpm=90, taiko="x...o...x.o.xxo.", chime=True), length, seed=3)
    elif kind == "credits":
        x = music.loop(dict(music.LEVELS["BARQUE"], bpm=72), length, seed=4)
    else:
        x = synth.scale(music.loop(dict(music.LEVELS["MENU"], bpm=96), length, seed=5), 0.5)
        synth.add(x, music.jingle("win"), 0.4, 1.0)
    x = synth.normalise(x[:int(length * synth.RATE)], -18.0, -1.0, 1.0)
    synth.write_wav(path, x)


def encode(folder, wav, length, out):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run([
        "ffmpeg", "-v", "error", "-y", "-framerate", str(FPS), "-i", os.path.join(folder, "f%05d.png"), "-i", wav,
        "-c:v", "libx264", "-preset", "slow", "-tune", "animation", "-crf", "27", "-pix_fmt", "yuv420p", "-profile:v", "main",
        "-c:a", "aac", "-b:a", "80k", "-ac", "1",
        "-af", "afade=t=in:st=0:d=0.5,afade=t=out:st=%g:d=1" % (length - 1.0),
        "-t", "%g" % length, "-movflags", "+faststart", "-map_metadata", "-1", out], check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("icons")
    ap.add_argument("work")
    ap.add_argument("videos")
    ap.add_argument("--only", default="")
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    icons = Icons(a.icons)
    for level in ("MENU", "OTAGE", "SAMOURAI", "BARQUE"):
        BG[level] = scenery.BACKGROUNDS[level]()
    films = [("Intro", INTRO_LEN, lambda t: intro_frame(t, icons), "intro"),
             ("Credits", CREDITS_LEN, lambda t: credits_frame(t, icons), "credits")]
    for cid in figures.CHARACTERS:
        films.append(("Endings/%d" % cid, ENDING_LEN, (lambda c: lambda t: ending_frame(t, c, icons))(cid), "ending"))
    for name, length, fn, kind in films:
        if not name.startswith(a.only):
            continue
        folder = render_frames(name, length, fn, a.work, a.jobs)
        wav = os.path.join(a.work, name + ".wav")
        soundtrack(kind, length, wav)
        encode(folder, wav, length, os.path.join(a.videos, name + ".mp4"))
        shutil.rmtree(folder)
        print("make_videos: %s (%.0f s)" % (name, length))


if __name__ == "__main__":
    main()
