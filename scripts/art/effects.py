"""Flip-book effects: each sheet is a grid of square frames drawn here frame by frame (t runs 0 to 1)."""
import math

from artlib import PAL, arrow_body, darken, lighten, place, rng, star, styled_icon, blur, uid

INK = PAL["ink"]
C = 128  # frame centre in a 256 frame


def _burst(t, color, n, seed, length=90, width=10):
    r = rng(seed)
    out = []
    if t > 0.95:
        return ""
    for i in range(n):
        a = 2 * math.pi * (i + r.uniform(-0.3, 0.3)) / n
        d0 = 20 + 80 * t
        d1 = d0 + length * (1 - t) * r.uniform(0.6, 1.0)
        out.append('<path d="M%.1f,%.1f L%.1f,%.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                   % (C + d0 * math.cos(a), C + d0 * math.sin(a), C + d1 * math.cos(a), C + d1 * math.sin(a), color, width * (1 - t * 0.7)))
    return "".join(out)


def _flash(t, color, r0=70):
    if t > 0.5:
        return ""
    s = (1 - t * 2)
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round" opacity="%.2f"/>'
            % (star(C, C, r0 * (0.6 + s * 0.6), r0 * 0.3 * (0.6 + s), 8, t), color, INK, 0.4 + 0.6 * s))


def hit_wood(t):
    r = rng(7)
    chips = []
    for i in range(9):
        a = r.uniform(0, 2 * math.pi)
        d = 20 + 110 * t * r.uniform(0.6, 1)
        x, y = C + d * math.cos(a), C + d * math.sin(a) + 60 * t * t
        chips.append('<rect x="%.1f" y="%.1f" width="%.1f" height="8" rx="3" fill="%s" stroke="%s" stroke-width="3" '
                     'transform="rotate(%.0f %.1f %.1f)" opacity="%.2f"/>'
                     % (x - 10, y - 4, r.uniform(14, 26), r.choice([PAL["wood"], PAL["straw"], PAL["wood_dark"]]), INK,
                        math.degrees(a) + 400 * t, x, y, 1 - t ** 3))
    return _flash(t, PAL["sun"]) + "".join(chips)


def hit_metal(t):
    return (_flash(t, "#ffffff", 80) + _burst(t, "#ffffff", 10, 11, 100, 8) + _burst(min(1, t * 1.3), "#8fdcff", 7, 12, 70, 5)
            + ('<circle cx="%d" cy="%d" r="%.1f" fill="none" stroke="#bfefff" stroke-width="%.1f" opacity="%.2f"/>'
               % (C, C, 20 + 100 * t, 10 * (1 - t), 1 - t)))


def hit_flesh(t):
    # A blood-free cartoon puff: pale cloud balls and little stars.
    r = rng(13)
    out = []
    for i in range(7):
        a = 2 * math.pi * i / 7 + 0.3
        d = 20 + 60 * t
        rr = (28 + 12 * r.random()) * (0.6 + 0.8 * t) * (1 - t * 0.5)
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="4" opacity="%.2f"/>'
                   % (C + d * math.cos(a), C + d * math.sin(a), rr, "#fde8e4" if i % 2 else "#f6c4c8", INK, 1 - t ** 2))
    for i in range(4):
        a = 2 * math.pi * i / 4 + t * 2
        d = 40 + 70 * t
        out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="3" opacity="%.2f"/>'
                   % (star(C + d * math.cos(a), C + d * math.sin(a), 16, 7, 5, t), PAL["gold"], INK, 1 - t))
    return _flash(t, "#ffffff", 60) + "".join(out)


def splash_water(t):
    r = rng(17)
    out = ['<ellipse cx="%d" cy="196" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="%.1f" opacity="%.2f"/>'
           % (C, 30 + 90 * t, 8 + 20 * t, PAL["foam"], 8 * (1 - t) + 1, 1 - t)]
    for i in range(11):
        vx = r.uniform(-1, 1) * 110
        vy = -r.uniform(150, 240)
        x = C + vx * t
        y = 190 + vy * t + 300 * t * t
        if y < 200:
            s = r.uniform(7, 13) * (1 - t * 0.5)
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
                       % (x, y, s, s * 1.3, PAL["foam"] if i % 3 else PAL["water"], PAL["water_dark"]))
    h = 120 * math.sin(math.pi * min(1, t * 1.4))
    if h > 2:
        out.append('<path d="M%d,196 Q%d,%.1f %d,%.1f Q%d,%.1f %d,196 Z" fill="%s" stroke="%s" stroke-width="4" opacity="0.9"/>'
                   % (C - 40, C - 30, 196 - h * 0.6, C, 196 - h, C + 30, 196 - h * 0.6, C + 40, PAL["foam"], PAL["water_dark"]))
    return "".join(out)


def ripple(t):
    """A ring of foam spreading on still water and fading: the waterfall pool's waves."""
    out = []
    for k, lag in enumerate((0.0, 0.3)):
        u = max(0.0, min(1.0, (t - lag) / (1 - lag)))
        if u <= 0:
            continue
        out.append('<ellipse cx="%d" cy="%d" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="%.1f" opacity="%.2f"/>'
                   % (C, C, 20 + 100 * u, 6 + 26 * u, PAL["foam"], 7 * (1 - u) + 1.5, (1 - u) * (0.9 - 0.3 * k)))
    return "".join(out)


