"""Small play items: hearts, the order bubble, money, leaving puffs, the cake box, the day
clock and its hand, the closed sign, the progress dial, click marker, tray, highlights and
the tutorial's arrows and text box.

Cel layouts (frame 0 is the bottom cel unless a picture says 'cel_order'):
  heart                 22x22, 1 cel          heart_in/out/fly_in/fly_out  22x22, 8 cels
  circle, circle_hl     110x110 bubble         money, money_fl  40x40 (drawn at 40x40)
  cust_puff_happy/angry 5 cels of 120x120      money_puff       5 cels of 64x64
  box_top               21 columns of 128x150 (frame = column)  box_bottom 72x80
  readycircle           16 cels of 30x30 (cel 15, the bottom, at the start of a cycle)
  clock 110x110 dial, clock_ruler 16x61 hand turning about (8, 38)."""
import math
import sys, os
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools"))
sys.path.insert(0, os.path.dirname(__file__))
from artlib import (star_points, PAL, INK, Svg, Figure, path, ellipse_d, smooth_d, poly_d, rrect_d, shade,
                    light, mix, strip, f)
import _grid


def heart_d(cx, cy, r):
    """A heart centred at (cx, cy), r = half width."""
    k = r / 10.0
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s "
            "C%s,%s %s,%s %s,%s Z" % (
                f(cx), f(cy + 9 * k),
                f(cx - 6 * k), f(cy + 4 * k), f(cx - 10 * k), f(cy + 1 * k), f(cx - 10 * k), f(cy - 3 * k),
                f(cx - 10 * k), f(cy - 8 * k), f(cx - 4 * k), f(cy - 10 * k), f(cx), f(cy - 5 * k),
                f(cx + 4 * k), f(cy - 10 * k), f(cx + 10 * k), f(cy - 8 * k), f(cx + 10 * k), f(cy - 3 * k),
                f(cx + 10 * k), f(cy + 1 * k), f(cx + 6 * k), f(cy + 4 * k), f(cx), f(cy + 9 * k)))


def _heart(svg, cx, cy, r, col=PAL["berry"], alpha=1.0, sw=2.2):
    op = '' if alpha >= 1 else ' opacity="%s"' % f(alpha)
    s = '<g%s>' % op
    s += path(heart_d(cx, cy, r), col, INK, sw)
    s += path(ellipse_d(cx - r * 0.45, cy - r * 0.35, r * 0.22, r * 0.16), light(col))
    s += "</g>"
    svg.add(s)


def heart():
    svg = Svg(22, 22, "heart")
    _heart(svg, 11, 11, 8.5)
    return svg, dict(cels=1, rows=1, cols=1, cel_w=22, cel_h=22)


def heart_anim(kind):
    """8 cels.  in: grows from nothing; out: bursts and fades; fly_in: drops in from above;
    fly_out: rises and fades.  The game counts the cel number down from 8 (drawing cel 8
    .. 1, then the plain heart): frame 0 at the bottom is the first picture shown."""
    cels = []
    for i in range(8):
        t = i / 7.0

        def draw(svg, t=t):
            if kind == "in":
                r = 2 + 8 * t + (1.2 if 0.6 < t < 0.95 else 0)
                _heart(svg, 11, 11, min(r, 10))
            elif kind == "out":
                r = 9 + 2 * t
                _heart(svg, 11, 11, r * (1 - 0.5 * t), alpha=1 - 0.8 * t)
                for a in range(6):
                    ang = a * math.pi / 3
                    d = 3 + 7 * t
                    svg.add(path(ellipse_d(11 + d * math.cos(ang), 11 + d * math.sin(ang), 1.4, 1.4),
                                 PAL["rose"], extra='opacity="%s"' % f(1 - t)))
            elif kind == "fly_in":
                _heart(svg, 11, 2 + 9 * t + (10 - 10 * t) * 0 + (0 if t > 0.9 else 0), 4 + 5 * t,
                       col=PAL["lemon"] if t < 0.5 else PAL["berry"], alpha=0.5 + 0.5 * t)
            else:
                _heart(svg, 11, 11 - 8 * t, 9 - 4 * t, col=PAL["berry"], alpha=1 - 0.85 * t)
        cels.append(draw)
    return strip(22, 22, cels, "heart " + kind), dict(cels=8, rows=8, cols=1, cel_w=22, cel_h=22,
                                                     edges_ok=True)


