"""The TV's programmes: small animated scenes of 8 cels for the set's 96x70 screen, each
a little show with a setting, characters and something that moves from cel to cel.

programme(kind, i, w, h) returns the SVG of cel i (drawn inside the screen's clip)."""
import math
import sys, os
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools"))
from artlib import PAL, INK, path, ellipse_d, smooth_d, poly_d, rrect_d, shade, light, mix, f


def _line(c):
    return mix(INK, c, 0.45)


def _rect(x, y, w, h, fill):
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x), f(y), f(w), f(h), fill)


def _cloud(x, y, s=1.0):
    d = smooth_d([(x - 10 * s, y + 3 * s), (x - 8 * s, y - 3 * s), (x - 2 * s, y - 6 * s),
                  (x + 5 * s, y - 5 * s), (x + 10 * s, y), (x + 8 * s, y + 4 * s, "c"),
                  (x - 8 * s, y + 4 * s, "c")])
    return path(d, "#ffffff", _line(PAL["sky"]), 1.2)


def _flower(x, y, c):
    g = path("M%s,%s v5" % (f(x), f(y)), "none", shade(PAL["leaf"]), 1.2)
    for k in range(5):
        a = k * 2 * math.pi / 5
        g += path(ellipse_d(x + 2.2 * math.cos(a), y + 2.2 * math.sin(a), 1.6, 1.6), c)
    return g + path(ellipse_d(x, y, 1.2, 1.2), PAL["lemon"])


def _face(x, y, s=1.0, mouth="smile"):
    g = path(ellipse_d(x - 2.6 * s, y, 1.1 * s, 1.5 * s), INK)
    g += path(ellipse_d(x + 2.6 * s, y, 1.1 * s, 1.5 * s), INK)
    g += path(ellipse_d(x - 2.3 * s, y - 0.6 * s, 0.45 * s, 0.45 * s), "#ffffff")
    g += path(ellipse_d(x + 2.9 * s, y - 0.6 * s, 0.45 * s, 0.45 * s), "#ffffff")
    g += path(ellipse_d(x - 4.6 * s, y + 2 * s, 1.2 * s, 0.8 * s), PAL["rose"])
    g += path(ellipse_d(x + 4.6 * s, y + 2 * s, 1.2 * s, 0.8 * s), PAL["rose"])
    if mouth == "open":
        g += path(ellipse_d(x, y + 3 * s, 1.3 * s, 1.1 * s), shade(PAL["berry"]), INK, 0.8)
    else:
        g += path("M%s,%s q%s,%s %s,0" % (f(x - 1.6 * s), f(y + 2.4 * s), f(1.6 * s), f(1.6 * s), f(3.2 * s)),
                  "none", INK, 0.9)
    return g


