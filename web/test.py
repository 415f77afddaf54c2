#!/usr/bin/env python3
"""Plays the browser build in Debian's chromium (headless, software WebGL, touch emulation) from 127.0.0.1:
the main menu, a training game started by touches, the page reloaded with the stored game, and an OTAGE
mission played with one-finger swipes whose report the game prints to the page's console.
Screenshots and the figures go to FOLDER/test/."""
import argparse
import json
import os
import struct
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError  # noqa: E402
import serve  # noqa: E402

WIDTH, HEIGHT = 1280, 720
# Places on the 1920 x 1080 reference screen (from data/ui/*.json), as shares of the page.
TRAINING = (0.5, 610 / 1080)           # main menu: Panel (0, -130) + Training (0, 60)
TOURNAMENT = (0.5, 370 / 1080)         # main menu: Panel (0, -130) + TournamentNew (0, 300)
NEW_TOURNAMENT_YES = (506 / 1280, 482 / 720)
CHOOSE = (418 / 1280, 662 / 720)       # character screen: the Choose button
TUTORIAL_NEXT = (906 / 1280, 533 / 720)
TUTORIAL_START = (0.5, 528 / 720)


# The stored save's size and a digest of its bytes, or null.
SAVE_DIGEST = """
    var f = "/persistent/data/veka/savedGames.gd";
    if (!FS.analyzePath(f).exists) return null;
    var b = FS.readFile(f), h = 0;
    for (var i = 0; i < b.length; i++) h = (h * 31 + b[i]) >>> 0;
    return {size: b.length, hash: h};"""


class Failure(Exception):
    pass


def at(share):
    return share[0] * WIDTH, share[1] * HEIGHT


def distinct_colours(png_path):
    """The number of distinct RGB colours of an 8-bit RGB or RGBA PNG (what chromium writes)."""
    data = open(png_path, "rb").read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise Failure(f"{png_path}: unexpected PNG format")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    colours = set()
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if y % 4 == 0:  # every fourth row is plenty to count the colours of a picture
            for x in range(0, stride, bpp):
                colours.add(bytes(line[x:x + 3]))
        prev = line
    return len(colours)


