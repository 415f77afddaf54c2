#!/usr/bin/env bash
# Regenerates the pictures and fonts under assets/ (maintainers only: building and playing need none of this).
#   scripts/make-art.sh                 every picture, the fonts and the icon list in assets/CREDITS.md
#   scripts/make-art.sh Pictures/UI     only the pictures whose path starts with this
# Needs: npm (the Game Icons set goes into build/art-npm, not committed), rsvg-convert (librsvg2-bin),
# pngquant and optipng (optional, smaller files), and the Debian font packages named below.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
only="${1:-}"
npmdir="$root/build/art-npm"
icons="$npmdir/node_modules/@iconify-json/game-icons/icons.json"
iconset_version="1.2.4"

need() { command -v "$1" >/dev/null || { echo "make-art: $1 is missing (apt-get install $2)" >&2; exit 1; }; }
need rsvg-convert librsvg2-bin
need python3 python3
need npm npm

if [[ ! -f "$icons" ]]; then
  mkdir -p "$npmdir"
  [[ -f "$npmdir/package.json" ]] || echo '{"name":"veka-art","private":true}' > "$npmdir/package.json"
  npm --prefix "$npmdir" install --no-audit --no-fund "@iconify-json/game-icons@$iconset_version"
fi

# Fonts: copied from Debian packages with their licence files.
fonts=(
  "fonts-kaushanscript:/usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf:KaushanScript"
  "fonts-bebas-neue:/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf:BebasNeue"
  "fonts-lato:/usr/share/fonts/truetype/lato/Lato-Regular.ttf:Lato"
  "fonts-lato:/usr/share/fonts/truetype/lato/Lato-Bold.ttf:Lato"
)
if [[ -z "$only" ]]; then
  for entry in "${fonts[@]}"; do
    IFS=: read -r pkg file name <<< "$entry"
    if [[ -f "$file" ]]; then
      cp "$file" "$root/assets/fonts/"
      cp "/usr/share/doc/$pkg/copyright" "$root/assets/fonts/$name-LICENSE.txt"
    else
      echo "make-art: $file missing (apt-get install $pkg); keeping the committed copy" >&2
    fi
  done
fi

mkdir -p "$root/build/art-svg"
used="$root/build/art-svg/icons-used.txt"
python3 "$root/scripts/art/make_art.py" "$icons" "$root/build/art-svg" "$root/assets" \
  --only "$only" --jobs "${ART_JOBS:-4}" --used "$used" --preview "$root/build/art-svg/preview.png"

# The icons used, listed in the credits (the set asks for attribution).
if [[ -z "$only" ]]; then
  python3 - "$root/assets/CREDITS.md" "$used" <<'EOF'
import sys
credits, used = sys.argv[1], sys.argv[2]
names = [n.strip() for n in open(used) if n.strip()]
text = open(credits).read()
begin, end = "<!-- icons:begin -->", "<!-- icons:end -->"
a, b = text.index(begin) + len(begin), text.index(end)
listing = "\n" + ", ".join("`%s`" % n for n in names) + "\n"
open(credits, "w").write(text[:a] + listing + text[b:])
EOF
fi
echo "make-art: done; contact sheet in build/art-svg/preview.png"