def _cartoon(i, w, h):
    """A cupcake hero hops over the hills, a bee buzzing after it, clouds drifting by."""
    t = i / 8.0
    g = _rect(0, 0, w, h, light(PAL["sky"], 0.25))
    g += path(ellipse_d(80, 14, 8, 8), PAL["lemon"], _line(PAL["lemon"]), 1.2)
    for k in range(8):
        a = k * math.pi / 4 + i * 0.2
        g += path("M%s,%s L%s,%s" % (f(80 + 10 * math.cos(a)), f(14 + 10 * math.sin(a)),
                                     f(80 + 13 * math.cos(a)), f(14 + 13 * math.sin(a))),
                  "none", PAL["lemon"], 1.4)
    g += _cloud(18 + 6 * t, 12) + _cloud(54 - 4 * t, 20, 0.8)
    g += path(smooth_d([(-4, 52), (20, 40), (46, 48), (72, 38), (100, 46), (100, 72, "c"), (-4, 72, "c")]),
              light(PAL["leaf"], 0.3), _line(PAL["leaf"]), 1.2)
    g += path(smooth_d([(-4, 60), (30, 52), (64, 58), (100, 52), (100, 72, "c"), (-4, 72, "c")]),
              PAL["leaf"], _line(PAL["leaf"]), 1.2)
    for x, y, c in ((10, 60, PAL["rose"]), (38, 58, PAL["lilac"]), (74, 60, PAL["rose"]),
                    (88, 57, "#ffffff")):
        g += _flower(x, y, c)
    # the cupcake: hops along an arc, squashed on landing
    x = 16 + i * 8
    hop = abs(math.sin(i * math.pi / 4))
    y = 56 - hop * 14
    sq = 1.0 if hop > 0.2 else 0.85
    g += path(ellipse_d(x, 58, 7 - hop * 2, 1.6), INK, extra='opacity="0.2"')
    g += '<g transform="translate(%s %s) scale(%s %s)">' % (f(x), f(y), f(2 - sq), f(sq))
    g += path(poly_d([(-7, -8), (7, -8), (5, 0), (-5, 0)]), PAL["sky"], INK, 1.2)
    g += path("M-3,-8 L-2.5,0 M1,-8 L1,0 M4.5,-8 L3.5,0", "none", shade(PAL["sky"]), 0.8)
    g += path(smooth_d([(-8, -8), (-7, -14), (0, -19), (7, -14), (8, -8), (0, -7, "c")]),
              PAL["rose"], INK, 1.2)
    g += path(ellipse_d(0, -20.5, 1.8, 1.8), PAL["berry"], INK, 0.9)
    g += _face(0, -12.5, 0.75, "open" if hop > 0.6 else "smile")
    g += "</g>"
    # the bee, a step behind
    bx, by = x - 16, 30 + 4 * math.sin(i * 1.3)
    g += path(ellipse_d(bx - 1, by - 3, 2.5, 1.6), "#ffffff", _line(PAL["sky"]), 0.7, extra='opacity="0.9"')
    g += path(ellipse_d(bx, by, 3.6, 2.6), PAL["lemon"], INK, 1)
    g += path("M%s,%s v4 M%s,%s v4" % (f(bx - 1), f(by - 2), f(bx + 1.2), f(by - 2)), "none", INK, 0.9)
    return g


def _news(i, w, h):
    """The bakery news: a presenter at her desk, a cake in the picture box, a live tag and a
    ticker running along the bottom."""
    wall = mix(PAL["teal"], PAL["sky"], 0.45)
    g = _rect(0, 0, w, h, wall)
    for k in range(5):
        g += path("M%d,0 V%d" % (8 + k * 20, h), "none", light(wall, 0.35), 5, extra='opacity="0.5"')
    # the picture box with a cake
    g += path(rrect_d(54, 8, 34, 26, 3), light(PAL["peach"], 0.3), INK, 1.4)
    g += path(ellipse_d(71, 27, 10, 3), PAL["sponge"], INK, 1)
    g += path(rrect_d(61, 19, 20, 8, 2), PAL["sponge"], INK, 1)
    g += path(smooth_d([(61, 21), (66, 17), (71, 18), (76, 17), (81, 21), (71, 23, "c")]), PAL["rose"], INK, 1)
    g += path(ellipse_d(71, 15.5, 1.6, 1.6), PAL["berry"], INK, 0.8)
    if i % 4 < 2:   # a sparkle over the cake
        g += path("M%s,12 l1,2.5 l2.5,1 l-2.5,1 l-1,2.5 l-1,-2.5 l-2.5,-1 l2.5,-1 Z" % f(84), "#ffffff")
    # the presenter
    px = 28
    g += path(smooth_d([(px - 11, 48), (px - 9, 31), (px, 28), (px + 9, 31), (px + 11, 48)]),
              PAL["berry"], INK, 1.4)
    g += path("M%s,30 l%s,7 l%s,-7" % (f(px - 3), f(3), f(3)), "#ffffff", INK, 0.9)
    g += path(smooth_d([(px - 8, 24), (px - 8, 12), (px, 7), (px + 8, 12), (px + 8, 24), (px, 22, "c")]),
              PAL["cocoa"], INK, 1.3)
    g += path(ellipse_d(px, 17, 6, 7), PAL["skin"], INK, 1.2)
    g += path(smooth_d([(px - 6.5, 15), (px - 3, 10), (px + 6.5, 13), (px + 1, 10.5, "c")], closed=False),
              PAL["cocoa"], INK, 1)
    g += _face(px, 17, 0.6, "open" if i % 2 else "smile")
    # desk
    g += path(rrect_d(4, 44, 50, 16, 2), PAL["crust"], INK, 1.4)
    g += path("M6,47.5 H52", "none", light(PAL["crust"]), 1.4)
    g += path(rrect_d(20, 50, 16, 5, 1.5), PAL["lemon"], _line(PAL["lemon"]), 0.8)
    # live tag and ticker
    g += path(rrect_d(4, 4, 22, 8, 2), PAL["berry"], INK, 1)
    g += path(ellipse_d(8, 8, 1.6, 1.6), "#ffffff" if i % 2 == 0 else light(PAL["berry"]))
    g += path("M11,6.5 v3 h2 M14.5,6.5 v3 M16.5,6.5 l1,3 l1,-3 M22.5,6.5 h-2 v3 h2 M20.5,8 h1.6", "none",
              "#ffffff", 0.9)
    g += _rect(0, h - 10, w, 10, PAL["cream"])
    g += path("M0,%s H%d" % (f(h - 10), w), "none", INK, 1.2)
    g += _rect(0, h - 10, 16, 10, PAL["berry"])
    off = -(i * 9) % 36
    for k in range(5):
        x = 20 + off + k * 18
        g += path("M%s,%s h%s" % (f(x), f(h - 5), f(10 if k % 2 else 13)), "none", INK, 1.6)
    return g