def sparks(t):
    return _burst(t, PAL["gold"], 12, 19, 80, 9) + _burst(min(1, t * 1.2), "#fff4c0", 8, 20, 50, 5) + _flash(t, "#fff4c0", 40)


def smoke_puff(t):
    r = rng(23)
    out = []
    for i in range(8):
        a = 2 * math.pi * i / 8
        d = 10 + 50 * t
        rr = (26 + 14 * r.random()) * (0.5 + t)
        shade = mix_grey(i)
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f"/>'
                   % (C + d * math.cos(a), C + d * math.sin(a) - 30 * t, rr, shade, (1 - t) * 0.9))
    return "".join(out)


def mix_grey(i):
    return ["#d8d4dc", "#b8b2c0", "#eeeaf0", "#a8a2b0"][i % 4]


def lightning(t, frame=0):
    r = rng(29 + frame)
    pts = [(C + r.uniform(-20, 20), 0)]
    for k in range(1, 9):
        pts.append((C + r.uniform(-45, 45), k * 32))
    d = "M" + " L".join("%.1f,%.1f" % p for p in pts)
    b = uid("lb")
    glow = 0.5 + 0.5 * (frame % 2)
    return ('<defs>%s</defs><path d="%s" stroke="#8fb8ff" stroke-width="30" fill="none" filter="url(#%s)" opacity="%.2f"/>'
            '<path d="%s" stroke="%s" stroke-width="16" fill="none" stroke-linejoin="round"/>'
            '<path d="%s" stroke="#ffffff" stroke-width="7" fill="none" stroke-linejoin="round"/>'
            % (blur(b, 10), d, b, glow, d, INK, d))


def explosion(t):
    out = []
    r0 = 30 + 100 * math.sin(math.pi * min(1, t * 1.2) / 2)
    if t < 0.75:
        out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                   % (star(C, C, r0, r0 * 0.65, 11, t), PAL["vermilion"], INK))
        out.append('<path d="%s" fill="%s"/>' % (star(C, C, r0 * 0.75, r0 * 0.45, 9, -t), PAL["gold"]))
        out.append('<circle cx="%d" cy="%d" r="%.1f" fill="#fff4c0"/>' % (C, C, r0 * 0.35 * (1 - t)))
    return "".join(out) + smoke_puff(max(0.0, t * 1.1 - 0.1)) if t > 0.35 else "".join(out)


def stuck(icons, name, color, t, frame, count, rotate=0, wobble=10, size=200):
    """A weapon stuck in a surface, shaking to rest (the damping fades over the frames)."""
    a = wobble * math.cos(2 * math.pi * frame / 4) * (1 - frame / count)
    return place(styled_icon(icons.paths(name), color, width=20), C, C, size, rotate + a)


def stuck_arrow(frame, count):
    """An arrow stuck point-first (to the right), its tail shaking to rest."""
    a = 8 * math.cos(2 * math.pi * frame / 4) * (1 - frame / count)
    return '<g transform="rotate(%.2f 220 128) translate(-40,80)">%s</g>' % (a, arrow_body(260, 96))


SHEETS = {
    # name: (frames, columns, fps, loop)
    "HitWood": (8, 4, 24, False),
    "HitMetal": (8, 4, 24, False),
    "HitFlesh": (8, 4, 24, False),
    "SplashWater": (8, 4, 24, False),
    "Ripple": (8, 4, 8, False),
    "Sparks": (8, 4, 24, False),
    "SmokePuff": (8, 4, 18, False),
    "Lightning": (6, 3, 18, True),
    "Explosion": (8, 4, 20, False),
    "StuckShuriken": (8, 4, 24, False),
    "StuckKunai": (8, 4, 24, False),
    "StuckArrow": (8, 4, 24, False),
    "StuckDart": (8, 4, 24, False),
}


def frame(name, i, n, icons):
    t = i / max(1, n - 1)
    if name == "HitWood":
        return hit_wood(t)
    if name == "HitMetal":
        return hit_metal(t)
    if name == "HitFlesh":
        return hit_flesh(t)
    if name == "SplashWater":
        return splash_water(t)
    if name == "Ripple":
        return ripple(t)
    if name == "Sparks":
        return sparks(t)
    if name == "SmokePuff":
        return smoke_puff(t)
    if name == "Lightning":
        return lightning(t, i)
    if name == "Explosion":
        return explosion(t)
    if name == "StuckShuriken":
        return stuck(icons, "shuriken", PAL["steel"], t, i, n, 0, 14, 170)
    if name == "StuckKunai":
        return stuck(icons, "thrown-knife", PAL["steel"], t, i, n, -45, 8)
    if name == "StuckArrow":
        return stuck_arrow(i, n)
    if name == "StuckDart":
        return stuck(icons, "dart", PAL["jade"], t, i, n, -45, 8, 160)
    raise KeyError(name)
