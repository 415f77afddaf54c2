"""Veka's sound synthesiser: plain Python, no packages. Signals are lists of floats at RATE, mono."""
import array
import math
import random
import wave

RATE = 44100
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def add(dst, src, at=0.0, gain=1.0):
    """Mix src into dst from `at` seconds, growing dst when needed."""
    i0 = int(at * RATE)
    need = i0 + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[i0 + i] += v * gain
    return dst


def env_adsr(n, a, d, s, r, hold=None):
    """Attack, decay, sustain level and release, in seconds, over n samples."""
    A, D, R = int(a * RATE), int(d * RATE), int(r * RATE)
    out = []
    for i in range(n):
        if i < A:
            v = i / max(1, A)
        elif i < A + D:
            v = 1 - (1 - s) * (i - A) / max(1, D)
        else:
            v = s
        if i > n - R:
            v *= max(0.0, (n - i) / max(1, R))
        out.append(v)
    return out


def exp_decay(n, tau):
    k = math.exp(-1 / (tau * RATE))
    v, out = 1.0, []
    for _ in range(n):
        out.append(v)
        v *= k
    return out


def noise(seconds, seed=0):
    r = random.Random(seed)
    return [r.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def svf(x, cutoff, q=0.7, mode="band"):
    """State-variable filter; `cutoff` is a number or a function of time (seconds)."""
    low = band = 0.0
    out = []
    damp = 1 / max(0.5, q)
    fixed = not callable(cutoff)
    f = 2 * math.sin(math.pi * min(cutoff, RATE / 6) / RATE) if fixed else 0
    for i, v in enumerate(x):
        if not fixed:
            f = 2 * math.sin(math.pi * min(max(20.0, cutoff(i / RATE)), RATE / 6) / RATE)
        low += f * band
        high = v - low - damp * band
        band += f * high
        out.append(band if mode == "band" else low if mode == "low" else high)
    return out


def onepole(x, cutoff, high=False):
    a = math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y = (1 - a) * v + a * y
        out.append(v - y if high else y)
    return out


def tone(freq, seconds, shape="sine", env=None, vibrato=0.0, vib_rate=5.0, glide=None):
    """A pitched tone; freq may glide linearly to `glide` Hz."""
    n = int(seconds * RATE)
    ph, out = 0.0, []
    for i in range(n):
        t = i / RATE
        f = freq + ((glide - freq) * i / n if glide else 0)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * t) * min(1, t / 0.3)
        ph += f / RATE
        p = ph % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "tri":
            v = 4 * abs(p - 0.5) - 1
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        else:
            v = 2 * p - 1
        out.append(v * (env[i] if env else 1))
    return out


def pluck(freq, seconds, bright=0.5, decay=0.996, seed=1):
    """Karplus-Strong string: a koto-like pluck."""
    r = random.Random(seed)
    p = max(2, int(RATE / freq))
    buf = [r.uniform(-1, 1) for _ in range(p)]
    # Soften the excitation for a rounder attack.
    for _ in range(int(round((1 - bright) * 4))):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(p)]
    out = []
    n = int(seconds * RATE)
    idx = 0
    for i in range(n):
        a = buf[idx]
        b = buf[(idx + 1) % p]
        buf[idx] = (a + b) * 0.5 * decay
        out.append(a)
        idx = (idx + 1) % p
    return out


def koto(freq, seconds, seed=1, gain=0.6):
    s = onepole(pluck(freq, seconds, 0.5, 0.9975, seed), 5000)
    body = tone(freq * 2, seconds, "sine", exp_decay(int(seconds * RATE), 0.25))
    return [(a + 0.25 * b) * gain for a, b in zip(s, body)]


def bell(freq, seconds, ratio=1.4, index=2.0, tau=1.2):
    """FM bell or gong."""
    n = int(seconds * RATE)
    e = exp_decay(n, tau)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(math.sin(TAU * freq * t + index * e[i] * math.sin(TAU * freq * ratio * t)) * e[i])
    return out


