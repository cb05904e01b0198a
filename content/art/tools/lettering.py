"""lettering: words inside pictures, in the faces of the game's own fonts.

The game's texts are image fonts that fontgen renders from the faces named in
content/fonts/fonts.list.  A caption baked into a picture (a comics panel, a sign, a screen
title) is set in the same face, so it reads like the texts the game draws: the face is
looked up by font id, found where fontgen finds it, and named to rsvg-convert the way
fontconfig names it.  Widths come from the face's own advance widths, so boxes and bubbles
are made to fit their words.

Standard library only (struct for the font tables, fc-query for the face's names).
"""
import os
import struct
import subprocess
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS_LIST = os.path.join(HERE, "..", "..", "fonts", "fonts.list")
# Where fontgen looks for a face named without a path (tools/fontgen), in its order.
FONT_FOLDERS = ("/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2",
                "/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/quicksand",
                "/usr/share/fonts/truetype/comfortaa", "/usr/share/fonts/truetype/leckerli-one",
                "/usr/share/fonts/truetype/cabinsketch", "/usr/share/fonts/opentype/lobster")
# fontconfig weights to CSS weights
_WEIGHTS = ((0, 100), (40, 200), (50, 300), (80, 400), (100, 500), (180, 600), (200, 700),
            (205, 800), (210, 900))


class Face:
    def __init__(self, font_id, file, family, weight, italic, advances, upem):
        self.font_id, self.file, self.family = font_id, file, family
        self.weight, self.italic = weight, italic
        self._adv, self._upem = advances, upem

    def width(self, s, size):
        """Advance width of s at size pixels (no kerning)."""
        fallback = self._adv.get(ord("n"), self._upem // 2)
        return sum(self._adv.get(ord(c), fallback) for c in s) * size / float(self._upem)

    def attrs(self, size):
        a = 'font-family="%s" font-size="%s" font-weight="%d"' % (self.family, _num(size), self.weight)
        return a + (' font-style="italic"' if self.italic else "")


def _num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def font_faces(path=FONTS_LIST):
    """font id -> face name, from the font list."""
    out = {}
    with open(path) as fh:
        for line in fh:
            words = line.split("#", 1)[0].split()
            if len(words) >= 2:
                out[words[0]] = words[1]
    return out


def find_file(name):
    if os.path.isfile(name):
        return name
    for folder in FONT_FOLDERS:
        for ext in (".ttf", ".otf"):
            p = os.path.join(folder, name + ext)
            if os.path.isfile(p):
                return p
    return None


def _tables(data):
    n = struct.unpack(">H", data[4:6])[0]
    out = {}
    for i in range(n):
        tag, _, off, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        out[tag.decode("latin-1")] = data[off:off + length]
    return out


def _cmap(table):
    """code point -> glyph index from the Unicode BMP subtable (format 4)."""
    n = struct.unpack(">H", table[2:4])[0]
    for i in range(n):
        pid, eid, off = struct.unpack(">HHI", table[4 + 8 * i:12 + 8 * i])
        if (pid, eid) in ((3, 1), (0, 3), (0, 4)) and struct.unpack(">H", table[off:off + 2])[0] == 4:
            sub = table[off:]
            segs = struct.unpack(">H", sub[6:8])[0] // 2
            ends = struct.unpack(">%dH" % segs, sub[14:14 + 2 * segs])
            p = 16 + 2 * segs
            starts = struct.unpack(">%dH" % segs, sub[p:p + 2 * segs])
            deltas = struct.unpack(">%dh" % segs, sub[p + 2 * segs:p + 4 * segs])
            ro = p + 4 * segs
            ranges = struct.unpack(">%dH" % segs, sub[ro:ro + 2 * segs])
            out = {}
            for k in range(segs):
                for c in range(starts[k], min(ends[k], 0x2FFF) + 1):
                    if ranges[k] == 0:
                        g = (c + deltas[k]) & 0xFFFF
                    else:
                        at = ro + 2 * k + ranges[k] + 2 * (c - starts[k])
                        g = struct.unpack(">H", sub[at:at + 2])[0]
                        g = (g + deltas[k]) & 0xFFFF if g else 0
                    if g:
                        out[c] = g
            return out
    raise ValueError("no Unicode character map")


def _advances(path):
    with open(path, "rb") as fh:
        t = _tables(fh.read())
    upem = struct.unpack(">H", t["head"][18:20])[0]
    nh = struct.unpack(">H", t["hhea"][34:36])[0]
    hmtx = t["hmtx"]
    widths = [struct.unpack(">H", hmtx[4 * i:4 * i + 2])[0] for i in range(nh)]
    return {c: widths[min(g, nh - 1)] for c, g in _cmap(t["cmap"]).items()}, upem


_cache = {}


def face(font_id):
    """The face of the game's font font_id; fails loudly when the face is not installed,
    rather than letting the renderer fall back to another face."""
    if font_id in _cache:
        return _cache[font_id]
    names = font_faces()
    if font_id not in names:
        raise KeyError("%s is not in %s" % (font_id, FONTS_LIST))
    path = find_file(names[font_id])
    if not path:
        raise FileNotFoundError("face %s of %s is not installed (scripts/install-deps)" %
                                (names[font_id], font_id))
    q = subprocess.run(["fc-query", "-f", "%{family[0]}\t%{weight}\t%{slant}\n", path],
                       capture_output=True, text=True, check=True).stdout.splitlines()[0].split("\t")
    fw = float(q[1])
    weight = min(_WEIGHTS, key=lambda p: abs(p[0] - fw))[1]
    adv, upem = _advances(path)
    _cache[font_id] = Face(font_id, path, q[0], weight, int(q[2]) != 0, adv, upem)
    return _cache[font_id]


def words(x, y, s, font_id, size, fill, anchor="start", outline=None, outline_w=0, shadow=None,
          extra=""):
    """SVG for s set at (x, y) (the baseline) in font_id's face: an optional drop shadow
    ((dx, dy, colour, opacity)), an optional outline drawn under the letters, then the
    letters."""
    fc = face(font_id)
    t = '<text x="%s" y="%s" %s text-anchor="%s"%s' % (_num(x), _num(y), fc.attrs(size), anchor,
                                                        " " + extra if extra else "")
    body = escape(s)
    out = []
    if shadow:
        dx, dy, col, op = shadow
        sw = (' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (col, _num(outline_w * 2))
              if outline else "")
        out.append('<text x="%s" y="%s" %s text-anchor="%s" fill="%s"%s opacity="%s">%s</text>' % (
            _num(x + dx), _num(y + dy), fc.attrs(size), anchor, col, sw, _num(op), body))
    if outline:
        out.append(t + ' fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>' % (
            outline, _num(outline_w * 2), body))
    out.append(t + ' fill="%s">%s</text>' % (fill, body))
    return "".join(out)
