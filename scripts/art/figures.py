"""People drawn by us: the eight ninjas' busts and the full figures of the human targets (512-unit boxes)."""
from artlib import PAL, darken, lighten, lin, rad, styled_icon, place, uid, shape

INK = PAL["ink"]
LW = 9  # outline width of drawn figures, in 512-box units

# The roster, told apart at a glance: hood colour, headband colour, forehead emblem and one feature each.
CHARACTERS = {
    0: dict(name="Ryoko", hood="#c8283c", band=PAL["gold"], emblem="shuriken", feature="bun", eyes="#3b2a1e", lashes=True),
    1: dict(name="Kei", hood="#2f9e74", band=PAL["paper"], emblem="fox-head", feature="bow", eyes="#2b3b2a", lashes=False),
    2: dict(name="Olivia", hood="#7b4bb3", band="#3cc4c0", emblem="lotus-flower", feature="ponytail", eyes="#2f6fc0", lashes=True),
    3: dict(name="Blackstorm", hood="#34323f", band="#d8343c", emblem="lightning-helix", feature="scar", eyes="#6a2020", lashes=False),
    4: dict(name="Hanzo", hood="#d9822b", band="#5e3a22", emblem="dragon-head", feature="elder", eyes="#3a2a1a", lashes=False),
    5: dict(name="Mizuki", hood="#3a8fc7", band="#f08bb0", emblem="moon", feature="pigtails", eyes="#2a3a6a", lashes=True),
    6: dict(name="Daisuke", hood="#e3b23c", band="#2a2a2a", emblem="sparky-bomb", feature="goggles", eyes="#4a2a10", lashes=False),
    7: dict(name="Kage", hood="#1f1c30", band="#8a7cc0", emblem="raven", feature="shadow", eyes="#ff3b4a", lashes=False),
}


def _o(fill, extra=""):
    return 'fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round" stroke-linecap="round"%s' % (fill, INK, LW, extra)