def bubble(hl=False):
    """The thought bubble that shows the wanted cake; drawn at about its own size.  The game
    centres the cake on the picture's middle, so the circle is centred on it too and the
    tail keeps to the lower left corner."""
    W = 110
    svg = Svg(W, W, "order bubble" + (" highlighted" if hl else ""))
    fill = "#ffffff" if not hl else mix("#ffffff", PAL["lemon"], 0.35)
    line = INK if not hl else mix(INK, PAL["berry"], 0.5)
    svg.add(path(ellipse_d(56, 59, 47, 42), INK, extra='opacity="0.15"'))
    svg.add(path(ellipse_d(55, 55, 47, 43), fill, line, 3))
    svg.add(path(ellipse_d(16, 98, 6, 5), fill, line, 2.5))
    svg.add(path(ellipse_d(7.5, 104.5, 3.2, 2.8), fill, line, 2))
    svg.add(path(smooth_d([(23, 33), (35, 20), (53, 15)], closed=False), "none",
                 light(PAL["sky"], 0.3), 3, extra='opacity="0.8"'))
    if hl:
        for a in range(8):
            ang = a * math.pi / 4 + 0.3
            x, y = 55 + 50 * math.cos(ang), 55 + 46 * math.sin(ang)
            if 4 < x < 106 and 4 < y < 106:
                svg.add(path(ellipse_d(x, y, 1.8, 1.8), PAL["lemon"], INK, 0.8))
    return svg


def money(flash=False):
    svg = Svg(40, 40, "payment" + (" flash" if flash else ""))
    coin = PAL["lemon"] if not flash else light(PAL["lemon"], 0.7)
    # a banknote under two coins
    svg.add(path(rrect_d(4, 11, 26, 16, 2), PAL["leaf"] if not flash else light(PAL["leaf"], 0.6),
                 INK, 2, extra='transform="rotate(-12 17 19)"'))
    svg.add(path(ellipse_d(17, 19, 4, 4), "none", shade(PAL["leaf"]), 1.5,
                 extra='transform="rotate(-12 17 19)"'))
    for cx, cy in ((27, 25), (21, 29)):
        svg.add(path(ellipse_d(cx, cy + 1.5, 9, 6), shade(coin), INK, 2))
        svg.add(path(ellipse_d(cx, cy, 9, 6), coin, INK, 2))
        svg.add(path("M%s,%s h5" % (f(cx - 2.5), f(cy)), "none", shade(coin, 1.3), 1.8))
    if flash:
        for x, y in ((33, 9), (8, 30)):
            svg.add(path("M%s,%s l1.5,3.5 l3.5,1.5 l-3.5,1.5 l-1.5,3.5 l-1.5,-3.5 l-3.5,-1.5 "
                         "l3.5,-1.5 Z" % (f(x), f(y - 5)), "#ffffff", INK, 0.8))
    return svg


