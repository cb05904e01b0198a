"""Cel layouts besides artlib.strip (a column with frame 0 at the bottom).

Some pictures are read by cel number rather than by animation frame: cel k of a column
is the k-th row from the top, cel k of a row the k-th column from the left.  These
helpers place cels in that order; each cel is a callable(svg) drawing in cel coordinates."""
import sys, os
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools"))
from artlib import Svg


def _place(svg, sub, x, y, i):
    svg.add('<g id="cel%d" transform="translate(%d,%d)">' % (i, x, y), *sub.body)
    svg.add("</g>")


def _grid(cel_w, cel_h, cels, cols, title):
    rows = (len(cels) + cols - 1) // cols
    svg = Svg(cel_w * cols, cel_h * rows, title)
    for i, draw in enumerate(cels):
        sub = Svg(cel_w, cel_h)
        sub._n = svg._n
        draw(sub)
        svg._n = sub._n
        svg.defs.extend(sub.defs)
        _place(svg, sub, (i % cols) * cel_w, (i // cols) * cel_h, i)
    return svg


def column_top(cel_w, cel_h, cels, title=""):
    """Cel k is row k from the top."""
    return _grid(cel_w, cel_h, cels, 1, title)


def row(cel_w, cel_h, cels, title=""):
    """Cel k is column k from the left (one row)."""
    return _grid(cel_w, cel_h, cels, len(cels), title)


def info_column(cel_w, cel_h, n, order="top", **extra):
    d = dict(cels=n, rows=n, cols=1, cel_w=cel_w, cel_h=cel_h, cel_order=order)
    d.update(extra)
    return d


def info_row(cel_w, cel_h, n, **extra):
    d = dict(cels=n, rows=1, cols=n, cel_w=cel_w, cel_h=cel_h, cel_order="left")
    d.update(extra)
    return d


def embed(svg, sub, x, y, k=1.0):
    """Draw another picture's SVG into svg with its top-left corner at (x, y), scaled by k.
    Its ids are prefixed so its clips, gradients and shapes cannot collide with svg's."""
    import re
    pre = svg.uid("e") + "_"
    fix = lambda s: re.sub(r'(id="|url\(#|href="#)([A-Za-z_][\w-]*)', lambda m: m.group(1) + pre + m.group(2), s)
    svg.defs.extend(fix(d) for d in sub.defs)
    svg.add('<g transform="translate(%s %s) scale(%s)">' % (_f(x), _f(y), _f(k)), *[fix(b) for b in sub.body])
    svg.add("</g>")


def _f(v):
    s = ("%.3f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s
