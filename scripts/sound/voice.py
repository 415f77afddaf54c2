"""The commentator's voice: his result-sheet remarks and his podium line, spoken by espeak-ng from the
game's own translations (data/i18n/<language>.json) and shaped with sox, one WAV per line and language:
SoundEffects/voice/<language>/<term>.wav, at the effects' format and loudness."""
import json
import os
import subprocess
import tempfile

import synth

# Term keys of the lines the game speaks (the podium speaks only when a bot wins).
LINES = [
    "Resultat/VERYGOOD_jim", "Resultat/GOOD_jim", "Resultat/NORMAL_jim", "Resultat/BAD_jim",
    "Resultat/VERYBAD_jim", "Resultat/TIMEOUT_jim", "Podium/Jim_Lose",
]
# espeak-ng voice, words per minute and pitch (0-99): a lively, slightly low announcer.
VOICES = {"en": ("en-gb-x-rp+m3", 155, 38), "fr": ("fr-fr+m3", 160, 36)}
# A voice on a small stage: rumble and hiss cut, a gentle compression, a short room.
SHAPE = ["gain", "-8", "highpass", "90", "lowpass", "7000", "compand", "0.01,0.25", "6:-70,-60,-20", "-6", "-90", "0.05",
         "reverb", "18", "50", "35"]


def jobs(i18n_dir):
    """(path under SoundEffects without extension, language, text) for every line of every voiced language."""
    out = []
    for lang in VOICES:
        with open(os.path.join(i18n_dir, lang + ".json"), encoding="utf-8") as f:
            terms = json.load(f)
        # A level's own remarks ("Resultat/<GRADE>_jim_<level>") are spoken as well.
        own = sorted(t for t in terms if t.startswith("Resultat/") and "_jim_" in t)
        for term in LINES + own:
            out.append(("voice/%s/%s" % (lang, term), lang, terms[term]))
    return out


def read_wav(path):
    import array
    import wave
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2 and w.getframerate() == synth.RATE
        data = array.array("h", w.readframes(w.getnframes()))
    return [v / 32768.0 for v in data]


def render(root, path, lang, text):
    voice, speed, pitch = VOICES[lang]
    out = os.path.join(root, "SoundEffects", path + ".wav")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        spoken, shaped = os.path.join(tmp, "spoken.wav"), os.path.join(tmp, "shaped.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", spoken, "--", text], check=True)
        subprocess.run(["sox", "-D", spoken, "-r", str(synth.RATE), "-b", "16", "-c", "1", shaped] + SHAPE +
                       ["rate", str(synth.RATE)], check=True)
        x = read_wav(shaped)
    # The same loudness rule as the effects, with a short breath before and after.
    x = synth.silence(0.05) + synth.fade(synth.normalise(x, -16.0, -1.0, 0.1), 0.005, 0.05) + synth.silence(0.1)
    synth.write_wav(out, x)
    return out
