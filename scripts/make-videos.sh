#!/usr/bin/env bash
# Regenerates the story films in assets/videos (maintainers only; building and playing need none of this):
# the introduction, one ending per character and the credits, animated from our drawings with our music.
#   scripts/make-videos.sh            every film
#   scripts/make-videos.sh Endings/3  only those whose name starts with this
# Needs python3, rsvg-convert (librsvg2-bin), ffmpeg with libx264, the fonts of assets/fonts installed
# (fonts-kaushanscript, fonts-bebas-neue, fonts-lato) and the icon set that scripts/make-art.sh fetches.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
icons="$root/build/art-npm/node_modules/@iconify-json/game-icons/icons.json"
[[ -f "$icons" ]] || { echo "make-videos: run scripts/make-art.sh first (it fetches the icon set)" >&2; exit 1; }
for tool in rsvg-convert ffmpeg python3; do
  command -v "$tool" >/dev/null || { echo "make-videos: $tool is missing" >&2; exit 1; }
done
mkdir -p "$root/build/video-frames"
python3 "$root/scripts/art/make_videos.py" "$icons" "$root/build/video-frames" "$root/assets/videos" \
  --only "${1:-}" --jobs "${VIDEO_JOBS:-4}"
ls -l "$root/assets/videos" "$root/assets/videos/Endings"
