#!/usr/bin/python3
"""A mock-up of a day in the bakery from the rendered pictures, placed by the same rules the
game draws with (layers, cel order, cake stacking heights, the heroine's cake point), so the
pieces can be judged together:

    preview.py OUT          (after build.py OUT; needs python3-pil)

  OUT/preview/composite.png   800x600: room, machines, customers at their tables, Bexa
                              carrying a two-tier cake, an order bubble, the HUD and clock
  OUT/preview/cakes.png       every shape with each frosting and decoration, stacked at 0.5
  OUT/preview/walk.gif, idle.gif, customers.gif   strips played at 8 fps"""
import json
import math
import os
import sys
from PIL import Image

if len(sys.argv) != 2:
    sys.exit("usage: preview.py OUT")
ROOT = sys.argv[1]
PNG = os.path.join(ROOT, "png")
OUT = os.path.join(ROOT, "preview")
META = json.load(open(os.path.join(PNG, "meta.json")))
BG = (246, 230, 214, 255)
_cache = {}


def img(name):
    if name not in _cache:
        _cache[name] = Image.open(os.path.join(PNG, name + ".png")).convert("RGBA")
    return _cache[name]


def frame(name, f):
    """Frame f of a column strip whose frame 0 is the bottom cel."""
    m = META[name]
    n, h = m["cels"], m["cel_h"]
    y = (n - 1 - f) * h
    return img(name).crop((0, y, m["cel_w"], y + h))


def cel(name, k):
    """Cel number k (row k from the top, or column k of a row strip)."""
    m = META[name]
    if m.get("cols", 1) > 1:
        w = m["cel_w"]
        return img(name).crop((k * w, 0, k * w + w, m["cel_h"]))
    h = m["cel_h"]
    return img(name).crop((0, k * h, m["cel_w"], k * h + h))


def put(sc, im, x, y, w=None, h=None):
    if w is not None and (w, h) != im.size:
        im = im.resize((max(1, int(w)), max(1, int(h))), Image.BILINEAR)
    sc.alpha_composite(im, (int(x), int(y))) if x >= 0 and y >= 0 else sc.paste(im, (int(x), int(y)), im)


def cake_layers(shape, frost=None, deco=None, top=None):
    """Layer list (picture, height, height_d) as the catalogue data gives them: the large
    frosting raises the next tier by its stacking height, the large decoration is moved
    down by the same amount."""
    raise_ = META["zeri_frost_%s_1" % shape]["stack_height"]
    layers = [("zeri_base_%s_1" % shape, 0, 0)]
    if frost:
        layers.append(("zeri_frost_%s_%d" % (shape, frost), raise_, 0))
        if top:
            s2, f2, d2 = top
            layers.append(("zeri_base_%s_sm_1" % s2, 0, 0))
            if f2:
                layers.append(("zeri_frost_%s_sm_%d" % (s2, f2), 0, 0))
                if d2:
                    layers.append(("zeri_dec_%s_sm_%d" % (s2, d2), 0, 0))
        elif deco:
            layers.append(("zeri_dec_%s_%d" % (shape, deco), 0, raise_))
    elif deco:
        layers.append(("zeri_dec_%s_%d" % (shape, deco), 0, 0))
    return layers


def draw_cake(sc, layers, x, y, s):
    """The game's layer drawing: each picture's bottom on the floor line, raised by the
    heights of the layers below and moved by its own displacement."""
    o = 0
    for name, height, hd in layers:
        im = img(name)
        W, H = s * im.width, s * im.height
        put(sc, im, int(x - W * 0.5), int(y - H + s * hd + s * o), W, H)
        o -= height
        if hd < 0:
            o += hd


