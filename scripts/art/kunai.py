"""Pictures of the kunai missions: the pirates' walk, hit and fall, the ship's deck (tiling planks, the bulwark
with the sea beyond, the quarterdeck's edge and its rope barrier, props by the rail), the deck's rope lines and
powder keg, the last-line countdown, the tiling sea, the diving raven, the squall, the talking raven and the
boat's heart."""
import math

import figures
from artlib import PAL, blur, darken, lighten, lin, mix, place, rng, styled_icon, uid

INK = PAL["ink"]


def _pose(body, rotate=0, dx=0, dy=0, flash=False, lying=False):
    """A 512 x 768 figure turned about its feet; a flash whitens it for the hit frame."""
    g = '<g transform="translate(%g,%g) rotate(%g,256,740)">%s</g>' % (dx, dy, rotate, body)
    if lying:
        g = '<g transform="translate(256,640) rotate(-90) scale(0.62) translate(-256,-384)">%s</g>' % body
    if flash:
        f = uid("fl")
        g += ('<defs><filter id="%s"><feColorMatrix type="matrix" values="0.5 0 0 0 0.5  0 0.5 0 0 0.5  0 0 0.5 0 0.5  0 0 0 1 0"/>'
              '</filter></defs><g filter="url(#%s)" opacity="0.4">%s</g>' % (f, f, g))
        g += ('<path d="M420,120 l40,-40 M440,180 l60,-10 M400,70 l10,-56" stroke="%s" stroke-width="14" '
              'stroke-linecap="round"/>' % PAL["gold"])
    return g


def pirate_frames(icons):
    body = figures.person("pirate", icons)
    yield "walk_0", _pose(body, -5, -10, 0)
    yield "walk_1", _pose(body, 5, 10, -14)
    yield "hit", _pose(body, -12, -20, 0, flash=True)
    yield "fall", _pose(body, lying=True)


def deck_rope():
    """A rope laid along a deck line, tiling left to right."""
    g = uid("rp")
    twists = "".join('<path d="M%d,6 C%d,6 %d,26 %d,26" stroke="%s" stroke-width="5" fill="none" opacity="0.55"/>'
                     % (x, x + 10, x + 6, x + 16, darken(PAL["straw"], 0.45)) for x in range(0, 256, 16))
    return ('<defs>%s</defs><rect x="0" y="4" width="256" height="24" rx="12" fill="url(#%s)" stroke="%s" stroke-width="4"/>%s'
            % (lin(g, [(0, lighten(PAL["straw"], 0.25)), (1, darken(PAL["straw"], 0.3))]), g, INK, twists))


def _wavy(x0, amp, periods, phase, height, step=16):
    """A grain line down a tile of `height`, periodic so that it meets itself across the tile's edge."""
    pts = ["%.1f,%d" % (x0 + amp * math.sin(2 * math.pi * periods * y / height + phase), y)
           for y in range(0, height + step, step)]
    return "M" + " L".join(pts)


