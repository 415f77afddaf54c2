"""Backgrounds of the levels and menus, authored as layered SVG in a 1920 x 1080 box.

Layers, far to near: sky, sun or moon, clouds, far ridges (paled by the haze), near ridges, the set of the
level, a ground, a soft vignette. Targets are bright and outlined; backgrounds stay mid-dark and outline-free
at the back so that targets stand out.
"""
import math

from artlib import PAL, blur, darken, lighten, lin, mix, rad, ridge, ridge_path, rng, uid

W, H = 1920, 1080
INK = PAL["ink"]


def sky(top, mid, low, horizon=0.72):
    g = uid("sky")
    return ('<defs>%s</defs><rect width="%d" height="%d" fill="url(#%s)"/>'
            % (lin(g, [(0, top), (horizon * 0.6, mid), (horizon, low), (1, low)]), W, H, g))


def sun(x, y, r, color, glow=None, moon=False):
    g, b = uid("sun"), uid("glow")
    glow = glow or color
    out = '<defs>%s</defs>' % rad(g, [(0, glow, 0.55), (0.35, glow, 0.18), (1, glow, 0)])
    out += '<circle cx="%g" cy="%g" r="%g" fill="url(#%s)"/>' % (x, y, r * 4, g)
    out += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x, y, r, color)
    if moon:
        out += ('<circle cx="%g" cy="%g" r="%g" fill="%s" opacity="0.25"/><circle cx="%g" cy="%g" r="%g" fill="%s" opacity="0.2"/>'
                % (x - r * 0.3, y - r * 0.2, r * 0.22, darken(color, 0.3), x + r * 0.35, y + r * 0.3, r * 0.15, darken(color, 0.3)))
    return out


def clouds(seed, color, y0, y1, n=6, opacity=0.5):
    r = rng(seed)
    out = []
    for _ in range(n):
        cx, cy = r.uniform(-100, W + 100), r.uniform(y0, y1)
        w = r.uniform(180, 420)
        parts = "".join('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f"/>'
                        % (cx + r.uniform(-w / 2, w / 2), cy + r.uniform(-12, 8), r.uniform(w * 0.25, w * 0.5), r.uniform(18, 34))
                        for _ in range(4))
        out.append('<g fill="%s" opacity="%g">%s<rect x="%.0f" y="%.0f" width="%.0f" height="14" rx="7"/></g>'
                   % (color, opacity, parts, cx - w * 0.7, cy + 12, w * 1.4))
    return "".join(out)


def ridges(seed, layers, top_color, bottom_color, y0, y1, amp0, amp1, peaks=None):
    """Several mountain ridges from far (pale, hazy) to near (dark)."""
    r = rng(seed)
    out = []
    for i in range(layers):
        t = i / max(1, layers - 1)
        base = y0 + (y1 - y0) * t
        amp = amp0 + (amp1 - amp0) * t
        pts = ridge(r, -20, W + 20, base, amp, 0.55, 7)
        col = mix(top_color, bottom_color, t)
        out.append('<path d="%s" fill="%s"/>' % (ridge_path(pts, H + 10), col))
        if peaks and i == 0:
            out.append(peaks)
    return "".join(out)


def fuji(x, y, w, h, rock, snow):
    return ('<path d="M%g,%g L%g,%g C%g,%g %g,%g %g,%g L%g,%g Z" fill="%s"/>'
            '<path d="M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" fill="%s"/>'
            % (x - w / 2, y + h, x - w * 0.08, y, x - w * 0.02, y - 6, x + w * 0.02, y - 6, x + w * 0.08, y, x + w / 2, y + h, rock,
               x - w * 0.08, y, x - w * 0.17, y + h * 0.3, x - w * 0.09, y + h * 0.25, x - w * 0.04, y + h * 0.34,
               x + w * 0.03, y + h * 0.24, x + w * 0.17, y + h * 0.3, x + w * 0.08, y, snow))


def mist(y, h, color, opacity=0.5):
    g = uid("mist")
    return ('<defs>%s</defs><rect x="0" y="%g" width="%d" height="%g" fill="url(#%s)"/>'
            % (lin(g, [(0, color, 0), (0.5, color, opacity), (1, color, 0)]), y, W, h, g))


def vignette(strength=0.55):
    g = uid("vig")
    return ('<defs>%s</defs><rect width="%d" height="%d" fill="url(#%s)"/>'
            % (rad(g, [(0, INK, 0), (0.62, INK, 0), (1, INK, strength)], 0.5, 0.5, 0.75), W, H, g))


