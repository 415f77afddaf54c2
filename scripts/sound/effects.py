"""Every short sound effect of the game, by its path under assets/sounds/SoundEffects/ (without .wav)."""
import math
import random

from synth import (RATE, add, bell, clink, drum, env_adsr, exp_decay, fade, flute, koto, noise, normalise, onepole, svf, tone, whoosh,
                   woodblock)
import music


def _thunk(freq=180, seed=1):
    """A blade biting into wood: a short knock and a dull body."""
    out = [0.0]
    add(out, woodblock(freq * 4, 0.12), 0, 0.6)
    add(out, drum(freq, 0.25, seed, 0.5), 0, 0.7)
    return out


def _crack(seed=1, seconds=0.25, cutoff=3000):
    n = noise(seconds, seed)
    e = exp_decay(len(n), 0.04)
    return [v * a for v, a in zip(onepole(n, cutoff), e)]


def _swish(seconds=0.22, f0=600, f1=3500, seed=2):
    return whoosh(seconds, f0, f1, 2.5, seed, lambda t: (t / 0.7) ** 2 if t < 0.7 else ((1 - t) / 0.3) ** 1.5)


def _whirr(seconds=1.0, seed=3, rate=22):
    """A spinning blade in flight: noise chopped at the rotation rate (loops cleanly at whole turns)."""
    x = svf(noise(seconds, seed), 2200, 1.5)
    return [v * (0.35 + 0.65 * abs(math.sin(math.pi * rate * i / RATE))) for i, v in enumerate(x)]


def _splash(seed=4):
    out = [0.0]
    x = noise(0.6, seed)
    y = svf(x, lambda t: 4000 * math.exp(-t * 5) + 300, 0.9)
    add(out, [v * math.exp(-i / (0.12 * RATE)) for i, v in enumerate(y)], 0, 1.2)
    r = random.Random(seed)
    for k in range(7):
        f = r.uniform(500, 1200)
        add(out, tone(f, 0.06, "sine", exp_decay(int(0.06 * RATE), 0.02), glide=f * 2.2), 0.08 + r.uniform(0, 0.35), 0.25)
    return out


def _puff(seconds=0.3, seed=5, cutoff=900):
    """Air through a tube; also a soft cartoon poof."""
    x = svf(noise(seconds, seed), cutoff, 1.2)
    return [v * math.exp(-i / (0.06 * RATE)) * min(1, i / (0.004 * RATE)) for i, v in enumerate(x)]


def _twang(freq=110):
    out = [0.0]
    s = koto(freq, 0.7, seed=8, gain=1.0)
    add(out, [v * (1 + 0.3 * math.exp(-i / 2000)) for i, v in enumerate(s)], 0, 0.8)
    add(out, _puff(0.15, 9, 1500), 0, 0.4)
    return out


def _chime(root=880, steps=(0, 2, 4, 7), gap=0.07):
    out = [0.0]
    for i, s in enumerate(steps):
        add(out, bell(music.hz(root, s, "yo"), 1.2, 3.5, 1.2, 0.35), i * gap, 0.4)
    return out


def _click(freq=1800):
    out = [0.0]
    add(out, woodblock(freq, 0.06), 0, 0.7)
    add(out, tone(freq / 2, 0.05, "sine", exp_decay(int(0.05 * RATE), 0.01)), 0, 0.5)
    return out


def _rise(seconds, f0, f1, blip=True):
    out = [0.0]
    add(out, whoosh(seconds, f0, f1, 1.8, 12), 0, 0.9)
    if blip:
        add(out, tone(f1 / 2, 0.12, "sine", exp_decay(int(0.12 * RATE), 0.04)), seconds * 0.8, 0.35)
    return out


def _thunder(seed=6):
    out = [0.0]
    add(out, _crack(seed, 0.2, 8000), 0, 1.0)
    rumble = onepole(onepole(noise(1.4, seed + 1), 200), 200)
    add(out, [v * 6 * math.exp(-i / (0.45 * RATE)) for i, v in enumerate(rumble)], 0.05, 1.0)
    add(out, tone(2400, 0.5, "saw", exp_decay(int(0.5 * RATE), 0.08), glide=600), 0, 0.15)
    return out


