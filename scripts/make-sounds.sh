#!/usr/bin/env bash
# Regenerates every sound under assets/sounds/ by synthesis (maintainers only; building and playing need none of this).
#   scripts/make-sounds.sh                        all effects and ambiance loops
#   scripts/make-sounds.sh SoundEffects/impact    only those whose path starts with this
#   scripts/make-sounds.sh SoundEffects/voice     only the commentator's spoken lines
# Needs python3, ffmpeg (for the OGG loops), espeak-ng and sox (for the spoken lines).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
need() { command -v "$1" >/dev/null || { echo "make-sounds: $1 is missing (apt-get install $2)" >&2; exit 1; }; }
need ffmpeg ffmpeg
need espeak-ng espeak-ng
need sox sox
python3 "$root/scripts/sound/make_sounds.py" "$root/assets/sounds" --only "${1:-}" --jobs "${SOUND_JOBS:-4}"