def pine(x, y, s, color):
    """A wind-bent pine: trunk and three flat foliage pads."""
    trunk = darken(color, 0.45)
    out = ['<path d="M%g,%g C%g,%g %g,%g %g,%g" stroke="%s" stroke-width="%g" fill="none" stroke-linecap="round"/>'
           % (x, y, x + 20 * s, y - 120 * s, x - 30 * s, y - 200 * s, x + 40 * s, y - 300 * s, trunk, 22 * s)]
    for dx, dy, w in ((40, -300, 170), (-50, -220, 140), (60, -170, 120)):
        cx, cy = x + dx * s, y + dy * s
        out.append('<path d="M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" fill="%s"/>'
                   % (cx - w * s, cy + 10 * s, cx - w * 0.6 * s, cy - 50 * s, cx + w * 0.6 * s, cy - 50 * s, cx + w * s, cy + 10 * s,
                      cx + w * 0.5 * s, cy + 24 * s, cx - w * 0.5 * s, cy + 24 * s, cx - w * s, cy + 10 * s, color))
    return "".join(out)


def bamboo(seed, x0, x1, ytop, ybot, color, n=8, leaves=True):
    r = rng(seed)
    out = []
    for _ in range(n):
        x = r.uniform(x0, x1)
        w = r.uniform(16, 30)
        lean = r.uniform(-30, 30)
        col = mix(color, darken(color, 0.4), r.random())
        out.append('<path d="M%g,%g L%g,%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (x, ybot, x + lean, ytop, col, w))
        y = ybot
        while y > ytop + 40:
            y -= r.uniform(70, 110)
            t = (ybot - y) / (ybot - ytop)
            xx = x + lean * t
            out.append('<path d="M%g,%g h%g" stroke="%s" stroke-width="5"/>' % (xx - w * 0.6, y, w * 1.2, darken(col, 0.35)))
            if leaves and r.random() < 0.4:
                d = 1 if r.random() < 0.5 else -1
                for k in range(3):
                    ang = math.radians(r.uniform(10, 50)) * d
                    L = r.uniform(60, 110)
                    ex, ey = xx + d * L * math.cos(ang), y + L * math.sin(abs(ang)) * 0.6 + k * 10
                    out.append('<path d="M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" fill="%s"/>'
                               % (xx, y, (xx + ex) / 2, ey - 18, ex, ey, (xx + ex) / 2, ey + 6, xx, y, lighten(col, 0.1)))
    return "".join(out)


def torii(x, y, s, color):
    dark = darken(color, 0.45)
    return ('<g transform="translate(%g,%g) scale(%g)">'
            '<path d="M-160,-300 C-60,-318 60,-318 160,-300 L172,-330 C60,-350 -60,-350 -172,-330 Z" fill="%s"/>'
            '<rect x="-150" y="-296" width="300" height="22" fill="%s"/>'
            '<rect x="-140" y="-250" width="280" height="22" fill="%s"/>'
            '<rect x="-12" y="-276" width="24" height="30" fill="%s"/>'
            '<path d="M-120,-296 L-132,0 L-100,0 L-96,-296 Z M120,-296 L132,0 L100,0 L96,-296 Z" fill="%s"/>'
            '<rect x="-150" y="-338" width="300" height="10" fill="%s"/></g>'
            % (x, y, s, color, color, color, dark, color, dark))


def roof_house(x, y, w, h, wall, roof, door=True, lit=False):
    """A Japanese house front: walls, a curved tiled roof, sliding doors (lit from inside at night)."""
    rh = h * 0.45
    win = PAL["apricot"] if lit else darken(wall, 0.25)
    out = ['<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x, y - h, w, h, wall)]
    cols = max(2, int(w / 70))
    for i in range(cols):
        cx = x + w * (i + 0.5) / cols
        out.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (cx - w / cols * 0.36, y - h * 0.78, w / cols * 0.72, h * 0.6, win))
        out.append('<path d="M%g,%g v%g M%g,%g h%g" stroke="%s" stroke-width="4"/>'
                   % (cx, y - h * 0.78, h * 0.6, cx - w / cols * 0.36, y - h * 0.48, w / cols * 0.72, darken(wall, 0.45)))
    out.append('<path d="M%g,%g C%g,%g %g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g Z" fill="%s"/>'
               % (x - w * 0.12, y - h + 6, x + w * 0.1, y - h - 10, x + w * 0.3, y - h - rh, x + w * 0.5, y - h - rh,
                  x + w * 0.5, y - h - rh, x + w * 0.7, y - h - rh, x + w * 0.9, y - h - 10, x + w * 1.12, y - h + 6, roof))
    out.append('<rect x="%g" y="%g" width="%g" height="10" fill="%s"/>' % (x - w * 0.1, y - h - 4, w * 1.2, darken(roof, 0.35)))
    return "".join(out)


def lantern(x, y, s, lit=True):
    g = uid("lan")
    glow = ('<defs>%s</defs><circle cx="%g" cy="%g" r="%g" fill="url(#%s)"/>'
            % (rad(g, [(0, PAL["apricot"], 0.6), (1, PAL["apricot"], 0)]), x, y, 90 * s, g)) if lit else ""
    return glow + ('<path d="M%g,%g v%g" stroke="%s" stroke-width="%g"/>'
                   '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
                   '<path d="M%g,%g h%g M%g,%g h%g" stroke="%s" stroke-width="%g"/>'
                   % (x, y - 70 * s, 30 * s, INK, 3 * s, x, y, 26 * s, 36 * s, PAL["vermilion"] if lit else darken(PAL["vermilion"], 0.4),
                      INK, 4 * s, x - 16 * s, y - 34 * s, 32 * s, x - 16 * s, y + 34 * s, 32 * s, INK, 7 * s))


def rope_knot(x, y, s):
    """A hemp knot, outlined like a target: the ride's rope is cut through a row of them."""
    rope, shade = PAL["straw"], darken(PAL["straw"], 0.35)
    return ('<g transform="translate(%g,%g) scale(%g)">'
            '<ellipse rx="44" ry="34" fill="%s" stroke="%s" stroke-width="7"/>'
            '<path d="M-30,-20 C-12,-2 -12,2 -30,20 M-4,-31 C16,-8 16,8 -4,31 M24,-22 C40,-4 40,4 24,22" '
            'stroke="%s" stroke-width="6" fill="none" stroke-linecap="round"/>'
            '<ellipse cx="-12" cy="-14" rx="12" ry="6" fill="%s" opacity="0.5"/></g>'
            % (x, y, s, rope, INK, shade, lighten(rope, 0.5)))


def stone_lantern(x, y, s, color):
    d = darken(color, 0.3)
    return ('<g transform="translate(%g,%g) scale(%g)" fill="%s">'
            '<rect x="-40" y="-20" width="80" height="20"/><rect x="-16" y="-110" width="32" height="90"/>'
            '<rect x="-44" y="-130" width="88" height="20"/><rect x="-32" y="-180" width="64" height="50" fill="%s"/>'
            '<rect x="-18" y="-172" width="36" height="32" fill="%s"/>'
            '<path d="M-64,-180 L0,-226 L64,-180 Z"/><circle cx="0" cy="-234" r="10"/></g>'
            % (x, y, s, color, d, PAL["apricot"]))


def water(y, top, bottom, foam=None, seed=1, lines=18):
    g = uid("wat")
    r = rng(seed)
    out = ['<defs>%s</defs><rect x="0" y="%g" width="%d" height="%g" fill="url(#%s)"/>'
           % (lin(g, [(0, top), (1, bottom)]), y, W, H - y, g)]
    for i in range(lines):
        yy = y + (H - y) * (i + r.random() * 0.6) / lines
        x = r.uniform(-100, W)
        w = r.uniform(80, 320) * (0.5 + (yy - y) / (H - y))
        out.append('<path d="M%g,%g h%g" stroke="%s" stroke-width="%g" stroke-linecap="round" opacity="0.5"/>'
                   % (x, yy, w, foam or lighten(top, 0.4), 2 + 4 * (yy - y) / (H - y)))
    return "".join(out)


def planks(y0, y1, color, n=9, vertical=False):
    out = ['<rect x="0" y="%g" width="%d" height="%g" fill="%s"/>' % (y0, W, y1 - y0, color)]
    for i in range(n + 1):
        t = i / n
        yy = y0 + (y1 - y0) * t ** 1.6
        out.append('<path d="M0,%g H%d" stroke="%s" stroke-width="%g"/>' % (yy, W, darken(color, 0.4), 2 + 5 * t))
    # Perspective seams towards a vanishing point above the scene.
    for i in range(-8, 9):
        out.append('<path d="M%g,%g L%g,%g" stroke="%s" stroke-width="3" opacity="0.5"/>'
                   % (W / 2 + i * 80, y0, W / 2 + i * 260, y1, darken(color, 0.35)))
    return "".join(out)


def rail(y, color):
    """Perspective mine rails running into the tunnel."""
    out = []
    for s in (-1, 1):
        out.append('<path d="M%g,%g L%g,%g" stroke="%s" stroke-width="18"/>' % (W / 2 + s * 60, y, W / 2 + s * 560, H, color))
    for i in range(10):
        t = (i / 10) ** 1.8
        yy = y + (H - y) * t
        half = 60 + 500 * t
        out.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
                   % (W / 2 - half * 1.3, yy, half * 2.6, 6 + 26 * t, PAL["wood_dark"]))
    return "".join(out)