def _food(i, w, h):
    """The cooking show: a chef whisks batter by her stand cake, steam rising from the pie."""
    tile = light(PAL["mint"], 0.5)
    g = _rect(0, 0, w, h, tile)
    for y in range(0, 50, 10):
        g += path("M0,%d H%d" % (y, w), "none", mix(tile, PAL["mint"], 0.6), 1)
        for x in range(-5 if (y // 10) % 2 else 0, w, 12):
            g += path("M%d,%d v10" % (x, y), "none", mix(tile, PAL["mint"], 0.6), 1)
    # shelf with jars
    g += path("M54,16 H92", "none", PAL["crust"], 3)
    for x, c in ((60, PAL["rose"]), (70, PAL["lemon"]), (80, PAL["lilac"])):
        g += path(rrect_d(x - 3.5, 7, 7, 8, 2), light(c, 0.4), INK, 1)
        g += path(rrect_d(x - 3.5, 6, 7, 2.5, 1), c, INK, 0.8)
    # the chef
    cx = 26
    g += path(smooth_d([(cx - 11, 50), (cx - 9, 33), (cx, 30), (cx + 9, 33), (cx + 11, 50)]),
              "#ffffff", INK, 1.4)
    g += path(ellipse_d(cx, 22, 6, 6.5), PAL["skin"], INK, 1.2)
    g += path(smooth_d([(cx - 6, 17), (cx - 8, 10), (cx - 3, 7), (cx + 3, 7), (cx + 8, 10), (cx + 6, 17)]),
              "#ffffff", INK, 1.2)
    g += path("M%s,17 H%s" % (f(cx - 6), f(cx + 6)), "none", INK, 1.2)
    g += path(smooth_d([(cx - 6, 21), (cx - 7, 26), (cx - 5, 24)], closed=False), "none", PAL["copper"], 2)
    g += _face(cx, 22.5, 0.6)
    # counter
    g += path(rrect_d(-2, 46, w + 4, 26, 0), PAL["crust"], INK, 1.4)
    g += path("M0,49.5 H%d" % w, "none", light(PAL["crust"]), 1.5)
    g += path("M0,56 H%d" % w, "none", shade(PAL["crust"], 0.6), 1)
    # bowl and the whisk going round
    g += path("M%s,40 a9,7 0 0,0 18,0 Z" % f(cx + 1), light(PAL["sky"], 0.3), INK, 1.2)
    g += path(ellipse_d(cx + 10, 40, 9, 2.2), PAL["cream"], INK, 1)
    a = i * math.pi / 4
    wx, wy = cx + 10 + 4 * math.cos(a), 38 + 1.2 * math.sin(a)
    g += path("M%s,%s L%s,%s" % (f(wx), f(wy), f(wx + 4), f(wy - 11)), "none", PAL["steel"], 1.6)
    g += path(ellipse_d(wx, wy - 2, 2, 3), "none", PAL["steel"], 1)
    g += path("M%s,33 l6,-2" % f(cx + 6), "none", PAL["skin"], 2.4)
    # the stand cake
    sx = 72
    g += path("M%s,46 l-5,0 l5,-4 l5,4 Z" % f(sx), PAL["steel"], INK, 1)
    g += path(rrect_d(sx - 12, 33, 24, 9, 2), PAL["sponge"], INK, 1.2)
    g += path(smooth_d([(sx - 12, 35), (sx - 6, 31), (sx, 32), (sx + 6, 31), (sx + 12, 35), (sx, 37, "c")]),
              PAL["rose"], INK, 1)
    for k in range(3):
        g += path(ellipse_d(sx - 6 + k * 6, 31, 1.6, 1.6), PAL["berry"], INK, 0.7)
    # steam
    for k in range(2):
        yy = 26 - ((i * 3 + k * 12) % 20)
        g += path("M%s,%s q-2,-3 0,-6 q2,-3 0,-6" % (f(sx - 4 + k * 8), f(yy + 6)), "none", "#ffffff", 1.6,
                  extra='opacity="%s"' % f(0.9 - ((i * 3 + k * 12) % 20) / 25.0))
    return g


def _sport(i, w, h):
    """A match: striped pitch, goal and net, two players after the ball, a crowd and a score."""
    g = _rect(0, 0, w, 16, light(PAL["lilac"], 0.3))
    for k in range(24):
        x = 2 + k * 4
        c = [PAL["berry"], PAL["lemon"], PAL["sky"], PAL["rose"]][k % 4]
        g += path(ellipse_d(x, 10 + (1 if (k + i) % 3 == 0 else 0), 1.8, 1.8), c)
    g += path("M0,14 H%d" % w, "none", shade(PAL["lilac"], 0.7), 2)
    for k in range(6):
        g += _rect(k * 16, 16, 16, h - 16, PAL["leaf"] if k % 2 else light(PAL["leaf"], 0.18))
    g += path("M4,20 H92 M48,20 V%d" % h, "none", "#ffffff", 1.2)
    g += path(ellipse_d(48, 44, 9, 5), "none", "#ffffff", 1.2)
    # the goal on the right with its net
    g += path("M84,26 h10 v22 h-10", "none", "#ffffff", 1.8)
    for k in range(4):
        g += path("M%d,26 v22" % (86 + k * 2), "none", "#ffffff", 0.5, extra='opacity="0.7"')
        g += path("M84,%d h10" % (30 + k * 5), "none", "#ffffff", 0.5, extra='opacity="0.7"')

    def player(x, y, shirt, step):
        p = path(ellipse_d(x, y + 11, 4.5, 1.3), INK, extra='opacity="0.2"')
        p += path("M%s,%s l%s,5 M%s,%s l%s,5" % (f(x - 1), f(y + 5), f(-2 * step), f(x + 1), f(y + 5), f(2 * step)),
                  "none", INK, 1.8)
        p += path(rrect_d(x - 3.5, y - 2, 7, 8, 2), shirt, INK, 1)
        p += path(ellipse_d(x, y - 5, 3, 3), PAL["skin"], INK, 1)
        return p

    t = i / 8.0
    bx, by = 24 + 56 * t, 46 - 10 * math.sin(t * math.pi)
    g += player(18 + 50 * t, 40, PAL["berry"], 1 if i % 2 else -1)
    g += player(60 + 14 * math.sin(i), 34, PAL["sky"], -1 if i % 2 else 1)
    g += path(ellipse_d(bx, 52, 2.5, 0.8), INK, extra='opacity="0.25"')
    g += path(ellipse_d(bx, by, 2.6, 2.6), "#ffffff", INK, 1)
    g += path(ellipse_d(bx, by, 0.9, 0.9), INK)
    # score
    g += path(rrect_d(3, 2, 30, 9, 2), DARK, INK, 1)
    g += path("M7,6.5 h5 M21,6.5 h5", "none", "#ffffff", 1.6)
    g += path(ellipse_d(17, 6.5, 1, 1), PAL["lemon"])
    return g


def _animals(i, w, h):
    """Nature hour: a bunny hops across the meadow by the pond, a duck paddles, a bird flies."""
    g = _rect(0, 0, w, h, light(PAL["sky"], 0.35))
    g += _cloud(70 - 3 * (i / 8.0), 10, 0.9)
    g += path(smooth_d([(-4, 40), (30, 34), (70, 38), (100, 34), (100, 72, "c"), (-4, 72, "c")]),
              PAL["leaf"], _line(PAL["leaf"]), 1.2)
    # a tree on the left
    g += path(rrect_d(9, 26, 5, 16, 1.5), PAL["cocoa"], INK, 1)
    g += path(smooth_d([(2, 26), (4, 14), (12, 8), (20, 14), (22, 26), (12, 30, "c")]),
              shade(PAL["leaf"], 0.5), INK, 1.2)
    for x, y in ((8, 18), (15, 22), (13, 13)):
        g += path(ellipse_d(x, y, 1.5, 1.5), PAL["berry"])
    # the pond and the duck
    g += path(ellipse_d(70, 56, 22, 7), PAL["sky"], _line(PAL["sky"]), 1.2)
    g += path("M58,55 q3,-1.5 6,0 M72,58 q3,-1.5 6,0", "none", "#ffffff", 1, extra='opacity="0.8"')
    dx = 62 + 3 * math.sin(i * math.pi / 4)
    g += path(smooth_d([(dx - 6, 54), (dx - 5, 50), (dx + 3, 50), (dx + 5, 54), (dx, 55.5, "c")]),
              PAL["lemon"], INK, 1)
    g += path(ellipse_d(dx + 4, 47.5, 2.8, 2.8), PAL["lemon"], INK, 1)
    g += path("M%s,47.5 l3,0.8 l-3,0.8 Z" % f(dx + 6.3), PAL["copper"], INK, 0.6)
    g += path(ellipse_d(dx + 4.6, 47, 0.6, 0.6), INK)
    # the bunny
    bx = 20 + i * 6
    hop = abs(math.sin(i * math.pi / 4)) * 7
    by = 50 - hop
    g += path(ellipse_d(bx, 54, 6, 1.4), INK, extra='opacity="0.2"')
    g += path(ellipse_d(bx, by, 6.5, 5), "#ffffff", INK, 1.2)
    g += path(ellipse_d(bx - 6, by + 0.5, 2, 2), "#ffffff", INK, 1)
    g += path(ellipse_d(bx + 3, by - 10, 1.6, 4.5), "#ffffff", INK, 1)
    g += path(ellipse_d(bx + 6.5, by - 9.5, 1.6, 4.5), "#ffffff", INK, 1)
    g += path(ellipse_d(bx + 3, by - 10, 0.6, 3), PAL["rose"])
    g += path(ellipse_d(bx + 5, by - 4, 4.2, 3.8), "#ffffff", INK, 1.1)
    g += path(ellipse_d(bx + 6.5, by - 4.5, 0.8, 1.1), INK)
    g += path(ellipse_d(bx + 8.6, by - 3, 0.8, 0.6), PAL["rose"])
    # the bird, wings up and down
    fx, fy = 84 - i * 7, 20 + 2 * math.sin(i)
    up = 1 if i % 2 == 0 else -1
    g += path("M%s,%s q3,%s 6,0 q3,%s 6,0" % (f(fx - 6), f(fy), f(-4 * up), f(-4 * up)), "none", INK, 1.3)
    for x, c in ((30, PAL["rose"]), (44, PAL["lemon"]), (88, PAL["lilac"])):
        g += _flower(x, 42, c)
    return g


DARK = mix(INK, PAL["cocoa"], 0.25)
SHOWS = {"cartoon": _cartoon, "news": _news, "food": _food, "sport": _sport, "animals": _animals}


def programme(kind, i, w, h):
    return SHOWS[kind](i, w, h)