def puff(kind, size=120):
    """5 cels; frame 0 (bottom) is the first shown: a burst that opens and fades."""
    cels = []
    for i in range(5):
        t = i / 4.0

        def draw(svg, t=t):
            c = size / 2
            if kind == "happy":
                col, acc = "#ffffff", PAL["rose"]
            elif kind == "angry":
                col, acc = mix(PAL["steel"], INK, 0.25), PAL["berry"]
            else:
                col, acc = light(PAL["lemon"], 0.5), PAL["lemon"]
            r = size * (0.16 + 0.2 * t)
            op = 1 - 0.7 * t
            g = ""
            for a in range(7):
                ang = a * 2 * math.pi / 7 + t
                x, y = c + r * math.cos(ang), c + r * 0.8 * math.sin(ang)
                rr = size * (0.12 + 0.05 * math.sin(a * 1.7)) * (1 - 0.3 * t)
                g += path(ellipse_d(x, y, rr, rr), col, mix(INK, col, 0.5), 2)
            g += path(ellipse_d(c, c, r * 0.9, r * 0.75), col)
            if kind == "happy":
                for a in range(4):
                    ang = a * math.pi / 2 + 0.7
                    d = r * 1.5
                    g += path(heart_d(c + d * math.cos(ang), c + d * 0.8 * math.sin(ang), size * 0.07),
                              acc, INK, 1.2)
            elif kind == "angry":
                g += path("M%s,%s l%s,%s m0,%s l%s,%s" % (
                    f(c - 9), f(c - 9), f(18), f(18), f(-18), f(-18), f(18)), "none", acc, 4)
                for a in range(3):
                    x = c - r + a * r
                    g += path("M%s,%s l-4,6 l4,0 l-4,6" % (f(x), f(c - r - 8)), "none", acc, 2.2)
            else:
                # coins tossed out of the puff, turning as they fly, and sparkles between them
                for a in range(3):
                    ang = -math.pi / 2 + (a - 1) * 0.9
                    d = r * (0.3 + 0.55 * t)
                    x, y = c + d * math.cos(ang), c + d * math.sin(ang) - 2
                    turn = abs(math.cos(t * 3 + a))
                    cw = size * 0.11 * (0.35 + 0.65 * turn)
                    g += path(ellipse_d(x, y, cw, size * 0.11), acc, shade(acc, 1.3), 1.5)
                    if turn > 0.5:
                        g += path(ellipse_d(x, y, cw * 0.6, size * 0.065), "none", shade(acc, 0.7), 1)
                for a in range(2):
                    x, y = c + (a * 2 - 1) * r * 1.1, c + r * 0.5
                    k = size * 0.05 * (1 - 0.5 * t)
                    g += path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s q%s,%s %s,%s q%s,%s %s,%s Z" % (
                        f(x), f(y - 2 * k), f(k * 0.3), f(k * 1.7), f(k * 2), f(k * 2), f(-k * 1.7), f(k * 0.3),
                        f(-k * 2), f(k * 2), f(-k * 0.3), f(-k * 1.7), f(-k * 2), f(-k * 2), f(k * 1.7),
                        f(-k * 0.3), f(k * 2), f(-k * 2)), "#ffffff", shade(acc, 1.0), 1)
            svg.add('<g opacity="%s">%s</g>' % (f(op), g))
        cels.append(draw)
    return strip(size, size, cels, "puff " + kind), dict(cels=5, rows=5, cols=1, cel_w=size,
                                                        cel_h=size)


# ------------------------------------------------------------------ cake box
BOX = PAL["rose"]
BOX_W, BOX_H = 128, 150


def _box_closed(svg, x, y, bow=1.0, alpha=1.0):
    """The closed box with its lid, front face from (x-34, y) to (x+34, y+66)."""
    g = ""
    g += path(rrect_d(x - 34, y + 6, 68, 60, 4), BOX, INK, 3)
    g += path(poly_d([(x + 14, y + 8), (x + 34, y + 8), (x + 34, y + 66), (x + 18, y + 66)]),
              shade(BOX), extra='opacity="0.8"')
    g += path(rrect_d(x - 34, y + 6, 68, 60, 4), "none", INK, 3)
    g += path(rrect_d(x - 38, y - 4, 76, 14, 4), light(BOX, 0.4), INK, 3)
    g += path("M%s,%s V%s" % (f(x), f(y - 4), f(y + 66)), "none", PAL["cream"], 6)
    g += path("M%s,%s V%s" % (f(x), f(y - 4), f(y + 66)), "none", PAL["berry"], 2)
    if bow > 0:
        s = bow
        g += path(smooth_d([(x, y - 4), (x - 16 * s, y - 16 * s, "c"), (x - 18 * s, y - 2, "c")]),
                  PAL["cream"], INK, 2)
        g += path(smooth_d([(x, y - 4), (x + 16 * s, y - 16 * s, "c"), (x + 18 * s, y - 2, "c")]),
                  PAL["cream"], INK, 2)
        g += path(ellipse_d(x, y - 4, 4 * s, 3.5 * s), PAL["berry"], INK, 1.6)
    svg.add('<g opacity="%s">%s</g>' % (f(alpha), g) if alpha < 1 else g)


