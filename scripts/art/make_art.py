#!/usr/bin/env python3
"""Composes every picture of the game as SVG, rasterises it with rsvg-convert and writes it under assets/.

    make_art.py ICONS_JSON SVG_DIR ASSETS_DIR [--only PREFIX] [--preview FILE]

The catalogue below names each output: its path under assets/ (without .png), its pixel size and the SVG
drawing. docs/style.md explains the choices.
"""
import argparse
import base64
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import PAL, Icons, arrow_body, darken, lighten, lin, mix, place, rad, shape, star, styled_icon, svg, uid, blur  # noqa: E402
import cutting  # noqa: E402
import effects  # noqa: E402
import figures  # noqa: E402
import kunai  # noqa: E402
import scenery  # noqa: E402

INK = PAL["ink"]

DISCIPLINES = {
    # folder name: (icon, colour, rotation)
    "shuriken": ("shuriken", PAL["steel"], 0),
    "bow": ("pocket-bow", PAL["wood"], 0),
    "sword": ("katana", PAL["steel"], 0),
    "kunai": ("thrown-knife", PAL["steel"], 0),
    "blowgun": ("dart", PAL["jade"], 0),
    "explosive": ("unlit-bomb", PAL["ink_soft"], 0),
    "stealth": ("ninja-mask", "#4a4468", 0),
}
DISCIPLINE_TINT = {"shuriken": "#c8283c", "bow": "#2f9e74", "sword": "#34323f", "kunai": "#7b4bb3",
                   "blowgun": "#d9822b", "explosive": "#e3b23c", "stealth": "#3a8fc7"}

# Missions: picture name -> (level, target icon, number shown).
MISSIONS = {
    "otage_1": ("OTAGE", "target", 1), "otage_2": ("OTAGE", "target", 2),
    "samourai_1": ("SAMOURAI", "samurai", 1), "samourai_2": ("SAMOURAI", "samurai", 2),
    "passerelle_1": ("PASSERELLE", "target", 1), "passerelle_2": ("PASSERELLE", "target", 2),
    "cascade_1": ("CASCADE", "jar", 1), "cascade_2": ("CASCADE", "jar", 2), "cascade_3": ("CASCADE", "jar", 3),
    "voleur_1": ("VOLEUR", "food", 1), "voleur_2": ("VOLEUR", "food", 2),
    "wagonnet_1": ("WAGONNET", "straw", 1),
    "pirate_1": ("PIRATE", "pirate", 1), "pirate_2": ("PIRATE", "pirate", 2),
    "barque_1": ("BARQUE", "raven", 1),
    "surveillance_1": ("SURVEILLANCE", "guard", 1), "surveillance_2": ("SURVEILLANCE", "guard", 2),
    "mercenaire_1": ("MERCENAIRE", "mercenary", 1),
    "explosive_1": ("PIRATE", "bomb", 1), "explosive_2": ("OTAGE", "bomb", 2),
    "stealth_1": ("SURVEILLANCE", "guard", 1), "stealth_2": ("MERCENAIRE", "mercenary", 2),
}
COMPETITION_LEVEL = {"shuriken": "SAMOURAI", "bow": "CASCADE", "sword": "VOLEUR", "kunai": "PIRATE",
                     "blowgun": "SURVEILLANCE", "explosive": "OTAGE", "stealth": "MERCENAIRE"}

FOOD = {"sushi": ("sushis", "#f6f0e8"), "rice": ("bowl-of-rice", "#f4efe4"), "dumpling": ("dumpling", "#f4e4c8"),
        "fish": ("fish-cooked", "#e8a060"), "chicken": ("chicken-leg", "#d98a48"), "watermelon": ("watermelon", "#4aa04a"),
        "bread": ("bread", "#d8a058"), "meat": ("meat", "#c8604a")}

POWERS = {
    # power: (icon, colour, ring colour)
    "AutoShuriken": ("three-pointed-shuriken", PAL["steel"], PAL["jade"]),
    "LightningShuriken": ("lightning-helix", PAL["gold"], "#3a6ad0"),
    "ChainKunai": ("thrown-daggers", PAL["steel"], "#7b4bb3"),
    "SlowKunai": ("sands-of-time", PAL["straw"], "#3a8fc7"),
    "ChainArrow": ("arrow-cluster", PAL["wood"], PAL["jade"]),
    "ChainBlowgun": ("dart", PAL["jade"], "#d9822b"),
    "InfiniteBlow": ("lungs", "#f08bb0", "#d9822b"),
    "ChainSword": ("sword-slice", PAL["steel"], PAL["vermilion"]),
    "DoubleSword": ("crossed-swords", PAL["steel"], PAL["vermilion"]),
}

BUTTONS = {
    "play": "play-button", "pause": "pause-button", "back": "return-arrow", "options": "cog",
    "sound_on": "sound-on", "sound_off": "sound-off", "share": "share", "next": "next-button",
    "previous": "previous-button", "replay": "anticlockwise-rotation", "close": None, "home": "pagoda",
    "up": None, "down": None, "plus": None, "minus": None,
    # The main menu's social row: one colour per network.
    "facebook": "thumb-up", "twitter": "bird-twitter", "instagram": "photo-camera", "youtube": "video-camera",
    "web": "globe",
}

# Buttons drawn as strokes rather than from the icon set: each a path in the 512 box.
STROKED = {
    "close": "M170,170 L342,342 M342,170 L170,342",
    "up": "M150,310 L256,200 L362,310",
    "down": "M150,210 L256,320 L362,210",
    "plus": "M256,150 V362 M150,256 H362",
    "minus": "M150,256 H362",
}
SOCIAL_COLOURS = {"facebook": "#3a6ad0", "twitter": "#3a8fc7", "instagram": "#7b4bb3", "youtube": PAL["vermilion"],
                  "web": PAL["jade"]}


def icon(icons, name, color, **kw):
    return styled_icon(icons.paths(name), color, **kw)


def badge(inner, ring, size=512, paper=PAL["paper"]):
    """A round paper badge with a coloured ring, in the 512 box, with `inner` (drawn in 512 box) centred."""
    g, s = uid("bg"), uid("bs")
    return ('<defs>%s%s</defs>'
            '<circle cx="258" cy="266" r="236" fill="%s" opacity="0.35"/>'
            '<circle cx="256" cy="256" r="236" fill="url(#%s)" stroke="%s" stroke-width="14"/>'
            '<circle cx="256" cy="256" r="204" fill="url(#%s)" stroke="%s" stroke-width="8"/>'
            '<path d="M90,190 A180,180 0 0 1 330,76" stroke="#ffffff" stroke-width="18" fill="none" opacity="0.35" stroke-linecap="round"/>'
            '%s'
            % (lin(g, [(0, lighten(ring, 0.3)), (1, darken(ring, 0.35))]), rad(s, [(0, lighten(paper, 0.4)), (1, paper)], 0.45, 0.35, 0.7),
               INK, g, INK, s, INK, place(inner, 256, 256, 330)))