class Run:
    def __init__(self, folder):
        self.folder = folder
        self.out = os.path.join(folder, "test")
        os.makedirs(self.out, exist_ok=True)
        self.figures = {}
        self.saved = None
        self.server = serve.make_server(folder, 0)
        self.base = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.browser = Browser(WIDTH, HEIGHT, log=self.say)

    def say(self, text):
        print(text, flush=True)

    def page(self, *args):
        return self.base + ("?" + "&".join("arg=" + a for a in args) if args else "")

    def expect(self, pattern, timeout, what, since=0):
        found = self.browser.wait_console(pattern, timeout, since)
        if not found:
            tail = "\n    ".join(self.browser.lines()[-25:])
            raise Failure(f"{what}: not seen within {timeout} s. The page's last console lines:\n    {tail}")
        return found

    def tap_until(self, share, pattern, what, tries=3, wait=15):
        """Touches `share` until the console shows `pattern` (a slow machine may take a touch before the
        screen listens)."""
        for _ in range(tries):
            since = len(self.browser.lines())
            self.browser.tap(*at(share))
            if self.browser.wait_console(pattern, wait, since):
                return
        self.expect(pattern, 0, what, since)

    def no_page_errors(self, what):
        bad = [t for t in self.browser.lines() if t.startswith("page exception") or "Aborted(" in t]
        if bad:
            raise Failure(f"{what}: the page failed: {bad[0]}")

    def shot(self, name, least_colours):
        path = os.path.join(self.out, name)
        self.browser.screenshot(path)
        n = distinct_colours(path)
        if n < least_colours:
            raise Failure(f"{name}: {n} distinct colours, a drawn screen has at least {least_colours}")
        self.say(f"web-test: {name}: {n} distinct colours")
        return path

    def main_menu(self):
        start = time.monotonic()
        self.browser.navigate(self.page("--verbose", "--skip-intro"))
        self.expect(r"^main menu ready", 180, "the main menu")
        self.figures["load_to_menu_s"] = round(time.monotonic() - start, 2)
        self.no_page_errors("the main menu")
        self.say(f"web-test: main menu reached in {self.figures['load_to_menu_s']} s (first load, empty cache)")
        time.sleep(1.0)
        self.shot("menu.png", 200)

    def storage(self, expression):
        return self.browser.evaluate(f"(function () {{ {expression} }})()")

    def intro_video(self):
        self.browser.navigate(self.page("--verbose"))
        self.expect(r'^scene "INTRO" loaded', 120, "the introduction video")
        time.sleep(3.0)
        errors = [t for t in self.browser.lines() if "Video error" in t]
        if errors:
            raise Failure(f"the introduction video did not play: {errors[0]}")
        self.shot("intro.png", 100)
        self.tap_until((0.5, 0.5), r'^scene "MAIN" loaded', "the main menu after touching the video")
        self.say("web-test: the introduction video plays in the page's video element; a touch skips it")

    def training_game(self):
        self.expect(r"^main menu ready", 60, "the main menu")
        time.sleep(1.0)
        self.tap_until(TRAINING, r'^scene "CHARACTER" loaded', "the character screen after touching Training")
        time.sleep(1.5)
        self.tap_until(CHOOSE, r'^scene "COMPETITION" loaded', "the competition screen after touching Choose")
        time.sleep(2.0)
        self.shot("training.png", 100)
        self.no_page_errors("the training game")
        self.say("web-test: training game started by touches (its competition screen is shown)")

    def stored_tournament(self):
        self.browser.navigate(self.page("--verbose", "--skip-intro"))
        self.expect(r"^main menu ready", 120, "the main menu")
        time.sleep(1.0)
        since = len(self.browser.lines())
        self.browser.tap(*at(TOURNAMENT))
        # With nothing stored the tournament starts at once; with a stored one, a question comes first.
        if not self.browser.wait_console(r'^scene "CHARACTER" loaded', 3, since):
            self.tap_until(NEW_TOURNAMENT_YES, r'^scene "CHARACTER" loaded', "the character screen of a new tournament")
        time.sleep(1.5)
        self.tap_until(CHOOSE, r'^scene "COMPETITION" loaded', "the competition screen of the tournament")
        time.sleep(2.0)
        # The page is hidden as when the player leaves it: the game saves and the page stores the files.
        stored = self.storage("""
            return new Promise(function (done) {
              Module.onStorageFlushed = function (ok) { Module.onStorageFlushed = null; done(ok); };
              setTimeout(function () { done(false); }, 20000);
              Module._veka_page_hidden();
            });""")
        if not stored:
            errors = [t for t in self.browser.lines() if t.startswith("error:")]
            raise Failure("the game's files were not stored in IndexedDB within 20 s" +
                          (f" (the game said: {errors[-1]})" if errors else ""))
        self.saved = self.storage(SAVE_DIGEST)
        if not self.saved:
            raise Failure("no save file after a tournament started and the page was hidden")
        self.say(f"web-test: tournament started by touches and stored ({self.saved['size']} bytes)")

    def reload_keeps_game(self):
        if not self.saved:
            raise Failure("no stored game to look for (the tournament did not store one)")
        with self.browser.console_lock:
            self.browser.console.clear()
        self.browser.call("Page.reload", ignoreCache=False)
        self.expect(r"^main menu ready, a tournament stored", 120, "the stored tournament on the main menu after the reload")
        self.no_page_errors("the reload")
        load_errors = [t for t in self.browser.lines() if "Execpt Load" in t]
        if load_errors:
            raise Failure(f"the stored game did not load after the reload: {load_errors[0]}")
        again = self.storage(SAVE_DIGEST)
        if again != self.saved:
            raise Failure(f"the stored game changed or vanished across the reload: {self.saved} then {again}")
        self.say("web-test: page reloaded, the stored game is still there and loads")

    def otage_mission(self):
        self.browser.navigate(self.page("--verbose", "--scene", "OTAGE", "--report", "/tmp/otage.json"))
        self.expect(r"^Window: OpenGL", 120, "the OTAGE mission's window")
        time.sleep(3.0)
        # The start tutorial: its pages, then Start.
        for _ in range(4):
            self.browser.tap(*at(TUTORIAL_NEXT))
            time.sleep(0.8)
            self.browser.tap(*at(TUTORIAL_START))
            time.sleep(0.8)
        start, swipes, shot = time.monotonic(), 0, False
        lanes = [0.3, 0.42, 0.5, 0.58, 0.7]
        while not self.browser.wait_console(r"^veka report: ", 0):
            if time.monotonic() - start > 300:
                raise Failure("the OTAGE mission did not end within 300 s of swipes")
            x = lanes[swipes % len(lanes)] * WIDTH
            self.browser.swipe((x, 0.92 * HEIGHT), (x, 0.45 * HEIGHT))
            swipes += 1
            if swipes == 20 and not shot:
                self.shot("mission.png", 200)
                shot = True
            time.sleep(0.35)
        _, m = self.expect(r"^veka report: (.*)$", 5, "the mission's report")
        self.no_page_errors("the OTAGE mission")
        try:
            report = json.loads(m.group(1))
        except ValueError:
            raise Failure(f"the report is not JSON: {m.group(1)[:200]}")
        self.say(f"web-test: OTAGE mission: {swipes} swipes, {report.get('throws')} throws, {report.get('hits')} hits, "
                 f"ending {report.get('ending')}, score {report.get('score')}")
        if report.get("level") != "OTAGE":
            raise Failure(f"the report is not of the OTAGE mission: {report.get('level')}")
        if not report.get("hits"):
            raise Failure(f"no hit landed in {swipes} swipes: {report}")
        frames, wall = report.get("frames") or 0, report.get("wallMs") or 0
        if frames:
            self.figures["mission_frame_ms"] = round(wall / frames, 2)
        self.figures["mission"] = report

    def no_webgl2_message(self):
        plain = Browser(WIDTH, HEIGHT, extra_flags=["--disable-webgl2"], log=self.say)
        try:
            plain.navigate(self.base)
            if not plain.wait_console(r"^veka page: no WebGL 2", 30):
                raise Failure("a browser without WebGL 2 is not told so")
            shown = plain.evaluate("!document.getElementById('problem').hidden && "
                                   "document.getElementById('problem-title').textContent")
            if not shown:
                raise Failure("the message about WebGL 2 is not shown")
        finally:
            plain.close()
        self.say(f"web-test: without WebGL 2 the page says: {shown}")

    def close(self):
        self.browser.close()
        self.server.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", help="the built page (build/web)")
    args = parser.parse_args()
    for f in ("index.html", "veka.js", "veka.wasm", "veka.data"):
        if not os.path.isfile(os.path.join(args.folder, f)):
            sys.exit(f"web-test: {args.folder}/{f} is missing: make web builds it")
    size = sum(os.path.getsize(os.path.join(args.folder, f)) for f in ("index.html", "veka.js", "veka.wasm", "veka.data"))
    checks = ["main_menu", "intro_video", "training_game", "stored_tournament", "reload_keeps_game", "otage_mission",
              "no_webgl2_message"]
    passed = failed = 0
    try:
        run = Run(args.folder)
    except BrowserError as e:
        print(f"web-test: {e}")
        print(f"0 passed, {len(checks)} failed")
        sys.exit(1)
    run.figures["download_bytes"] = size
    try:
        for name in checks:
            try:
                getattr(run, name)()
                passed += 1
            except (Failure, BrowserError) as e:
                failed += 1
                print(f"web-test: FAILED {name}: {e}", flush=True)
                if name in ("main_menu",):
                    failed += len(checks) - checks.index(name) - 1
                    break
    finally:
        run.close()
    with open(os.path.join(run.out, "figures.json"), "w") as f:
        json.dump(run.figures, f, indent=2)
    print(f"web-test: download {size / 1048576:.1f} MiB; figures in {run.out}/figures.json")
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
