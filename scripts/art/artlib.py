"""Shared drawing vocabulary of Veka's pictures: palette, icon loading and the styled-icon recipe.

Every picture is an SVG string built here and rasterised by rsvg-convert; see docs/style.md.
"""
import itertools
import json
import math
import random
import re

# Ink-and-paper at dusk. Names are used in docs/style.md; keep both in step.
PAL = {
    "ink": "#1c1a26",
    "ink_soft": "#3a3448",
    "paper": "#f4e8cc",
    "paper_dark": "#d8c396",
    "paper_shade": "#b89d6a",
    "night": "#1e1d3a",
    "indigo": "#2e3a6e",
    "plum": "#6b3a64",
    "dusk": "#c4566a",
    "coral": "#e8845e",
    "apricot": "#f5bd7a",
    "sun": "#fbe3a0",
    "vermilion": "#d8343c",
    "vermilion_dark": "#8e1c26",
    "gold": "#f2bf45",
    "gold_dark": "#a8741a",
    "jade": "#2f9e74",
    "jade_dark": "#17604a",
    "moss": "#5d7f38",
    "pine": "#2c4a34",
    "bamboo": "#8fb04a",
    "wood": "#a4663a",
    "wood_dark": "#5e3a22",
    "straw": "#e2c16a",
    "steel": "#c8d2da",
    "steel_dark": "#6d7c8a",
    "water": "#3c8db4",
    "water_dark": "#1f5677",
    "foam": "#dcf2f6",
    "stone": "#8d8a94",
    "stone_dark": "#55525e",
    "skin": "#f1c9a0",
    "skin_dark": "#c99570",
    "white": "#fffaf0",
}

OUTLINE = 18  # outline half-width in icon units (icon box 512): about 3.5 % of the box


def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    """Colour between a and b (t = 0 gives a)."""
    ra, rb = hexrgb(a), hexrgb(b)
    return rgbhex(*[x + (y - x) * t for x, y in zip(ra, rb)])


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


_ids = itertools.count()


def uid(prefix="d"):
    return "%s%d" % (prefix, next(_ids))


class Icons:
    """The Game Icons set as shipped by @iconify-json/game-icons (512 x 512 one-colour paths)."""

    def __init__(self, path):
        with open(path) as f:
            data = json.load(f)
        self.icons = data["icons"]
        self.aliases = data.get("aliases", {})
        self.used = set()

    def paths(self, name):
        """List of (d, fill-rule) of the icon's paths."""
        if name not in self.icons and name in self.aliases:
            name = self.aliases[name]["parent"]
        body = self.icons[name]["body"]
        self.used.add(name)
        out = []
        for m in re.finditer(r"<path([^>]*)/?>", body):
            attrs = m.group(1)
            d = re.search(r'\sd="([^"]+)"', attrs).group(1)
            rule = re.search(r'fill-rule="([^"]+)"', attrs)
            out.append((d, rule.group(1) if rule else "nonzero"))
        if not out or re.search(r"<(circle|rect|ellipse|polygon|g)\b", body):
            raise ValueError("icon %s has shapes other than paths" % name)
        return out


def shape(paths, **attrs):
    """The icon's paths with the given presentation attributes."""
    a = " ".join('%s="%s"' % (k.replace("_", "-"), v) for k, v in attrs.items())
    return "".join('<path d="%s" fill-rule="%s" %s/>' % (d, r, a) for d, r in paths)


