#!/usr/bin/python3
"""Checks the staged data folder against its sources; prints what is wrong and exits 1.

    check_content.py DATA LIST META DATA_SOURCES [--strict] [--code GAME_SOURCES]

DATA: the staged data folder; LIST: content/resources.list; META: the art build's meta.json;
DATA_SOURCES: content/data (the configuration XML staged into DATA).

Checked: the list reads (no id twice, by-name pictures last); the manifest declares every
id of the list in its group, kind and order, with the group layout the game's ids expect,
followed only by pictures of "Game" drawn by name;
every file the manifest names is present, with the glyph pictures of each font; every font
has every printable ASCII character with a width; every picture has its
recorded size and its manifest cel grid equals the recorded one; every data XML parses,
every file it names is present, and every value of an attribute whose name holds "img",
"image" or "sound", and every value spelled like an id, is an id; nothing that
goes into a pack is larger than a pack entry may be; and the rules the game's loaders and
play rely on (data_rules.py); and, for the families of EDGE_RULES, no picture whose cels
must stay clear of their frame has an opaque pixel on a cel edge (python3-pil reads them); and
no picture's lettering is set in a face other than those of the game's own fonts; no two
order bubbles of a room overlap when all its seats are taken; every text the board writes on
the HUD fits the plate of the HUD's picture it is written on; and, with --code, every
picture of the list is drawn by the game's code or a data file (NOT_DRAWN names the
exceptions and why).
Resources whose files are not made
yet are listed as missing; they fail the check only with --strict.
"""
import json
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import data_rules  # noqa: E402
import manifest as manifest_tool  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art", "tools"))
import lettering  # noqa: E402

# The game's ids come in this group and kind layout (first id of each run, group, kind, count).
LAYOUT = [("Init", "Font", 9), ("Init", "Image", 5), ("TitleScreen", "Image", 6),
          ("TitleScreen", "Sound", 1), ("MainMenu", "Image", 27), ("Game", "Sound", 45),
          ("Game", "Image", 538)]
# After the ids the manifest may hold pictures of this group and kind that have no id: the
# data files name them and the game draws them by name.
NAMED = ("Game", "Image")
MAX_ENTRY = 1024000 - 1     # a pack entry and its terminating zero byte fit 1,024,000 bytes
FILE_EXTENSIONS = (".xml", ".png", ".jpg", ".ogg", ".txt", ".htm", ".html", ".wav", ".mp3",
                   ".xm", ".it", ".s3m", ".mod", ".mo3")
ID_RE = re.compile(r"^(IMAGE|SOUND|FONT)_[A-Z0-9_]+$")

# Families whose pictures keep every cel's opaque pixels off the cel's edges (a pixel there
# is a clipped outline or a strip cut by its frame).  A picture that is meant to fill its
# frame says so in its record ("opaque": a full background; "edges_ok": true for a piece
# drawn against other art, such as a door in its doorway, or the list of the sides a part
# comes in from, such as ["top"] for a tool lowered from above).
EDGE_RULES = {
    "cake": "clear", "customer": "clear", "gnomes": "clear", "heroine": "clear",
    "items": "clear", "machines": "clear", "room": "clear", "ui": "clear",
}
OPAQUE_ALPHA = 48           # alpha from which a pixel counts as drawn
BUBBLE = "circle"           # the order bubble's picture
# The texts the board writes on the HUD strip, from fixed places (x of the first letter, in
# FONT_DEFAULT): the day's name, the cash, the goal, "LIVES"; "DAY" stands for every day
# name of the career.  Each must lie on one of the HUD picture's text plates (its record's
# "text_plates", (x0, x1) with the plate's rim from x0 + 3 to x1 - 3) with HUD_MARGIN pixels
# to spare on both sides.
HUD_TEXTS = [(150, "DAY"), (285, "Cash $99999"), (430, "Baker Goal $99999"),
             (430, "Baker Goal Complete!"), (694, "LIVES")]
HUD_MARGIN = 4
HUD_FONT_SCALE = 0.95       # the game draws FONT_DEFAULT at this scale


class Report:
    def __init__(self):
        self.problems, self.missing = [], []

    def bad(self, text):
        self.problems.append(text)


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def runs(entries):
    """The manifest entries as (group, kind, count) runs."""
    out = []
    for group, kind, _, _ in entries:
        if out and out[-1][0] == group and out[-1][1] == kind:
            out[-1] = (group, kind, out[-1][2] + 1)
        else:
            out.append((group, kind, 1))
    return out