def _boom(seed=7):
    out = [0.0]
    add(out, drum(55, 1.4, seed, 1.0), 0, 1.0)
    n = onepole(noise(1.2, seed), 1200)
    add(out, [v * 2 * math.exp(-i / (0.25 * RATE)) for i, v in enumerate(n)], 0, 1.0)
    return out


def _break(seed=8):
    """Pottery breaking: a knock and scattered ringing shards."""
    out = [0.0]
    add(out, _crack(seed, 0.15, 5000), 0, 1.0)
    r = random.Random(seed)
    for k in range(9):
        add(out, clink(r.uniform(1800, 4200), 0.2, seed + k), r.uniform(0.01, 0.25), 0.15)
    return out


def _creak(seconds=2.0, seed=10):
    """Wooden sails turning: a slow squeak and a knock each turn (loops at whole turns)."""
    out = [0.0] * int(seconds * RATE)
    for k in range(2):
        at = k * seconds / 2
        add(out, svf(noise(0.6, seed + k), lambda t: 420 + 160 * math.sin(3 * t), 8.0), at, 0.5)
        add(out, woodblock(320, 0.2), at + 0.6, 0.35)
    return out[:int(seconds * RATE)]


def _rail(seconds=2.0, seed=11):
    """Wheels on rails: a rolling rumble and the clack of the joints."""
    out = [0.0] * int(seconds * RATE)
    rum = onepole(onepole(noise(seconds, seed), 180), 180)
    add(out, [v * 3 for v in rum])
    for k in range(4):
        add(out, _thunk(220, seed + k), k * seconds / 4, 0.25)
        add(out, _thunk(200, seed + k + 9), k * seconds / 4 + 0.09, 0.2)
    return out[:int(seconds * RATE)]


def _snore():
    out = [0.0]
    add(out, svf(noise(0.9, 13), lambda t: 200 + 120 * math.sin(math.pi * t / 0.9), 3.0), 0, 0.8)
    add(out, tone(70, 0.9, "tri", [math.sin(math.pi * i / (0.9 * RATE)) for i in range(int(0.9 * RATE))]), 0, 0.3)
    return out


def _pop():
    out = [0.0]
    add(out, tone(300, 0.12, "sine", exp_decay(int(0.12 * RATE), 0.04), glide=900), 0, 0.6)
    add(out, _puff(0.12, 14, 1800), 0, 0.5)
    return out


def _caw():
    out = [0.0]
    for k in range(2):
        n = int(0.22 * RATE)
        e = [math.sin(math.pi * i / n) ** 0.5 for i in range(n)]
        add(out, svf(tone(520, 0.22, "saw", e, vibrato=0.04, vib_rate=30, glide=420), 1200, 2.0), k * 0.3, 0.9)
    return out


def _tick(freq=2200):
    out = [0.0]
    add(out, woodblock(freq, 0.05), 0, 0.8)
    return out


def _gauge_fill():
    out = [0.0]
    for i in range(10):
        add(out, tone(400 * 2 ** (i / 10), 0.09, "tri", exp_decay(int(0.09 * RATE), 0.03)), i * 0.05, 0.35)
    add(out, whoosh(0.6, 300, 3000, 1.4, 15), 0, 0.4)
    return out


def _breath():
    out = [0.0]
    add(out, whoosh(1.2, 300, 900, 0.9, 16, lambda t: math.sin(math.pi * t)), 0, 0.9)
    add(out, flute(587.33, 1.0, 17, 0.5), 0.2, 0.25)
    return out


def _slow():
    out = [0.0]
    add(out, tone(880, 1.0, "sine", exp_decay(int(1.0 * RATE), 0.4), glide=220), 0, 0.4)
    add(out, bell(440, 1.5, 1.5, 3.0, 0.8), 0, 0.3)
    add(out, whoosh(1.0, 3000, 300, 1.5, 18), 0, 0.4)
    return out


def _chain():
    out = [0.0]
    for k in range(5):
        add(out, clink(1800 + 300 * k, 0.25, 20 + k), k * 0.06, 0.3)
    add(out, _swish(0.4, 500, 5000, 21), 0.1, 0.6)
    return out


