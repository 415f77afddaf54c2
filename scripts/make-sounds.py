#!/usr/bin/env python3
"""Writes the small placeholder sound effects under assets/sounds/SoundEffects/ (8 kHz mono, 16-bit)."""
import math
import os
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds", "SoundEffects")
RATE = 8000

# path: (seconds, start Hz, end Hz) — a short sweep with a soft attack and release.
EFFECTS = {
    "popup-mission/arrivee_popup_avec_voile": (0.30, 440.0, 880.0),
    "popup-mission/depart_popup": (0.25, 880.0, 440.0),
}


def write(path, seconds, f0, f1):
    n = int(RATE * seconds)
    frames = bytearray()
    phase = 0.0
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (f0 + (f1 - f0) * t) / RATE
        envelope = min(1.0, i / (0.02 * RATE)) * min(1.0, (n - i) / (0.05 * RATE))
        frames += struct.pack("<h", int(12000 * envelope * math.sin(phase)))
    full = os.path.join(ROOT, path + ".wav")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with wave.open(full, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


if __name__ == "__main__":
    for p, (s, a, b) in EFFECTS.items():
        write(p, s, a, b)