def composite():
    sc = Image.new("RGBA", (800, 600), BG)
    put(sc, img("level1_bg1"), 0, 0)
    put(sc, frame("door_simple_anim", 0), *META["door_simple_anim"]["pos"])
    # machines along the back wall (global rectangles at their natural sizes)
    ox, oy = 24, 128
    put(sc, img("cakeoven"), ox, oy)
    put(sc, img("cakeoven_door"), ox + 21, oy + 39)
    for i, b in enumerate(("button_egg", "button_heart", "button_star", "button_tree")):
        put(sc, img(b), ox + 22 + i * 28, oy + 15)
    put(sc, img("cakeoven_trash"), ox, oy + 104)
    fx, fy = 186, 118
    put(sc, img("froster_level1"), fx, fy)
    for i in range(4):
        put(sc, img("form_%d" % i), fx + 22 + i * 34, fy + 18)
    draw_cake(sc, cake_layers("heart", 1), fx + 85, fy + 83 + 18, 0.5)
    dx, dy = 372, 118
    put(sc, img("decoration_level0"), dx, dy)
    for i, k in enumerate(("rose", "candle", "strawberry", "snail")):
        put(sc, img("decoration_button_" + k), dx + 22 + i * 34, dy + 20)
    draw_cake(sc, cake_layers("star", 3), dx + 85, dy + 101, 0.5)
    cx_, cy_ = 552, 152
    put(sc, img("cookieoven"), cx_, cy_)
    put(sc, img("cookie"), cx_ + 28, cy_ - 18)
    put(sc, img("cookie"), cx_ + 62, cy_ - 18)
    put(sc, img("trash"), 10, 250 - 110) if False else None
    # tables, customers at their seats, the foreground layer drawn again over them
    put(sc, img("level1_tables_1"), 0, 0)
    seats = META["level1_tables_1"]["table_tops"]
    who = [("granny", ""), ("little_boy", "_menu"), ("critic", "_bored"), ("santa", "_happy"),
           ("woman_level2", "_eat"), ("dracula", "")]
    for (tx, ty), (kind, st) in zip(seats, who):
        name = kind.replace("_level2", "") + st + ("_level2" if kind.endswith("_level2") else "")
        fr = frame(name, 1)
        put(sc, fr, tx - 45, ty + 22 - 140)
    put(sc, img("level1_tables_1"), 0, 0)
    # a two-tier cake on the first table and an order bubble with hearts above granny
    tx, ty = seats[1]
    draw_cake(sc, cake_layers("egg", 1, top=("egg", 4, 4)), tx, ty + 14, 0.5)
    gx, gy = seats[0]
    bx, by = gx + 62, gy - 120
    s = 0.45 * 2.3
    b = img("circle")
    put(sc, b, bx - b.width * s / 2, by - b.height * s / 2, b.width * s, b.height * s)
    draw_cake(sc, cake_layers("circle", 2, deco=4), bx - b.width * s / 2 + int(b.width * s / 2) + 12 * s,
              by + 18, 0.45)
    for k in range(3):
        put(sc, img("heart"), gx - 30 + k * 20, gy - 150)
    put(sc, img("money"), seats[2][0] + 40, seats[2][1] - 20)
    # Bexa walking south-east carrying a cake on her tray (the game's cake point rule)
    hx, hy = 430, 300
    name = "bexa_south_east_zeri"
    m = META[name]
    S = round((1.0 + (0.7 - 1.0) * (600 - hy) / 600) * 100 + 0.5) / 100.0
    fr = frame(name, 2)
    left = int(hx - m["cel_w"] * S / 2)
    top = int(hy - m["cel_h"] * S + m["y_dec"])
    if not m["render_after_zeri"]:
        put(sc, fr, left, top, m["cel_w"] * S, m["cel_h"] * S)
    kx, ky = S * m["x_zeri"] + left, S * m["y_zeri"] + top
    tray = img("caketray")
    put(sc, tray, int(kx - tray.width * 0.5), int(ky - tray.height * 0.8))
    cs = round((0.6 * 0.7 + (0.4 * 0.7 - 0.6 * 0.7) * (600 - hy) / 600) * 100000) / 100000.0
    draw_cake(sc, cake_layers("pumpkin", 3, deco=2), kx, ky, cs)
    ov = frame("bexa_upgr2_south_east", 2)
    put(sc, ov, left, top, m["cel_w"] * S, m["cel_h"] * S)
    # HUD, stars, clock
    hud = img("hud")
    put(sc, hud, 0, 600 - hud.height)
    menu = img("button_menu")
    put(sc, menu, 67 - menu.width // 2, 573 - menu.height // 2)
    star = img("hud_star")
    for i in range(3):
        a = (i) * 0.349 - 2 * 0.1745
        r = star.rotate(-math.degrees(a), resample=Image.BICUBIC, center=(17, 100), expand=False)
        put(sc, r, 720, 550)
    dial = img("clock")
    put(sc, dial, 685, -20) if False else sc.alpha_composite(dial.crop((0, 20, dial.width, dial.height)), (685, 0))
    hand = img("clock_ruler").rotate(-100, resample=Image.BICUBIC, center=(8, 38))
    hx_ = 685 + (dial.width - hand.width) // 2
    hy_ = -20 + dial.height // 2 - hand.height + 23
    sc.alpha_composite(hand.crop((0, max(0, -hy_), hand.width, hand.height)), (hx_, max(0, hy_)))
    return sc


def menu():
    """The main menu: background, television, eyes and blink cels, the cake-shaped panel
    with its candle flames and buttons, the player frame."""
    sc = Image.new("RGBA", (800, 600), BG)
    put(sc, img("bgr0"), 0, 0)
    put(sc, frame("mmenu_tv", 40), 326, 7)
    put(sc, cel("bexa_eyes", 2), 201, 159)
    put(sc, cel("bexa_blinking", 1), 188, 148)
    px, py = 480, 60
    top = img("button_mmenu_layer0")
    put(sc, top, px, py)
    off = top.height
    for i in range(4):
        row = img("button_mmenu_layer%d" % (2 if i % 2 == 0 else 1))
        put(sc, row, px, py + off)
        b = img("button_mmenu_over" if i == 1 else "button_mmenu_normal")
        put(sc, b, px + top.width // 2 - b.width // 2, py + off + row.height // 2 - b.height // 2)
        off += row.height
    put(sc, img("button_mmenu_layer3"), px, py + off)
    for k, x in enumerate((60, 120, 180, 240)):
        put(sc, cel("mmenu_fire%d" % (k + 1), 3), px + x - 10, py + 47)
    fr = img("mmenu_frame")
    put(sc, fr, 5, 495)
    user = img("button_mm_user")
    put(sc, user, 5, 500 - user.height) if False else None
    return sc


def cakes_sheet():
    shapes = ["egg", "tree", "circle", "rect", "star", "pumpkin", "tria", "heart"]
    cols = 13
    W, H = 70, 80
    sc = Image.new("RGBA", (cols * W + 20, len(shapes) * H + 20), BG)
    for r, sh in enumerate(shapes):
        stacks = [cake_layers(sh)] + [cake_layers(sh, k) for k in range(1, 5)] + \
                 [cake_layers(sh, 1 + d % 4, deco=d + 1) for d in range(8)]
        for c, layers in enumerate(stacks):
            draw_cake(sc, layers, 10 + c * W + W / 2, 10 + r * H + H - 6, 0.5)
    return sc


def gif(names, path, scale=2):
    frames = []
    n = max(META[nm]["cels"] for nm in names)
    for f in range(n):
        w = sum(META[nm]["cel_w"] for nm in names)
        h = max(META[nm]["cel_h"] for nm in names)
        sc = Image.new("RGBA", (w, h), BG)
        x = 0
        for nm in names:
            m = META[nm]
            sc.alpha_composite(frame(nm, f % m["cels"]), (x, h - m["cel_h"]))
            x += m["cel_w"]
        frames.append(sc.resize((w * scale, h * scale), Image.NEAREST).convert("P", palette=Image.ADAPTIVE))
    frames[0].save(path, save_all=True, append_images=frames[1:], duration=125, loop=0)


def main():
    os.makedirs(OUT, exist_ok=True)
    composite().save(os.path.join(OUT, "composite.png"))
    menu().save(os.path.join(OUT, "menu.png"))
    cakes_sheet().save(os.path.join(OUT, "cakes.png"))
    gif(["bexa_south", "bexa_east", "bexa_north", "bexa_south_east", "bexa_north_west"],
        os.path.join(OUT, "walk.gif"))
    gif(["bexa_none", "bexa_none_zeri", "granny", "little_boy", "critic"], os.path.join(OUT, "idle.gif"))
    gif(["granny_menu", "santa_happy", "critic_bored", "rabbit_eat", "cupid"], os.path.join(OUT, "customers.gif"))
    print("previews in", OUT)


if __name__ == "__main__":
    main()