def box_top():
    """21 columns, frame = column: 0-4 the lid appears above, 5-10 it comes down and closes
    the box, 11-15 the ribbon is tied, 16-20 the tied box with a sparkle."""
    cels = []
    for i in range(21):
        def draw(svg, i=i):
            cx = 64
            if i < 5:
                # the lid hovering above, fading in
                y = 6 + i * 2
                svg.add('<g opacity="%s">%s</g>' % (f(0.4 + 0.12 * i), path(
                    rrect_d(cx - 38, y, 76, 14, 4), light(BOX, 0.4), INK, 3)))
            elif i < 11:
                y = 16 + (i - 5) * 8.4
                if i < 8:
                    svg.add(path(rrect_d(cx - 38, y, 76, 14, 4), light(BOX, 0.4), INK, 3))
                else:
                    _box_closed(svg, cx, 66 + (10 - i) * 2, bow=0)
            elif i < 16:
                _box_closed(svg, cx, 66, bow=(i - 10) / 5.0)
            else:
                _box_closed(svg, cx, 66 - (2 if i % 2 else 0), bow=1.0)
                k = (i - 15) / 5.0
                for sx, sy in ((cx + 40, 56), (cx - 44, 80)):
                    svg.add(path("M%s,%s l2,5 l5,2 l-5,2 l-2,5 l-2,-5 l-5,-2 l5,-2 Z" % (
                        f(sx), f(sy - 7 * k - 4)), "#ffffff", INK, 1))
        cels.append(draw)
    return _grid.row(BOX_W, BOX_H, cels, "cake box lid, tying"), _grid.info_row(BOX_W, BOX_H, 21)


def box_bottom():
    svg = Svg(72, 80, "cake box, open")
    svg.add(path(poly_d([(4, 22), (68, 22), (68, 76), (4, 76)]), shade(BOX, 0.7), INK, 3))
    svg.add(path(poly_d([(4, 44), (68, 44), (68, 76), (4, 76)]), BOX, INK, 3))
    svg.add(path(poly_d([(50, 44), (68, 44), (68, 76), (54, 76)]), shade(BOX), extra='opacity="0.8"'))
    svg.add(path(poly_d([(4, 44), (68, 44), (68, 76), (4, 76)]), "none", INK, 3))
    svg.add(path(poly_d([(4, 44), (-0, 36), (4, 22)]), light(BOX, 0.3), INK, 2))
    svg.add(path("M10,60 H62", "none", PAL["cream"], 3))
    return svg