def deck_planks():
    """A seamless tile of weathered deck planks running up the picture (towards the far rail on the deck),
    twice as long as wide so that the pattern repeats seldom: caulked seams, staggered butt joints with their
    nails, nail heads along the beams, grain, a few knots, foot-worn patches and tar stains."""
    r = rng(71)
    width, height, n = 256, 512, 4
    w = width // n
    base = darken(mix(PAL["wood"], PAL["stone"], 0.35), 0.12)
    shades = [mix(base, PAL["wood_dark"], 0.1), lighten(base, 0.04), mix(base, PAL["straw"], 0.07), darken(base, 0.05)]
    joints = [(40, 300), (168, 424), (104, 360), (228, 488)]
    beams = (64, 192, 320, 448)
    pitch = darken(PAL["wood_dark"], 0.45)
    iron = "#2c2622"
    out = []
    for k in range(n):
        x0, c = k * w, shades[k]
        out.append('<rect x="%d" y="0" width="%d" height="%d" fill="%s"/>' % (x0, w, height, c))
        for g in range(5):
            out.append('<path d="%s" stroke="%s" stroke-width="%.1f" fill="none" opacity="0.35"/>'
                       % (_wavy(x0 + 8 + g * 12 + r.uniform(-2, 2), r.uniform(1, 3), r.choice((1, 2, 3)), r.uniform(0, 6),
                                height), darken(c, 0.2), r.uniform(1.5, 2.6)))
        # Foot wear down the middle of the plank, kept clear of the tile's edges.
        for top in (60, 300):
            out.append('<ellipse cx="%d" cy="%.0f" rx="%d" ry="%.0f" fill="%s" opacity="0.2" filter="url(#wear)"/>'
                       % (x0 + w // 2, top + r.uniform(20, 130), w // 3, r.uniform(30, 60), lighten(c, 0.5)))
        # The butt joints: the plank's end darkened, a pair of nails either side.
        for y in joints[k]:
            out.append('<rect x="%d" y="%d" width="%d" height="4" fill="%s"/>' % (x0, y - 2, w, pitch))
            out.append('<rect x="%d" y="%d" width="%d" height="3" fill="%s" opacity="0.35"/>' % (x0, y + 2, w, lighten(c, 0.4)))
            for dy in (-9, 9):
                for dx in (20, 44):
                    out.append('<circle cx="%d" cy="%d" r="2.6" fill="%s" opacity="0.85"/><circle cx="%.1f" cy="%.1f" r="0.9" '
                               'fill="%s"/>' % (x0 + dx, y + dy, iron, x0 + dx - 0.9, y + dy - 0.9, lighten(base, 0.5)))
        # Nails where the plank crosses the beams below, clear of its joints.
        for by in beams:
            if all(abs(by - y) > 30 for y in joints[k]):
                for dx in (20, 44):
                    out.append('<circle cx="%d" cy="%d" r="2.4" fill="%s" opacity="0.7"/>' % (x0 + dx, by, iron))
        if k in (1, 2):
            ky, kx = r.uniform(120, 420), x0 + r.uniform(20, 44)
            out.append('<ellipse cx="%.0f" cy="%.0f" rx="4" ry="8" fill="%s" opacity="0.5"/>' % (kx, ky, darken(c, 0.35)))
    # Caulked seams between the planks; the one on the tile's edge is split across both sides.
    for k in range(n + 1):
        out.append('<rect x="%d" y="0" width="5" height="%d" fill="%s"/>' % (k * w - 2, height, pitch))
        out.append('<rect x="%d" y="0" width="2" height="%d" fill="%s" opacity="0.3"/>' % (k * w + 3, height, lighten(base, 0.4)))
    for _ in range(4):
        out.append('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.18" filter="url(#wear)"/>'
                   % (r.uniform(40, 216), r.uniform(40, 472), r.uniform(8, 16), r.uniform(6, 12), pitch))
    return '<defs>%s</defs>%s' % (blur("wear", 6), "".join(out))


def ship_bulwark():
    """The ship's side seen from the deck, tiling left to right: the waterway, the planked bulwark between
    timberheads, the cap rail, and above it the evening sea and sky (5.12 x 3 units, 100 pixels a unit)."""
    w, h = 512, 300
    rail_top, horizon = 220, 150  # from the top: the rail's upper edge, the horizon
    sky, sea = uid("bs"), uid("bw")
    r = rng(72)
    out = ['<defs>%s%s%s</defs>' % (lin(sky, [(0, "#5a3a6e"), (0.55, "#c4566a"), (1, "#f6b070")]),
                                    lin(sea, [(0, "#e08a78"), (0.3, "#a05a6e"), (1, "#4a3050")]), blur("bk", 1.5)),
           '<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, horizon, sky)]
    # Long evening clouds, each one drawn again a tile away so that the edge never cuts one.
    for cx, cy, cw in ((90, 90, 150), (330, 112, 210), (470, 70, 120), (200, 40, 260)):
        for dx in (-w, 0, w):
            out.append('<rect x="%d" y="%d" width="%d" height="7" rx="3.5" fill="#f8c0a0" opacity="0.4"/>'
                       % (cx - cw // 2 + dx, cy, cw, ))
            out.append('<rect x="%d" y="%d" width="%d" height="5" rx="2.5" fill="#f8c0a0" opacity="0.3"/>'
                       % (cx - cw // 3 + dx + 20, cy - 8, cw * 2 // 3))
    out.append('<rect y="%d" width="%d" height="%d" fill="url(#%s)"/>' % (horizon, w, rail_top - horizon, sea))
    out.append('<rect y="%d" width="%d" height="2" fill="#ffd0a0" opacity="0.8"/>' % (horizon, w))
    for i in range(14):
        y = horizon + 4 + (rail_top - horizon - 6) * (i / 14.0) ** 1.3
        x = r.uniform(0, w)
        length = r.uniform(30, 90) * (0.5 + (y - horizon) / (rail_top - horizon))
        for dx in (-w, 0, w):
            out.append('<rect x="%.0f" y="%.1f" width="%.0f" height="2.5" rx="1.2" fill="#ffc8a0" opacity="0.45"/>'
                       % (x + dx, y, length))
    wood, dark = mix(PAL["wood_dark"], PAL["wood"], 0.35), darken(PAL["wood_dark"], 0.3)
    # The bulwark's planking.
    out.append('<rect y="%d" width="%d" height="%d" fill="%s"/>' % (rail_top, w, h - rail_top, wood))
    for k, y in enumerate(range(rail_top + 16, h - 10, 20)):
        out.append('<rect y="%d" width="%d" height="3" fill="%s"/>' % (y, w, dark))
        out.append('<rect y="%d" width="%d" height="2" fill="%s" opacity="0.35"/>' % (y + 3, w, lighten(wood, 0.35)))
    # Timberheads: the frames' tops standing through the planking up to the rail.
    for x in range(32, w, 128):
        out.append('<rect x="%d" y="%d" width="22" height="%d" fill="%s"/><rect x="%d" y="%d" width="5" height="%d" fill="%s" '
                   'opacity="0.5"/><rect x="%d" y="%d" width="4" height="%d" fill="%s"/>'
                   % (x, rail_top, h - rail_top, lighten(wood, 0.12), x + 3, rail_top, h - rail_top, lighten(wood, 0.4),
                      x + 20, rail_top, h - rail_top, dark))
        out.append('<circle cx="%d" cy="%d" r="3" fill="#2c2622"/>' % (x + 11, h - 30))
    # The cap rail over it all, and the waterway where the side meets the deck.
    out.append('<rect y="%d" width="%d" height="16" fill="%s"/><rect y="%d" width="%d" height="4" fill="%s"/>'
               '<rect y="%d" width="%d" height="4" fill="%s"/>'
               % (rail_top - 4, w, lighten(PAL["wood"], 0.05), rail_top - 4, w, lighten(PAL["wood"], 0.4),
                  rail_top + 12, w, darken(PAL["wood_dark"], 0.5)))
    out.append('<rect y="%d" width="%d" height="10" fill="%s"/><rect y="%d" width="%d" height="3" fill="%s" opacity="0.6"/>'
               % (h - 10, w, darken(PAL["wood_dark"], 0.35), h - 10, w, lighten(wood, 0.3)))
    return "".join(out)


def quarterdeck():
    """The quarterdeck's edge, tiling left to right: a covering board with a painted vermilion band and brass
    studs along its far edge (the line the pirates must not reach), planks across behind it."""
    w, h = 256, 128
    board, band = mix(PAL["wood"], PAL["wood_dark"], 0.3), PAL["vermilion"]
    out = ['<rect width="%d" height="%d" fill="%s"/>' % (w, h, mix(PAL["wood"], PAL["wood_dark"], 0.15))]
    for k, y in enumerate(range(40, h, 22)):
        out.append('<rect y="%d" width="%d" height="3" fill="%s"/>' % (y, w, darken(PAL["wood_dark"], 0.4)))
        jx = (k * 97) % w
        out.append('<rect x="%d" y="%d" width="3" height="22" fill="%s"/>' % (jx, y, darken(PAL["wood_dark"], 0.4)))
    out.append('<rect width="%d" height="40" fill="%s"/><rect width="%d" height="5" fill="%s"/>'
               '<rect y="13" width="%d" height="9" fill="%s"/><rect y="13" width="%d" height="2" fill="%s" opacity="0.5"/>'
               '<rect y="36" width="%d" height="6" fill="%s"/>'
               % (w, board, w, lighten(board, 0.4), w, band, w, lighten(band, 0.5), w, darken(PAL["wood_dark"], 0.5)))
    for x in range(32, w, 64):
        out.append('<circle cx="%d" cy="30" r="3.5" fill="%s"/><circle cx="%d" cy="29" r="1.3" fill="#fff6c0"/>'
                   % (x, PAL["gold_dark"], x - 1))
    return "".join(out)


def rope_barrier():
    """One span of the rope barrier along the quarterdeck's edge: a turned post in the middle, a thick red
    rope sagging to each side and meeting the next span's at the picture's edges (2 x 0.625 units)."""
    w, h = 512, 160
    post, cap = PAL["wood"], PAL["steel_dark"]
    rope = PAL["vermilion"]
    end_y = 58

    def sag(x0, x1):
        return "M%d,%d Q%d,%d %d,%d" % (x0, end_y, (x0 + x1) / 2, end_y + 44, x1, end_y)

    out = []
    for a, b in ((0, 256), (256, 512)):
        out.append('<path d="%s" stroke="%s" stroke-width="22" fill="none" stroke-linecap="butt"/>' % (sag(a, b), INK))
        out.append('<path d="%s" stroke="%s" stroke-width="14" fill="none"/>' % (sag(a, b), rope))
        out.append('<path d="%s" stroke="%s" stroke-width="4" fill="none" stroke-dasharray="8 10" opacity="0.7"/>'
                   % (sag(a, b), lighten(rope, 0.45)))
    out.append('<path d="M236,%d h40 l-6,-12 h-28 Z" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
               % (h - 4, post, INK, ))
    out.append('<path d="M238,%d L240,58 L272,58 L274,%d Z" fill="%s" stroke="%s" stroke-width="7" '
               'stroke-linejoin="round"/>' % (h - 14, h - 14, post, INK))
    out.append('<rect x="246" y="62" width="6" height="80" fill="%s" opacity="0.5"/>' % lighten(post, 0.5))
    out.append('<rect x="236" y="40" width="40" height="20" rx="8" fill="%s" stroke="%s" stroke-width="7"/>'
               '<rect x="244" y="45" width="12" height="5" rx="2" fill="%s"/>' % (cap, INK, PAL["steel"]))
    return "".join(out)


def _prop(icons, name, color, size, light=None):
    """Scenery by the rail: shaded like the set pieces, with a soft dark edge in place of the targets' ink
    outline so that nothing of it reads as something to hit."""
    edge = darken(color, 0.55)
    return place(styled_icon(icons.paths(name), color, outline=edge, width=6, light=light, gloss=False), 256, 256, size)


def cannon(icons):
    """A ship's cannon on its carriage, seen from the side, pointing out over the rail."""
    return _prop(icons, "pirate-cannon", "#4a4854", 480, light="#7a7a8c")


def rope_coil(icons):
    """A coil of rope lying on the deck, seen from above."""
    return _prop(icons, "rope-coil", mix(PAL["straw"], PAL["wood"], 0.35), 470)


def anchor(icons):
    return _prop(icons, "anchor", PAL["steel_dark"], 470)


def bucket(icons):
    return _prop(icons, "full-wood-bucket", mix(PAL["wood"], PAL["wood_dark"], 0.3), 440)


def rigging_shadow():
    """The evening sun throwing the rigging's shadow across the deck (laid flat over it, seen from above):
    the shrouds and their ratlines on either side, a stay and the yard's long bar; soft, on clear ground."""
    w, h = 512, 512
    out = []
    # Shrouds: lines fanning down from beyond the far edge, crossed by ratlines.
    for side, x0 in ((-1, 70), (1, 442)):
        feet = [x0 + side * k * 26 for k in range(4)]
        top = (x0 - side * 120, -40)
        for x in feet:
            out.append('<path d="M%d,%d L%d,%d" stroke-width="5"/>' % (top[0], top[1], x, h))
        for k in range(1, 12):
            t = k / 12.0
            xa, xb = top[0] + (feet[0] - top[0]) * t, top[0] + (feet[-1] - top[0]) * t
            y = top[1] + (h - top[1]) * t
            out.append('<path d="M%.0f,%.0f L%.0f,%.0f" stroke-width="3"/>' % (xa, y, xb, y))
    out.append('<path d="M-20,120 L532,330" stroke-width="7"/>')
    out.append('<path d="M60,40 C200,60 330,60 460,40" stroke-width="12" fill="none"/>')
    return ('<defs>%s</defs><g stroke="%s" fill="none" stroke-linecap="round" opacity="0.38" filter="url(#rs)">%s</g>'
            % (blur("rs", 3), INK, "".join(out)))


def deck_shade():
    """The bulwark's shadow on the deck: dark at the top of the picture (against the side), clear below."""
    g = uid("sh")
    return '<defs>%s</defs><rect width="16" height="64" fill="url(#%s)"/>' % (
        lin(g, [(0, INK, 0.55), (0.4, INK, 0.2), (1, INK, 0)]), g)


def powder_keg(icons):
    keg = styled_icon(icons.paths("barrel"), PAL["wood"])
    fuse = ('<path d="M300,92 C330,40 380,50 392,18" stroke="%s" stroke-width="16" fill="none" stroke-linecap="round"/>'
            '<path d="M300,92 C330,40 380,50 392,18" stroke="%s" stroke-width="8" fill="none" stroke-linecap="round"/>'
            '<circle cx="394" cy="16" r="20" fill="%s"/><circle cx="394" cy="16" r="9" fill="#fff6c0"/>'
            % (INK, PAL["paper_dark"], PAL["gold"]))
    band = ('<rect x="176" y="236" width="160" height="64" rx="12" fill="%s" stroke="%s" stroke-width="10"/>'
            '<path d="M256,246 C236,266 232,282 256,292 C280,282 276,266 256,246 Z" fill="%s" stroke="%s" stroke-width="5"/>'
            % (PAL["vermilion"], INK, PAL["gold"], INK))
    return place(keg, 256, 276, 440) + band + fuse


def countdown():
    """The disc behind the last-line count: a ring that reads as urgent over the deck."""
    g = uid("cd")
    return ('<defs>%s</defs><circle cx="260" cy="266" r="226" fill="#000" opacity="0.3"/>'
            '<circle cx="256" cy="256" r="226" fill="url(#%s)" stroke="%s" stroke-width="18"/>'
            '<circle cx="256" cy="256" r="186" fill="none" stroke="%s" stroke-width="10" stroke-dasharray="36 22"/>'
            '<path d="M110,170 A170,170 0 0 1 300,90" stroke="#fff" stroke-width="18" fill="none" opacity="0.35" stroke-linecap="round"/>'
            % (lin(g, [(0, lighten(PAL["vermilion"], 0.25)), (1, darken(PAL["vermilion"], 0.35))]), g, INK, PAL["gold"]))


def sea():
    """A seamless square of night waves, mid-dark like the scenery: bands and crests that repeat at the edges
    (scrolled by the renderer)."""
    base = mix(PAL["water_dark"], PAL["indigo"], 0.35)
    out = ['<rect width="512" height="512" fill="%s"/>' % base]
    for row in range(8):
        y = row * 64
        shade = darken(base, 0.25) if row % 2 else mix(base, PAL["water"], 0.3)
        out.append('<path d="M0,%d Q64,%d 128,%d T256,%d T384,%d T512,%d V%d H0 Z" fill="%s" opacity="0.55"/>'
                   % (y + 40, y + 20, y + 40, y + 40, y + 40, y + 40, y + 64, shade))
        off = 32 if row % 2 else 0
        for k in range(-1, 5):
            x = k * 128 + off
            out.append('<path d="M%d,%d q20,-14 40,0" stroke="%s" stroke-width="6" fill="none" stroke-linecap="round" opacity="0.45"/>'
                       % (x + 30, y + 30, PAL["foam"]))
    return "".join(out)


def raven_dive(icons):
    return place(styled_icon(icons.paths("crow-dive"), "#2a2840", light="#6a6488"), 256, 256, 470)


def raven_dialog(icons):
    bird = place(styled_icon(icons.paths("raven"), "#2a2840", light="#6a6488"), 200, 300, 360)
    bubble = ('<path d="M300,40 H490 a20,20 0 0 1 20,20 V170 a20,20 0 0 1 -20,20 H380 L330,236 L346,190 H300 '
              'a20,20 0 0 1 -20,-20 V60 a20,20 0 0 1 20,-20 Z" fill="%s" stroke="%s" stroke-width="12"/>'
              '<circle cx="350" cy="116" r="14" fill="%s"/><circle cx="396" cy="116" r="14" fill="%s"/>'
              '<circle cx="442" cy="116" r="14" fill="%s"/>' % (PAL["paper"], INK, INK, INK, INK))
    return bird + bubble


def squall(icons):
    gust = styled_icon(icons.paths("whirlwind"), "#cfe6f0", light="#ffffff", dark="#7aa8c0")
    drops = "".join('<path d="M%d,%d l-14,34" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (x, y, PAL["water_dark"])
                    for x, y in [(120, 380), (200, 420), (320, 400), (400, 360), (260, 450)])
    return place(gust, 256, 230, 440) + drops


def boat_heart(icons):
    return styled_icon(icons.paths("hearts"), PAL["vermilion"])


def catalogue(icons):
    box = "0 0 512 512"
    for name, body in pirate_frames(icons):
        yield "Pictures/Targets/Pirate/" + name, 340, 512, body, "0 0 512 768"
    yield "Pictures/Scenery/deck_rope", 256, 32, deck_rope(), "0 0 256 32"
    yield "Pictures/Scenery/deck_planks", 256, 512, deck_planks(), "0 0 256 512"
    yield "Pictures/Scenery/ship_bulwark", 512, 300, ship_bulwark(), "0 0 512 300"
    yield "Pictures/Scenery/quarterdeck", 256, 128, quarterdeck(), "0 0 256 128"
    yield "Pictures/Scenery/rope_barrier", 512, 160, rope_barrier(), "0 0 512 160"
    yield "Pictures/Scenery/ship_cannon", 256, 256, cannon(icons), box
    yield "Pictures/Scenery/rope_coil", 192, 192, rope_coil(icons), box
    yield "Pictures/Scenery/ship_anchor", 192, 192, anchor(icons), box
    yield "Pictures/Scenery/ship_bucket", 128, 128, bucket(icons), box
    yield "Pictures/Scenery/deck_shade", 16, 64, deck_shade(), "0 0 16 64"
    yield "Pictures/Scenery/rigging_shadow", 256, 256, rigging_shadow(), "0 0 512 512"
    yield "Pictures/Scenery/powder_keg", 256, 256, powder_keg(icons), box
    yield "Pictures/UI/countdown", 192, 192, countdown(), box
    yield "Pictures/Scenery/sea", 512, 512, sea(), box
    yield "Pictures/Targets/raven_dive", 256, 256, raven_dive(icons), box
    yield "Pictures/Targets/raven_dialog", 384, 384, raven_dialog(icons), box
    yield "Pictures/Targets/squall", 320, 320, squall(icons), box
    yield "Pictures/UI/heart_boat", 128, 128, boat_heart(icons), box