def grass(seed, y, color, n=60, h=50, x0=0, x1=W):
    r = rng(seed)
    out = []
    for _ in range(n):
        x = r.uniform(x0, x1)
        hh = r.uniform(h * 0.5, h)
        out.append('<path d="M%g,%g q%g,%g %g,%g q%g,%g %g,%g Z" fill="%s"/>'
                   % (x - 8, y, 4, -hh * 0.6, r.uniform(-14, 14), -hh, 6, hh * 0.4, 12, hh, color))
    return "".join(out)


def ground(y, top, bottom):
    g = uid("gr")
    return '<defs>%s</defs><rect x="0" y="%g" width="%d" height="%g" fill="url(#%s)"/>' % (lin(g, [(0, top), (1, bottom)]), y, W, H - y, g)


def fireflies(seed, n, color, y0, y1):
    r = rng(seed)
    b = uid("ff")
    dots = "".join('<circle cx="%.0f" cy="%.0f" r="%.1f"/>' % (r.uniform(0, W), r.uniform(y0, y1), r.uniform(2, 5)) for _ in range(n))
    return '<defs>%s</defs><g fill="%s" filter="url(#%s)">%s</g><g fill="%s">%s</g>' % (blur(b, 4), color, b, dots, lighten(color, 0.5), dots)


