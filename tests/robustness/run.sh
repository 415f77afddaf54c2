#!/bin/bash
# The real program against damaged files: exit codes and log lines that only a whole run shows.
# usage: run.sh VEKA VEKA_SAVE SOURCE_ROOT
set -u
veka=$1 save=$2 src=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A copy of the content with one change; runs the program in it, leaves its output in $work/out.
run() {
    local setup=$1; shift
    rm -rf "$work/content" "$work/data"
    mkdir -p "$work/content" "$work/data"
    cp -r "$src/data" "$src/assets" "$work/content/"
    (cd "$work/content" && eval "$setup")
    VEKA_CONTENT_DIR="$work/content" timeout 30 "$veka" --headless --data-dir "$work/data" "$@" > "$work/out" 2>&1
}

expect() {  # expect NAME WANTED_RC FRAGMENT -- setup and program arguments follow in RUN_SETUP / RUN_ARGS
    local name=$1 want=$2 fragment=$3 rc
    run "$RUN_SETUP" "${RUN_ARGS[@]}"
    rc=$?
    [ "$rc" = "$want" ] || fail "$name: exit code $rc, expected $want: $(head -c 300 "$work/out" | tr '\n' ' ')"
    grep -qF -- "$fragment" "$work/out" || fail "$name: no line with \"$fragment\" in: $(head -c 300 "$work/out" | tr '\n' ' ')"
}

# Authored content the game cannot start without: exit 1, a line naming the file, the place and the expectation.
RUN_ARGS=(--scene MAIN --frames 2)
RUN_SETUP="perl -0pi -e 's/\"age\": *[0-9]+/\"age\": \"old\"/' data/roster.json"
expect "roster with a text age" 1 "veka: cannot start: data/roster.json: /characters/0/age: expected an integer"
RUN_SETUP=": > data/competitions.json"
expect "empty competitions" 1 "veka: cannot start: data/competitions.json: not valid JSON"
RUN_SETUP="rm data/scenes.json"
expect "missing scene table" 1 "veka: cannot start: data/scenes.json: cannot be read"
RUN_SETUP="perl -0pi -e 's/\"RangeScoreBot\": *\\[[^]]*\\]/\"RangeScoreBot\": [0.5, 1e30]/' data/tournament.json"
RUN_ARGS=(--tournament --character 2 --play-mission SHURIKEN:0:500 --print-standings)
expect "bot score range far above 1" 1 "data/tournament.json: /RangeScoreBot: expected two fractions"

# Numbers past a double or a float, nesting that printing would recurse through: named, never a crash.
RUN_ARGS=(--scene WAGONNET --frames 5)
RUN_SETUP="perl -0pi -e 's/\"radius\": *0\.22/\"radius\": 1e400/' data/levels/wagonnet.json"
expect "a number past the double range" 1 "veka: cannot start: data/levels/wagonnet.json: not valid JSON"
RUN_SETUP="perl -0pi -e 's/\"radius\": *0\.22/\"radius\": 3.4e39/' data/levels/wagonnet.json"
expect "a number past the float range" 1 "veka: cannot start: data/levels/wagonnet.json: /sword/radius: expected a finite number within the range of a float"
RUN_SETUP="perl -e 'print \"[\" x 100000, \"]\" x 100000' > data/ui/podium.json"
RUN_ARGS=(--scene MAIN --frames 2)
expect "nesting 100,000 deep" 1 "not valid JSON (nested deeper than 32 levels)"

RUN_SETUP="rm data/roster.json && mkfifo data/roster.json"
expect "a pipe for the roster (would block)" 1 "veka: cannot start: data/roster.json: cannot be read"