EFFECTS = {
    # Paths the game names.
    "popup-mission/arrivee_popup_avec_voile": lambda: _rise(0.35, 400, 2600) + [0.0] * 800,
    "popup-mission/depart_popup": lambda: whoosh(0.3, 2600, 400, 1.8, 22),
    "interface/resultats mission/RESULTAT-NEUTRE": lambda: music.jingle("neutral"),
    "interface/resultats mission/RESULTAT-REUSSI": lambda: music.jingle("success"),
    "interface/resultats mission/RESULTAT-ECHEC": lambda: music.jingle("failure"),
    "gain carte cascade/carte_chance": lambda: _chime(880, (0, 2, 4, 7, 9)),
    "cascade/zoom": lambda: _rise(0.5, 300, 3000, blip=False),
    "cascade/zoom_out": lambda: whoosh(0.5, 3000, 300, 1.8, 23),
    "jauge/arrivee_et_depart_jauge_bouton": lambda: _rise(0.25, 600, 2400),
    "interface/boutons/tap_bouton_jaune": lambda: _click(1600),
    "passerelle/tir_fleche_attaque_speciale_avec_impact": lambda: add(add(add([0.0], _twang(98)), _swish(0.5, 400, 5000, 24), 0.05, 0.8),
                                                                     _thunder(25), 0.45, 0.8),
    "wagonnet/Fx_sabre_mouvement_court": lambda: _swish(0.2, 700, 5000, 26),
    # Our own names, used by the scenes' effect lists.
    "interface/boutons/tap_bouton": lambda: _click(1300),
    "interface/boutons/retour": lambda: _click(900),
    "interface/boutons/selection": lambda: _chime(1174.66, (0, 4), 0.05),
    "throw/shuriken": lambda: _swish(0.25, 1200, 6000, 27),
    "throw/kunai": lambda: _swish(0.22, 800, 5000, 28),
    "throw/arrow": lambda: add(_twang(110), _swish(0.3, 500, 3000, 29), 0.02, 0.5),
    "throw/dart": lambda: add(_puff(0.18, 30, 1200), _swish(0.18, 2000, 6000, 31), 0.03, 0.4),
    "throw/bomb": lambda: add(_swish(0.35, 300, 1200, 32), tone(1200, 0.35, "sine", None, 0.2, 40), 0, 0.05),
    "flight/shuriken_loop": lambda: _whirr(1.0, 33, 22),
    "flight/arrow_loop": lambda: _whirr(1.0, 34, 8),
    "impact/wood": lambda: _thunk(170, 35),
    "impact/metal": lambda: add(clink(2600, 0.6, 36), _crack(37, 0.05, 9000), 0, 0.6),
    "impact/flesh": lambda: add(drum(140, 0.25, 38, 0.8), _puff(0.2, 39, 700), 0, 0.6),
    "impact/water": lambda: _splash(40),
    "impact/straw": lambda: add(_puff(0.25, 41, 2500), _thunk(120, 42), 0, 0.5),
    "impact/jar": lambda: _break(43),
    "impact/explosion": lambda: _boom(44),
    "impact/ground": lambda: add(_thunk(90, 45), _puff(0.2, 46, 500), 0, 0.4),
    "cut/slice": lambda: add(_swish(0.2, 900, 6000, 47), clink(3600, 0.2, 48), 0.12, 0.2),
    "cut/slice_food": lambda: add(_swish(0.18, 900, 5000, 49), _thunk(300, 50), 0.12, 0.3),
    "chrono/tick": lambda: _tick(2000),
    "chrono/tick_last": lambda: _tick(2800),
    "chrono/bonus": lambda: _chime(1046.5, (0, 4, 7), 0.05),
    "chrono/timeout": lambda: add(bell(220, 2.0, 1.41, 3.0, 0.9), drum(60, 1.0, 51), 0, 0.5),
    "jauge/remplissage": lambda: _gauge_fill(),
    "jauge/pleine": lambda: _chime(1318.5, (0, 4), 0.08),
    "powers/lightning": lambda: _thunder(52),
    "powers/chain": lambda: _chain(),
    "powers/slow": lambda: _slow(),
    "powers/breath": lambda: _breath(),
    "powers/double_sword": lambda: add(_swish(0.3, 600, 6000, 53), _swish(0.3, 800, 7000, 54), 0.12, 0.9),
    "powers/auto": lambda: add(add([0.0], _swish(0.2, 1200, 6000, 55)), _swish(0.2, 1200, 6000, 56), 0.15, 1.0),
    "target/apparition": lambda: _pop(),
    "target/sommeil": lambda: _snore(),
    "target/corbeau": lambda: _caw(),
    "target/touche_bonus": lambda: _chime(1568, (0, 2, 4), 0.04),
    "target/erreur": lambda: add(tone(180, 0.35, "square", exp_decay(int(0.35 * RATE), 0.12)), tone(170, 0.35, "square",
                                                                                                     exp_decay(int(0.35 * RATE), 0.12)), 0, 0.8),
    # The courtyard: the alarm gong and its rattle, a guard yawning awake, a ninja's soft stride.
    "target/alarme": lambda: add(add(bell(330, 1.4, 1.41, 3.2, 0.7), bell(311, 1.4, 1.41, 3.2, 0.7), 0.35, 0.8), drum(90, 0.8, 61), 0, 0.6),
    "target/reveil": lambda: tone(220, 0.7, "triangle", env_adsr(int(0.7 * RATE), 0.15, 0.2, 0.6, 0.3), vibrato=0.03, glide=140),
    "target/pas": lambda: add(_puff(0.12, 62, 700), _puff(0.1, 63, 600), 0.16, 0.7),
    "loops/rail": lambda: _rail(2.0, 57),
    "loops/moulin": lambda: _creak(2.0, 58),
    "music/win": lambda: music.jingle("win"),
    "music/lose": lambda: music.jingle("lose"),
}