def stars(seed, n, y1):
    r = rng(seed)
    return '<g fill="#fff8e0">%s</g>' % "".join(
        '<circle cx="%.0f" cy="%.0f" r="%.1f" opacity="%.2f"/>' % (r.uniform(0, W), r.uniform(0, y1), r.uniform(1, 2.6), r.uniform(0.3, 0.9))
        for _ in range(n))


# --- one background per scene ---------------------------------------------------------------------------

def menu():
    return "".join([
        sky("#241f45", "#6b3a64", "#f0a070", 0.78), stars(3, 90, 400),
        sun(1380, 420, 150, "#fde4b0", PAL["apricot"]),
        clouds(4, "#f8c8a0", 300, 560, 5, 0.35),
        ridges(5, 3, "#a86a86", "#4a2f52", 620, 820, 160, 70, fuji(700, 430, 1000, 420, "#b0789a", "#f6e2e8")),
        mist(700, 200, "#f0b0a0", 0.45),
        '<g transform="translate(1500,900)">%s</g>' % "",
        torii(1450, 960, 0.9, "#3a1a30"),
        pine(260, 1000, 1.4, "#2a1a30"),
        ground(940, "#2a1a30", "#160e1c"),
        fireflies(6, 30, PAL["gold"], 700, 1000), vignette(0.6)])


def otage():
    # Dojo courtyard at dusk: the hall, a wooden fence, lanterns, a packed-earth yard.
    return "".join([
        sky("#2a2850", "#8a4a6a", "#f4a872", 0.7), sun(1500, 380, 110, "#ffe6b0", PAL["apricot"]),
        clouds(11, "#f6c0a0", 200, 420, 5, 0.35),
        ridges(12, 2, "#9a6a8a", "#5a3a5a", 560, 640, 110, 60),
        roof_house(360, 780, 1200, 300, "#d8c49a", "#3a2a3a", lit=True),
        '<rect x="0" y="740" width="1920" height="60" fill="%s"/>' % PAL["wood_dark"],
        "".join('<rect x="%d" y="650" width="26" height="150" fill="%s"/>' % (x, PAL["wood"]) for x in range(40, 1920, 180)),
        '<rect x="0" y="668" width="1920" height="18" fill="%s"/>' % PAL["wood"],
        bamboo(13, -40, 240, 240, 820, PAL["bamboo"], 7), bamboo(14, 1680, 1960, 240, 820, PAL["bamboo"], 7),
        lantern(420, 560, 1.4), lantern(1500, 560, 1.4),
        ground(800, "#b08a5e", "#6a4a30"),
        '<ellipse cx="960" cy="940" rx="700" ry="90" fill="#5a3a24" opacity="0.25"/>',
        stone_lantern(260, 900, 1.1, "#7a7480"), stone_lantern(1660, 900, 1.1, "#7a7480"),
        vignette(0.5)])