def styled_icon(paths, color, outline=PAL["ink"], width=OUTLINE, shadow=True, light=None, dark=None, gloss=True):
    """Coloured, outlined and shaded icon in the 512 box (draw inside a transform)."""
    light = light or lighten(color, 0.35)
    dark = dark or darken(color, 0.3)
    g, c, b = uid("g"), uid("c"), uid("b")
    defs = [
        '<linearGradient id="%s" x1="0" y1="0" x2="0.35" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
        "</linearGradient>" % (g, light, color, dark),
        '<clipPath id="%s">%s</clipPath>' % (c, "".join('<path d="%s" clip-rule="%s"/>' % (d, r) for d, r in paths)),
        '<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="9"/></filter>' % b,
    ]
    parts = []
    if shadow:
        parts.append('<g transform="translate(8,14)" opacity="0.38" filter="url(#%s)">%s</g>' % (
            b, shape(paths, fill=outline, stroke=outline, stroke_width=2 * width, stroke_linejoin="round")))
    parts.append(shape(paths, fill=outline, stroke=outline, stroke_width=2 * width, stroke_linejoin="round"))
    parts.append(shape(paths, fill="url(#%s)" % g))
    # Bevel: a dark rim along the lower right edges, a light one along the upper left.
    rim = "".join('<path d="%s" fill="none" stroke="%s" stroke-width="%d" transform="translate(%d,%d)" opacity="%s"/>'
                  % (d, col, w, dx, dy, op)
                  for d, _ in paths
                  for col, w, dx, dy, op in ((dark, 14, -7, -7, 0.85), (lighten(color, 0.6), 10, 6, 6, 0.6)))
    parts.append('<g clip-path="url(#%s)">%s' % (c, rim))
    if gloss:
        parts.append('<ellipse cx="200" cy="120" rx="260" ry="150" fill="#ffffff" opacity="0.16"/>')
    parts.append("</g>")
    return "<defs>%s</defs>%s" % ("".join(defs), "".join(parts))


def place(inner, x, y, size, rotate=0):
    """An icon drawn in its 512 box, placed with its box centred at (x, y) and `size` wide."""
    s = size / 512.0
    rot = ' rotate(%g)' % rotate if rotate else ""
    return '<g transform="translate(%g,%g)%s scale(%g) translate(-256,-256)">%s</g>' % (x, y, rot, s, inner)


def svg(w, h, body, view=None):
    vb = view or "0 0 %g %g" % (w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="%s">%s</svg>' % (w, h, vb, body))


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (o, c, ' stop-opacity="%g"' % a if a is not None else "")
                for o, c, a in [(st + (None,))[:3] for st in stops])
    return '<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>' % (id_, x1, y1, x2, y2, s)


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (o, c, ' stop-opacity="%g"' % a if a is not None else "")
                for o, c, a in [(st + (None,))[:3] for st in stops])
    f = (' fx="%g" fy="%g"' % (fx, fy)) if fx is not None else ""
    return '<radialGradient id="%s" cx="%g" cy="%g" r="%g"%s>%s</radialGradient>' % (id_, cx, cy, r, f, s)


def blur(id_, sd):
    return '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%"><feGaussianBlur stdDeviation="%g"/></filter>' % (id_, sd)


def ridge(rng, x0, x1, base, amp, rough=0.55, steps=7):
    """Points of a mountain ridge by midpoint displacement, from x0 to x1 around height `base`."""
    pts = [(x0, base + rng.uniform(-amp, amp) * 0.5), (x1, base + rng.uniform(-amp, amp) * 0.5)]
    a = amp
    for _ in range(steps):
        nxt = [pts[0]]
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            nxt.append(((xa + xb) / 2, (ya + yb) / 2 + rng.uniform(-a, a)))
            nxt.append((xb, yb))
        pts = nxt
        a *= rough
    return pts


def ridge_path(pts, bottom):
    d = "M%g,%g " % (pts[0][0], bottom) + " ".join("L%.1f,%.1f" % p for p in pts) + " L%g,%g Z" % (pts[-1][0], bottom)
    return d


def star(cx, cy, r1, r2, n, rot=0):
    pts = []
    for i in range(2 * n):
        a = rot + math.pi * i / n
        r = r1 if i % 2 == 0 else r2
        pts.append("%.1f,%.1f" % (cx + r * math.sin(a), cy - r * math.cos(a)))
    return "M" + " L".join(pts) + " Z"


def rng(seed):
    return random.Random(seed)


def arrow_body(w=512, h=96):
    """An arrow pointing right: fletching, shaft, steel head."""
    y = h / 2
    return ('<path d="M%g,%g H%g" stroke="%s" stroke-width="22" stroke-linecap="round"/>'
            '<path d="M%g,%g H%g" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
            '<path d="M16,%g L70,%g L120,%g L70,%g Z M16,%g L70,%g L120,%g L70,%g Z" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>'
            '<path d="M%g,%g L%g,%g L%g,%g L%g,%g Z" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>'
            % (30, y, w - 70, PAL["ink"], 30, y, w - 70, PAL["wood"],
               y - 34, y - 34, y - 4, y - 4, y + 34, y + 34, y + 4, y + 4, PAL["vermilion"], PAL["ink"],
               w - 90, y - 26, w - 12, y, w - 90, y + 26, w - 74, y, PAL["steel"], PAL["ink"]))