# Loops keep their exact length (no fade), and are not faded at the ends.
LOOPS = {"flight/shuriken_loop", "flight/arrow_loop", "loops/rail", "loops/moulin"}


def _steps(seconds=1.0, seed=60):
    """Boots on a wooden deck, two steps a second (loops at whole strides)."""
    out = [0.0] * int(seconds * RATE)
    for k in range(2):
        add(out, _thunk(150 + 20 * k, seed + k), k * seconds / 2, 0.5)
        add(out, _puff(0.06, seed + 5 + k, 1400), k * seconds / 2 + 0.01, 0.15)
    return out[:int(seconds * RATE)]


def _deck_idle(seconds=2.0, seed=62):
    """A quiet deck: a soft creak of planks now and then (loops)."""
    out = [0.0] * int(seconds * RATE)
    add(out, svf(noise(0.5, seed), lambda t: 300 + 90 * math.sin(2 * t), 10.0), 0.4, 0.2)
    return out[:int(seconds * RATE)]


def _grunt(seed=63, f0=210, f1=140):
    out = [0.0]
    n = int(0.22 * RATE)
    add(out, svf(tone(f0, 0.22, "saw", [math.sin(math.pi * i / n) for i in range(n)], glide=f1), 700, 1.6), 0, 0.8)
    add(out, drum(120, 0.2, seed, 0.6), 0, 0.5)
    return out


def _fall(seed=64):
    out = [0.0]
    add(out, _grunt(seed, 240, 110), 0, 0.6)
    add(out, _thunk(90, seed + 1), 0.32, 0.9)
    add(out, _puff(0.3, seed + 2, 500), 0.34, 0.5)
    return out


def _raven_fall(seed=65):
    out = [0.0]
    n = int(0.3 * RATE)
    add(out, svf(tone(640, 0.3, "saw", [math.sin(math.pi * i / n) ** 0.5 for i in range(n)], glide=260), 1100, 2.0), 0, 0.8)
    add(out, _puff(0.3, seed, 1800), 0.05, 0.4)
    return out


def _boat_hit(seed=66):
    out = [0.0]
    add(out, _crack(seed, 0.2, 4000), 0, 0.8)
    add(out, _thunk(110, seed + 1), 0, 1.0)
    add(out, _splash(seed + 2), 0.08, 0.3)
    return out


EFFECTS.update({
    "pirate/steps": lambda: _steps(1.0, 60),
    "pirate/idle": lambda: _deck_idle(2.0, 62),
    "pirate/hit": lambda: _grunt(63),
    "pirate/fall": lambda: _fall(64),
    "pirate/explosion": lambda: add(_boom(67), _break(68), 0.02, 0.4),
    "pirate/countdown": lambda: _tick(1500),
    "barque/caw": lambda: _caw(),
    "barque/raven_fall": lambda: _raven_fall(65),
    "barque/squall": lambda: whoosh(0.9, 300, 2400, 1.2, 69, lambda t: math.sin(math.pi * t)),
    "barque/boat_hit": lambda: _boat_hit(66),
})
LOOPS |= {"pirate/steps", "pirate/idle"}