def samourai():
    # The procession road: a sacred mountain, torii along a stone road, stone lanterns, pines.
    return "".join([
        sky("#23305a", "#7a4e7a", "#f2b07a", 0.72), sun(400, 360, 90, "#fff0c0", PAL["apricot"]),
        clouds(21, "#f0c0b0", 220, 460, 6, 0.3),
        ridges(22, 2, "#8a7aa0", "#5a4a72", 560, 650, 90, 50, fuji(1240, 300, 1100, 420, "#9a88b0", "#f4eef6")),
        mist(560, 200, "#f4c0b0", 0.5),
        torii(1500, 760, 0.55, "#a02a30"), torii(1200, 740, 0.4, "#8a2a30"),
        pine(160, 820, 1.1, "#26304a"), pine(1780, 820, 1.0, "#26304a"),
        ground(720, "#6a6a5a", "#3a3a36"),
        '<path d="M0,820 L1920,760 L1920,900 L0,980 Z" fill="#a49a88"/>',
        "".join('<path d="M%d,%g L%d,%g" stroke="#857a6a" stroke-width="4"/>' % (x, 820 - x * 60 / 1920 + 2, x + 30, 980 - (x + 30) * 80 / 1920)
                for x in range(0, 1920, 120)),
        stone_lantern(500, 800, 0.9, "#6a6a72"), stone_lantern(1000, 780, 0.8, "#6a6a72"), stone_lantern(1660, 760, 0.7, "#6a6a72"),
        grass(23, 1080, "#2a3a2a", 80, 70), vignette(0.5)])


def passerelle():
    # A footbridge across a gorge with a windmill on the far bank.
    return "".join([
        sky("#1f3a66", "#5a70a0", "#f0c890", 0.7), sun(1600, 300, 80, "#fff4d0", "#ffe0a0"),
        clouds(31, "#ffffff", 150, 420, 7, 0.35),
        ridges(32, 3, "#8aa0c0", "#3a4a5a", 480, 760, 150, 120),
        mist(620, 240, "#d8e4f0", 0.6),
        # Windmill.
        '<g transform="translate(1540,700)"><path d="M-50,0 L-30,-200 L30,-200 L50,0 Z" fill="#4a3a3a"/>'
        '<path d="M-60,-200 L0,-250 L60,-200 Z" fill="#2a2226"/>'
        '<g transform="translate(0,-200)" fill="#e8dcc0" stroke="#2a2226" stroke-width="6">'
        '<path d="M0,0 L-20,-180 L20,-180 Z"/><path d="M0,0 L180,-20 L180,20 Z"/><path d="M0,0 L20,180 L-20,180 Z"/>'
        '<path d="M0,0 L-180,20 L-180,-20 Z"/></g><circle cx="0" cy="-200" r="14" fill="#2a2226"/></g>',
        # Cliffs on both sides.
        '<path d="M0,560 L260,600 L330,1080 L0,1080 Z" fill="#3a3430"/><path d="M1920,600 L1640,640 L1580,1080 L1920,1080 Z" fill="#3a3430"/>',
        # The bridge: two ropes, planks.
        '<path d="M240,600 Q960,760 1660,640" stroke="#2a2226" stroke-width="10" fill="none"/>',
        '<path d="M240,520 Q960,680 1660,560" stroke="#2a2226" stroke-width="8" fill="none"/>',
        "".join('<path d="M%g,%g L%g,%g" stroke="#2a2226" stroke-width="4"/>' % (
            240 + i * 71, 520 + 160 * (1 - ((i / 20 - 0.5) * 2) ** 2) * 0.98, 240 + i * 71, 600 + 160 * (1 - ((i / 20 - 0.5) * 2) ** 2)) for i in range(21)),
        "".join('<rect x="%g" y="%g" width="58" height="18" fill="%s" stroke="#2a2226" stroke-width="3"/>' % (
            240 + i * 71, 596 + 160 * (1 - ((i / 20 - 0.5) * 2) ** 2) - 4, PAL["wood"]) for i in range(20)),
        bamboo(33, 1700, 1920, 300, 1080, PAL["bamboo"], 7), bamboo(34, -40, 200, 280, 1080, PAL["bamboo"], 6),
        vignette(0.45)])


