"""Half pictures of the targets the sword cuts: for each cut direction (horizontal, vertical, left and right
diagonals), pairs of halves with the cut line at a few offsets across the target, each half drawn over the
whole picture's frame (so both halves sit on the whole exactly) with a light cut face along the line.

Sheet layout (read by the game): one row per direction in the order horizontal, vertical, left diagonal,
right diagonal; in each row the pairs in order across the target, each pair as its first then its second
half. The first half is the one on the left of a stroke running rightwards (upwards for a vertical cut):
above a horizontal cut, left of a vertical one, upper-left of a rising diagonal, upper-right of a falling one.
"""
from artlib import hexrgb, uid

PAIRS = 3
CELL = 128
# Share of the picture the cut zone spans (the game's catch circle is 0.9 of the picture).
SPAN = 0.9
FACE = 14  # width of the light cut face, picture units

# Directions as (line direction, normal towards the first half), in picture units with y up.
DIRECTIONS = (((1, 0), (0, 1)), ((0, 1), (-1, 0)), ((1, -1), (1, 1)), ((1, 1), (-1, 1)))


def _unit(v):
    n = (v[0] ** 2 + v[1] ** 2) ** 0.5
    return (v[0] / n, v[1] / n)


def _half_plane(cx, cy, offset, line, normal, far, shift=0.0):
    """SVG polygon points of the side `normal` points to, of the line through (0, offset) (y up, centre
    (cx, cy) in SVG units), the line moved by `shift` towards that side."""
    d, n = _unit(line), _unit(normal)
    px, py = 0.0 + n[0] * shift, offset + n[1] * shift
    pts = [(px - d[0] * far, py - d[1] * far), (px + d[0] * far, py + d[1] * far),
           (px + d[0] * far + n[0] * far, py + d[1] * far + n[1] * far),
           (px - d[0] * far + n[0] * far, py - d[1] * far + n[1] * far)]
    return " ".join("%.2f,%.2f" % (cx + x, cy - y) for x, y in pts)


def _half(body, view, offset, line, normal, flesh):
    vx, vy, vw, vh = (float(v) for v in view.split())
    cx, cy, far = vx + vw / 2, vy + vh / 2, 4 * max(vw, vh)
    side, face, tint = uid("cs"), uid("cf"), uid("ct")
    r, g, b = (c / 255.0 for c in hexrgb(flesh))
    keep = 0.3
    matrix = " ".join("%.3f" % v for v in (
        keep, 0, 0, 0, (1 - keep) * r, 0, keep, 0, 0, (1 - keep) * g, 0, 0, keep, 0, (1 - keep) * b, 0, 0, 0, 1, 0))
    return ('<defs><clipPath id="%s"><polygon points="%s"/></clipPath>'
            '<clipPath id="%s"><polygon points="%s"/></clipPath>'
            '<filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="%s"/></filter></defs>'
            '<g clip-path="url(#%s)">%s</g>'
            '<g clip-path="url(#%s)"><g clip-path="url(#%s)" filter="url(#%s)">%s</g></g>'
            % (side, _half_plane(cx, cy, offset, line, normal, far),
               face, _half_plane(cx, cy, offset, line, (-normal[0], -normal[1]), far, -FACE),
               tint, matrix, side, body, side, face, tint, body))


def halves_sheet(body, view, flesh):
    """(width, height, svg body, view, sheet description) of the halves of the picture `body` in `view`."""
    vw = float(view.split()[2])
    cells = []
    for row, (line, normal) in enumerate(DIRECTIONS):
        for i in range(PAIRS):
            offset = (i - PAIRS // 2) * SPAN * vw / PAIRS
            for s, n in enumerate((normal, (-normal[0], -normal[1]))):
                x, y = (2 * i + s) * CELL, row * CELL
                cells.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%s" overflow="hidden">%s</svg>'
                             % (x, y, CELL, CELL, view, _half(body, view, offset, line, n, flesh)))
    w, h = 2 * PAIRS * CELL, len(DIRECTIONS) * CELL
    meta = {"frameWidth": CELL, "frameHeight": CELL, "frames": 2 * PAIRS * len(DIRECTIONS),
            "columns": 2 * PAIRS, "rows": len(DIRECTIONS), "fps": 24, "loop": False}
    return w, h, "".join(cells), "0 0 %d %d" % (w, h), meta
