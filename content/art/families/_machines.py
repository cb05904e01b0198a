"""Machines: cake ovens, frosters, decoration machines, cookie ovens, display cases, the TV
set and the trash, their slot buttons, work strips and the shop's upgrade icons.

Every machine is a front view with a thin visible top face (the cakes' oblique view),
standing on the floor line at the bottom of its canvas; the game stretches each picture
to the machine's rectangle, so these sizes are the natural rectangles.  Levels 0..3 of a
machine share one template whose colours and trim grow with the level.

Geometry the code relies on (cake oven, W x H = 150 x 130): the door pictures sit at
(0.14 W, 0.3 H) = (21, 39) and are 108 x 64; the tray strip fills (26, 68) 107 x 46; the
flame strip fills (54, 26) 59 x 85; the trash picture covers the lowest fifth (150 x 26).
Cel order: strips read by cel number (tray, flame, trash, TV noise and programmes) have
cel 0 at the top; the froster and decorator work strips are one row, frame = column."""
import math
import sys, os
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools"))
sys.path.insert(0, os.path.dirname(__file__))
from artlib import (PAL, INK, Svg, Figure, path, ellipse_d, smooth_d, poly_d, rrect_d, shade,
                    light, mix, contact_shadow, strip, f, line_of)
import _grid
import _cake
import _tv

DARK = mix(INK, PAL["cocoa"], 0.25)
GLOW = "#ff9a4a"
METAL = PAL["steel"]

# body colour, trim colour, accent per machine level
LEVELS = [
    dict(body=PAL["berry"], trim=PAL["cream"], acc=PAL["steel"], feet=PAL["cocoa"]),
    dict(body=PAL["mint"], trim=PAL["cream"], acc=PAL["lemon"], feet=PAL["cocoa"]),
    dict(body=PAL["copper"], trim=PAL["lemon"], acc=PAL["lemon"], feet=DARK),
    dict(body=mix(PAL["lilac"], PAL["sky"], 0.3), trim="#ffffff", acc=PAL["lemon"], feet=DARK),
]