# Files the game can do without: a log line, and the run goes on to its end.
RUN_ARGS=(--scene sample --frames 5)
RUN_SETUP="head -c 2000 assets/fonts/DejaVuSans.ttf > cut && mv cut assets/fonts/DejaVuSans.ttf"
expect "cut font" 0 "Font unreadable"
RUN_SETUP="printf '\\377\\376 garbage' > data/i18n/fr.json"
expect "garbage translations" 0 "localisation: data/i18n/fr.json skipped"
RUN_SETUP="rm data/i18n/fr.json && mkfifo data/i18n/fr.json"
expect "a pipe for translations" 0 "localisation: data/i18n/fr.json skipped (cannot be read)"
RUN_SETUP="rm assets/fonts/DejaVuSans.ttf && ln -s /dev/zero assets/fonts/DejaVuSans.ttf"
expect "an endless font" 0 "Font unreadable"

# A broken animator plays nothing, and the screens that wait for the end of its animations go on.
RUN_SETUP="echo '{broken' > data/animators/Popup.json"
RUN_ARGS=(--autoplay --game TOURNAMENT --mode APPRENTI --character 2 --seed 12 --report "$work/stall.json")
expect "a broken popup animator" 0 'has no controller: trigger "Appear" plays nothing'
grep -qF '"scene": "MAIN"' "$work/stall.json" 2>/dev/null && [ "$(grep -c '"missionId"' "$work/stall.json")" -ge 19 ] ||
    fail "a broken popup animator: the tournament did not play through to the main menu"

RUN_SETUP="perl -0pi -e 's/\"exitTime\": 1 \}/\"exitTime\": 0.5 }/' data/animators/MainMenu.json"
RUN_ARGS=(--autoplay --game TRAINING --seed 3 --seconds 40 --report "$work/left.json")
expect "a main menu that would leave before its last event" 0 "expected an exit time at or after the clip's last event"
grep -qF '"missionId"' "$work/left.json" 2>/dev/null || fail "a main menu that would leave before its last event: no mission was played"

RUN_SETUP="rm data/i18n/en.json"
expect "no English terms" 0 'playing in "fr", the first complete language'

# Refused options: exit 2 and one line naming the option and what it accepts.
refuse() {  # refuse NAME FRAGMENT -- program arguments in RUN_ARGS
    RUN_SETUP=":"
    expect "$1" 2 "$2"
    [ "$(wc -l < "$work/out")" = 1 ] || fail "$1: more than one line: $(head -c 300 "$work/out" | tr '\n' ' ')"
}
RUN_ARGS=(--frames 0)
refuse "no frames" "--frames: expected a whole number from 1 to 100000000, not \"0\""
RUN_ARGS=(--seconds -1)
refuse "negative seconds" "--seconds: expected seconds above 0 and up to 86400, not \"-1\""
RUN_ARGS=(--play-mission SHURIKEN:0:500)
refuse "a mission without a tournament" "--play-mission requires --tournament"
RUN_ARGS=(--tournament --character 2 --play-mission SHURIKEN:0:1001 --print-standings)
refuse "a score above the mission's" "--play-mission SHURIKEN:0:1001: the score of mission 0 in SHURIKEN is from 0 to 1000"
RUN_ARGS=(--tournament --character 2 --play-mission SHURIKEN:0:-5 --print-standings)
refuse "a negative score" "--play-mission SHURIKEN:0:-5: the score of mission 0 in SHURIKEN is from 0 to 1000"

# A headless screenshot is drawn offscreen, or refused plainly: never a one-colour picture reported as written.
RUN_SETUP=":"
RUN_ARGS=(--scene practice --frames 3 --screenshot "$work/shot.png")
# The offscreen context is the GL driver's: what it keeps at exit is not ours to report.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" run "$RUN_SETUP" "${RUN_ARGS[@]}"
rc=$?
if [ "$rc" = 0 ]; then
    grep -qF "veka: screenshot written: $work/shot.png" "$work/out" && [ -s "$work/shot.png" ] ||
        fail "headless screenshot: $(head -c 300 "$work/out" | tr '\n' ' ')"