# ------------------------------------------------------------------ clock and signs
def clock():
    """The day clock hangs from the top of the screen: the game draws the picture 20 px
    above the screen's top edge, so only the straps reach into those rows; the bow and
    the whole dial (centre (55, 55), where the hand turns) show below them."""
    svg = Svg(110, 110, "day clock dial")
    # two ribbon straps running up out of the screen, and their bow
    for x in (44, 66):
        svg.add(path(rrect_d(x - 4, 1.5, 8, 30, 2), PAL["rose"], INK, 2))
        svg.add(path("M%s,4 V28" % f(x - 1.5), "none", light(PAL["rose"]), 1.6))
    svg.add(path(ellipse_d(55, 90, 30, 6), INK, extra='opacity="0.18"'))
    svg.add(path(ellipse_d(55, 56.5, 32, 32), shade(PAL["berry"]), INK, 3))
    svg.add(path(ellipse_d(55, 55, 32, 32), PAL["berry"], INK, 3))
    svg.add(path(smooth_d([(30, 40), (40, 29), (55, 25)], closed=False), "none", light(PAL["berry"]), 2.5))
    svg.add(path(ellipse_d(55, 55, 25.5, 25.5), PAL["cream"], INK, 2.5))
    # day (sun) and night (moon) halves
    svg.add(path("M55,29.5 A25.5,25.5 0 0,1 55,80.5 Z", mix(PAL["cream"], PAL["lemon"], 0.45)))
    svg.add(path(ellipse_d(55, 55, 25.5, 25.5), "none", INK, 2.5))
    for i in range(12):
        a = i * math.pi / 6
        r0 = 19 if i % 3 else 16.5
        svg.add(path("M%s,%s L%s,%s" % (f(55 + r0 * math.sin(a)), f(55 - r0 * math.cos(a)),
                                         f(55 + 22 * math.sin(a)), f(55 - 22 * math.cos(a))),
                     "none", INK, 2.4 if i % 3 == 0 else 1.5))
    svg.add(path(ellipse_d(67, 45, 4, 4), PAL["lemon"], INK, 1.5))
    svg.add(path("M40,63 a4.5,4.5 0 1,0 5,-6 a3.5,3.5 0 1,1 -5,6 Z", PAL["lilac"], INK, 1.4))
    # the bow over the straps, tied on the dial's rim below the hidden rows (y < 20)
    by = 29
    for sgn in (-1, 1):
        svg.add(path(smooth_d([(55, by), (55 + sgn * 11, by - 6), (55 + sgn * 16, by - 0.5, "c"),
                               (55 + sgn * 11, by + 5)]), PAL["rose"], INK, 2))
    svg.add(path(smooth_d([(47, by - 3), (43, by - 3.5)], closed=False), "none", light(PAL["rose"]), 1.5))
    svg.add(path(ellipse_d(55, by, 3.6, 3.6), shade(PAL["rose"]), INK, 2))
    return svg


def clock_ruler():
    """The hand: drawn rotated about (8, 38), pointing up at rest; it reaches 24 px, inside
    the dial's face."""
    svg = Svg(16, 61, "clock hand")
    svg.add(path(smooth_d([(8, 14, "c"), (11, 31), (10.5, 38), (9.3, 48, "c"), (6.7, 48, "c"), (5.5, 38),
                           (5, 31)]), PAL["cocoa"], INK, 2))
    svg.add(path(ellipse_d(8, 38, 4, 4), PAL["lemon"], INK, 2))
    return svg


def closed_sign():
    svg = Svg(100, 80, "closed sign")
    svg.add(path("M30,4 L50,20 L70,4", "none", PAL["cocoa"], 2.5))
    svg.add(path(ellipse_d(50, 20, 3, 3), PAL["lemon"], INK, 1.2))
    svg.add(path(rrect_d(4, 22, 92, 52, 8), INK, extra='opacity="0.2"'))
    svg.add(path(rrect_d(3.5, 19.5, 92, 52, 8), PAL["berry"], INK, 3))
    svg.add(path(rrect_d(10.5, 26.5, 78, 38, 5), PAL["cream"], mix(INK, PAL["berry"], 0.4), 2))
    # "CLOSED" in block letters drawn as strokes
    x, y, h = 18, 36, 18
    st = mix(INK, PAL["berry"], 0.2)
    letters = [
        "M%s,%s a6,9 0 1,0 0,%s" % (f(x + 8), f(y), f(h)),
        "M%s,%s v%s h7" % (f(x + 12), f(y), f(h)),
        "M%s,%s a5,9 0 1,0 0.1,0 Z" % (f(x + 28), f(y)),
        "M%s,%s c-6,-2 -9,6 -2,8 c7,2 5,11 -3,9" % (f(x + 42), f(y + 1)),
        "M%s,%s h-7 v%s h7 M%s,%s h6" % (f(x + 52), f(y), f(h), f(x + 45), f(y + 9)),
        "M%s,%s v%s c9,0 9,-%s 0,-%s" % (f(x + 56), f(y), f(h), f(h), f(h)),
    ]
    for d in letters:
        svg.add(path(d, "none", st, 3.2))
    return svg