def _glow(svg, c1=PAL["lemon"], c2=GLOW):
    gid = svg.uid("glow")
    svg.defs.append(
        '<radialGradient id="%s" cx="0.5" cy="1.0" r="0.9">'
        '<stop offset="0" stop-color="%s" stop-opacity="0.95"/>'
        '<stop offset="0.55" stop-color="%s" stop-opacity="0.45"/>'
        '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (gid, c1, c2, c2))
    return gid


def _stars(fig, n, x, y):
    """Level badge: n little stars in a row centred at x."""
    for i in range(n):
        cx = x + (i - (n - 1) / 2) * 9
        fig.part(_star(cx, y, 4), PAL["lemon"], sil=False, sw=1.2)


def _star(cx, cy, r):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly_d(pts)


# ------------------------------------------------------------------ cake oven
OW, OH = 150, 130


def oven_body(level):
    L = LEVELS[level]
    svg = Svg(OW, OH, "cake oven level %d" % level)
    svg.add(contact_shadow(75, 125, 66, 3.5))
    gid = _glow(svg)
    fig = Figure()
    for x in (18, 118):
        fig.part(rrect_d(x, 108, 14, 17, 4), L["feet"], hi=rrect_d(x + 2, 110, 3, 10, 1.5))
    fig.part(rrect_d(8, 7, 134, 26, 10), light(L["body"], 0.6))
    front = rrect_d(8, 17, 134, 97, 10)
    fig.part(front, L["body"], shadow=poly_d([(122, 0), (150, 0), (150, 130), (122, 130)]),
             hi=poly_d([(0, 0), (17, 0), (17, 130), (0, 130)]))
    fig.part(rrect_d(8, 104, 134, 10, 5), shade(L["body"]), sil=False)
    # control panel: the slot buttons are laid over its sockets by the level data (22 px
    # slots every 24 px from x 4, y 6); a lamp under each socket, a dial at the right end
    fig.part(rrect_d(5, 4, 140, 35, 9), L["trim"],
             shadow=poly_d([(128, 0), (150, 0), (150, 42), (128, 42)]), shadow_col=shade(L["trim"], 0.8),
             hi=rrect_d(9, 6, 132, 3, 1.5))
    for k in range(6):
        cx = 15 + 24 * k
        fig.part(ellipse_d(cx, 17.5, 9.5, 9.5), mix(L["trim"], INK, 0.05), sil=False, sw=1.2,
                 stroke=line_of(L["trim"]), shadow=poly_d([(cx - 12, 9), (cx + 12, 9), (cx + 12, 15), (cx - 12, 15)]),
                 shadow_col=mix(L["trim"], INK, 0.12))
        lamp = PAL["berry"] if k % 2 else PAL["lemon"]
        fig.part(ellipse_d(cx, 33.5, 2.6, 2.2), lamp, sil=False, sw=1.1,
                 hi=ellipse_d(cx - 0.8, 32.8, 1, 0.8))
    # the cavity behind the door (seen when the door is folded down)
    cav = rrect_d(21, 39, 108, 64, 7)
    cid = svg.clip(cav)
    s = path(cav, DARK) + '<g clip-path="url(#%s)">' % cid
    s += path(poly_d([(21, 39), (34, 48), (34, 96), (21, 103)]), shade(DARK, 0.8))
    s += path(poly_d([(129, 39), (116, 48), (116, 96), (129, 103)]), shade(DARK, 1.2))
    s += path(rrect_d(34, 48, 82, 48, 3), mix(DARK, PAL["cocoa"], 0.45))
    s += '<rect x="21" y="39" width="108" height="64" fill="url(#%s)"/>' % gid
    s += path("M36,95 " + " ".join("l4,-3 l4,3" for _ in range(10)), "none", PAL["lemon"], 2.2)
    s += path("M28,80 H122", "none", METAL, 2.4)
    s += "</g>" + path(cav, "none", INK, 2.5)
    fig.raw(s)
    _stars(fig, level, 75, 109)
    fig.render(svg)
    return svg


def oven_door(level, state):
    """108x64 door pictures: 'idle' closed and dark, 'work' closed with the glowing
    window, 'open' folded down (only its flap at the bottom)."""
    L = LEVELS[level]
    svg = Svg(108, 64, "cake oven level %d door %s" % (level, state))
    gid = _glow(svg)
    fig = Figure(outer=2.0)
    if state == "open":
        fig.part(smooth_d([(1, 46, "c"), (107, 46, "c"), (107, 57, "c"), (1, 57, "c")]),
                 light(L["body"], 0.35), shadow=poly_d([(86, 40), (108, 40), (108, 64), (90, 64)]))
        fig.part(rrect_d(2, 55, 104, 7, 3), L["body"])
        fig.part(smooth_d([(14, 48, "c"), (94, 48, "c"), (96, 54, "c"), (12, 54, "c")]), DARK,
                 sil=False, sw=1.6)
        fig.render(svg)
        return svg
    fig.part(rrect_d(1.5, 1.5, 105, 61, 7), L["body"],
             shadow=poly_d([(88, 0), (108, 0), (108, 64), (88, 64)]), hi=rrect_d(4, 4, 100, 3, 1.5))
    win = rrect_d(14, 15, 80, 34, 8)
    cid = svg.clip(win)
    g = path(win, DARK) + '<g clip-path="url(#%s)">' % cid
    if state == "work":
        g += '<rect x="14" y="15" width="80" height="34" fill="url(#%s)" opacity="0.95"/>' % gid
        g += path("M16,47 " + " ".join("l4,-3 l4,3" for _ in range(10)), "none", PAL["lemon"], 2)
    g += path(rrect_d(24, 36, 60, 5, 2), mix(DARK, METAL, 0.35))
    g += path(poly_d([(22, 15), (36, 15), (20, 49), (6, 49)]), "#ffffff", extra='opacity="0.2"')
    g += "</g>" + path(win, "none", INK, 2.5)
    fig.raw(g)
    fig.part(rrect_d(22, 5, 64, 6, 3), L["acc"], sil=False, hi=rrect_d(22, 5, 64, 2, 1))
    fig.render(svg)
    return svg


def oven_trash(level):
    """The crumb drawer over the lowest fifth of the oven (150x26)."""
    L = LEVELS[level]
    svg = Svg(OW, 26, "cake oven level %d drawer" % level)
    fig = Figure(outer=2.0)
    fig.part(rrect_d(14, 3, 122, 14, 4), shade(L["body"], 0.6),
             hi=rrect_d(16, 4, 118, 3, 1.5))
    fig.part(rrect_d(60, 7, 30, 5, 2.5), L["acc"], sil=False, sw=1.4)
    fig.render(svg)
    return svg


def oven_tray():
    """9 cels (cel 0 at the top), 107x46: 0 no tray; 1-4 the baking sheet sliding out under
    the door; 5 fully out; 6-8 going back in.  A rimmed, perforated sheet with wire handles."""
    out_amount = [0, 0.25, 0.5, 0.75, 1.0, 1.0, 0.75, 0.5, 0.25]
    cels = []
    for a in out_amount:
        def draw(svg, a=a):
            if a <= 0:
                return
            w = 54 + 34 * a
            y = 16 - 8 * a
            d = 15                           # depth of the sheet's top face
            x0 = 53.5 - w / 2
            svg.add(path(rrect_d(x0 + 3, y + d + 4, w, 6, 3), INK, extra='opacity="0.2"'))
            fig = Figure(outer=2.4, inner=1.6)
            for sgn in (-1, 1):             # wire handles at both ends
                ex = x0 if sgn < 0 else x0 + w
                fig.part("M%s,%s c%s,0 %s,4 %s,9 c0,4 %s,8 %s,8" % (
                    f(ex), f(y + 3), f(sgn * 5), f(sgn * 7), f(sgn * 7), f(-sgn * 2), f(-sgn * 7)),
                    "none", sil=False, sw=2.4, stroke=mix(METAL, INK, 0.45))
            fig.part(rrect_d(x0, y + d - 2, w, 8, 3), shade(METAL), hi=rrect_d(x0 + 3, y + d - 1, w - 6, 2, 1))
            fig.part(rrect_d(x0, y, w, d, 4), light(METAL, 0.3),
                     shadow=poly_d([(x0 + w - 9, y), (x0 + w + 2, y), (x0 + w + 2, y + d + 1), (x0 + w - 9, y + d + 1)]))
            fig.part(rrect_d(x0 + 5, y + 3, w - 10, d - 6, 2.5), METAL, sil=False, sw=1.3)
            holes = " ".join(path(ellipse_d(x0 + 12 + k * 8 + (r % 2) * 4, y + 5.5 + r * 4, 1.3, 0.9),
                                  shade(METAL, 0.6))
                             for r in range(2) for k in range(int((w - 24) // 8) + 1))
            fig.raw(holes)
            fig.render(svg)
        cels.append(draw)
    return _grid.column_top(107, 46, cels, "cake oven tray"), _grid.info_column(107, 46, 9)


def oven_flame():
    """19 cels (cel 0 at the top), 59x85: a burst of flame that grows, roars and dies into
    smoke; every cel keeps a margin inside its frame."""
    cels = []
    for i in range(19):
        t = i / 18.0

        def draw(svg, t=t, i=i):
            size = math.sin(math.pi * min(1, t * 1.15)) if t < 0.87 else 0.15
            base_y = 76
            if size > 0.12:
                h = 18 + 50 * size
                w = 10 + 12 * size
                wob = 2.5 * math.sin(i * 1.9)
                outer = smooth_d([(29.5 - w, base_y), (29.5 - w * 0.8, base_y - h * 0.45),
                                  (29.5 - w * 0.3 + wob, base_y - h * 0.8), (29.5 + wob * 0.5, base_y - h),
                                  (29.5 + w * 0.45 + wob, base_y - h * 0.7), (29.5 + w * 0.9, base_y - h * 0.35),
                                  (29.5 + w, base_y)])
                svg.add(path(outer, "#ff7a3c", INK, 2.5))
                mid = smooth_d([(29.5 - w * 0.75, base_y - 1), (29.5 - w * 0.55, base_y - h * 0.45),
                                (29.5 + wob * 0.6, base_y - h * 0.85), (29.5 + w * 0.6, base_y - h * 0.45),
                                (29.5 + w * 0.75, base_y - 1)])
                svg.add(path(mid, "#ffb347"))
                inner = smooth_d([(29.5 - w * 0.45, base_y - 2), (29.5 - w * 0.3, base_y - h * 0.35),
                                  (29.5 + wob * 0.4, base_y - h * 0.6), (29.5 + w * 0.3, base_y - h * 0.35),
                                  (29.5 + w * 0.45, base_y - 2)])
                svg.add(path(inner, PAL["lemon"]))
                svg.add(path(ellipse_d(29.5, base_y - h * 0.18, w * 0.22, h * 0.1), "#fffbe0"))
            if t > 0.55:
                k = (t - 0.55) / 0.45
                for j, (dx, dy) in enumerate(((-7, -16), (5, -28), (-3, -40))):
                    r = 5 + 4 * k + j
                    svg.add(path(ellipse_d(29.5 + dx * (0.5 + 0.6 * k), 66 + dy * (0.4 + 0.6 * k), r, r * 0.85),
                                 mix(PAL["steel"], INK, 0.3), mix(INK, PAL["steel"], 0.4), 1.8,
                                 extra='opacity="%s"' % f(0.85 - 0.5 * k)))
        cels.append(draw)
    return _grid.column_top(59, 85, cels, "burning cake flame"), _grid.info_column(59, 85, 19)


SHAPE_BUTTONS = [("egg", "egg"), ("heart", "heart"), ("square", "rect"), ("pumpkin", "pumpkin"),
                 ("tree", "tree"), ("circle", "circle"), ("star", "star"), ("tria", "triangle")]


def shape_button(shape, hl=False):
    """Cake-kind buttons of the oven: the shape's footprint, in its own sponge colour, large
    on a round candy button, so kinds differ by colour as well as by outline."""
    S = 36 if hl else 28
    svg = Svg(S, S, "cake kind button %s%s" % (shape, " highlight" if hl else ""))
    c = S / 2.0
    side, top = _cake.SHAPE_SPONGE[shape]
    if hl:
        svg.add(path(ellipse_d(c, c, c - 1.5, c - 1.5), PAL["lemon"], extra='opacity="0.55"'))
        svg.add(path(ellipse_d(c, c, c - 4, c - 4), light(PAL["lemon"], 0.4), mix(INK, PAL["lemon"], 0.3), 2))
    else:
        svg.add(path(ellipse_d(c, c + 0.5, 11, 11), shade(PAL["cream"]), INK, 2))
        svg.add(path(ellipse_d(c, c - 0.5, 11, 11), PAL["cream"], INK, 2))
    unit = _cake.unit_shape(shape)
    k = 9.0 if not hl else 11.0
    pts = [(c + x * k, c + y * k * 0.95) for x, y in unit]
    low = [(x, y + 2.2) for x, y in pts]
    svg.add(path(poly_d(_simplify(low)), shade(side), INK, 1.8))
    svg.add(path(poly_d(_simplify(pts)), side, INK, 1.8))
    svg.add(path(poly_d(_simplify([(c + (x - c) * 0.6 - 0.8, c + (y - c) * 0.6 - 1.2) for x, y in pts])),
                 light(side, 0.5)))
    return svg


def _simplify(pts):
    from artlib import simplify
    return simplify(pts, 0.3)


# ------------------------------------------------------------------ froster and decorator
MW, MH = 170, 140
FROST_COLS = [PAL["rose"], "#8a5238", PAL["mint"], PAL["lemon"]]


def worktable(level, kind):
    """Froster ('froster') or decoration machine ('decorator'): a counter with a turntable
    (where the cake stands, centre (85, 74)) and a gantry at the back."""
    L = LEVELS[level]
    svg = Svg(MW, MH, "%s level %d" % (kind, level))
    svg.add(contact_shadow(85, 135, 74, 3.5))
    fig = Figure()
    body = L["body"] if kind == "froster" else mix(L["body"], PAL["teal"], 0.35)
    if kind == "froster":
        # a square gantry at the back carrying the icing tubs
        for x in (14, 148):
            fig.part(rrect_d(x, 6, 8, 70, 3), METAL, hi=rrect_d(x + 1, 8, 2, 60, 1))
        fig.part(rrect_d(10, 4, 150, 14, 6), light(body, 0.3), hi=rrect_d(14, 6, 140, 3, 1.5),
                 shadow=poly_d([(140, 0), (170, 0), (170, 20), (140, 20)]))
        for i in range(4):
            fig.part(rrect_d(26 + i * 32, 8, 22, 6, 3), FROST_COLS[i], sil=False, sw=1.2)
    else:
        # one tall column at the right whose swan neck ends in a domed head over the plate,
        # and a rack of topping jars at the left: an outline unlike the froster's gantry
        fig.part(rrect_d(136, 22, 18, 58, 6), light(body, 0.2),
                 shadow=poly_d([(147, 20), (160, 20), (160, 82), (147, 82)]), hi=rrect_d(139, 26, 3, 46, 1.5))
        neck = "M145,30 C145,4 120,2 100,8 L96,20 C112,15 130,14 130,32 Z"
        fig.part(neck, light(body, 0.2), hi="M140,18 C136,9 124,8 112,10 L112,12 C124,11 134,12 138,20 Z")
        fig.part(smooth_d([(70, 26, "c"), (100, 26, "c"), (104, 20), (96, 6), (74, 6), (66, 20)]),
                 L["acc"], shadow=poly_d([(92, 0), (110, 0), (110, 30), (92, 30)]),
                 hi=ellipse_d(78, 12, 5, 3))
        fig.part(rrect_d(72, 24, 26, 5, 2), shade(L["acc"], 0.7), sil=False, sw=1.2)
        fig.part(ellipse_d(145, 44, 5, 5), PAL["berry"], sil=False, sw=1.3, hi=ellipse_d(143.5, 42.5, 1.6, 1.2))
        for i, (jx, top) in enumerate(((20, 46), (36, 52), (52, 48))):
            jar = rrect_d(jx - 7, top, 14, 78 - top, 4)
            fig.part(jar, mix(PAL["sky"], "#ffffff", 0.5), hi=rrect_d(jx - 5, top + 4, 2.5, 78 - top - 10, 1))
            fig.part(rrect_d(jx - 6, 66, 12, 12, 3), (PAL["rose"], PAL["lemon"], PAL["mint"])[i], sil=False, sw=1)
            fig.part(rrect_d(jx - 8, top - 4, 16, 6, 2.5), (PAL["berry"], PAL["crust"], PAL["teal"])[i])
    # counter top and front
    fig.part(smooth_d([(8, 78, "c"), (162, 78, "c"), (158, 94, "c"), (12, 94, "c")]), light(body, 0.55))
    front = rrect_d(12, 88, 146, 42, 8)
    fig.part(front, body, shadow=poly_d([(138, 80), (170, 80), (170, 140), (138, 140)]),
             hi=poly_d([(0, 80), (22, 80), (22, 140), (0, 140)]))
    for x in (20, 140):
        fig.part(rrect_d(x, 126, 10, 10, 3), L["feet"])
    fig.part(rrect_d(30, 98, 110, 20, 6), L["trim"], sil=False,
             shadow=poly_d([(120, 96), (142, 96), (142, 120), (120, 120)]), shadow_col=shade(L["trim"], 0.8))
    if kind == "froster":
        for i, cx in enumerate((48, 72, 98, 122)):
            fig.part(ellipse_d(cx, 108, 5, 5), FROST_COLS[i], sil=False, sw=1.4,
                     hi=ellipse_d(cx - 1.5, 106.5, 1.6, 1.2))
    else:
        fig.part(rrect_d(40, 103, 60, 10, 3), DARK, sil=False, sw=1.2)
        fig.part(ellipse_d(120, 108, 6, 6), PAL["berry"], sil=False, sw=1.4)
    # turntable
    fig.part(ellipse_d(85, 86, 44, 9), shade(METAL), sil=False)
    fig.part(ellipse_d(85, 83, 44, 9), METAL, hi=ellipse_d(75, 81, 20, 3))
    fig.part(ellipse_d(85, 83, 34, 6), light(METAL, 0.5), sil=False, sw=1.2)
    _stars(fig, level, 85, 124)
    fig.render(svg)
    return svg


def piping_bag(fig, x, y, col, tilt=0, squeeze=0.0, s=1.0):
    """A piping bag whose nozzle tip is at (x, y)."""
    tf = "rotate(%s %s %s)" % (f(tilt), f(x), f(y)) if tilt else None
    k = 1 - 0.15 * squeeze
    bag = smooth_d([(x, y - 6 * s), (x - 9 * s * k, y - 22 * s), (x - 12 * s * k, y - 34 * s, "c"),
                    (x + 12 * s * k, y - 34 * s, "c"), (x + 9 * s * k, y - 22 * s)])
    fig.part(bag, PAL["cream"], tf=tf, shadow=poly_d([(x + 3 * s, y - 40 * s), (x + 16 * s, y - 40 * s),
                                                      (x + 16 * s, y), (x + 3 * s, y)]),
             shadow_col=shade(PAL["cream"], 0.7))
    fig.part(smooth_d([(x - 11 * s * k, y - 30 * s), (x + 11 * s * k, y - 30 * s),
                       (x + 8 * s * k, y - 20 * s), (x - 8 * s * k, y - 20 * s)]), col, tf=tf, sil=False,
             sw=1.4)
    fig.part(rrect_d(x - 14 * s, y - 38 * s, 28 * s, 6 * s, 3 * s), col, tf=tf)
    fig.part(poly_d([(x - 3.5 * s, y - 7 * s), (x + 3.5 * s, y - 7 * s), (x, y)]), METAL, tf=tf,
             sw=1.3)


def hover_glow(svg, shape, sx, sy):
    """The pointer-over picture drawn on top of a slot's own: a glowing rim (shape(k) is the
    outline inset by k) and a faint sheen, so the slot's picture stays clear, and a sparkle
    at (sx, sy)."""
    svg.add(path(shape(3.2), "none", PAL["lemon"], 3.5, extra='opacity="0.55"'))
    svg.add(path(shape(5.4), "none", light(PAL["lemon"], 0.6), 2.2))
    svg.add(path(shape(6.6), "#fffdf6", extra='opacity="0.16"'))
    svg.add(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(sx), f(sy - 6), f(sx + 1), f(sy - 1), f(sx + 6), f(sy), f(sx + 1), f(sy + 1), f(sx), f(sy + 6),
        f(sx - 1), f(sy + 1), f(sx - 6), f(sy), f(sx - 1), f(sy - 1), f(sx), f(sy - 6)),
        "#ffffff", mix(INK, PAL["lemon"], 0.5), 1))


def form_bag(i, hl=False):
    W, H = (38, 50) if not hl else (46, 58)
    svg = Svg(W, H, "froster slot %d%s" % (i, " highlight" if hl else ""))
    if hl:
        hover_glow(svg, lambda k: rrect_d(k, k, W - 2 * k, H - 2 * k, 12 - k / 2), W - 8, 9)
        return svg
    fig = Figure()
    piping_bag(fig, 19, 45, FROST_COLS[i])
    fig.render(svg)
    return svg


def froster_anim(i):
    """32 columns of 70x90, frame = column: 0-11 the bag comes down over the cake, 12-17
    it squeezes (frosting falls), 18-31 it rises back; column 31 is the bag at rest, whole
    inside its cel."""
    cels = []
    col = FROST_COLS[i]
    for fr in range(32):
        def draw(svg, fr=fr):
            if fr < 12:
                t = fr / 11.0
                y, tilt, sq = 44 + 26 * t, -12 * (1 - t), 0
            elif fr < 18:
                y, tilt, sq = 70 + (fr % 2), 0, 1.0 if fr % 2 == 0 else 0.5
            else:
                t = (fr - 18) / 13.0
                y, tilt, sq = 70 - 26 * t, 10 * t, 0
            fig = Figure()
            if 12 <= fr < 18:
                for j in range(3):
                    dy = 3 + ((fr - 12) * 3 + j * 5) % 7
                    fig.part(ellipse_d(35 + (j - 1) * 1.5, y + dy, 2.6, 3.4), col, sw=1.2)
            piping_bag(fig, 35, y, col, tilt, sq)
            fig.render(svg)
        cels.append(draw)
    return _grid.row(70, 90, cels, "froster work %d" % i), _grid.info_row(70, 90, 32)


DECO_BUTTONS = ["rings", "candle", "rose", "strawberry", "granny", "ship", "slyder", "snail"]
DECO_ORDER = ["rose", "candle", "rings", "strawberry", "ship", "snail", "slyder", "granny"]


def _deco_icon(svg, kind, cx, cy, s):
    fig = Figure(outer=2.2, inner=1.6)
    dict(_cake.DECORATIONS)[kind](fig, cx, cy, s)
    fig.render(svg)


def deco_button(kind):
    svg = Svg(40, 40, "decoration button %s" % kind)
    svg.add(path(rrect_d(2.5, 4.5, 35, 33, 8), shade(PAL["sky"]), INK, 2.5))
    svg.add(path(rrect_d(2.5, 2.5, 35, 32, 8), light(PAL["sky"], 0.4), INK, 2.5))
    _deco_icon(svg, kind, 20, 30, 0.45)
    return svg


def deco_sticker(n, hl=False):
    kind = DECO_ORDER[n - 1]
    S = 48 if hl else 40
    svg = Svg(S, S, "decoration %d%s" % (n, " highlight" if hl else ""))
    c = S / 2
    if hl:
        hover_glow(svg, lambda k: ellipse_d(c, c, c - k, c - k), c + 13, c - 13)
        return svg
    svg.add(path(ellipse_d(c, c + 0.5, 16, 16), shade(PAL["cream"]), INK, 2.5))
    svg.add(path(ellipse_d(c, c - 0.5, 16, 16), PAL["cream"], INK, 2.5))
    _deco_icon(svg, kind, c, c + 9, 0.45)
    return svg


def deco_anim(kind):
    """24 columns of 60x90, frame = column: 0 the claw up under the machine's domed head
    (the cel's top is 8 px above the machine) and empty; 1-10 it comes down
    holding the decoration; 11-14 it lets go on the cake; 15-22 it rises; 23 at rest."""
    cels = []
    for fr in range(24):
        def draw(svg, fr=fr):
            if fr == 0 or fr == 23:
                y, holding = 40, False
            elif fr <= 10:
                y, holding = 40 + 2 * fr, True
            elif fr <= 14:
                y, holding = 60, fr < 13
            else:
                y, holding = 60 - 2.5 * (fr - 14), False
            fig = Figure(outer=2.2, inner=1.6)
            fig.limb([(30, 28), (30, y - 10)], 4, METAL)
            fig.part(rrect_d(22, y - 12, 16, 8, 3), PAL["berry"], hi=rrect_d(24, y - 11, 12, 2, 1))
            spread = 4 if holding else 9
            for sgn in (-1, 1):
                fig.limb([(30 + sgn * 5, y - 5), (30 + sgn * (spread + 3), y + 4), (30 + sgn * spread, y + 10)],
                         2.6, METAL)
            if holding:
                dict(_cake.DECORATIONS)[kind](fig, 30, y + 24, 0.5)
            elif 11 <= fr <= 14:
                dict(_cake.DECORATIONS)[kind](fig, 30, 82, 0.5)
            fig.render(svg)
        cels.append(draw)
    return _grid.row(60, 90, cels, "decorator work %s" % kind), _grid.info_row(60, 90, 24)


# ------------------------------------------------------------------ cookie oven
CW_, CH_ = 120, 100


def cookie_oven(level, state):
    """state 'idle', 'work' (120x100) or 'open' (120x140: the ready picture is drawn 1.4
    times as tall, the lowered door hanging below)."""
    L = LEVELS[level]
    H = 140 if state == "open" else CH_
    svg = Svg(CW_, H, "cookie oven level %d %s" % (level, state))
    svg.add(contact_shadow(60, 96, 52, 3))
    gid = _glow(svg)
    fig = Figure()
    body = mix(L["body"], PAL["lemon"], 0.3)
    fig.part(rrect_d(8, 10, 104, 16, 7), light(body, 0.6))
    fig.part(rrect_d(8, 18, 104, 74, 9), body, shadow=poly_d([(96, 10), (120, 10), (120, 100), (96, 100)]),
             hi=poly_d([(0, 10), (15, 10), (15, 100), (0, 100)]))
    for x in (16, 94):
        fig.part(rrect_d(x, 88, 10, 8, 3), L["feet"])
    # chimney with a cookie sign
    fig.part(rrect_d(80, 5, 16, 10, 3), METAL, hi=rrect_d(82, 6, 3, 7, 1))
    win = rrect_d(18, 32, 84, 44, 7)
    cid = svg.clip(win)
    g = path(win, DARK) + '<g clip-path="url(#%s)">' % cid
    if state in ("work", "open"):
        g += '<rect x="18" y="32" width="84" height="44" fill="url(#%s)"/>' % gid
    for cx in (38, 60, 82):
        g += path(ellipse_d(cx, 66, 9, 3.5), "#dba262" if state != "idle" else mix(DARK, "#dba262", 0.3),
                  INK, 1.2)
    g += path("M18,70 H102", "none", METAL, 2)
    g += "</g>"
    fig.raw(g + path(win, "none", INK, 2.5))
    if state == "open":
        # the door hangs down, the cookies steam
        fig.part(smooth_d([(16, 78, "c"), (104, 78, "c"), (108, 128, "c"), (12, 128, "c")]),
                 light(body, 0.3), shadow=poly_d([(90, 76), (120, 76), (120, 130), (94, 130)]))
        fig.part(rrect_d(26, 92, 68, 26, 6), DARK, sil=False, sw=1.8)
        for x in (40, 60, 80):
            fig.raw(path("M%s,30 q-5,-6 0,-12 q5,-6 0,-12" % f(x), "none", "#ffffff", 2.4,
                         extra='opacity="0.85"'))
    else:
        fig.part(rrect_d(18, 78, 84, 8, 3), METAL, sil=False, sw=1.6)
    _stars(fig, level, 60, 24) if level else None
    fig.render(svg)
    return svg


# ------------------------------------------------------------------ display case
def display_case(front):
    W, H = 200, 120
    svg = Svg(W, H, "display case " + ("front" if front else "cabinet"))
    fig = Figure()
    wood = PAL["crust"]
    if not front:
        svg.add(contact_shadow(100, 116, 90, 3))
        fig.part(rrect_d(6, 8, 188, 70, 8), light(PAL["sky"], 0.55), hi=rrect_d(10, 12, 180, 6, 3))
        fig.part(rrect_d(6, 70, 188, 44, 6), wood, shadow=poly_d([(170, 60), (200, 60), (200, 120), (170, 120)]),
                 hi=poly_d([(0, 60), (16, 60), (16, 120), (0, 120)]))
        fig.part(smooth_d([(8, 72, "c"), (192, 72, "c"), (186, 82, "c"), (14, 82, "c")]), PAL["cream"],
                 sil=False, sw=1.6)
        for x in (30, 100, 170):
            fig.part(rrect_d(x - 14, 90, 28, 14, 4), shade(wood, 0.6), sil=False, sw=1.4)
            fig.part(ellipse_d(x, 97, 3, 3), PAL["lemon"], sil=False, sw=1)
    else:
        # the glass front, drawn 40 px higher, over the cakes
        # see-through glass: a light tint, glints and a brighter top edge, no underlay
        glass = rrect_d(6, 36, 188, 44, 6)
        fig.raw(path(glass, PAL["sky"], extra='opacity="0.22"') +
                path(poly_d([(30, 38), (52, 38), (36, 78), (14, 78)]), "#ffffff", extra='opacity="0.5"') +
                path(poly_d([(60, 38), (68, 38), (52, 78), (44, 78)]), "#ffffff", extra='opacity="0.35"') +
                path(poly_d([(150, 38), (156, 38), (144, 78), (138, 78)]), "#ffffff", extra='opacity="0.3"') +
                path("M10,40 H190", "none", "#ffffff", 2, extra='opacity="0.7"'))
        fig.part(rrect_d(4, 30, 192, 9, 4), wood, hi=rrect_d(8, 31, 184, 2.5, 1))
        fig.part(rrect_d(4, 78, 192, 8, 3), shade(wood, 0.5))
        fig.raw(path(glass, "none", mix(INK, PAL["sky"], 0.35), 2))
        for x in (8, 188):
            fig.part(rrect_d(x - 3, 36, 6, 44, 2), wood, sil=False, sw=1.4)
    fig.render(svg)
    return svg


# ------------------------------------------------------------------ TV set
TVW, TVH = 130, 110
SCREEN = (17, 14, 96, 70)


def tv_set():
    svg = Svg(TVW, TVH, "TV set")
    svg.add(contact_shadow(65, 106, 50, 3))
    fig = Figure()
    fig.limb([(50, 8), (42, 7)], 2.4, METAL)
    fig.limb([(80, 8), (90, 7)], 2.4, METAL)
    fig.part(rrect_d(6, 6, 118, 90, 14), PAL["cocoa"], shadow=poly_d([(104, 0), (130, 0), (130, 110), (104, 110)]),
             hi=poly_d([(0, 0), (16, 0), (16, 110), (0, 110)]))
    for x in (22, 100):
        fig.part(rrect_d(x, 94, 9, 12, 3), DARK)
    x, y, w, h = SCREEN
    fig.part(rrect_d(x - 4, y - 4, w + 8, h + 8, 10), PAL["cream"], sil=False, sw=2)
    fig.part(rrect_d(x, y, w, h, 8), mix(DARK, PAL["teal"], 0.3), sil=False, sw=2.5,
             hi=poly_d([(x + 6, y + 4), (x + 26, y + 4), (x + 10, y + h - 6), (x + 2, y + h - 6)]),
             hi_col=mix(DARK, "#ffffff", 0.25))
    fig.part(ellipse_d(118, 40, 1, 1), PAL["lemon"], sil=False, sw=0)
    fig.render(svg)
    return svg


def tv_button(state):
    svg = Svg(24, 24, "TV button " + state)
    if state == "over":
        svg.add(path(ellipse_d(12, 12, 11, 11), PAL["lemon"], extra='opacity="0.55"'))
    svg.add(path(ellipse_d(12, 12, 8, 8), PAL["berry"] if state == "down" else PAL["lemon"], INK, 2))
    svg.add(path(ellipse_d(10, 10, 2.5, 2), "#ffffff", extra='opacity="0.8"'))
    return svg


def _screen_cels(kind):
    w, h = SCREEN[2], SCREEN[3]
    cels = []
    for i in range(8):
        def draw(svg, i=i):
            clip = svg.clip(rrect_d(0, 0, w, h, 8))
            g = '<g clip-path="url(#%s)">' % clip
            if kind == "noise":
                g += '<rect width="%d" height="%d" fill="%s"/>' % (w, h, mix(DARK, PAL["steel"], 0.4))
                for k in range(60):
                    xx = (k * 37 + i * 53) % w
                    yy = (k * 23 + i * 17) % h
                    g += path(rrect_d(xx, yy, 6, 2, 1), "#ffffff" if (k + i) % 3 else DARK,
                              extra='opacity="0.7"')
                g += '<rect y="%d" width="%d" height="6" fill="#ffffff" opacity="0.25"/>' % ((i * 9) % h, w)
            else:
                g += _tv.programme(kind, i, w, h)
            g += "</g>"
            svg.add(g)
        cels.append(draw)
    return _grid.column_top(w, h, cels, "TV " + kind), _grid.info_column(w, h, 8, edges_ok=True)


# ------------------------------------------------------------------ trash
def trash(dirty=False):
    """6 cels (cel 0 at the top), 70x80: cel 0 lid wide open just after a drop, closing to
    cel 5, the closed bin at rest."""
    cels = []
    for i in range(6):
        ang = -55 * (1 - i / 5.0)

        def draw(svg, ang=ang):
            svg.add('<g transform="translate(13 40)">')
            svg.add(contact_shadow(35, 76, 24, 2.5))
            fig = Figure()
            body = smooth_d([(12, 28, "c"), (58, 28, "c"), (54, 74, "c"), (16, 74, "c")])
            fig.part(body, PAL["mint"] if not dirty else mix(PAL["mint"], PAL["cocoa"], 0.3),
                     shadow=poly_d([(44, 20), (70, 20), (70, 80), (46, 80)]),
                     hi=poly_d([(8, 20), (20, 20), (22, 80), (10, 80)]))
            for x in (25, 35, 45):
                fig.raw(path("M%d,36 V66" % x, "none", shade(PAL["mint"], 1.2), 2))
            tf = "rotate(%s 12 26)" % f(ang)
            fig.part(rrect_d(8, 20, 54, 9, 4), light(PAL["mint"], 0.2), tf=tf, hi=rrect_d(12, 21, 44, 2, 1))
            fig.part(rrect_d(29, 14, 12, 7, 3), METAL, tf=tf)
            if dirty:
                for x, y in ((22, 12), (48, 8)):
                    fig.raw(path("M%d,%d q2,-3 4,0 q2,3 4,0" % (x, y), "none", INK, 1.4))
            fig.render(svg)
            svg.add("</g>")
        cels.append(draw)
    return _grid.column_top(96, 124, cels, "trash"), _grid.info_column(96, 124, 6, anchor=(48, 120))


# ------------------------------------------------------------------ shop icons
def icon_of(draw_fn, w, h, title, badge=PAL["lemon"]):
    """64x64 shop icon: a machine picture shrunk into a round badge."""
    svg = Svg(64, 64, title)
    svg.add(path(ellipse_d(32, 32, 27.5, 27.5), light(badge, 0.3), INK, 3))
    k = min(42.0 / w, 42.0 / h)
    _grid.embed(svg, draw_fn(), 32 - w * k / 2, 32 - h * k / 2, k)
    return svg


def pictures():
    out = {}
    names = ["cakeoven", "cakeoven_level1", "cakeoven_level2", "cakeoven_level3"]
    for lv, base in enumerate(names):
        out[base] = (oven_body(lv), dict(anchor=(75, 127), door_rect=(21, 39, 108, 64),
                                        tray_rect=(26, 68, 107, 46), flame_rect=(54, 26, 59, 85)))
        out[base + "_work"] = (oven_door(lv, "work"), dict(edges_ok=True))
        out[base + "_open"] = (oven_door(lv, "open"), dict(edges_ok=True))
        out[base + "_door"] = (oven_door(lv, "idle"), dict(edges_ok=True))
        out[base + "_trash"] = (oven_trash(lv), dict())
    out["cakeoven_tray"] = oven_tray()
    out["cakeoven_flame"] = oven_flame()
    for name, shape in SHAPE_BUTTONS:
        out["button_" + name] = (shape_button(shape), dict())
        out["button_%s_hl" % name] = (shape_button(shape, True), dict())
    for lv in range(4):
        out["froster_level%d" % lv] = (worktable(lv, "froster"), dict(anchor=(85, 137), cake_point=(85, 83)))
        out["decoration_level%d" % lv] = (worktable(lv, "decorator"), dict(anchor=(85, 137), cake_point=(85, 83)))
    for i in range(4):
        out["form_%d" % i] = (form_bag(i), dict())
        out["form_hl_%d" % i] = (form_bag(i, True), dict())
        out["froster_anim_%d" % i] = froster_anim(i)
    for kind in DECO_BUTTONS:
        out["decoration_button_" + kind] = (deco_button(kind), dict())
        out["dec_" + kind] = deco_anim(kind)
    for n in range(1, 9):
        out["dec_%d" % n] = (deco_sticker(n), dict(decoration=DECO_ORDER[n - 1]))
        out["dec_%d_hl" % n] = (deco_sticker(n, True), dict())
    for lv, base in enumerate(["cookieoven", "cookieoven1", "cookieoven2"]):
        out[base] = (cookie_oven(lv, "idle"), dict(anchor=(60, 100)))
        out[base + "_work"] = (cookie_oven(lv, "work"), dict(anchor=(60, 100)))
        out[base + "_open"] = (cookie_oven(lv, "open"), dict(anchor=(60, 100)))
    out["displaycase1"] = (display_case(False), dict(anchor=(100, 120)))
    out["displaycase2"] = (display_case(True), dict(anchor=(100, 120), drawn_above=40))
    out["tvset"] = (tv_set(), dict(anchor=(65, 110), screen_rect=SCREEN))
    out["tvbutton_over"] = (tv_button("over"), dict())
    out["tvbutton_down"] = (tv_button("down"), dict())
    for k in ("noise", "cartoon", "news", "food", "sport", "animals"):
        out["tv_" + k] = _screen_cels(k)
    out["trash"] = trash()
    out["trash_dir"] = trash(True)
    # shop icons of the machine upgrades
    out["cookie_upgr"] = (icon_of(lambda: cookie_oven(0, "idle"), CW_, CH_, "cookie oven"), dict())
    out["cookie_upgr1"] = (icon_of(lambda: cookie_oven(1, "idle"), CW_, CH_, "cookie oven 1"), dict())
    out["cookie_upgr2"] = (icon_of(lambda: cookie_oven(2, "idle"), CW_, CH_, "cookie oven 2"), dict())
    out["tvset_upgr"] = (icon_of(tv_set, TVW, TVH, "TV set"), dict())
    out["dcase_upgr"] = (icon_of(lambda: display_case(False), 200, 120, "display case"), dict())
    for lv in (1, 2, 3):
        out["cakeoven_upgr%d" % lv] = (icon_of(lambda lv=lv: oven_body(lv), OW, OH, "cake oven %d" % lv), dict())
        out["froster_upgr%d" % lv] = (icon_of(lambda lv=lv: worktable(lv, "froster"), MW, MH, "froster %d" % lv),
                                      dict())
        out["decorator_upgr%d" % lv] = (icon_of(lambda lv=lv: worktable(lv, "decorator"), MW, MH,
                                                "decorator %d" % lv), dict())
    return out