def read_manifest(path, rep):
    entries = []
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        rep.bad("properties/resources.xml: cannot be read: %s" % e)
        return entries
    if root.tag != "ResourceManifest":
        rep.bad("properties/resources.xml: root is %s, not ResourceManifest" % root.tag)
    for res in root:
        if res.tag != "Resources":
            rep.bad("properties/resources.xml: unexpected element %s" % res.tag)
            continue
        for el in res:
            if el.tag in ("Image", "Sound", "Font"):
                entries.append((res.get("id"), el.tag, el.get("id"), dict(el.attrib)))
            else:
                rep.bad("properties/resources.xml: unexpected element %s in %s" % (el.tag, res.get("id")))
    return entries


def check_manifest(data, list_path, rep):
    entries = read_manifest(os.path.join(data, "properties", "resources.xml"), rep)
    try:
        listed = manifest_tool.read_list(list_path)
    except manifest_tool.ListError as e:
        for line in str(e).splitlines():
            rep.bad(line)
        return entries
    if [(e.group, e.rid) for e in listed] != [(g, i) for g, _, i, _ in entries]:
        rep.bad("properties/resources.xml: its ids differ from resources.list (regenerate it)")
    # The pictures drawn by name come after the ids (the list's reader sees to that) and
    # extend the last run.
    named = [e for e in listed if e.by_name]
    for group, rid, _, _ in named:
        if group != NAMED[0]:
            rep.bad("%s: only pictures of %s may be drawn by name" % (rid, NAMED[0]))
    expected = LAYOUT[:-1] + [LAYOUT[-1][:2] + (LAYOUT[-1][2] + len(named),)]
    if runs(entries) != expected:
        rep.bad("properties/resources.xml: groups and kinds %s, expected %s" % (runs(entries), expected))
    seen = set()
    for group, kind, rid, attrs in entries:
        prefix, k = manifest_tool.kind_of(rid or "")
        if k is None or k[0] != kind:
            rep.bad("%s: declared as %s, but its name says %s" % (rid, kind, k and k[0]))
            continue
        if rid in seen:
            rep.bad("%s: declared twice" % rid)
        seen.add(rid)
        if attrs.get("path") != manifest_tool.path_of(rid):
            rep.bad("%s: path %s, expected %s" % (rid, attrs.get("path"), manifest_tool.path_of(rid)))
    return entries


def font_images(desc_path):
    with open(desc_path, encoding="latin-1") as fh:
        text = fh.read()
    return re.findall(r"LayerSetImage\s+\w+\s+'([^']+)'", text), text


# The game writes only printable ASCII, and a name is typed from the same characters.
FONT_CHARS = "".join(chr(c) for c in range(0x20, 0x7F))


def check_font_chars(rid, text, rep):
    """Every printable ASCII character is in the font with a width (the space included)."""
    chars = re.search(r"Define Chars \((.*?)\);", text, re.S)
    widths = re.search(r"Define Widths \((.*?)\);", text, re.S)
    if not chars or not widths:
        rep.bad("%s: descriptor has no Chars or Widths list" % rid)
        return
    names = re.findall(r"'(\\.|[^'])'|\"(.)\"", chars.group(1))
    names = [(a or b)[-1] for a, b in names]
    values = [int(v) for v in re.findall(r"-?\d+", widths.group(1))]
    if len(names) != len(values):
        rep.bad("%s: %d characters but %d widths" % (rid, len(names), len(values)))
        return
    width = dict(zip(names, values))
    lacking = [c for c in FONT_CHARS if width.get(c, 0) <= 0]
    if lacking:
        rep.bad("%s: has no character of non-zero width for %s" % (rid, "".join(lacking)))