def discipline(icons, key):
    name, col, rot = DISCIPLINES[key]
    return badge(icon(icons, name, col), DISCIPLINE_TINT[key])


def force_weak(icons, key):
    """A square brush tile for strengths and weaknesses."""
    name, col, _ = DISCIPLINES[key]
    tint = DISCIPLINE_TINT[key]
    g = uid("fw")
    return ('<defs>%s</defs><rect x="28" y="34" width="456" height="456" rx="70" fill="%s" opacity="0.35"/>'
            '<rect x="24" y="24" width="456" height="456" rx="70" fill="url(#%s)" stroke="%s" stroke-width="14"/>'
            '<rect x="56" y="56" width="392" height="392" rx="48" fill="none" stroke="%s" stroke-width="6" opacity="0.6"/>%s'
            % (lin(g, [(0, lighten(tint, 0.35)), (1, darken(tint, 0.25))]), INK, g, INK, lighten(tint, 0.6),
               place(icon(icons, name, col), 252, 252, 340)))


def card_frame(inner, w, h, tint, label_band=True):
    """A framed picture card: ink border, inner gold line, soft shade at the bottom."""
    g = uid("cf")
    return ('<defs>%s<clipPath id="%s_c"><rect x="10" y="10" width="%d" height="%d" rx="28"/></clipPath></defs>'
            '<g clip-path="url(#%s_c)">%s<rect x="0" y="%d" width="%d" height="%d" fill="url(#%s)"/></g>'
            '<rect x="10" y="10" width="%d" height="%d" rx="28" fill="none" stroke="%s" stroke-width="14"/>'
            '<rect x="26" y="26" width="%d" height="%d" rx="18" fill="none" stroke="%s" stroke-width="5" opacity="0.85"/>'
            % (lin(g, [(0, INK, 0), (1, INK, 0.55)]), g, w - 20, h - 20, g, inner, h * 0.55, w, h * 0.45, g,
               w - 20, h - 20, INK, w - 52, h - 52, tint))


def scene_view(level, w, h):
    """The level's background scaled to cover a w x h box."""
    sw, sh = scenery.W, scenery.H
    s = max(w / sw, h / sh)
    return '<g transform="translate(%g,%g) scale(%g)">%s</g>' % ((w - sw * s) / 2, (h - sh * s) / 2, s, scenery.BACKGROUNDS[level]())


def competition(icons, key):
    w = h = 512
    name, col, _ = DISCIPLINES[key]
    inner = scene_view(COMPETITION_LEVEL[key], w, h) + place(icon(icons, name, col), 256, 240, 330)
    return card_frame(inner, w, h, PAL["gold"])


def target_glyph(icons, kind, pose="stand"):
    """The small target picture used on mission cards, in a 512 box."""
    if kind == "target":
        return archery_target()
    if kind in figures.PEOPLE:
        return '<g transform="translate(85,0) scale(0.667)">%s</g>' % figures.person(kind, icons, pose)
    if kind == "jar":
        return icon(icons, "covered-jar", "#c0703a")
    if kind == "food":
        return icon(icons, "sushis", "#f6f0e8")
    if kind == "straw":
        return straw_dummy(icons)
    if kind == "raven":
        return icon(icons, "raven", "#2a2840", light="#6a6488")
    if kind == "bomb":
        return icon(icons, "sparky-bomb", PAL["ink_soft"])
    raise KeyError(kind)


def mission(icons, key):
    level, kind, num = MISSIONS[key]
    w, h = 512, 288
    inner = scene_view(level, w, h)
    inner += place(target_glyph(icons, kind, "sleep" if key.startswith("stealth") else "stand"), 180, 150, 230)
    inner += ('<circle cx="420" cy="84" r="50" fill="%s" stroke="%s" stroke-width="9"/>'
              '<text x="420" y="108" text-anchor="middle" font-family="Bebas Neue" font-weight="bold" font-size="72" fill="%s">%d</text>'
              % (PAL["vermilion"], INK, PAL["white"], num))
    return card_frame(inner, w, h, PAL["gold"])


# --- targets and weapons ------------------------------------------------------------------------------

