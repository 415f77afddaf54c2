"""Pictures of the kunai missions: the pirates' walk, hit and fall, the deck's rope lines and powder keg, the
last-line countdown, the tiling sea, the diving raven, the squall, the talking raven and the boat's heart."""
import figures
from artlib import PAL, darken, lighten, lin, mix, place, styled_icon, uid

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
    yield "Pictures/Scenery/powder_keg", 256, 256, powder_keg(icons), box
    yield "Pictures/UI/countdown", 192, 192, countdown(), box
    yield "Pictures/Scenery/sea", 512, 512, sea(), box
    yield "Pictures/Targets/raven_dive", 256, 256, raven_dive(icons), box
    yield "Pictures/Targets/raven_dialog", 384, 384, raven_dialog(icons), box
    yield "Pictures/Targets/squall", 320, 320, squall(icons), box
    yield "Pictures/UI/heart_boat", 128, 128, boat_heart(icons), box
