#!/usr/bin/env bash
# Regenerates the story clips in assets/videos: a title on a colour, a soft tone, a few seconds, small files.
# Needs the ffmpeg command-line tool (not needed to build or play).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
font="$root/assets/fonts/DejaVuSans.ttf"
out="$root/assets/videos"
mkdir -p "$out/Endings"

# clip <file> <seconds> <colour> <tone Hz> <title> <subtitle>
clip() {
  local file="$1" secs="$2" colour="$3" tone="$4" title="$5" sub="$6"
  ffmpeg -v error -y \
    -f lavfi -i "color=c=${colour}:s=320x180:r=15:d=${secs}" \
    -f lavfi -i "sine=frequency=${tone}:sample_rate=22050:duration=${secs}" \
    -vf "drawtext=fontfile=${font}:text='${title}':fontcolor=white:fontsize=28:x=(w-text_w)/2:y=(h-text_h)/2-14,\
drawtext=fontfile=${font}:text='${sub}':fontcolor=white@0.8:fontsize=14:x=(w-text_w)/2:y=(h/2)+20,\
fade=t=in:st=0:d=0.5,fade=t=out:st=$(echo "$secs - 0.5" | bc):d=0.5" \
    -c:v libx264 -preset veryslow -crf 38 -pix_fmt yuv420p -profile:v baseline \
    -c:a aac -b:a 24k -ac 1 -af "volume=0.2" -shortest -movflags +faststart "$file"
}

clip "$out/Intro.mp4" 4 0x1d2b53 440 "VEKA" "The tournament begins"
clip "$out/Credits.mp4" 5 0x222222 330 "Credits" "Thank you for playing"
colours=(0x7e2553 0x008751 0xab5236 0x5f574f 0x29adff 0x83769c 0xff004d 0x065ab5)
for id in 0 1 2 3 4 5 6 7; do
  clip "$out/Endings/$id.mp4" 3 "${colours[$id]}" $((300 + id * 40)) "Ending" "Champion $id"
done
ls -l "$out" "$out/Endings"