def _eyes(c, mood):
    """Eyes and brows inside the face band (centre line y = 250)."""
    out = []
    iris = c["eyes"]
    glow = c["feature"] == "shadow"
    for side, x in ((-1, 214), (1, 298)):
        if mood == "happy":
            out.append('<path d="M%d,258 Q%d,232 %d,258" fill="none" stroke="%s" stroke-width="11" stroke-linecap="round"/>'
                       % (x - 24, x, x + 24, INK))
        else:
            if glow:
                out.append('<ellipse cx="%d" cy="250" rx="30" ry="14" fill="%s" opacity="0.45"/>' % (x, iris))
                out.append('<path d="M%d,252 Q%d,236 %d,252 Q%d,262 %d,252 Z" fill="%s"/>' % (x - 22, x, x + 22, x, x - 22, iris))
                out.append('<ellipse cx="%d" cy="249" rx="6" ry="4" fill="#ffe0e0"/>' % x)
            else:
                out.append('<path d="M%d,252 Q%d,228 %d,252 Q%d,270 %d,252 Z" %s/>'
                           % (x - 26, x, x + 26, x, x - 26, _o("#ffffff").replace('stroke-width="%d"' % LW, 'stroke-width="6"')))
                out.append('<circle cx="%d" cy="252" r="11" fill="%s"/><circle cx="%d" cy="252" r="5" fill="%s"/>'
                           '<circle cx="%d" cy="247" r="3.5" fill="#ffffff"/>' % (x + side * 2, iris, x + side * 2, INK, x + side * 2 + 4))
                if c["lashes"]:
                    out.append('<path d="M%d,246 l%d,-9 M%d,241 l%d,-7" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                               % (x + side * 22, side * 8, x + side * 14, side * 5, INK))
        # Brows: angry slant down to the middle, worried up to the middle.
        inner, outer = x - side * 22, x + side * 24
        if mood == "angry":
            yi, yo = 228, 214
        elif mood == "worried":
            yi, yo = 212, 226
        else:
            yi, yo = 219, 216
        brow = "#d8d8d8" if c["feature"] == "elder" else INK
        width = 13 if c["feature"] == "elder" else 8
        if not glow:
            out.append('<path d="M%d,%d L%d,%d" stroke="%s" stroke-width="%d" stroke-linecap="round"/>'
                       % (inner, yi, outer, yo, brow, width))
            if c["feature"] == "elder":
                out.append('<path d="M%d,%d L%d,%d" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                           % (inner, yi, outer, yo, INK))
    if c["feature"] == "scar":
        out.append('<path d="M318,214 L286,290" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                   '<path d="M296,236 l16,6 M292,262 l16,6" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
                   % ("#b0485a", "#b0485a"))
    return "".join(out)


def bust(cid, mood="normal", icons=None):
    """A ninja from the shoulders up in the 512 box; `mood` is normal, happy, angry or worried."""
    c = CHARACTERS[cid]
    hood, band = c["hood"], c["band"]
    gh, gs, gb = uid("h"), uid("s"), uid("bd")
    defs = [lin(gh, [(0, lighten(hood, 0.28)), (0.6, hood), (1, darken(hood, 0.32))], 0, 0, 0.3, 1),
            lin(gs, [(0, lighten(PAL["skin"], 0.2)), (1, PAL["skin_dark"])]),
            lin(gb, [(0, lighten(band, 0.3)), (1, darken(band, 0.25))])]
    out = []
    f = c["feature"]
    if f == "shadow":
        gsm = uid("sm")
        defs.append(rad(gsm, [(0, "#6a4fb0", 0.55), (1, "#6a4fb0", 0)]))
        out.append('<circle cx="256" cy="270" r="250" fill="url(#%s)"/>' % gsm)
    # Behind the head: ponytail, pigtails, bow, hilt, headband tails.
    if f == "ponytail":
        out.append('<path d="M360,210 C450,200 470,300 430,380 C420,320 400,280 350,262 Z" %s/>' % _o("#f2cf6a"))
        out.append('<path d="M392,250 C420,270 430,300 428,340" fill="none" stroke="%s" stroke-width="4"/>' % darken("#f2cf6a", 0.35))
    if f == "pigtails":
        for s in (-1, 1):
            x = 256 + s * 128
            out.append('<path d="M%d,220 C%d,240 %d,330 %d,380 C%d,330 %d,290 %d,262 Z" %s/>'
                       % (x, x + s * 60, x + s * 70, x + s * 30, x + s * 10, x, x - s * 10, _o("#2a2030")))
            out.append('<circle cx="%d" cy="232" r="14" %s/>' % (x + s * 8, _o(c["band"])))
    if f == "bow":
        out.append('<path d="M120,150 Q20,330 140,500" fill="none" stroke="%s" stroke-width="34" stroke-linecap="round"/>'
                   '<path d="M120,150 Q20,330 140,500" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>'
                   '<path d="M120,150 L140,500" stroke="%s" stroke-width="4"/>' % (INK, PAL["wood"], PAL["paper"]))
    if f == "scar":
        out.append('<path d="M120,470 L400,120" stroke="%s" stroke-width="40" stroke-linecap="round"/>'
                   '<path d="M120,470 L400,120" stroke="%s" stroke-width="22" stroke-linecap="round"/>'
                   '<path d="M330,208 L420,96" stroke="%s" stroke-width="30" stroke-linecap="round"/>'
                   '<path d="M338,198 L410,108" stroke="%s" stroke-width="14" stroke-dasharray="10 8"/>'
                   % (INK, "#2a2a30", INK, PAL["vermilion"]))
    if f != "shadow":
        out.append('<path d="M360,178 C420,150 470,170 500,140 C480,200 430,200 380,206 Z" %s/>' % _o("url(#%s)" % gb))
        out.append('<path d="M364,196 C420,200 450,240 490,236 C450,270 410,240 370,214 Z" %s/>' % _o("url(#%s)" % gb))
    # Shoulders and collar.
    out.append('<path d="M60,512 C70,440 120,400 190,388 L322,388 C392,400 442,440 452,512 Z" %s/>' % _o("url(#%s)" % gh))
    out.append('<path d="M196,392 L256,470 L316,392" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>'
               % (INK, LW))
    out.append('<path d="M206,396 L256,458 L306,396 Z" fill="%s"/>' % darken(hood, 0.45))
    if f == "elder":
        # A grey beard spills under the mask.
        out.append('<path d="M196,360 C200,440 240,470 256,480 C272,470 312,440 316,360 Z" %s/>' % _o("#e4e4e4"))
        out.append('<path d="M226,392 l8,40 M256,400 l0,50 M286,392 l-8,40" stroke="#a0a0a0" stroke-width="5" stroke-linecap="round"/>')
    # Hood.
    out.append('<path d="M256,92 C352,92 396,170 396,250 C396,340 340,400 256,400 C172,400 116,340 116,250 C116,170 160,92 256,92 Z" %s/>'
               % _o("url(#%s)" % gh))
    if f == "bun":
        out.append('<circle cx="256" cy="84" r="40" %s/><path d="M222,96 Q256,112 290,96" fill="none" stroke="%s" stroke-width="6"/>'
                   % (_o("#2a2030"), INK))
        out.append('<path d="M226,52 L300,108" stroke="%s" stroke-width="12" stroke-linecap="round"/>'
                   '<path d="M226,52 L300,108" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (INK, PAL["gold"]))
    # Fold lines of the mask.
    out.append('<path d="M186,320 Q256,350 326,320 M206,352 Q256,372 306,352" fill="none" stroke="%s" stroke-width="5" '
               'stroke-linecap="round" opacity="0.55"/>' % darken(hood, 0.5))
    # Face opening.
    out.append('<path d="M150,226 C180,206 332,206 362,226 C372,250 362,274 350,282 C300,292 212,292 162,282 C150,274 140,250 150,226 Z" %s/>'
               % _o("url(#%s)" % gs if f != "shadow" else "#0c0a14"))
    out.append(_eyes(c, mood))
    if f == "goggles":
        for x in (210, 302):
            out.append('<circle cx="%d" cy="170" r="30" %s/><circle cx="%d" cy="170" r="18" fill="%s" opacity="0.9"/>'
                       '<circle cx="%d" cy="162" r="6" fill="#ffffff" opacity="0.8"/>'
                       % (x, _o(PAL["steel_dark"]), x, "#8fd0ff", x - 7))
        out.append('<path d="M240,170 L272,170" stroke="%s" stroke-width="10"/>' % INK)
        out.append('<circle cx="190" cy="300" r="12" fill="%s" opacity="0.35"/><circle cx="330" cy="310" r="9" fill="%s" opacity="0.3"/>'
                   % (INK, INK))
    else:
        # Headband with its plate.
        if f != "shadow":
            out.append('<path d="M122,196 C170,168 342,168 390,196 L384,226 C340,204 172,204 128,226 Z" %s/>' % _o("url(#%s)" % gb))
        else:
            out.append('<path d="M122,196 C170,168 342,168 390,196 L384,212 C340,190 172,190 128,212 Z" fill="%s" opacity="0.8"/>'
                       % c["band"])
        out.append('<rect x="214" y="166" width="84" height="52" rx="10" %s/>' % _o(PAL["steel"]))
        out.append('<rect x="222" y="172" width="68" height="14" rx="6" fill="#ffffff" opacity="0.45"/>')
        if icons:
            out.append(place(shape(icons.paths(c["emblem"]), fill=INK), 256, 192, 44))
    if mood == "worried":
        out.append('<path d="M378,150 C392,176 400,188 392,200 C384,212 366,206 366,192 C366,180 372,168 378,150 Z" %s/>'
                   % _o("#bfe8ff"))
    if mood == "angry":
        out.append('<path d="M372,120 l22,-6 l-6,22 M392,104 l28,-6 M400,130 l24,4" stroke="%s" stroke-width="8" '
                   'stroke-linecap="round" fill="none"/>' % PAL["vermilion"])
    return "<defs>%s</defs>%s" % ("".join(defs), "".join(out))


# Full figures of the human targets: a robe, a head, an accessory from the icon set, something in hand.
PEOPLE = {
    "samurai": dict(robe="#3a4a8a", sash=PAL["gold"], skin=PAL["skin"], head="samurai", hand="katana"),
    "geisha": dict(robe="#e0608a", sash=PAL["gold"], skin="#fff1ea", head="geisha", hand="handheld-fan"),
    "pirate": dict(robe="#7a2a2a", sash="#e8d070", skin="#e0aa80", head="pirate", hand="plain-dagger"),
    "guard": dict(robe="#5a6a50", sash="#2a2a2a", skin=PAL["skin"], head="jingasa", hand="spear"),
    "mercenary": dict(robe="#4a3a36", sash="#b03030", skin="#d8a478", head="bandana", hand="plain-dagger"),
    "villager": dict(robe="#c9a86a", sash="#6a8a4a", skin=PAL["skin"], head="straw", hand="basket"),
    "merchant": dict(robe="#2f7a78", sash="#e8a040", skin=PAL["skin"], head="cap", hand=None),
    "ninja": dict(robe="#2a2840", sash=PAL["vermilion"], skin=PAL["skin"], head="hood", hand="katana"),
}


def person(kind, icons, pose="stand"):
    """A target figure in a 512 x 768 box, feet at the bottom; pose 'stand', 'sleep' (eyes shut, z), 'splash' (doused,
    drowsy), 'wake' (stretching, '?'), 'view' (alarmed, '!'), 'struck' (eyes crossed, a dart in the neck) or 'dash'."""
    p = PEOPLE[kind]
    robe, sash, skin = p["robe"], p["sash"], p["skin"]
    gr, gk = uid("r"), uid("k")
    defs = [lin(gr, [(0, lighten(robe, 0.25)), (0.6, robe), (1, darken(robe, 0.35))], 0, 0, 0.4, 1),
            lin(gk, [(0, lighten(skin, 0.2)), (1, darken(skin, 0.15))])]
    out = []
    # Held item behind the arm.
    hand = p["hand"]
    if hand == "spear":
        out.append('<path d="M410,740 L410,110" stroke="%s" stroke-width="28" stroke-linecap="round"/>'
                   '<path d="M410,740 L410,110" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % (INK, PAL["wood"]))
        out.append('<path d="M410,40 L432,120 L388,120 Z" %s/>' % _o(PAL["steel"]))
    # Legs / robe hem.
    out.append('<path d="M150,740 L180,420 L332,420 L362,740 Z" %s/>' % _o("url(#%s)" % gr))
    out.append('<path d="M256,430 L256,740" stroke="%s" stroke-width="6" opacity="0.5"/>' % darken(robe, 0.5))
    out.append('<path d="M170,740 h70 v22 h-76 Z M272,740 h70 l6,22 h-76 Z" %s/>' % _o("#2a2226"))
    # Torso.
    out.append('<path d="M150,440 C140,360 160,300 200,278 L312,278 C352,300 372,360 362,440 Z" %s/>' % _o("url(#%s)" % gr))
    out.append('<path d="M214,280 L256,350 L298,280" fill="none" stroke="%s" stroke-width="%d"/>' % (INK, LW))
    out.append('<path d="M222,282 L256,338 L290,282 Z" fill="%s"/>' % lighten(robe, 0.55))
    out.append('<rect x="156" y="400" width="200" height="40" rx="8" %s/>' % _o(sash))
    if kind == "samurai":
        out.append('<path d="M140,290 L120,350 L190,340 Z M372,290 L392,350 L322,340 Z" %s/>' % _o(darken(robe, 0.2)))
    # Arms.
    out.append('<path d="M170,300 C120,330 118,400 132,450 L170,446 C164,400 170,360 196,336 Z" %s/>' % _o("url(#%s)" % gr))
    out.append('<path d="M342,300 C392,330 410,380 404,430 L366,430 C366,390 350,360 316,336 Z" %s/>' % _o("url(#%s)" % gr))
    out.append('<circle cx="150" cy="458" r="20" %s/><circle cx="392" cy="440" r="20" %s/>'
               % (_o("url(#%s)" % gk), _o("url(#%s)" % gk)))
    if hand in ("katana", "handheld-fan", "plain-dagger") and icons:
        size = {"katana": 300, "handheld-fan": 150, "plain-dagger": 150}[hand]
        rot = {"katana": -90, "handheld-fan": 0, "plain-dagger": -45}[hand]
        col = PAL["vermilion"] if hand == "handheld-fan" else PAL["steel"]
        out.append(place(styled_icon(icons.paths(hand), col, width=22, shadow=False), 400, 420 - size * 0.25, size, rot))
    if hand == "basket":
        out.append('<path d="M330,430 L450,430 L432,510 L348,510 Z" %s/>' % _o(PAL["straw"]))
        out.append('<path d="M340,455 H440 M344,480 H436 M370,430 V510 M410,430 V510" stroke="%s" stroke-width="4"/>'
                   % darken(PAL["straw"], 0.35))
    # Head.
    out.append('<path d="M236,250 L276,250 L276,284 L236,284 Z" %s/>' % _o("url(#%s)" % gk))
    out.append('<ellipse cx="256" cy="190" rx="78" ry="86" %s/>' % _o("url(#%s)" % gk))
    asleep = pose == "sleep"
    for x in (226, 286):
        if pose == "struck":
            out.append('<path d="M%d,184 l20,20 M%d,204 l20,-20" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                       % (x - 10, x - 10, INK))
        elif pose in ("splash", "wake"):
            out.append('<path d="M%d,194 h28" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                       '<ellipse cx="%d" cy="199" rx="8" ry="5" fill="%s"/>' % (x - 14, INK, x, INK))
        elif pose == "view":
            out.append('<circle cx="%d" cy="194" r="15" fill="#fff" stroke="%s" stroke-width="5"/><circle cx="%d" cy="194" r="6" fill="%s"/>'
                       % (x, INK, x, INK))
        elif asleep:
            out.append('<path d="M%d,196 Q%d,208 %d,196" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                       % (x - 14, x, x + 14, INK))
        else:
            out.append('<ellipse cx="%d" cy="194" rx="9" ry="12" fill="%s"/><circle cx="%d" cy="190" r="3" fill="#fff"/>'
                       % (x, INK, x + 3))
    if kind == "geisha":
        out.append('<path d="M236,234 Q256,244 276,234" fill="%s" stroke="%s" stroke-width="4"/>' % (PAL["vermilion"], INK))
        out.append('<circle cx="212" cy="222" r="12" fill="%s" opacity="0.35"/><circle cx="300" cy="222" r="12" fill="%s" opacity="0.35"/>'
                   % (PAL["vermilion"], PAL["vermilion"]))
    elif kind in ("pirate", "mercenary"):
        out.append('<path d="M200,236 C220,280 292,280 312,236 C300,252 212,252 200,236 Z" %s/>' % _o("#3a2a22"))
        out.append('<path d="M236,232 Q256,224 276,232" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK)
    else:
        out.append('<path d="M238,232 Q256,%d 274,232" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                   % (238 if not asleep else 230, INK))
    # Brows: stern for the armed, soft for the others.
    stern = kind in ("samurai", "pirate", "guard", "mercenary")
    brows = (166, 176, 176, 166) if stern else (172, 168, 168, 172)
    out.append('<path d="M208,%d L240,%d M272,%d L304,%d" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
               % (brows + (INK,)))
    head = p["head"]
    if head == "samurai":
        out.append('<path d="M166,170 C160,90 352,90 346,170 L380,196 L132,196 Z" %s/>' % _o("#2a2a3a"))
        out.append('<path d="M206,112 C190,60 200,40 226,36 C214,70 232,96 256,104 C280,96 298,70 286,36 C312,40 322,60 306,112 Z" %s/>'
                   % _o(PAL["gold"]))
        out.append('<path d="M150,196 L130,240 L190,226 Z M362,196 L382,240 L322,226 Z" %s/>' % _o("#2a2a3a"))
        out.append('<path d="M166,150 H346" stroke="%s" stroke-width="6"/>' % PAL["vermilion"])
    elif head == "geisha":
        out.append('<path d="M170,176 C160,90 220,70 256,70 C292,70 352,90 342,176 C330,130 300,116 256,124 C212,116 182,130 170,176 Z" %s/>'
                   % _o("#1c1820"))
        out.append('<ellipse cx="256" cy="70" rx="70" ry="40" %s/>' % _o("#1c1820"))
        out.append('<path d="M300,60 L360,30 M304,74 L372,64" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % PAL["gold"])
        out.append('<circle cx="196" cy="80" r="18" %s/><circle cx="196" cy="80" r="7" fill="%s"/>' % (_o("#f08bb0"), PAL["gold"]))
    elif head == "pirate":
        out.append('<path d="M150,150 C140,80 372,80 362,150 C400,140 420,120 420,120 C400,190 112,190 92,120 C92,120 112,140 150,150 Z" %s/>'
                   % _o("#22202a"))
        out.append('<path d="M244,112 l24,0 l-12,16 Z" fill="%s"/><circle cx="256" cy="106" r="8" fill="%s"/>' % (PAL["white"], PAL["white"]))
        out.append('<path d="M200,180 L316,170" stroke="%s" stroke-width="5"/><ellipse cx="286" cy="194" rx="18" ry="15" fill="%s"/>'
                   % (INK, INK))
    elif head == "jingasa":
        out.append('<path d="M100,150 L256,88 L412,150 C340,168 172,168 100,150 Z" %s/>' % _o("#3a3a3a"))
        out.append('<circle cx="256" cy="122" r="14" fill="%s"/>' % PAL["gold"])
    elif head == "bandana":
        out.append('<path d="M176,160 C176,90 336,90 336,160 C300,146 212,146 176,160 Z" %s/>' % _o(sash))
        out.append('<path d="M330,146 C370,150 390,180 400,200 C370,190 350,180 326,166 Z" %s/>' % _o(sash))
        out.append('<path d="M262,196 m-20,0 h40" stroke="%s" stroke-width="0"/>' % INK)
    elif head == "straw":
        out.append('<path d="M90,160 L256,70 L422,160 C340,176 172,176 90,160 Z" %s/>' % _o(PAL["straw"]))
        out.append('<path d="M256,74 L190,164 M256,74 L320,164 M256,74 L256,168" stroke="%s" stroke-width="4"/>'
                   % darken(PAL["straw"], 0.35))
    elif head == "hood":
        out.append('<path d="M168,200 C150,80 362,80 344,200 L344,252 C300,272 212,272 168,252 Z" %s/>' % _o(robe))
        out.append('<rect x="196" y="176" width="120" height="40" rx="18" fill="%s"/>' % lighten(skin, 0.1))
        out.append('<ellipse cx="226" cy="196" rx="9" ry="10" fill="%s"/><ellipse cx="286" cy="196" rx="9" ry="10" fill="%s"/>' % (INK, INK))
        out.append('<path d="M340,150 C380,160 410,200 420,240 C390,220 364,200 336,186 Z" %s/>' % _o(sash))
    elif head == "cap":
        out.append('<path d="M180,150 C180,100 332,100 332,150 Z" %s/>' % _o(sash))
        out.append('<path d="M214,118 Q256,100 298,118" fill="none" stroke="%s" stroke-width="4"/>' % darken(sash, 0.4))
    if asleep:
        out.append('<text x="330" y="110" font-family="Bebas Neue" font-weight="bold" font-size="70" fill="%s" stroke="%s" '
                   'stroke-width="4" paint-order="stroke">z</text><text x="372" y="64" font-family="Bebas Neue" '
                   'font-weight="bold" font-size="50" fill="%s" stroke="%s" stroke-width="4" paint-order="stroke">z</text>'
                   % (PAL["white"], INK, PAL["white"], INK))
    mark = {"wake": ("?", PAL["paper"]), "view": ("!", PAL["vermilion"])}.get(pose)
    if mark:
        out.append('<text x="350" y="120" font-family="Bebas Neue" font-weight="bold" font-size="130" fill="%s" stroke="%s" '
                   'stroke-width="6" paint-order="stroke">%s</text>' % (mark[1], INK, mark[0]))
    if pose == "splash":
        out.append("".join('<path d="M%d,%d q-12,22 0,30 q12,-8 0,-30 Z" fill="#8fd0f0" stroke="%s" stroke-width="4"/>'
                           % (x, y, INK) for x, y in ((170, 60), (210, 30), (300, 40), (345, 70), (380, 120))))
    if pose == "struck":
        out.append('<path d="M330,276 L420,250" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
                   '<path d="M420,250 l26,-20 l-4,32 Z" fill="%s" stroke="%s" stroke-width="4"/>' % (INK, PAL["vermilion"], INK))
    if pose == "dash":
        out.append("".join('<path d="M%d,%d h-%d" stroke="%s" stroke-width="10" stroke-linecap="round" opacity="0.6"/>'
                           % (120, y, w, PAL["paper"]) for y, w in ((330, 90), (420, 120), (520, 80), (620, 110))))
    if pose == "view" or pose == "dash":
        pass
    if not asleep and pose == "stand":
        pass
    return "<defs>%s</defs>%s" % ("".join(defs), "".join(out))