def flute(freq, seconds, seed=3, breath=0.25):
    """Shakuhachi-flavoured: a breathy sine with a slow attack, vibrato and a slide up at the start."""
    n = int(seconds * RATE)
    e = env_adsr(n, 0.18, 0.2, 0.8, 0.3)
    out, ph = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 - 0.03 * max(0.0, 1 - t / 0.15)) * (1 + 0.006 * math.sin(TAU * 5.2 * t) * min(1, t / 0.6))
        ph += f / RATE
        out.append((math.sin(TAU * ph) + 0.18 * math.sin(2 * TAU * ph) + 0.06 * math.sin(3 * TAU * ph)) * e[i])
    air = svf(noise(seconds, seed), freq * 2, 2.0)
    return [a * 0.7 + breath * b * e[i] for i, (a, b) in enumerate(zip(out, air))]


def drum(freq=110, seconds=0.6, seed=5, snap=0.3):
    """Taiko: a falling sine and a burst of low noise."""
    n = int(seconds * RATE)
    e = exp_decay(n, seconds / 4)
    out, ph = [], 0.0
    for i in range(n):
        f = freq * (0.55 + 0.45 * math.exp(-i / (0.04 * RATE)))
        ph += f / RATE
        out.append(math.sin(TAU * ph) * e[i])
    nz = onepole(noise(seconds, seed), 900)
    en = exp_decay(n, 0.03)
    return [a + snap * b * c * 3 for a, b, c in zip(out, nz, en)]


def woodblock(freq=900, seconds=0.15):
    n = int(seconds * RATE)
    e = exp_decay(n, 0.025)
    return [(math.sin(TAU * freq * i / RATE) + 0.5 * math.sin(TAU * freq * 2.76 * i / RATE)) * e[i] for i in range(n)]


def clink(freq=2400, seconds=0.5, seed=7):
    """Metal: inharmonic partials ringing out."""
    n = int(seconds * RATE)
    r = random.Random(seed)
    parts = [(freq * m, r.uniform(0.4, 1.0), r.uniform(0.05, 0.25)) for m in (1, 1.47, 2.09, 2.56, 3.31)]
    out = [0.0] * n
    for f, a, tau in parts:
        k = math.exp(-1 / (tau * RATE))
        v = a
        for i in range(n):
            out[i] += math.sin(TAU * f * i / RATE) * v
            v *= k
    return out


def whoosh(seconds, f0, f1, q=1.5, seed=9, shape=None):
    """Filtered noise sweeping from f0 to f1 with a swelling envelope."""
    n = int(seconds * RATE)
    x = noise(seconds, seed)
    y = svf(x, lambda t: f0 * (f1 / f0) ** (t / seconds), q)
    out = []
    for i, v in enumerate(y):
        t = i / n
        e = shape(t) if shape else math.sin(math.pi * t) ** 2
        out.append(v * e)
    return out


def scale(x, g):
    return [v * g for v in x]


def fade(x, fin=0.005, fout=0.02):
    n = len(x)
    a, b = int(fin * RATE), int(fout * RATE)
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


def rms(x, window=0.1):
    """Loudest RMS over windows of `window` seconds."""
    w = max(1, int(window * RATE))
    best = 0.0
    for s in range(0, max(1, len(x) - w + 1), w // 2 or 1):
        seg = x[s:s + w]
        if seg:
            best = max(best, math.sqrt(sum(v * v for v in seg) / len(seg)))
    return best


def normalise(x, target_db=-16.0, peak_db=-1.0, window=0.1):
    """Scale so that the loudest window sits at target_db RMS, with peaks held under peak_db."""
    r = rms(x, window)
    if r <= 0:
        return x
    g = 10 ** (target_db / 20) / r
    peak = max(abs(v) for v in x) * g
    cap = 10 ** (peak_db / 20)
    if peak > cap:
        # Soft knee: a gentle saturation above 70 % of the cap, instead of lowering everything.
        out = []
        for v in x:
            v *= g
            out.append(math.copysign(cap * math.tanh(abs(v) / cap), v) if abs(v) > 0.7 * cap else v)
        return out
    return [v * g for v in x]


def loop_wrap(x, length):
    """Fold what sounds past `length` back onto the start so that the clip loops without a seam."""
    n = int(length * RATE)
    out = x[:n] + [0.0] * max(0, n - len(x))
    for i in range(n, len(x)):
        out[i % n] += x[i]
    return out


def write_wav(path, x, rate=RATE):
    data = array.array("h", (max(-32767, min(32767, int(v * 32767))) for v in x))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())