def readycircle():
    """16 cels, 30x30: a pie that fills; the game shows cel 15 (bottom) at the start of a
    cycle and cel 0 (top) at the end, so cel 15 is empty and cel 0 is full."""
    cels = []
    for k in range(16):
        frac = (15 - k) / 15.0

        def draw(svg, frac=frac):
            svg.add(path(ellipse_d(15, 15, 12.5, 12.5), PAL["cream"], INK, 2.5))
            if frac >= 0.999:
                svg.add(path(ellipse_d(15, 15, 10, 10), PAL["leaf"]))
            elif frac > 0:
                a = 2 * math.pi * frac
                x, y = 15 + 10 * math.sin(a), 15 - 10 * math.cos(a)
                svg.add(path("M15,15 L15,5 A10,10 0 %d,1 %s,%s Z" % (1 if frac > 0.5 else 0, f(x), f(y)),
                             mix(PAL["lemon"], PAL["leaf"], frac)))
            svg.add(path("M15,15 L15,6", "none", INK, 1.5))
        cels.append(draw)
    return _grid.column_top(30, 30, cels, "progress dial"), _grid.info_column(30, 30, 16)


def clicked():
    svg = Svg(30, 30, "click marker")
    for a in range(8):
        ang = a * math.pi / 4
        svg.add(path("M%s,%s L%s,%s" % (f(15 + 7 * math.cos(ang)), f(15 + 7 * math.sin(ang)),
                                         f(15 + 10.5 * math.cos(ang)), f(15 + 10.5 * math.sin(ang))),
                     "none", INK, 4.5))
        svg.add(path("M%s,%s L%s,%s" % (f(15 + 7 * math.cos(ang)), f(15 + 7 * math.sin(ang)),
                                         f(15 + 10.5 * math.cos(ang)), f(15 + 10.5 * math.sin(ang))),
                     "none", PAL["lemon"], 2))
    svg.add(path(ellipse_d(15, 15, 4, 4), PAL["berry"], INK, 1.5))
    return svg


def caketray():
    """The tray under a carried cake (drawn at its own size, 80% of it above the cake's
    floor line)."""
    svg = Svg(64, 22, "carried cake tray")
    svg.add(path(ellipse_d(32, 12, 28, 6), shade(PAL["steel"]), INK, 2.5))
    svg.add(path(ellipse_d(32, 10, 28, 6), PAL["steel"], INK, 2.5))
    svg.add(path(ellipse_d(32, 10, 22, 4), light(PAL["steel"], 0.6)))
    svg.add(path(ellipse_d(32, 10, 14, 2.5), "#ffffff", extra='opacity="0.5"'))
    return svg


def cupcake_hl():
    svg = Svg(64, 64, "shelf slot highlight (stretched)")
    gid = svg.uid("g")
    svg.defs.append('<radialGradient id="%s" cx="0.5" cy="0.75" r="0.6">'
                    '<stop offset="0" stop-color="%s" stop-opacity="0.9"/>'
                    '<stop offset="0.6" stop-color="%s" stop-opacity="0.5"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
                    % (gid, "#fffbe0", PAL["lemon"], PAL["lemon"]))
    svg.add('<rect x="0" y="0" width="64" height="64" fill="url(#%s)"/>' % gid)
    return svg, dict(edges_ok=True)