def archery_target():
    rings = [(220, PAL["white"]), (180, PAL["vermilion"]), (140, PAL["white"]), (100, PAL["vermilion"]), (56, PAL["gold"])]
    out = ['<ellipse cx="262" cy="270" rx="226" ry="226" fill="%s" opacity="0.35"/>' % INK,
           '<path d="M150,420 L100,510 M362,420 L412,510 M256,430 L256,510" stroke="%s" stroke-width="34" stroke-linecap="round"/>' % INK,
           '<path d="M150,420 L100,510 M362,420 L412,510 M256,430 L256,510" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % PAL["wood"]]
    out.append('<circle cx="256" cy="246" r="236" fill="%s"/><circle cx="256" cy="246" r="228" fill="%s"/>' % (INK, PAL["straw"]))
    for r_, c in rings:
        out.append('<circle cx="256" cy="246" r="%d" fill="%s" stroke="%s" stroke-width="6"/>' % (r_, c, INK))
    out.append('<path d="M100,150 A180,180 0 0 1 300,70" stroke="#ffffff" stroke-width="16" fill="none" opacity="0.4" stroke-linecap="round"/>')
    return "".join(out)


def straw_dummy(icons):
    return icon(icons, "target-dummy", PAL["straw"], light="#f6e2a0", dark="#a8862a")


def range_dummy():
    """The dojo range's straw dummy on its stake, in a 448 x 1024 box (0.7 x 1.6 world units, feet at the
    bottom): head in the top quarter, body across the full width down to 69 %, legs 64 % wide below, as its
    hit areas are."""
    straw, dark, light = PAL["straw"], "#a8862a", "#f6e2a0"
    out = ['<rect x="196" y="640" width="56" height="384" rx="10" fill="%s" stroke="%s" stroke-width="12"/>' % (PAL["wood"], INK)]
    # Legs: two bound sheaves.
    for x in (96, 240):
        out.append('<path d="M%d,700 L%d,700 L%d,1010 L%d,1010 Z" fill="%s" stroke="%s" stroke-width="14" stroke-linejoin="round"/>'
                   % (x, x + 112, x + 100, x + 12, straw, INK))
        out.append('<path d="M%d,720 L%d,990 M%d,720 L%d,990" stroke="%s" stroke-width="6" opacity="0.7"/>'
                   % (x + 36, x + 38, x + 76, x + 74, dark))
        out.append('<rect x="%d" y="930" width="%d" height="22" fill="%s" stroke="%s" stroke-width="6"/>'
                   % (x + 6, 100, PAL["wood_dark"], INK))
    # Body: a thick sheaf with rope bands and a target disc.
    out.append('<rect x="10" y="262" width="428" height="448" rx="90" fill="%s" stroke="%s" stroke-width="16"/>' % (straw, INK))
    for x in (90, 150, 298, 358):
        out.append('<path d="M%d,290 Q%d,486 %d,690" stroke="%s" stroke-width="7" fill="none" opacity="0.6"/>'
                   % (x, x + (12 if x < 224 else -12), x, dark))
    for y in (330, 640):
        out.append('<rect x="14" y="%d" width="420" height="30" fill="%s" stroke="%s" stroke-width="8"/>' % (y, PAL["wood_dark"], INK))
    out.append('<circle cx="224" cy="486" r="104" fill="%s" stroke="%s" stroke-width="12"/>' % (PAL["white"], INK))
    out.append('<circle cx="224" cy="486" r="70" fill="%s" stroke="%s" stroke-width="8"/>' % (PAL["vermilion"], INK))
    out.append('<circle cx="224" cy="486" r="30" fill="%s" stroke="%s" stroke-width="6"/>' % (PAL["gold"], INK))
    out.append('<path d="M40,420 Q50,320 150,296" stroke="%s" stroke-width="18" fill="none" opacity="0.6" stroke-linecap="round"/>' % light)
    # Head: a straw ball tied at the neck, with a red cloth band.
    out.append('<ellipse cx="224" cy="136" rx="128" ry="124" fill="%s" stroke="%s" stroke-width="16"/>' % (straw, INK))
    out.append('<path d="M102,118 Q224,80 346,118 L346,160 Q224,122 102,160 Z" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round"/>'
               % (PAL["vermilion"], INK))
    out.append('<path d="M150,60 Q200,26 260,34" stroke="%s" stroke-width="16" fill="none" opacity="0.7" stroke-linecap="round"/>' % light)
    out.append('<path d="M150,200 Q224,232 298,200" stroke="%s" stroke-width="7" fill="none" opacity="0.6"/>' % dark)
    return "".join(out)


def range_board():
    """The plank board a range dummy drops behind, 1.8 x 1 world units."""
    out = ['<rect x="8" y="8" width="704" height="384" rx="18" fill="%s" stroke="%s" stroke-width="14"/>' % (PAL["wood"], INK)]
    for y in (104, 200, 296):
        out.append('<path d="M14,%d L706,%d" stroke="%s" stroke-width="10"/>' % (y, y, PAL["wood_dark"]))
    for y in (40, 136, 232, 328):
        out.append('<path d="M60,%d Q240,%d 420,%d T690,%d" stroke="#c4845a" stroke-width="6" fill="none" opacity="0.7"/>'
                   % (y + 20, y + 8, y + 22, y + 14))
    for x in (90, 630):
        out.append('<rect x="%d" y="14" width="44" height="372" fill="%s" stroke="%s" stroke-width="8"/>' % (x - 22, PAL["wood_dark"], INK))
        for y in (60, 200, 340):
            out.append('<circle cx="%d" cy="%d" r="9" fill="%s" stroke="%s" stroke-width="4"/>' % (x, y, PAL["steel"], INK))
    return "".join(out)


def gong():
    """The practice room's gong, 1.2 x 1.2 world units: a hammered bronze disc with a raised rim and boss,
    hung by two cords from the top edge of its box."""
    g1, g2 = uid("gong"), uid("boss")
    bronze, bronze_dark, bronze_light = "#c9922e", "#7a4e16", "#f4d27a"
    out = ['<defs>%s%s</defs>' % (
        rad(g1, [(0, bronze_light), (0.55, bronze), (1, bronze_dark)], cx=0.4, cy=0.36, r=0.7),
        rad(g2, [(0, "#fff0b8"), (0.6, bronze), (1, bronze_dark)], cx=0.4, cy=0.36, r=0.6))]
    # Cords to the stand's beam, then the disc: rim, face, hammered rings, boss.
    for x in (196, 316):
        out.append('<path d="M%d,0 L%d,70" stroke="%s" stroke-width="16" stroke-linecap="round"/>' % (x, (x + 256) // 2, INK))
        out.append('<path d="M%d,0 L%d,70" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                   % (x, (x + 256) // 2, PAL["vermilion"]))
    out.append('<circle cx="256" cy="274" r="232" fill="%s"/>' % INK)
    out.append('<circle cx="256" cy="274" r="220" fill="%s"/>' % bronze_dark)
    out.append('<circle cx="256" cy="274" r="196" fill="url(#%s)" stroke="%s" stroke-width="6"/>' % (g1, INK))
    for r_, o in ((160, 0.45), (122, 0.35), (86, 0.3)):
        out.append('<circle cx="256" cy="274" r="%d" fill="none" stroke="%s" stroke-width="5" opacity="%g"/>'
                   % (r_, bronze_dark, o))
    out.append('<circle cx="256" cy="274" r="54" fill="url(#%s)" stroke="%s" stroke-width="8"/>' % (g2, INK))
    out.append('<path d="M118,200 A170,170 0 0 1 240,112" stroke="#fff4c8" stroke-width="18" fill="none" '
               'opacity="0.55" stroke-linecap="round"/>')
    out.append('<path d="M232,246 A30,30 0 0 1 262,232" stroke="#ffffff" stroke-width="10" fill="none" '
               'opacity="0.7" stroke-linecap="round"/>')
    return "".join(out)


def gong_stand():
    """The gong's wooden stand, 2.2 x 3 world units from the floor up, in a 352 x 480 box: two posts on
    splayed feet and a beam with upturned ends, the gong hanging between the posts."""
    wood, dark = PAL["wood"], PAL["wood_dark"]
    out = []
    # Posts and feet.
    for x in (46, 306):
        out.append('<rect x="%d" y="96" width="28" height="366" rx="6" fill="%s" stroke="%s" stroke-width="8"/>'
                   % (x - 14, wood, INK))
        out.append('<path d="M%d,462 L%d,462 L%d,474 L%d,474 Z" fill="%s" stroke="%s" stroke-width="8" '
                   'stroke-linejoin="round"/>' % (x - 34, x + 34, x + 40, x - 40, dark, INK))
        out.append('<path d="M%d,110 L%d,450" stroke="%s" stroke-width="5" opacity="0.5"/>' % (x - 4, x - 4, dark))
    # The lower tie beam, behind the gong.
    out.append('<rect x="46" y="330" width="260" height="20" rx="4" fill="%s" stroke="%s" stroke-width="7"/>'
               % (dark, INK))
    # The top beam with its upturned ends, where the gong's cords are tied.
    out.append('<path d="M8,64 Q20,84 48,84 L304,84 Q332,84 344,64 L340,100 Q328,112 304,112 L48,112 '
               'Q24,112 12,100 Z" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % (dark, INK))
    out.append('<path d="M40,92 L312,92" stroke="#c4845a" stroke-width="5" opacity="0.7"/>')
    return "".join(out)


def hourglass(icons):
    return icon(icons, "hourglass", PAL["gold"])


# Weapons point right so that a projectile turns with its flight direction; icons drawn at 45 degrees
# (pointing up-right) are turned by 45, those pointing down-right by -45.
WEAPONS = {
    "shuriken": ("shuriken", PAL["steel"], 0, (256, 256)),
    "kunai": ("thrown-knife", PAL["steel"], -45, (384, 160)),
    "arrow": (None, None, 0, (512, 96)),
    "dart": ("dart", PAL["jade"], -45, (256, 96)),
    "katana": ("katana", PAL["steel"], 45, (768, 192)),
    "bomb": ("unlit-bomb", PAL["ink_soft"], 0, (256, 256)),
    "bow": ("pocket-bow", PAL["wood"], 0, (384, 384)),
    "blowgun": (None, None, 0, (512, 96)),
}


# Screen-space weapons fly as a streak stretched from the throw to the impact.
STREAKS = ("shuriken", "kunai", "dart")


def streak():
    # Faint at the thrower's end, bright at the weapon's.
    return ('<defs><linearGradient id="s" x1="0" y1="1" x2="0" y2="0">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="0.7" stop-color="#e8f0ff" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0.9"/></linearGradient></defs>'
            '<rect x="10" y="0" width="12" height="256" rx="6" fill="url(#s)"/>')


def weapon(icons, key):
    name, col, rot, (w, h) = WEAPONS[key]
    if key == "arrow":
        return arrow_body(w, h), (w, h)
    if key == "blowgun":
        return ('<rect x="16" y="30" width="480" height="36" rx="18" fill="%s" stroke="%s" stroke-width="10"/>'
                '<path d="M40,40 H470" stroke="#ffffff" stroke-width="6" opacity="0.35"/>'
                '<rect x="80" y="26" width="24" height="44" fill="%s" stroke="%s" stroke-width="6"/>'
                '<rect x="380" y="26" width="24" height="44" fill="%s" stroke="%s" stroke-width="6"/>'
                % (PAL["bamboo"], INK, PAL["vermilion"], INK, PAL["vermilion"], INK)), (w, h)
    # The icon's diagonal spans sqrt(2) of the box: scale so that the long side fits.
    size = max(w, h) * (0.76 if rot % 90 else 0.95)
    return place(icon(icons, name, col, width=16), w / 2, h / 2, size, rot), (w, h)


# --- interface -----------------------------------------------------------------------------------------

def button(icons, key):
    name = BUTTONS[key]
    base = SOCIAL_COLOURS[key] if key in SOCIAL_COLOURS else PAL["vermilion"] if key in ("play", "next", "replay") else (PAL["jade"] if key in ("sound_on", "share", "home") else
                                                                       (PAL["ink_soft"] if key == "sound_off" else PAL["gold"]))
    g = uid("bt")
    if name:
        inner = place(icon(icons, name, PAL["white"], light="#ffffff", dark=PAL["paper_dark"], gloss=False), 256, 250, 290)
    else:
        d = STROKED[key]
        inner = ('<path d="%s" stroke="%s" stroke-width="84" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
                 '<path d="%s" stroke="%s" stroke-width="48" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
                 % (d, INK, d, PAL["white"]))
    return ('<defs>%s</defs><circle cx="262" cy="272" r="230" fill="%s" opacity="0.4"/>'
            '<circle cx="256" cy="256" r="230" fill="%s"/><circle cx="256" cy="256" r="216" fill="url(#%s)"/>'
            '<circle cx="256" cy="256" r="180" fill="none" stroke="%s" stroke-width="10" opacity="0.5"/>'
            '<ellipse cx="256" cy="150" rx="150" ry="80" fill="#ffffff" opacity="0.22"/>%s'
            % (lin(g, [(0, lighten(base, 0.3)), (0.6, base), (1, darken(base, 0.35))]), INK, INK, g, lighten(base, 0.55), inner))


def power(icons, key):
    name, col, ring = POWERS[key]
    return badge(icon(icons, name, col), ring)


def lucky_card(icons):
    g = uid("lc")
    return ('<defs>%s</defs><rect x="40" y="30" width="440" height="660" rx="46" fill="%s" opacity="0.35" transform="translate(8,12)"/>'
            '<rect x="40" y="30" width="440" height="660" rx="46" fill="url(#%s)" stroke="%s" stroke-width="14"/>'
            '<rect x="76" y="66" width="368" height="588" rx="26" fill="none" stroke="%s" stroke-width="8"/>'
            '<path d="%s" fill="%s" opacity="0.9"/><path d="%s" fill="%s" opacity="0.9"/>%s'
            % (lin(g, [(0, "#3cc48a"), (1, PAL["jade_dark"])]), INK, g, INK, PAL["gold"],
               star(130, 120, 26, 10, 4), PAL["gold"], star(390, 600, 26, 10, 4), PAL["gold"],
               place(icon(icons, "clover", "#7ee0a0", light="#d8ffe0", dark="#2a9a5a"), 260, 360, 340))), (512, 720)


def place_card(w, h):
    """A place of a small podium: a white card (the interface tints it gold, silver or bronze), shaded and outlined."""
    g = uid("pc")
    return ('<defs>%s</defs><rect x="8" y="10" width="%d" height="%d" rx="22" fill="%s" opacity="0.35"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="22" fill="url(#%s)" stroke="%s" stroke-width="8"/>'
            '<rect x="18" y="18" width="%d" height="%d" rx="14" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.7"/>'
            '<path d="M24,%d H%d" stroke="%s" stroke-width="4" opacity="0.25"/>'
            % (lin(g, [(0, "#ffffff"), (0.55, "#f2f2f2"), (1, "#c8c8c8")]), w - 14, h - 16, INK, w - 12, h - 12, g, INK,
               w - 36, h - 36, h - 66, w - 24, INK))


def podium_picture(icons):
    """Three steps, first in the middle; the bottom edge is the floor line."""
    out = []
    for x, h, n, c in ((362, 420, 1, PAL["gold"]), (62, 300, 2, PAL["steel"]), (662, 220, 3, "#d08a50")):
        y = 630 - h
        g = uid("pd")
        out.append('<defs>%s</defs><rect x="%d" y="%d" width="300" height="%d" fill="url(#%s)" stroke="%s" stroke-width="12"/>'
                   '<rect x="%d" y="%d" width="300" height="34" fill="%s" stroke="%s" stroke-width="12"/>'
                   '<text x="%d" y="%d" text-anchor="middle" font-family="Bebas Neue" font-weight="bold" font-size="150" fill="%s" '
                   'stroke="%s" stroke-width="8" paint-order="stroke">%d</text>'
                   % (lin(g, [(0, lighten(c, 0.3)), (1, darken(c, 0.3))]), x, y, h, g, INK, x, y, lighten(c, 0.45), INK,
                      x + 150, y + 34 + (h - 34) / 2 + 55, PAL["white"], INK, n))
    return "".join(out), (1024, 640)


def trophy(icons):
    return icon(icons, "trophy-cup", PAL["gold"], light="#fff0a0", dark=PAL["gold_dark"])


def padlock(icons):
    return icon(icons, "padlock", PAL["steel"], light="#ffffff", dark=PAL["steel_dark"])


def panel(w, h, tint=PAL["vermilion"]):
    """A paper panel with an ink border and a coloured inner line; corners stay round so that it scales."""
    g = uid("pn")
    return ('<defs>%s</defs><rect x="18" y="26" width="%d" height="%d" rx="40" fill="%s" opacity="0.35"/>'
            '<rect x="12" y="12" width="%d" height="%d" rx="40" fill="url(#%s)" stroke="%s" stroke-width="14"/>'
            '<rect x="40" y="40" width="%d" height="%d" rx="24" fill="none" stroke="%s" stroke-width="6"/>'
            % (rad(g, [(0, lighten(PAL["paper"], 0.4)), (1, PAL["paper_dark"])], 0.5, 0.4, 0.8),
               w - 30, h - 34, INK, w - 24, h - 24, g, INK, w - 80, h - 80, tint))


def banner(w, h, tint=PAL["vermilion"]):
    g = uid("bn")
    return ('<defs>%s</defs><path d="M20,%g L120,%g L120,%g L20,%g L70,%g Z M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" fill="%s" stroke="%s" stroke-width="10"/>'
            '<rect x="100" y="10" width="%g" height="%g" rx="16" fill="url(#%s)" stroke="%s" stroke-width="12"/>'
            '<path d="M130,36 H%g" stroke="#ffffff" stroke-width="8" opacity="0.3" stroke-linecap="round"/>'
            % (lin(g, [(0, lighten(tint, 0.25)), (1, darken(tint, 0.3))]),
               h * 0.3, h * 0.3, h * 0.95, h * 0.95, h * 0.62, w - 20, h * 0.3, w - 120, h * 0.3, w - 120, h * 0.95, w - 20, h * 0.95,
               w - 70, h * 0.62, darken(tint, 0.4), INK, w - 200, h * 0.75, g, INK, w - 130))


def scroll(w, h):
    g = uid("sc")
    return ('<defs>%s</defs><rect x="60" y="40" width="%g" height="%g" fill="url(#%s)" stroke="%s" stroke-width="12"/>'
            '<rect x="20" y="14" width="%g" height="44" rx="22" fill="%s" stroke="%s" stroke-width="12"/>'
            '<rect x="20" y="%g" width="%g" height="44" rx="22" fill="%s" stroke="%s" stroke-width="12"/>'
            % (lin(g, [(0, PAL["paper"]), (0.5, lighten(PAL["paper"], 0.3)), (1, PAL["paper_dark"])], 0, 0, 1, 0),
               w - 120, h - 80, g, INK, w - 40, PAL["wood"], INK, h - 58, w - 40, PAL["wood"], INK))


def gauge_frame(w, h):
    return ('<rect x="10" y="14" width="%g" height="%g" rx="%g" fill="%s" opacity="0.35"/>'
            '<rect x="6" y="6" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="12"/>'
            '<rect x="26" y="26" width="%g" height="%g" rx="%g" fill="#2a2434"/>'
            % (w - 12, h - 14, (h - 14) / 2, INK, w - 12, h - 12, (h - 12) / 2, PAL["paper_dark"], INK, w - 52, h - 52, (h - 52) / 2))


def gauge_fill(w, h, color):
    g = uid("gf")
    return ('<defs>%s</defs><rect x="0" y="0" width="%g" height="%g" rx="%g" fill="url(#%s)"/>'
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#ffffff" opacity="0.35"/>'
            % (lin(g, [(0, lighten(color, 0.35)), (0.5, color), (1, darken(color, 0.3))]), w, h, h / 2, g, h * 0.3, h * 0.16, w - h * 0.6, h * 0.22, h * 0.11))


def power_ring(color):
    return ('<circle cx="256" cy="256" r="236" fill="none" stroke="%s" stroke-width="40"/>'
            '<circle cx="256" cy="256" r="236" fill="none" stroke="%s" stroke-width="22"/>'
            % (INK, color))


def stick_base():
    """The aiming stick's well: a dark round pad with a guide ring and four chevrons."""
    g = uid("sb")
    chevrons = "".join('<path d="M236,96 L256,70 L276,96" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round" '
                       'stroke-linejoin="round" transform="rotate(%d 256 256)"/>' % (PAL["paper"], a) for a in (0, 90, 180, 270))
    return ('<defs>%s</defs><circle cx="262" cy="270" r="236" fill="%s" opacity="0.35"/>'
            '<circle cx="256" cy="256" r="236" fill="url(#%s)" stroke="%s" stroke-width="16"/>'
            '<circle cx="256" cy="256" r="150" fill="none" stroke="%s" stroke-width="8" opacity="0.6"/>%s'
            % (rad(g, [(0, PAL["indigo"]), (1, PAL["night"])], 0.5, 0.4, 0.7), INK, g, INK, PAL["paper_shade"], chevrons))


def stick_knob():
    """The knob the thumb moves: a raised paper button with a gold rim."""
    g = uid("sk")
    return ('<defs>%s</defs><circle cx="264" cy="276" r="200" fill="%s" opacity="0.4"/>'
            '<circle cx="256" cy="256" r="200" fill="%s" stroke="%s" stroke-width="18"/>'
            '<circle cx="256" cy="256" r="160" fill="url(#%s)"/>'
            '<ellipse cx="256" cy="180" rx="110" ry="56" fill="#ffffff" opacity="0.35"/>'
            % (rad(g, [(0, lighten(PAL["paper"], 0.5)), (1, PAL["paper_dark"])], 0.5, 0.35, 0.7), INK, PAL["gold"], INK, g))


def clock(icons):
    return icon(icons, "stopwatch", PAL["paper"], light="#ffffff", dark=PAL["paper_shade"])


# --- the catalogue -------------------------------------------------------------------------------------

def catalogue(icons):
    """Yields (path under assets without .png, width, height, svg body, view box)."""
    box = "0 0 512 512"
    for key in DISCIPLINES:
        yield "Pictures/Disciplines/" + key, 256, 256, discipline(icons, key), box
        yield "Pictures/ForceWeak/" + key, 192, 192, force_weak(icons, key), box
        yield "Pictures/Competitions/" + key, 512, 512, competition(icons, key), box
    for key in MISSIONS:
        yield "Pictures/Missions/" + key, 640, 360, mission(icons, key), "0 0 512 288"
    # Characters: one picture per kind (folder names from data/tournament.json).
    for cid, c in figures.CHARACTERS.items():
        tint = c["hood"]
        for kind, size, mood, frame in (("Big", 768, "normal", "sun"), ("Dojo", 256, "normal", "tile"),
                                        ("Parchemin", 512, "normal", "scroll"), ("Rank", 256, "happy", "medal"),
                                        ("MiniRank", 128, "normal", "medal"), ("Provocation", 512, "angry", "burst"),
                                        ("Strength", 256, "happy", "glow"), ("Weak", 256, "worried", "cold"),
                                        ("Podium", 512, "happy", "none")):
            yield "Pictures/Characters/%s/%d" % (kind, cid), size, size, portrait(icons, cid, mood, frame, tint), box
    for k in figures.PEOPLE:
        yield "Pictures/Targets/" + k, 340, 512, figures.person(k, icons), "0 0 512 768"
    yield "Pictures/Targets/guard_sleeping", 340, 512, figures.person("guard", icons, "sleep"), "0 0 512 768"
    yield "Pictures/Targets/mercenary_sleeping", 340, 512, figures.person("mercenary", icons, "sleep"), "0 0 512 768"
    for pose in ("splash", "wake", "view"):
        yield "Pictures/Targets/guard_" + pose, 340, 512, figures.person("guard", icons, pose), "0 0 512 768"
    for k in ("mercenary", "villager"):
        yield "Pictures/Targets/%s_struck" % k, 340, 512, figures.person(k, icons, "struck"), "0 0 512 768"
    yield "Pictures/Targets/ninja_crouch", 340, 512, figures.person("ninja", icons), "0 0 512 768"
    yield "Pictures/Targets/ninja_dash", 340, 512, figures.person("ninja", icons, "dash"), "0 0 512 768"
    yield "Pictures/Effects/alarm_blink", 1280, 720, alarm_blink(), "0 0 1920 1080"
    yield "Pictures/Targets/archery_target", 384, 384, archery_target(), box
    yield "Pictures/Targets/straw_dummy", 384, 384, straw_dummy(icons), box
    yield "Pictures/Targets/range_dummy", 140, 320, range_dummy(), "0 0 448 1024"
    yield "Pictures/Scenery/range_board", 360, 200, range_board(), "0 0 720 400"
    yield "Pictures/Targets/gong", 256, 256, gong(), box
    yield "Pictures/Scenery/gong_stand", 352, 480, gong_stand(), "0 0 352 480"
    yield "Pictures/Targets/jar", 256, 256, icon(icons, "covered-jar", "#c0703a"), box
    yield "Pictures/Targets/vase", 256, 256, icon(icons, "porcelain-vase", "#5a8ad0", light="#d8e8ff"), box
    yield "Pictures/Targets/hourglass", 256, 256, hourglass(icons), box
    yield "Pictures/Targets/raven", 256, 256, icon(icons, "raven", "#2a2840", light="#6a6488"), box
    for k, (name, col) in FOOD.items():
        yield "Pictures/Targets/Food/" + k, 256, 256, icon(icons, name, col), box
    for k in WEAPONS:
        body, (w, h) = weapon(icons, k)
        yield "Pictures/Weapons/" + k, w, h, body, "0 0 %d %d" % (w, h)
    for k in STREAKS:
        yield "Pictures/Weapons/%s_streak" % k, 32, 256, streak(), "0 0 32 256"
    for k in POWERS:
        yield "Pictures/Powers/" + k, 256, 256, power(icons, k), box
    for k in BUTTONS:
        yield "Pictures/UI/Buttons/" + k, 192, 192, button(icons, k), box
    body, (w, h) = lucky_card(icons)
    yield "Pictures/UI/lucky_card", 256, 360, body, "0 0 %d %d" % (w, h)
    yield "Pictures/UI/padlock", 192, 192, padlock(icons), box
    body, (w, h) = podium_picture(icons)
    yield "Pictures/UI/podium", 1024, 640, body, "0 0 %d %d" % (w, h)
    yield "Pictures/UI/place_card", 172, 224, place_card(172, 224), "0 0 172 224"
    yield "Pictures/UI/trophy", 384, 384, trophy(icons), box
    yield "Pictures/UI/medal", 256, 256, icon(icons, "medal", PAL["gold"], light="#fff0a0"), box
    yield "Pictures/UI/clock", 192, 192, clock(icons), box
    yield "Pictures/UI/hand", 192, 192, icon(icons, "pointing", PAL["paper"], light="#ffffff", width=20), box
    yield "Pictures/UI/clover", 128, 128, icon(icons, "clover", "#5ed08a"), box
    yield "Pictures/UI/panel", 1024, 768, panel(1024, 768), "0 0 1024 768"
    yield "Pictures/UI/popup", 768, 512, panel(768, 512, PAL["jade"]), "0 0 768 512"
    yield "Pictures/UI/banner", 1024, 192, banner(1024, 192), "0 0 1024 192"
    yield "Pictures/UI/scroll", 768, 1024, scroll(768, 1024), "0 0 768 1024"
    yield "Pictures/UI/gauge_frame", 768, 96, gauge_frame(768, 96), "0 0 768 96"
    yield "Pictures/UI/gauge_fill", 716, 44, gauge_fill(716, 44, PAL["gold"]), "0 0 716 44"
    yield "Pictures/UI/gauge_fill_breath", 716, 44, gauge_fill(716, 44, "#7ac4e0"), "0 0 716 44"
    yield "Pictures/UI/power_ring", 256, 256, power_ring(PAL["gold"]), box
    yield "Pictures/UI/stick_base", 400, 400, stick_base(), box
    yield "Pictures/UI/stick_knob", 160, 160, stick_knob(), box
    for name, w, h, body, view in scenery_props(icons):
        yield "Pictures/Scenery/" + name, w, h, body, view
    yield from kunai.catalogue(icons)
    for level in scenery.BACKGROUNDS:
        yield "Pictures/Backgrounds/" + level, 2560, 1440, scenery.BACKGROUNDS[level](), "0 0 1920 1080"


def alarm_blink():
    """The courtyard's alarm: a vermilion glow closing in from the screen's edges, clear in the middle."""
    g = uid("al")
    return ('<defs>%s</defs><rect width="1920" height="1080" fill="url(#%s)"/>'
            % (rad(g, [(0, PAL["vermilion"], 0), (0.55, PAL["vermilion"], 0), (0.85, PAL["vermilion"], 0.65), (1, PAL["vermilion"], 1)], 0.5, 0.5, 0.75), g))


def scenery_props(icons):
    """Set pieces that scenes place in front of or around targets (hiding places, foregrounds), outline-free."""
    bush = "".join('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s"/>' % e for e in (
        (150, 230, 140, 100, "#1c3a2e"), (360, 230, 150, 100, "#1c3a2e"), (256, 170, 170, 120, "#24483a"),
        (120, 190, 90, 70, "#24483a"), (400, 190, 90, 70, "#24483a"), (230, 120, 90, 60, "#2e5a46"), (330, 140, 70, 50, "#2e5a46")))
    yield "bush", 512, 320, bush + '<rect x="30" y="250" width="452" height="70" rx="30" fill="#1c3a2e"/>', "0 0 512 320"
    # The patrol walk of the courtyard: a gravel path with wooden edging, 8 units long in the scene.
    yield "rail", 1024, 96, ('<rect x="0" y="20" width="1024" height="60" rx="30" fill="#8a7a66"/>'
                             '<rect x="0" y="16" width="1024" height="10" rx="5" fill="%s"/><rect x="0" y="74" width="1024" '
                             'height="10" rx="5" fill="%s"/>%s' % (PAL["wood_dark"], PAL["wood_dark"], "".join(
                                 '<circle cx="%d" cy="%d" r="%d" fill="#a89880"/>' % (37 * k % 1024, 34 + 29 * k % 40, 4 + k % 4)
                                 for k in range(60)))), "0 0 1024 96"
    # The village's foreground street, in front of the hiding places.
    yield "village_ground", 1920, 360, ('<rect x="0" y="40" width="1920" height="320" fill="#6a5040"/>'
                                        '<path d="M0,40 C400,10 1500,10 1920,40 L1920,80 L0,80 Z" fill="#8a6a50"/>%s'
                                        % "".join('<rect x="%d" y="%d" width="%d" height="14" rx="7" fill="#5a4034"/>'
                                                  % (97 * k % 1920, 110 + 53 * k % 230, 60 + 13 * k % 80) for k in range(30))), \
        "0 0 1920 360"
    yield "stone_lantern", 256, 384, scenery.stone_lantern(128, 380, 1.5, "#7a7480"), "0 0 256 384"
    yield "lantern", 256, 256, scenery.lantern(128, 140, 1.0), "0 0 256 256"
    yield "rope_knot", 128, 128, scenery.rope_knot(64, 64, 1.0), "0 0 128 128"
    yield "torii", 640, 640, scenery.torii(320, 620, 1.7, "#b02a30"), "0 0 640 640"
    yield "pine", 768, 768, scenery.pine(384, 760, 1.6, "#2c4a34"), "0 0 768 768"
    yield "bamboo", 384, 1024, scenery.bamboo(7, 60, 320, 20, 1024, PAL["bamboo"], 5), "0 0 384 1024"
    yield "house", 768, 512, scenery.roof_house(110, 500, 548, 260, "#d0ba92", "#2a2434", lit=True), "0 0 768 512"
    yield "boat", 1024, 224, ('<g transform="translate(512,150)"><path d="M-500,-60 C-340,40 340,40 500,-60 L450,20 '
                              'C290,80 -290,80 -450,20 Z" fill="%s"/><path d="M-470,-40 C-330,30 330,30 470,-40" stroke="%s" '
                              'stroke-width="12" fill="none"/></g>' % ("#4a2a1a", PAL["wood"])), "0 0 1024 224"
    yield "stall", 768, 512, ('<rect x="124" y="220" width="520" height="290" fill="%s"/><rect x="124" y="200" width="520" height="34" '
                              'fill="%s"/>%s<rect x="124" y="200" width="18" height="310" fill="%s"/><rect x="626" y="200" '
                              'width="18" height="310" fill="%s"/>'
                              % (PAL["wood"], PAL["wood_dark"], "".join(
                                  '<path d="M%d,90 L%d,90 L%d,200 L%d,200 Z" fill="%s"/>'
                                  % (124 + k * 65, 189 + k * 65, 195 + k * 65, 118 + k * 65, PAL["vermilion"] if k % 2 == 0 else PAL["paper"])
                                  for k in range(8)), PAL["wood_dark"], PAL["wood_dark"])), "0 0 768 512"
    yield "mine_cart", 512, 384, place(icon(icons, "mine-wagon", PAL["wood"]), 256, 192, 400), "0 96 512 384"
    yield "crate", 256, 256, icon(icons, "wooden-crate", PAL["wood"]), "0 0 512 512"
    yield "windmill", 512, 640, ('<g transform="translate(256,600) scale(1.4)"><path d="M-50,0 L-30,-200 L30,-200 L50,0 Z" fill="#4a3a3a"/>'
                                 '<path d="M-60,-200 L0,-250 L60,-200 Z" fill="#2a2226"/></g>'), "0 0 512 640"
    yield "windmill_sails", 512, 512, ('<g transform="translate(256,256)" fill="#e8dcc0" stroke="#2a2226" stroke-width="8">'
                                       '<path d="M0,0 L-28,-240 L28,-240 Z"/><path d="M0,0 L240,-28 L240,28 Z"/>'
                                       '<path d="M0,0 L28,240 L-28,240 Z"/><path d="M0,0 L-240,28 L-240,-28 Z"/></g>'
                                       '<circle cx="256" cy="256" r="20" fill="#2a2226"/>'), "0 0 512 512"


def portrait(icons, cid, mood, frame, tint):
    bust = figures.bust(cid, mood, icons)
    g = uid("pf")
    if frame == "none":
        return place(bust, 256, 256, 512)
    if frame == "sun":
        back = ('<defs>%s</defs><circle cx="256" cy="240" r="230" fill="url(#%s)" stroke="%s" stroke-width="10"/>'
                % (rad(g, [(0, lighten(tint, 0.65)), (0.7, lighten(tint, 0.3)), (1, tint)]), g, INK))
        return back + place(bust, 256, 262, 500)
    if frame == "tile":
        back = ('<defs>%s</defs><rect x="14" y="14" width="484" height="484" rx="60" fill="url(#%s)" stroke="%s" stroke-width="16"/>'
                % (lin(g, [(0, lighten(tint, 0.55)), (1, lighten(tint, 0.1))]), g, INK))
        return back + '<clipPath id="%s_c"><rect x="22" y="22" width="468" height="468" rx="54"/></clipPath><g clip-path="url(#%s_c)">%s</g>' % (
            g, g, place(bust, 256, 280, 480))
    if frame == "scroll":
        return scroll(512, 512) + place(bust, 256, 262, 420)
    if frame in ("medal", "glow", "cold"):
        ring = {"medal": PAL["gold"], "glow": PAL["jade"], "cold": "#5a8ad0"}[frame]
        inner_col = {"medal": lighten(tint, 0.55), "glow": "#c8f0c0", "cold": "#cfe0f6"}[frame]
        back = ('<defs>%s</defs><circle cx="256" cy="256" r="240" fill="%s"/><circle cx="256" cy="256" r="226" fill="%s"/>'
                '<circle cx="256" cy="256" r="196" fill="url(#%s)" stroke="%s" stroke-width="8"/>'
                % (rad(g, [(0, "#ffffff"), (1, inner_col)]), INK, ring, g, INK))
        clip = '<clipPath id="%s_c"><circle cx="256" cy="256" r="192"/></clipPath>' % g
        return back + clip + '<g clip-path="url(#%s_c)">%s</g>' % (g, place(bust, 256, 290, 400))
    if frame == "burst":
        back = '<path d="%s" fill="%s" stroke="%s" stroke-width="12" stroke-linejoin="round"/>' % (
            star(256, 256, 250, 190, 14), PAL["vermilion"], INK)
        back += '<path d="%s" fill="%s"/>' % (star(256, 256, 200, 150, 14, 0.1), PAL["gold"])
        return back + place(bust, 256, 292, 440)
    raise KeyError(frame)


# The sword's targets and the colour of their inside: (picture path, body, view box, flesh colour).
def cut_targets(icons):
    box = "0 0 512 512"
    flesh = {"sushi": "#fff6ea", "rice": "#fffaf0", "dumpling": "#fff0d8", "fish": "#fbe2cc", "chicken": "#f6dcc0",
             "watermelon": "#f0505a", "bread": "#fbefd2", "meat": "#e88070"}
    for k, (name, col) in FOOD.items():
        yield "Pictures/Targets/Food/" + k, icon(icons, name, col), box, flesh[k]
    yield "Pictures/Targets/vase", icon(icons, "porcelain-vase", "#5a8ad0", light="#d8e8ff"), box, "#f4f6fa"
    yield "Pictures/Targets/jar", icon(icons, "covered-jar", "#c0703a"), box, "#ecc89a"
    yield "Pictures/Targets/raven", icon(icons, "raven", "#2a2840", light="#6a6488"), box, "#c04848"
    yield "Pictures/Scenery/crate", icon(icons, "wooden-crate", PAL["wood"]), box, "#edd09a"


def sheet_svgs(icons):
    """Sprite sheets: (path, width, height, body, view, meta)."""
    for path, body, view, flesh in cut_targets(icons):
        w, h, cells, sheet_view, meta = cutting.halves_sheet(body, view, flesh)
        yield path + "_cut", w, h, cells, sheet_view, meta
    F = 256
    for name, (n, cols, fps, loop) in effects.SHEETS.items():
        rows = (n + cols - 1) // cols
        body = []
        for i in range(n):
            x, y = (i % cols) * F, (i // cols) * F
            body.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 0 256 256" overflow="hidden">%s</svg>'
                        % (x, y, F, F, effects.frame(name, i, n, icons)))
        meta = {"frameWidth": F, "frameHeight": F, "frames": n, "columns": cols, "rows": rows, "fps": fps, "loop": loop}
        yield "Pictures/Effects/" + name, cols * F, rows * F, "".join(body), "0 0 %d %d" % (cols * F, rows * F), meta


def rasterise(job):
    svg_path, png_path, w, h = job
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png_path, svg_path], check=True)
    # Lossy palette reduction where it keeps the picture clean; lossless squeeze after.
    if shutil.which("pngquant"):
        subprocess.run(["pngquant", "--quality=80-98", "--speed", "3", "--strip", "--skip-if-larger", "--force",
                        "--output", png_path, png_path], check=False)
    if shutil.which("optipng"):
        subprocess.run(["optipng", "-quiet", "-o1", "-strip", "all", png_path], check=False)
    return png_path


def preview(items, out):
    """A contact sheet of the small pictures (for maintainers; not loaded by the game)."""
    cell, cols = 160, 12
    small = [(p, w, h) for p, w, h in items if "Backgrounds" not in p]
    rows = (len(small) + cols - 1) // cols
    body = ['<rect width="100%" height="100%" fill="#6a5a70"/>']
    for i, (p, w, h) in enumerate(small):
        x, y = (i % cols) * cell, (i // cols) * cell
        s = min(140 / w, 120 / h)
        with open(p, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        body.append('<image x="%g" y="%g" width="%g" height="%g" xlink:href="data:image/png;base64,%s"/>' % (
            x + (cell - w * s) / 2, y + 6 + (120 - h * s) / 2, w * s, h * s, data))
        body.append('<text x="%d" y="%d" font-family="Lato" font-size="10" fill="#fff" text-anchor="middle">%s</text>'
                    % (x + cell / 2, y + 150, p.split("Pictures/")[-1][:28].replace(".png", "")))
    tmp = out + ".svg"
    with open(tmp, "w") as f:
        f.write(svg(cols * cell, rows * cell, "".join(body)))
    subprocess.run(["rsvg-convert", "-o", out, tmp], check=True)
    os.remove(tmp)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("icons")
    ap.add_argument("svg_dir")
    ap.add_argument("assets")
    ap.add_argument("--only", default="")
    ap.add_argument("--preview", default="")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--used", default="", help="write the names of the icons used to this file")
    a = ap.parse_args()
    icons = Icons(a.icons)
    jobs, items = [], []
    for entry in list(catalogue(icons)) + list(sheet_svgs(icons)):
        path, w, h, body, view = entry[:5]
        if not path.startswith(a.only):
            continue
        svg_path = os.path.join(a.svg_dir, path + ".svg")
        os.makedirs(os.path.dirname(svg_path), exist_ok=True)
        with open(svg_path, "w") as f:
            f.write(svg(w, h, body, view))
        png = os.path.join(a.assets, path + ".png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        jobs.append((svg_path, png, w, h))
        items.append((png, w, h))
        if len(entry) > 5:
            with open(os.path.join(a.assets, path + ".json"), "w") as f:
                json.dump(entry[5], f, indent=2)
                f.write("\n")
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
        for _ in ex.map(rasterise, jobs):
            pass
    if a.preview:
        preview(items, a.preview)
    if a.used:
        with open(a.used, "w") as f:
            f.write("\n".join(sorted(icons.used)) + "\n")
    print("make_art: %d pictures" % len(jobs))


if __name__ == "__main__":
    main()
