#!/usr/bin/env bash
# Regenerates every sound under assets/sounds/ by synthesis (maintainers only; building and playing need none of this).
#   scripts/make-sounds.sh                        all effects and ambiance loops
#   scripts/make-sounds.sh SoundEffects/impact    only those whose path starts with this
# Needs python3 and ffmpeg (for the OGG loops).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
command -v ffmpeg >/dev/null || { echo "make-sounds: ffmpeg is missing (apt-get install ffmpeg)" >&2; exit 1; }
python3 "$root/scripts/sound/make_sounds.py" "$root/assets/sounds" --only "${1:-}" --jobs "${SOUND_JOBS:-4}"
