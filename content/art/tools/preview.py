#!/usr/bin/python3
"""Previews from OUT/png/ + OUT/png/meta.json (run after build.py OUT), into OUT/preview/:
    preview.py OUT
  preview/composite.png   800x600 mock-up: room, oven, tables, customer, cake, Bexa, bubble
  preview/sheet.png       every prototype picture at 1x, cels split, layers stacked
  preview/sheet_50.png    the same sheet at 50% (how cakes and props read when scaled)
  preview/walk.gif, preview/idle.gif   the strips played at 8 fps
Sprites are placed by their anchor (meta.json), drawn back to front by anchor y."""
import json
import os
import sys
from PIL import Image, ImageDraw, ImageFont

if len(sys.argv) != 2:
    sys.exit("usage: preview.py OUT")
ROOT = sys.argv[1]
PNG = os.path.join(ROOT, "png")
OUT = os.path.join(ROOT, "preview")
META = json.load(open(os.path.join(PNG, "meta.json")))
BG = (246, 230, 214, 255)
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def img(name):
    return Image.open(os.path.join(PNG, name + ".png")).convert("RGBA")


def cel(name, i):
    m = META[name]
    im = img(name)
    n, h = m["cels"], m["cel_h"]
    y = (n - 1 - i) * h           # frame 0 is the bottom cel
    return im.crop((0, y, m["cel_w"], y + h))


def scaled(im, s):
    if s == 1:
        return im
    return im.resize((max(1, round(im.width * s)), max(1, round(im.height * s))), Image.LANCZOS)


def stack(names):
    base = img(names[0])
    for n in names[1:]:
        base.alpha_composite(img(n))
    return base


def nine(src, w, h, c=32):
    W, H = src.size
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    cols = [(0, c, 0, c), (c, W - c, c, w - c), (W - c, W, w - c, w)]
    rows = [(0, c, 0, c), (c, H - c, c, h - c), (H - c, H, h - c, h)]
    for sx0, sx1, dx0, dx1 in cols:
        for sy0, sy1, dy0, dy1 in rows:
            piece = src.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.BILINEAR)
            out.alpha_composite(piece, (dx0, dy0))
    return out


class Scene:
    def __init__(self, bg):
        self.canvas = bg.copy()
        self.items = []

    def put(self, im, anchor, at, s=1.0, z=None):
        """Draw im so that its anchor lands on at (scaled by s)."""
        ax, ay = anchor
        im = scaled(im, s)
        pos = (round(at[0] - ax * s), round(at[1] - ay * s))
        self.items.append((at[1] if z is None else z, len(self.items), im, pos))

    def render(self):
        for _, _, im, pos in sorted(self.items, key=lambda t: (t[0], t[1])):
            self.canvas.alpha_composite(im, pos)
        return self.canvas