else
    [ "$rc" = 1 ] && grep -qF "no screenshot written" "$work/out" ||
        fail "headless screenshot refused unclearly (exit $rc): $(head -c 300 "$work/out" | tr '\n' ' ')"
fi

# A window ends after --seconds as a headless run does.
if [ -n "${DISPLAY:-}" ]; then
    start=$(date +%s)
    timeout 30 "$veka" --windowed --scene sample --seconds 1 --data-dir "$work/data" > "$work/out" 2>&1
    rc=$?
    [ "$rc" = 0 ] && [ $(($(date +%s) - start)) -lt 15 ] || fail "windowed --seconds 1: exit $rc after $(($(date +%s) - start)) s"
fi

# Replays: a damaged one is refused with its place and reason, exit 1, and nothing is written.
RUN_SETUP=":"
RUN_ARGS=(--scene practice --autoplay --seed 3 --record "$work/good.vrp")
expect "an autoplayed mission recorded" 0 "headless run"
size=$(stat -c %s "$work/good.vrp" 2>/dev/null || echo 0)
[ "$size" -gt 100 ] || fail "recording: no replay file written ($size bytes)"
head -c $((size / 2)) "$work/good.vrp" > "$work/cut.vrp"
cp "$work/good.vrp" "$work/flipped.vrp"
perl -e 'open(F, "+<", $ARGV[0]) or die; binmode F; seek F, $ARGV[1], 0; read F, $c, 1;
           seek F, $ARGV[1], 0; print F chr(ord($c) ^ 0x10); close F' "$work/flipped.vrp" $((size / 2))
for bad in cut flipped; do
    RUN_ARGS=(--replay "$work/$bad.vrp" --report "$work/$bad.json")
    [ $bad = cut ] && reason="truncated" || reason="checksum mismatch"
    expect "a $bad replay" 1 "refused: offset "
    grep -qF "$reason" "$work/out" || fail "a $bad replay: no \"$reason\" in: $(cat "$work/out")"
    [ -z "$(ls -A "$work/data")" ] || fail "a $bad replay wrote into the data folder: $(ls -A "$work/data")"
    [ ! -e "$work/$bad.json" ] || fail "a $bad replay wrote its report"
done

# A data folder of another user's (one planted in a shared folder) is refused before anything is written.
if [ "$(id -u)" = 0 ]; then
    mkdir -p "$work/foreign" && chown 65534:65534 "$work/foreign"
    timeout 30 "$veka" --headless --data-dir "$work/foreign" --scene sample --frames 2 > "$work/out" 2>&1
    rc=$?
    [ "$rc" = 1 ] && grep -qF "veka: data folder refused: $work/foreign: belongs to another user" "$work/out" ||
        fail "a foreign data folder: exit $rc: $(head -c 300 "$work/out" | tr '\n' ' ')"
    [ -z "$(ls -A "$work/foreign")" ] || fail "a foreign data folder was written: $(ls -A "$work/foreign")"
fi

# The save tool: exit 1 and the reason, for a save that is not a file or not a save.
mkdir -p "$work/folder.gd"
mkfifo "$work/pipe.gd"
timeout 10 "$save" check "$work/pipe.gd" > "$work/out" 2>&1
[ $? = 1 ] && grep -qF "is not a file" "$work/out" || fail "veka-save check on a pipe: $(cat "$work/out")"
: > "$work/empty.gd"
"$save" check "$work/folder.gd" > "$work/out" 2>&1 && fail "veka-save check accepted a folder"
grep -qF "is not a file" "$work/out" || fail "veka-save check on a folder: $(cat "$work/out")"
"$save" dump "$work/empty.gd" > "$work/out" 2>&1 && fail "veka-save dump accepted an empty file"
grep -qF "empty stream" "$work/out" || fail "veka-save dump on an empty file: $(cat "$work/out")"

[ "$failures" = 0 ] && echo "robustness: all cases behave"
exit $((failures > 0))