def cascade():
    # A waterfall into a pool between mossy cliffs.
    r = rng(41)
    falls = "".join('<path d="M%g,260 C%g,500 %g,700 %g,900" stroke="%s" stroke-width="%g" opacity="%.2f" fill="none"/>'
                    % (x, x + r.uniform(-6, 6), x + r.uniform(-10, 10), x + r.uniform(-20, 20), c, w, o)
                    for x, c, w, o in [(r.uniform(760, 1160), r.choice(["#ffffff", "#cfeef8", "#9fd6ec"]), r.uniform(6, 26), r.uniform(0.4, 0.9))
                                       for _ in range(60)])
    g = uid("fall")
    return "".join([
        sky("#2a4a6a", "#6a9ab0", "#e8d8a8", 0.6), clouds(42, "#ffffff", 100, 300, 5, 0.35),
        ridges(43, 2, "#7a9aa0", "#4a6a60", 380, 480, 120, 80),
        '<path d="M0,200 L700,240 L760,900 L0,1000 Z" fill="#3a4a3a"/><path d="M1920,180 L1200,240 L1160,900 L1920,1000 Z" fill="#3a4a3a"/>',
        '<path d="M0,200 L700,240 L720,300 L0,280 Z M1920,180 L1200,240 L1190,300 L1920,270 Z" fill="%s"/>' % PAL["moss"],
        '<defs>%s</defs><rect x="720" y="250" width="480" height="660" fill="url(#%s)"/>' % (lin(g, [(0, "#7ac4e0"), (1, "#cfeef8")], 0, 0, 1, 0), g),
        falls,
        water(860, "#3a8aa8", "#1a4a60", "#dcf2f6", 44, 24),
        '<ellipse cx="960" cy="880" rx="360" ry="40" fill="#ffffff" opacity="0.7"/>',
        '<path d="M0,960 C200,920 360,940 500,1000 L500,1080 L0,1080 Z M1920,950 C1720,920 1560,940 1440,1000 L1440,1080 L1920,1080 Z" fill="#2a3430"/>',
        bamboo(45, 1700, 1900, 200, 1000, "#6a9a4a", 5), vignette(0.45)])


def pirate():
    # The deck of a ship at sunset: planks, mast and rigging, the sea behind the rail.
    return "".join([
        sky("#3a2a5a", "#b0506a", "#f6b070", 0.55), sun(560, 500, 120, "#ffe0a0", "#ffb070"),
        clouds(51, "#f8b8a0", 120, 420, 6, 0.35),
        water(560, "#c86a70", "#4a3050", "#ffc0a0", 52, 14),
        '<path d="M1500,0 L1520,0 L1540,760 L1480,760 Z" fill="#3a2420"/>',
        '<path d="M1530,80 C1780,160 1820,420 1760,560 L1540,520 Z" fill="#e8dcc0" opacity="0.9"/>',
        '<path d="M1520,40 L300,620 M1520,40 L1900,620 M1520,200 L1200,640" stroke="#2a1a1a" stroke-width="5"/>',
        '<rect x="0" y="600" width="1920" height="50" fill="%s"/>' % PAL["wood_dark"],
        "".join('<rect x="%d" y="640" width="22" height="110" fill="%s"/>' % (x, PAL["wood"]) for x in range(20, 1920, 110)),
        '<rect x="0" y="740" width="1920" height="30" fill="%s"/>' % PAL["wood_dark"],
        planks(770, 1080, "#9a6438", 10),
        '<g transform="translate(260,900)"><rect x="-70" y="-120" width="140" height="120" fill="#7a4a2a" stroke="%s" stroke-width="6"/>'
        '<path d="M-70,-80 H70 M-70,-40 H70" stroke="%s" stroke-width="5"/></g>' % (INK, INK),
        '<g transform="translate(1700,940)"><ellipse cx="0" cy="0" rx="80" ry="24" fill="#5a3a22"/>'
        '<rect x="-80" y="-150" width="160" height="150" fill="#8a5a30" stroke="%s" stroke-width="6"/>'
        '<path d="M-80,-100 H80 M-80,-50 H80" stroke="%s" stroke-width="8"/></g>' % (INK, INK),
        vignette(0.5)])