def composite():
    sc = Scene(img("room_level1"))
    A = lambda n: tuple(META[n]["anchor"])
    sc.put(img("oven_cake"), A("oven_cake"), (108, 252))
    sc.put(img("bexa_stand_s"), A("bexa_stand_s"), (214, 300))
    sc.put(cel("bexa_walk_e", 1), A("bexa_walk_e"), (520, 318))
    cake_full = stack(["cake_base_egg", "cake_frost_pink_egg"])
    small = stack(["cake_base_egg_sm", "cake_frost_pink_egg_sm", "cake_deco_strawberry_sm"])
    # two-tier cake: the small tier's anchor sits on the large tier's top centre
    two = Image.new("RGBA", cake_full.size, (0, 0, 0, 0))
    two.alpha_composite(cake_full)
    tcx, tcy = META["cake_base_egg"]["top_center"]
    sax, say = META["cake_base_egg_sm"]["anchor"]
    two.alpha_composite(small, (round(tcx - sax), round(tcy + 5 - say)))
    cakes = {
        "two": two,
        "base": img("cake_base_egg"),
        "frost": cake_full,
        "deco": stack(["cake_base_egg", "cake_frost_pink_egg", "cake_deco_strawberry"]),
    }
    cake_anchor = META["cake_base_egg"]["anchor"]
    # six tables, 3 x 2; each seat is a chair at the table's left, facing the room
    tables = [(360, 418, "granny", "two"), (540, 418, None, "base"), (720, 418, None, "frost"),
              (360, 566, None, "deco"), (540, 566, None, None), (720, 566, None, None)]
    for x, y, who, cake in tables:
        cx, cy = x - 70, y - 6
        sc.put(img("prop_chair"), A("prop_chair"), (cx, cy - 4))
        if who:
            sc.put(cel("customer_granny_wait", 0), A("customer_granny_wait"), (cx, cy))
        sc.put(img("prop_table"), A("prop_table"), (x, y))
        if cake:
            ttx, tty = META["prop_table"]["top_center"]
            tax, tay = A("prop_table")
            sc.put(cakes[cake], cake_anchor, (x, y - tay + tty + 6), s=0.5, z=y + 1)
    # order bubble from the nine-slice panel, with the wanted cake inside at 40%
    bub = nine(img("ui_dialog_9slice"), 100, 84)
    want = scaled(cakes["deco"], 0.42)
    bub.alpha_composite(want, ((bub.width - want.width) // 2, 10))
    sc.put(bub, (0, 0), (316, 208), z=999)
    canvas = sc.render()
    # a button in the corner, label drawn as the game would
    b = img("ui_button")
    canvas.alpha_composite(b, (608, 8))
    d = ImageDraw.Draw(canvas)
    fnt = ImageFont.truetype(FONT, 17)
    d.text((608 + 90, 8 + 18), "Menu", font=fnt, fill=(255, 245, 225), anchor="mm",
           stroke_width=2, stroke_fill=(61, 43, 47))
    return canvas.convert("RGB")


def sheet():
    items = [
        ("cake base", stack(["cake_base_egg"])),
        ("+ pink frosting", stack(["cake_base_egg", "cake_frost_pink_egg"])),
        ("+ strawberry", stack(["cake_base_egg", "cake_frost_pink_egg", "cake_deco_strawberry"])),
        ("small tier", img("cake_base_egg_sm")),
        ("layers apart", None),
    ]
    rows = []
    rows.append([("base", img("cake_base_egg")), ("frost layer", img("cake_frost_pink_egg")),
                 ("deco layer", img("cake_deco_strawberry")), ("stacked", items[2][1]),
                 ("small tier", img("cake_base_egg_sm")),
                 ("small stacked", stack(["cake_base_egg_sm", "cake_frost_pink_egg_sm",
                                          "cake_deco_strawberry_sm"]))])
    rows.append([("granny wait %d" % i, cel("customer_granny_wait", i)) for i in range(4)] +
                [("Bexa south", img("bexa_stand_s"))] +
                [("walk E %d" % i, cel("bexa_walk_e", i)) for i in range(4)])
    op = img("oven_cake")
    op2 = op.copy()
    op2.alpha_composite(img("oven_cake_door_open"))
    rows.append([("oven closed", op), ("oven open", op2),
                 ("door-open overlay", img("oven_cake_door_open")),
                 ("9-slice src", img("ui_dialog_9slice")),
                 ("9-slice 200x120", nine(img("ui_dialog_9slice"), 200, 120)),
                 ("button", img("ui_button")), ("hover", img("ui_button_hover"))])
    shapes = ["tree", "circle", "rect", "star", "pumpkin", "triangle", "heart"]
    fr = {"heart": "chocolate", "star": "mint", "pumpkin": "lemon", "tree": "mint",
          "circle": "chocolate", "rect": "lemon", "triangle": "pink"}
    rows.append([(s, stack(["extra/cake_base_%s" % s, "extra/cake_frost_%s_%s" % (fr[s], s)]))
                 for s in shapes])
    fnt = ImageFont.truetype(FONT, 11)
    pad = 12
    W = max(sum(im.width + pad for _, im in r) + pad for r in rows)
    H = sum(max(im.height for _, im in r) + 30 for r in rows) + pad
    out = Image.new("RGBA", (W, H), BG)
    d = ImageDraw.Draw(out)
    y = pad
    for r in rows:
        x = pad
        rh = max(im.height for _, im in r)
        for label, im in r:
            out.alpha_composite(im, (x, y + rh - im.height))
            d.text((x, y + rh + 4), label, font=fnt, fill=(61, 43, 47))
            x += im.width + pad
        y += rh + 30
    return out


def cake_matrix():
    """Every base shape x frosting, large tier (and the small tier beside it): the whole
    family from one template."""
    shapes = ["egg", "tree", "circle", "rect", "star", "pumpkin", "triangle", "heart"]
    cols = [None, "pink", "chocolate", "mint", "lemon"]
    cw, ch, sw, sh = 128, 112, 80, 72
    out = Image.new("RGBA", (len(cols) * (cw + sw) + 16, len(shapes) * ch + 16), BG)

    def nm(kind, shape, col, sfx):
        if kind == "base":
            n = "cake_base_%s%s" % (shape, sfx)
        else:
            n = "cake_frost_%s_%s%s" % (col, shape, sfx)
        return n if os.path.exists(os.path.join(PNG, n + ".png")) else "extra/" + n

    for r, shape in enumerate(shapes):
        for c, col in enumerate(cols):
            for sfx, x0, y0 in (("", 8 + c * (cw + sw), 8 + r * ch),
                                ("_sm", 8 + c * (cw + sw) + cw - 8, 8 + r * ch + ch - sh)):
                names = [nm("base", shape, None, sfx)]
                if col:
                    names.append(nm("frost", shape, col, sfx))
                out.alpha_composite(stack(names), (x0, y0))
    return out


def strips_gif(name, at_scale=1.0, frames=None, bg_crop=None, path_x=None):
    m = META[name]
    room = img("room_level1")
    ims = []
    n = m["cels"]
    seq = frames or list(range(n))
    steps = 16 if path_x else len(seq) * 3
    for k in range(steps):
        i = seq[k % len(seq)]
        c = cel(name, i)
        if path_x:
            x0, x1, y = path_x
            x = x0 + (x1 - x0) * k / steps
            frame = room.copy()
            frame.alpha_composite(c, (round(x - m["anchor"][0]), round(y - m["anchor"][1])))
            frame = frame.crop((x0 - 60, y - 170, x1 + 60, y + 20))
        else:
            frame = Image.new("RGBA", (m["cel_w"] + 20, m["cel_h"] + 20), BG)
            frame.alpha_composite(c, (10, 10))
            frame = scaled(frame, 2)
        ims.append(frame.convert("RGB"))
    return ims


def main():
    os.makedirs(OUT, exist_ok=True)
    composite().save(os.path.join(OUT, "composite.png"))
    sh = sheet()
    sh.save(os.path.join(OUT, "sheet.png"))
    sh.resize((sh.width // 2, sh.height // 2), Image.LANCZOS).save(
        os.path.join(OUT, "sheet_50.png"))
    cake_matrix().save(os.path.join(OUT, "cake_matrix.png"))
    walk = strips_gif("bexa_walk_e", path_x=(250, 520, 330))
    walk[0].save(os.path.join(OUT, "walk.gif"), save_all=True, append_images=walk[1:],
                 duration=110, loop=0)
    idle = strips_gif("customer_granny_wait", frames=[0, 1, 2, 1, 0, 3])
    idle[0].save(os.path.join(OUT, "idle.gif"), save_all=True, append_images=idle[1:],
                 duration=[260] * len(idle), loop=0)
    print("previews written to", OUT)


if __name__ == "__main__":
    main()