def check_files(data, entries, meta, rep):
    for group, kind, rid, attrs in entries:
        rel = manifest_tool.file_of(rid)
        path = os.path.join(data, rel)
        if not os.path.isfile(path):
            rep.missing.append("%s (%s)" % (rid, rel))
            continue
        if kind == "Font":
            images, text = font_images(path)
            if not images:
                rep.bad("%s: descriptor names no glyph picture" % rid)
            for img in images:
                if not os.path.isfile(os.path.join(os.path.dirname(path), img)):
                    rep.bad("%s: glyph picture %s is missing" % (rid, img))
            check_font_chars(rid, text, rep)
        elif kind == "Sound":
            with open(path, "rb") as fh:
                if fh.read(4) != b"OggS":
                    rep.bad("%s: %s is not an Ogg file" % (rid, rel))
        elif kind == "Image":
            size = png_size(path)
            stem = rel[len("images/"):-len(".png")]
            m = meta.get(stem)
            if size is None:
                rep.bad("%s: %s is not a PNG picture" % (rid, rel))
                continue
            if m is None:
                rep.bad("%s: %s has no recorded size (not made by an art family)" % (rid, rel))
                continue
            w, h = size
            if (w, h) != (m.get("w"), m.get("h")):
                rep.bad("%s: picture is %dx%d, recorded %sx%s" % (rid, w, h, m.get("w"), m.get("h")))
            cel_w, cel_h = m.get("cel_w", w), m.get("cel_h", h)
            if cel_w <= 0 or cel_h <= 0 or w % cel_w or h % cel_h:
                rep.bad("%s: %dx%d is not a whole grid of %sx%s cels" % (rid, w, h, cel_w, cel_h))
                continue
            rows, cols = int(attrs.get("rows", 1)), int(attrs.get("cols", 1))
            if (rows, cols) != (h // cel_h, w // cel_w):
                rep.bad("%s: manifest grid %d rows x %d cols, recorded %d x %d" %
                        (rid, rows, cols, h // cel_h, w // cel_w))
            if "cels" in m and m["cels"] != rows * cols:
                rep.bad("%s: recorded %s cels, the grid holds %d" % (rid, m["cels"], rows * cols))


def check_unused(entries, meta, rep):
    """Pictures the art makes that no id names only weigh down the images pack."""
    named = {manifest_tool.file_of(rid)[len("images/"):-len(".png")]
             for _, kind, rid, _ in entries if kind == "Image"}
    for name in sorted(set(meta) - named):
        rep.bad("picture %s (family %s) is made but no id names it" %
                (name, meta[name].get("family", "?")))


# Pictures of the list that no code or data file draws, each with the reason; every other
# picture must be named by the game's code (its id) or by a data file (its id, or its name
# for a picture drawn by name).
NOT_DRAWN = {
    "IMAGE_MMENU_SUN1": "the menu's portrait is painted into bgr0; no screen draws the rays",
    "IMAGE_MMENU_SUN2": "the menu's portrait is painted into bgr0; no screen draws the rays",
    "IMAGE_MMENU_BEXA": "the menu's portrait is painted into bgr0",
    "IMAGE_TRASH_DIR": "no bin of the career uses the second bin look",
    "IMAGE_BEGINSCREEN": "the start and lost panels are drawn on levelscreen",
    "IMAGE_BEXA_CLOUD2": "the shoes' particles use the first cloud only",
    "IMAGE_BEXA_FIRE1": "the shoes' particles use the first cloud only",
    "IMAGE_MONEY_PUFF": "a paid customer's coins are drawn without a puff",
}
for _kind in ("RINGS", "CANDLE", "ROSE", "STRAWBERRY", "GRANNY", "SHIP", "SLYDER", "SNAIL"):
    NOT_DRAWN["IMAGE_DECORATION_BUTTON_" + _kind] = "the decorators' slots use the dec_N buttons"
for _n in (6, 7, 8):
    NOT_DRAWN["IMAGE_DEC_%d" % _n] = "the career offers decorations 1-5 only"
    NOT_DRAWN["IMAGE_DEC_%d_HL" % _n] = "the career offers decorations 1-5 only"
for _kind in ("SNAIL", "SLYDER", "GRANNY"):
    NOT_DRAWN["IMAGE_DEC_" + _kind] = "the career offers decorations 1-5 only"
for _kind in ("HEART", "TRIA"):
    NOT_DRAWN["IMAGE_BUTTON_" + _kind] = "the career's ovens bake no heart or triangle cakes"
    NOT_DRAWN["IMAGE_BUTTON_%s_HL" % _kind] = "the career's ovens bake no heart or triangle cakes"


def _texts_under(folder, suffixes):
    out = []
    for root, _, files in os.walk(folder):
        for f in sorted(files):
            if f.endswith(suffixes):
                with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
                    out.append(fh.read())
    return "\n".join(out)


def check_drawn(list_path, sources, code, rep, not_drawn=None):
    """Every picture of the list is drawn: its id is in the game's code or a data file, or
    its name in a data file for a picture drawn by name; NOT_DRAWN lists the exceptions, and
    an exception that is drawn after all is reported too, so the list stays true."""
    not_drawn = NOT_DRAWN if not_drawn is None else not_drawn
    try:
        entries = manifest_tool.read_list(list_path)
    except manifest_tool.ListError as e:
        rep.bad(str(e))
        return
    words = set(re.findall(r"[A-Za-z0-9_]+", _texts_under(code, (".cpp", ".h")) + "\n" +
                           _texts_under(sources, (".xml",))))
    for e in entries:
        if not e.rid.startswith("IMAGE_"):
            continue
        drawn = e.rid in words or (e.by_name and e.rid[len("IMAGE_"):].lower() in words)
        if drawn and e.rid in not_drawn:
            rep.bad("%s is listed as drawn by nothing, yet code or data draws it" % e.rid)
        elif not drawn and e.rid not in not_drawn:
            rep.bad("%s: no code or data file draws it" % e.rid)


def check_edges(data, meta, rep):
    """Pictures of the EDGE_RULES families whose opaque pixels touch a cel edge."""
    names = [n for n, m in sorted(meta.items())
             if EDGE_RULES.get(m.get("family")) == "clear" and not m.get("opaque")
             and m.get("edges_ok") is not True]
    if not names:
        return
    try:
        from PIL import Image
    except ImportError:
        rep.bad("the edge check needs python3-pil (scripts/install-deps installs it)")
        return
    for name in names:
        m = meta[name]
        path = os.path.join(data, "images", name + ".png")
        if not os.path.isfile(path):
            continue            # listed as missing by the file check
        with Image.open(path) as im:
            alpha = im.convert("RGBA").getchannel("A")
        w, h = alpha.size
        cw, ch = m.get("cel_w", w), m.get("cel_h", h)
        free = set(m.get("edges_ok") or ())
        if cw <= 0 or ch <= 0 or w % cw or h % ch:
            continue            # reported by the grid check
        cut = []
        for cy in range(0, h, ch):
            for cx in range(0, w, cw):
                sides = {"top": (cx, cy, cx + cw, cy + 1),
                         "bottom": (cx, cy + ch - 1, cx + cw, cy + ch),
                         "left": (cx, cy, cx + 1, cy + ch),
                         "right": (cx + cw - 1, cy, cx + cw, cy + ch)}
                hit = [s for s, box in sides.items()
                       if s not in free and alpha.crop(box).getextrema()[1] >= OPAQUE_ALPHA]
                if hit:
                    cut.append("row %d col %d %s" % (cy // ch, cx // cw, "/".join(hit)))
        if cut:
            rep.bad("picture %s (family %s): opaque pixels on the frame edge in %d of %d cels (from the top left): %s"
                    % (name, m.get("family"), len(cut), (w // cw) * (h // ch),
                       ", ".join(cut[:4]) + (", ..." if len(cut) > 4 else "")))


FACE_RE = re.compile(r'font-family\s*[=:]\s*["\']?([^"\';>]+)')


def game_families():
    """The font families of the faces the game's fonts are made from."""
    return {lettering.face(fid).family for fid in lettering.font_faces()}


def check_lettering(svg_dir, meta, rep, families=None):
    """Pictures whose words are set in a face the game's fonts do not use (a renderer's
    fallback face, or a name no font of the game has): their captions would not match the
    texts the game draws."""
    if not os.path.isdir(svg_dir):
        return
    try:
        families = families if families is not None else game_families()
    except (OSError, ValueError, KeyError, subprocess.CalledProcessError) as e:
        rep.bad("the game's font faces cannot be read: %s" % e)
        return
    for name in sorted(meta):
        path = os.path.join(svg_dir, name + ".svg")
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as fh:
            used = {m.strip() for m in FACE_RE.findall(fh.read())}
        other = sorted(used - families)
        if other:
            rep.bad("picture %s (family %s): lettering in %s, not a face of the game's fonts (%s)"
                    % (name, meta[name].get("family", "?"), ", ".join(other), ", ".join(sorted(families))))


def parse_data_xml(path):
    """Parses a data file; paths and environment files hold several top-level elements, so
    the elements are read under a wrapper of our own."""
    with open(path, "rb") as f:
        text = f.read()
    text = re.sub(rb"^\s*<\?xml[^>]*\?>", b"", text, count=1)
    return ET.fromstring(b"<_file>" + text + b"</_file>")


def check_data_xml(data, sources, ids, rep):
    count = 0
    for folder, _, files in os.walk(sources):
        for f in sorted(files):
            if not f.lower().endswith(".xml"):
                continue
            src = os.path.join(folder, f)
            rel = os.path.relpath(src, sources).replace(os.sep, "/")
            count += 1
            if not os.path.isfile(os.path.join(data, rel)):
                rep.bad("%s: not staged into the data folder" % rel)
            with open(src, "rb") as fh:
                if b"\r" in fh.read():
                    rep.bad("%s: has CR line ends; the game's files end lines with LF" % rel)
            try:
                root = parse_data_xml(src)
            except ET.ParseError as e:
                rep.bad("%s: does not parse: %s" % (rel, e))
                continue
            for el in root.iter():
                for name, value in el.attrib.items():
                    # The framework's XML parser drops an "=" inside a value.
                    if "=" in value:
                        rep.bad('%s: <%s %s="%s">: "=" inside a value' % (rel, el.tag, name, value))
                    check_attribute(data, rel, el.tag, name, value.strip(), ids, rep)
    return count


def check_attribute(data, rel, tag, name, value, ids, rep):
    where = "%s: <%s %s=\"%s\">" % (rel, tag, name, value)
    low = value.lower()
    if low.endswith(FILE_EXTENSIONS) and not low.startswith(("http:", "https:")):
        target = value.replace("\\", "/")
        if not os.path.isfile(os.path.join(data, target)):
            rep.bad(where + ": no such file in the data folder")
        return
    tokens = [t.strip() for t in re.split(r"[;,]", value) if t.strip()]
    image_like = any(w in name.lower() for w in ("img", "image", "sound"))
    for t in tokens:
        if ID_RE.match(t):
            if t not in ids:
                rep.bad(where + ": %s is no resource id" % t)
        elif image_like and not re.match(r"^-?[\d.]+$", t):
            rep.bad(where + ": %s is no resource id" % t)


def check_bubbles(data, sources, rep):
    """Order bubbles that overlap when every seat of a room is taken: each hangs centred on
    its seat's x_money,y_money at its picture's size, so no two opaque boxes may meet."""
    picture = os.path.join(data, "images", BUBBLE + ".png")
    paths = sorted(f for f in os.listdir(os.path.join(sources, "MainConfig"))
                   if re.match(r"^pathes_\d+\.xml$", f)) \
        if os.path.isdir(os.path.join(sources, "MainConfig")) else []
    if not paths or not os.path.isfile(picture):
        return                  # a missing picture is listed by the file check
    try:
        from PIL import Image
    except ImportError:
        rep.bad("the bubble check needs python3-pil (scripts/install-deps installs it)")
        return
    with Image.open(picture) as im:
        alpha = im.convert("RGBA").getchannel("A")
    box = alpha.point(lambda a: 255 if a >= OPAQUE_ALPHA else 0).getbbox()
    if box is None:
        return
    w, h = alpha.size
    left, top, right, bottom = box[0] - w / 2, box[1] - h / 2, box[2] - w / 2, box[3] - h / 2
    for name in paths:
        root = data_rules.parse(os.path.join(sources, "MainConfig", name))
        seats = []
        for point in root.iter("CustomerPath"):
            for seat in point.iter("Point"):
                x, y = seat.get("x_money"), seat.get("y_money")
                if data_rules.number(x) is not None and data_rules.number(y) is not None:
                    seats.append((float(x), float(y)))
        for i, (xa, ya) in enumerate(seats):
            for j in range(i + 1, len(seats)):
                xb, yb = seats[j]
                if (xa + left < xb + right and xb + left < xa + right and
                        ya + top < yb + bottom and yb + top < ya + bottom):
                    rep.bad("MainConfig/%s: the order bubbles of seats %d and %d overlap "
                            "(centres %g,%g and %g,%g; the bubble's picture is %d x %d wide and high)"
                            % (name, i + 1, j + 1, xa, ya, xb, yb, box[2] - box[0], box[3] - box[1]))


def font_widths(path):
    """character -> advance width of an image font's descriptor, or None."""
    try:
        with open(path, encoding="latin-1") as fh:
            text = fh.read()
    except OSError:
        return None
    chars = re.search(r"Define Chars \((.*?)\);", text, re.S)
    widths = re.search(r"Define Widths \((.*?)\);", text, re.S)
    if not chars or not widths:
        return None
    names = [(a or b)[-1] for a, b in re.findall(r"'(\\.|[^'])'|\"(.)\"", chars.group(1))]
    return dict(zip(names, (int(v) for v in re.findall(r"-?\d+", widths.group(1)))))


def check_hud_texts(data, sources, meta, rep):
    """Texts the board writes on the HUD that run off their plate or onto its rim."""
    plates = meta.get("hud", {}).get("text_plates")
    widths = font_widths(os.path.join(data, manifest_tool.file_of("FONT_DEFAULT")))
    if not plates or widths is None:
        return
    days = set()
    folder = os.path.join(sources, "MainConfig")
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if re.match(r"^level_\d+\.xml$", name):
            days.update(e.get("name") for e in data_rules.parse(os.path.join(folder, name)).iter("SubLevel")
                        if e.get("name"))
    for x, text in HUD_TEXTS:
        for t in sorted(days) if text == "DAY" else [text]:
            right = x + HUD_FONT_SCALE * sum(widths.get(c, 0) for c in t)
            rims = [(x0 + 3, x1 - 3) for x0, x1 in plates if x0 + 3 <= x < x1 - 3]
            if not rims:
                rep.bad("hud: \"%s\" is written from x %d, on no text plate %s" % (t, x, plates))
            elif x - rims[0][0] < HUD_MARGIN or rims[0][1] - right < HUD_MARGIN:
                rep.bad("hud: \"%s\" runs from x %d to %g, too near the rim of its plate (%d to %d)"
                        % (t, x, right, rims[0][0], rims[0][1]))


def check_sizes(data, rep):
    for folder in ("properties", "images", "fonts", "sounds", "music"):
        for root, _, files in os.walk(os.path.join(data, folder)):
            for f in files:
                p = os.path.join(root, f)
                if os.path.getsize(p) > MAX_ENTRY:
                    rep.bad("%s: %d bytes, more than a pack entry holds (%d)" %
                            (os.path.relpath(p, data), os.path.getsize(p), MAX_ENTRY))


def main(argv):
    strict = "--strict" in argv
    argv = [a for a in argv if a != "--strict"]
    code = None
    if "--code" in argv:
        i = argv.index("--code")
        code = argv[i + 1] if i + 1 < len(argv) else None
        argv = argv[:i] + argv[i + 2:]
    if len(argv) != 4:
        sys.exit(__doc__)
    data, list_path, meta_path, sources = argv
    rep = Report()
    meta = {}
    try:
        with open(meta_path) as fh:
            meta = json.load(fh)
    except (OSError, ValueError) as e:
        rep.bad("%s: cannot be read: %s" % (meta_path, e))
    entries = check_manifest(data, list_path, rep)
    check_files(data, entries, meta, rep)
    check_unused(entries, meta, rep)
    check_edges(data, meta, rep)
    check_lettering(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(meta_path))), "svg"),
                    meta, rep)
    ids = {rid for _, _, rid, _ in entries}
    xml_count = check_data_xml(data, sources, ids, rep) if os.path.isdir(sources) else 0
    if os.path.isdir(sources):
        data_rules.check(sources, rep.bad)
    if os.path.isdir(sources):
        check_bubbles(data, sources, rep)
    check_hud_texts(data, sources, meta, rep)
    check_sizes(data, rep)
    if code:
        check_drawn(list_path, sources, code, rep)

    print("content check: %d resources, %d missing, %d data files, %d problems" %
          (len(entries), len(rep.missing), xml_count, len(rep.problems)))
    if rep.missing:
        print("missing%s:" % ("" if strict else " (not yet made; --strict fails on these)"))
        for m in rep.missing:
            print("  " + m)
    if rep.problems:
        print("problems:")
        for p in rep.problems:
            print("  " + p)
    return 1 if rep.problems or (strict and rep.missing) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