def barque():
    # A small boat on a moonlit lake: reeds, floating lanterns, the far shore.
    r = rng(61)
    floats = "".join(lantern(x, y, s) for x, y, s in [(r.uniform(100, 1800), r.uniform(760, 980), r.uniform(0.5, 0.9)) for _ in range(6)])
    return "".join([
        sky("#101a3a", "#2a3a6a", "#5a6a9a", 0.65), stars(62, 140, 500),
        sun(1500, 240, 90, "#f4f0d8", "#c0c8f0", moon=True),
        ridges(63, 2, "#3a4a7a", "#1a2444", 540, 600, 80, 40),
        '<path d="M300,600 L340,470 L380,600 Z M360,600 L420,420 L480,600 Z" fill="#141a34"/>',
        water(600, "#2a3a6a", "#0a1026", "#8090c0", 64, 26),
        '<rect x="1460" y="620" width="80" height="340" fill="#f4f0d8" opacity="0.12"/>',
        floats,
        grass(65, 1080, "#0e1428", 30, 240, -40, 360), grass(66, 1080, "#0e1428", 30, 220, 1580, 1960),
        '<g transform="translate(960,1010)"><path d="M-520,-60 C-360,40 360,40 520,-60 L470,20 C300,80 -300,80 -470,20 Z" fill="#4a2a1a" stroke="%s" stroke-width="8"/>'
        '<path d="M-490,-40 C-340,30 340,30 490,-40" stroke="%s" stroke-width="10" fill="none"/></g>' % (INK, PAL["wood"]),
        vignette(0.55)])


def voleur():
    # The village market at dusk: stalls with awnings, houses, strings of lanterns.
    stalls = []
    for i, (x, c) in enumerate([(120, PAL["vermilion"]), (720, PAL["jade"]), (1320, "#2e5aa0")]):
        stalls.append('<rect x="%d" y="620" width="480" height="220" fill="%s"/>' % (x, PAL["wood"]))
        stalls.append('<rect x="%d" y="600" width="480" height="30" fill="%s"/>' % (x, PAL["wood_dark"]))
        stalls.append("".join('<path d="M%d,520 L%d,520 L%d,600 L%d,600 Z" fill="%s"/>' % (x + k * 60, x + k * 60 + 60, x + k * 60 + 66, x + k * 60 - 6,
                                                                                         c if k % 2 == 0 else PAL["paper"]) for k in range(8)))
        stalls.append('<rect x="%d" y="600" width="16" height="240" fill="%s"/><rect x="%d" y="600" width="16" height="240" fill="%s"/>'
                      % (x, PAL["wood_dark"], x + 464, PAL["wood_dark"]))
    return "".join([
        sky("#2a2a58", "#9a5070", "#f6b274", 0.66), sun(960, 300, 100, "#ffe8b8", PAL["apricot"]),
        roof_house(-40, 640, 520, 260, "#c8b088", "#2a2434", lit=True), roof_house(560, 620, 800, 300, "#d0ba92", "#2a2434", lit=True),
        roof_house(1440, 640, 520, 260, "#c8b088", "#2a2434", lit=True),
        '<path d="M0,380 Q480,460 960,380 Q1440,460 1920,380" stroke="%s" stroke-width="4" fill="none"/>' % INK,
        "".join(lantern(x, 380 + 80 * math.sin(math.pi * (x % 960) / 960) * 0.5 + 40, 0.8) for x in range(120, 1920, 240)),
        ground(640, "#8a6a4a", "#4a3424"),
        "".join(stalls),
        '<rect x="0" y="840" width="1920" height="240" fill="#5a4030" opacity="0.4"/>',
        vignette(0.5)])


def wagonnet():
    # Inside the mine: rock walls, timber frames, rails, lamps, a glimpse of daylight far ahead.
    r = rng(81)
    rocks = "".join('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s"/>'
                    % (r.uniform(0, W), r.uniform(0, H), r.uniform(40, 160), r.uniform(30, 100), r.choice(["#3a3036", "#2a2228", "#4a3a3a"]))
                    for _ in range(70))
    g = uid("tun")
    frames = []
    for i, t in enumerate([0.15, 0.32, 0.55, 0.85]):
        hw, top = 160 + 900 * t, 480 - 500 * t
        y = 540 + 560 * t
        frames.append('<path d="M%g,%g L%g,%g L%g,%g L%g,%g" stroke="%s" stroke-width="%g" fill="none" stroke-linejoin="round"/>'
                      % (W / 2 - hw, y, W / 2 - hw * 0.9, top, W / 2 + hw * 0.9, top, W / 2 + hw, y, PAL["wood"], 10 + 50 * t))
        frames.append(lantern(W / 2 - hw * 0.9 + 40, top + 80 * (0.4 + t), 0.6 + t))
    return "".join([
        '<rect width="%d" height="%d" fill="#1c1418"/>' % (W, H), rocks,
        '<defs>%s</defs><ellipse cx="960" cy="500" rx="170" ry="130" fill="url(#%s)"/>' % (rad(g, [(0, "#fff0c0"), (0.6, "#e0a060", 0.8), (1, "#e0a060", 0)]), g),
        '<path d="M820,560 L860,440 L1060,440 L1100,560 Z" fill="#fff0c0" opacity="0.6"/>',
        "".join(frames), rail(540, "#8a8a96"),
        '<path d="M0,0 L1920,0 L1920,200 C1400,90 520,90 0,200 Z" fill="#120c10"/>',
        vignette(0.7)])


