#!/usr/bin/python3
"""Contact sheets of the rendered pictures, one per family, at display size.

    contact.py OUT [family ...]        -> OUT/contact/FAMILY.png

Every picture of OUT/png/meta.json is shown with its name; strips are shown as their cels
side by side (frame 0 first), pictures the game draws scaled (cakes) at that scale, and big
pictures shrunk to fit a tile.  The sheet is an SVG that links the PNGs, rendered with
rsvg-convert, so only the standard library is needed."""
import json
import os
import subprocess
import sys
from xml.sax.saxutils import escape

TILE_W = 1200          # sheet width
LABEL = 14


def display_scale(name, m):
    if name.startswith("zeri_") or name == "cookie":
        return 0.55                      # cakes are drawn at 0.4 to 0.6 of their size
    return m.get("display_scale", 1.0)


def cels_of(m):
    """(cel count, columns, rows) of a picture."""
    rows = m.get("rows", m.get("cels", 1))
    cols = m.get("cols", 1)
    return rows * cols, cols, rows


def tiles(png, names, meta):
    out = []
    for name in names:
        m = meta[name]
        s = display_scale(name, m)
        n, cols, rows = cels_of(m)
        cw, ch = m["w"] / cols, m["h"] / rows
        show = min(n, 12)
        k = s
        width = cw * show * k
        if width > TILE_W - 20:
            k = (TILE_W - 20) / (cw * show)
        if ch * k > 300:
            k = 300 / ch
        out.append((name, m, n, cols, rows, cw, ch, show, k))
    return out


def sheet(png, fam, names, meta, dest):
    items = tiles(png, names, meta)
    x, y, row_h = 10, 10, 0
    body = []
    for name, m, n, cols, rows, cw, ch, show, k in items:
        w = cw * show * k + 6 * (show - 1)
        h = ch * k + LABEL + 4
        if x + w > TILE_W - 10 and x > 10:
            x, y = 10, y + row_h + 12
            row_h = 0
        for i in range(show):
            # frame i: bottom-up in a column strip, left to right in a row strip; pictures
            # read by cel number (cel_order "top") from the top
            if cols > 1:
                sx, sy = (i % cols) * cw, (i // cols) * ch
            elif m.get("cel_order") == "top":
                sx, sy = 0, i * ch
            else:
                sx, sy = 0, (rows - 1 - i) * ch
            px = x + i * (cw * k + 6)
            # an overlay (the heroine's upgrade shoes) is shown over the picture it sits on
            under = m.get("overlay_of")
            for src in ([under] if under in meta else []) + [name]:
                body.append('<svg x="%.1f" y="%.1f" width="%.1f" height="%.1f" viewBox="%.1f %.1f %.1f %.1f">'
                            '<image width="%d" height="%d" xlink:href="%s"/></svg>' % (
                                px, y, cw * k, ch * k, sx, sy, cw, ch, m["w"], m["h"],
                                escape("png/" + src + ".png")))
            body.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="none" '
                        'stroke="#c9b8a8" stroke-width="0.5"/>' % (px, y, cw * k, ch * k))
        label = "%s %dx%d" % (name, m["w"], m["h"])
        if n > 1:
            label += " (%d cels)" % n
        body.append('<text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-size="10" '
                    'fill="#3d2b2f">%s</text>' % (x, y + ch * k + LABEL - 2, escape(label)))
        x += max(w, len(label) * 6) + 14
        row_h = max(row_h, h)
    H = int(y + row_h + 10)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d"><rect width="100%%" height="100%%" fill="#f6e6d6"/>%s</svg>'
           % (TILE_W, H, "".join(body)))
    # rsvg-convert only reads linked files below the SVG's own folder: the sheet's SVG
    # lives in OUT and links png/NAME.png
    src = os.path.join(os.path.dirname(png), "contact-%s.svg" % fam)
    with open(src, "w") as fh:
        fh.write(svg)
    subprocess.run(["rsvg-convert", "-o", dest, src], check=True)


def main(argv):
    if not argv:
        sys.exit(__doc__)
    out = os.path.abspath(argv[0])
    png = os.path.join(out, "png")
    meta = json.load(open(os.path.join(png, "meta.json")))
    fams = argv[1:] or sorted({m["family"] for m in meta.values()})
    os.makedirs(os.path.join(out, "contact"), exist_ok=True)
    for fam in fams:
        names = sorted(n for n, m in meta.items() if m["family"] == fam)
        if names:
            sheet(png, fam, names, meta, os.path.join(out, "contact", fam + ".png"))


if __name__ == "__main__":
    main(sys.argv[1:])