def arrow(down=False):
    w, h = (64, 48) if not down else (48, 64)
    svg = Svg(w, h, "tutorial arrow")
    pts = [(4, 16), (36, 16), (36, 5), (60, 24), (36, 43), (36, 32), (4, 32)]
    if down:
        pts = [(y, x) for (x, y) in pts]
    svg.add(path(poly_d([(x + 2, y + 3) for x, y in pts]), INK, extra='opacity="0.2"'))
    svg.add(path(poly_d(pts), PAL["berry"], INK, 3))
    hi = [(7, 19), (36, 19), (36, 22), (7, 22)] if not down else [(19, 7), (22, 7), (22, 36), (19, 36)]
    svg.add(path(poly_d(hi), light(PAL["berry"])))
    return svg


def rectangle():
    """Tutorial text box, drawn at the size every tutorial script gives it (520x84), so
    that nothing is stretched; the game writes the text from 7 px in and 10 px down, so
    the stitching keeps to a thin margin outside that."""
    W, H = 520, 84
    svg = Svg(W, H, "tutorial text box")
    svg.add(path(rrect_d(3, 5, W - 5, H - 6, 14), INK, extra='opacity="0.2"'))
    svg.add(path(rrect_d(1.5, 1.5, W - 4, H - 5, 13), PAL["cream"], PAL["crust"], 3))
    svg.add(path(rrect_d(5.5, 5.5, W - 12, H - 13, 9), "none", light(PAL["crust"], 0.4), 1.5,
                 extra='stroke-dasharray="6 5"'))
    # a candy pin at each upper corner, as if the note were pinned to the board
    for x in (14, W - 16):
        svg.add(path(ellipse_d(x, 10, 4.5, 4.5), PAL["berry"], INK, 1.6))
        svg.add(path(ellipse_d(x - 1.3, 8.7, 1.4, 1.1), "#ffffff"))
    return svg


def star_d(cx, cy, r, k=0.48):
    pts = star_points(cx, cy, r, k)
    return smooth_d([(x, y, "c") for x, y in pts])


def live_star():
    svg = Svg(40, 40, "life star")
    svg.add(path(star_d(20, 22, 17), PAL["lemon"], INK, 3))
    svg.add(path(star_d(20, 22, 9), light(PAL["lemon"])))
    return svg


def hud_star():
    """A star on a transparent stalk: the HUD fans these about (17, 100)."""
    # The star sits at the very top of its stalk so that the fan stays above the "LIVES"
    # label the HUD writes under it.
    svg = Svg(34, 100, "HUD life star")
    svg.add(path(star_d(17, 12, 9), PAL["lemon"], INK, 2.2))
    svg.add(path(star_d(17, 12, 4), light(PAL["lemon"])))
    svg.add(path(ellipse_d(14.2, 8.8, 1.6, 1.2), "#ffffff"))
    return svg, dict(pivot=(17, 100))


def pictures():
    out = {}
    out["heart"] = heart()
    for k in ("in", "out", "fly_in", "fly_out"):
        out["heart_" + k] = heart_anim(k)
    out["circle"] = (bubble(), dict())
    out["circle_hl"] = (bubble(True), dict())
    out["money"] = (money(), dict())
    out["money_fl"] = (money(True), dict())
    out["cust_puff_happy"] = puff("happy")
    out["cust_puff_angry"] = puff("angry")
    out["money_puff"] = puff("money", 64)
    out["box_top"] = box_top()
    out["box_bottom"] = (box_bottom(), dict(edges_ok=True))
    # the ribbons run up out of the screen's top edge
    out["clock"] = (clock(), dict(edges_ok=["top"]))
    out["clock_ruler"] = (clock_ruler(), dict(pivot=(8, 38), edges_ok=True))
    out["closed"] = (closed_sign(), dict())
    out["readycircle"] = readycircle()
    out["clicked"] = (clicked(), dict())
    out["caketray"] = (caketray(), dict())
    out["cupcake_hl"] = cupcake_hl()
    out["arrow"] = (arrow(), dict())
    out["rotated_arrow"] = (arrow(True), dict())
    out["rectangle"] = (rectangle(), dict(edges_ok=True))
    out["live_star"] = (live_star(), dict())
    out["hud_star"] = hud_star()
    return out