def surveillance():
    # The castle at night: walls, a watchtower with a lit window, bushes to hide in, the moon.
    return "".join([
        sky("#0c1430", "#1c2a58", "#34487a", 0.7), stars(91, 160, 560),
        sun(420, 220, 110, "#f4f0d8", "#9aa8e0", moon=True), clouds(92, "#8a9ad0", 260, 420, 4, 0.25),
        ridges(93, 2, "#26345e", "#141c38", 560, 640, 90, 40),
        # Castle keep.
        '<g fill="#0e1224"><rect x="1240" y="300" width="360" height="400"/>'
        '<path d="M1200,320 L1420,220 L1640,320 Z"/><rect x="1290" y="160" width="260" height="120"/>'
        '<path d="M1250,180 L1420,90 L1590,180 Z"/></g>',
        '<rect x="1400" y="200" width="40" height="50" fill="%s"/><rect x="1300" y="380" width="36" height="48" fill="%s"/>'
        % (PAL["apricot"], PAL["apricot"]),
        # Stone wall with crenels.
        '<rect x="0" y="640" width="1920" height="200" fill="#3a3e56"/>',
        "".join('<rect x="%d" y="610" width="70" height="40" fill="#3a3e56"/>' % x for x in range(0, 1920, 130)),
        "".join('<path d="M%d,%d h%d" stroke="#2a2e44" stroke-width="4"/>' % (x, y, 110) for y in range(680, 840, 40) for x in range((y // 40 % 2) * 60, 1920, 130)),
        ground(840, "#1e2a2a", "#0c1212"),
        "".join('<ellipse cx="%d" cy="860" rx="%d" ry="%d" fill="#16302a"/>' % (x, w, w * 0.6) for x, w in [(200, 170), (760, 140), (1300, 180), (1800, 150)]),
        fireflies(94, 18, "#c8f070", 820, 1000), vignette(0.6)])


def mercenaire():
    # A village street among rice fields at dusk: houses with hiding corners, carts, scarecrows.
    return "".join([
        sky("#2e2a54", "#8a4e6a", "#f0aa70", 0.68), sun(1560, 340, 95, "#ffe6b0", PAL["apricot"]),
        clouds(101, "#f6c2a0", 200, 420, 6, 0.3),
        ridges(102, 2, "#8a6a8a", "#4a3a56", 520, 600, 110, 50),
        water(600, "#a87a80", "#5a5a6a", "#f0c8a0", 103, 10),
        "".join(grass(105 + k, 630 + k * 18, "#5a7a3a", 70, 22 + k * 6) for k in range(4)),
        grass(104, 700, "#4a6a3a", 160, 60),
        pine(120, 700, 0.8, "#2a2a3a"),
        roof_house(60, 820, 560, 260, "#c8ae86", "#2a2434", lit=True), roof_house(1300, 820, 560, 260, "#c8ae86", "#2a2434", lit=True),
        '<path d="M900,700 L1020,700 L1400,1080 L520,1080 Z" fill="#9a7a56"/>',
        ground(820, "#6a5236", "#3a2a1e"),
        '<path d="M820,820 L1100,820 L1500,1080 L420,1080 Z" fill="#a4845e"/>',
        pine(1840, 830, 0.9, "#2a2a3a"),
        vignette(0.5)])


BACKGROUNDS = {
    "MENU": menu, "OTAGE": otage, "SAMOURAI": samourai, "PASSERELLE": passerelle, "CASCADE": cascade,
    "PIRATE": pirate, "BARQUE": barque, "VOLEUR": voleur, "WAGONNET": wagonnet, "SURVEILLANCE": surveillance,
    "MERCENAIRE": mercenaire,
}
