"""The bakery room, 800x600.  Background art uses thinner, softer lines (line_of) and
lower contrast than sprites so that characters, cakes and machines read in front of it.
Back wall y < 232, floor below; the machines stand in a row at the wall's foot (feet on
y 236..260) with the TV on a shelf over the oven, the window over the gap between froster
and decorator and the street door at the right.  The customers sit on a row of stools
behind the serving counter (its top from y 466, its front down to y 548, above the HUD);
the floor between is the heroine's.  The level data lays the parts over the room picture:
window, doorway view and door, rug (content/tools/make_career.py)."""
import math
import sys, os
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools"))
from artlib import (PAL, INK, Svg, path, ellipse_d, smooth_d, poly_d, rrect_d, shade, light,
                    mix, line_of, f, strip)

W, H = 800, 600
WALL_BOTTOM = 232
WALL = PAL["peach"]
STRIPE = light(PAL["peach"], 0.45)
WAINSCOT = PAL["mint"]
TILE_A = mix(PAL["cream"], PAL["peach"], 0.35)
TILE_B = mix(TILE_A, PAL["rose"], 0.24)
# sub-level looks: wall, wallpaper stripe, wainscot, floor tiles
THEMES = [
    dict(wall=WALL, stripe=STRIPE, wainscot=WAINSCOT, tile_a=TILE_A, tile_b=TILE_B),
    dict(wall=light(PAL["mint"], 0.55), stripe=light(PAL["mint"], 0.8), wainscot=PAL["crust"],
         tile_a=mix(PAL["crust"], PAL["cream"], 0.55), tile_b=mix(PAL["crust"], PAL["cream"], 0.35)),
    dict(wall=light(PAL["lilac"], 0.55), stripe=light(PAL["lilac"], 0.8), wainscot=PAL["rose"],
         tile_a=PAL["cream"], tile_b=mix(PAL["lilac"], PAL["cream"], 0.45), floor="harlequin",
         awning=True),
    dict(wall=mix(PAL["lemon"], PAL["peach"], 0.5), stripe=light(PAL["lemon"], 0.6),
         wainscot=PAL["teal"], tile_a=mix(PAL["crust"], PAL["cream"], 0.35),
         tile_b=mix(PAL["crust"], PAL["cocoa"], 0.15)),
]


def _wall(svg, T=None):
    T = T or THEMES[0]
    WALL, STRIPE, WAINSCOT = T["wall"], T["stripe"], T["wainscot"]
    svg.add(path("M0,0 H800 V%d H0 Z" % WALL_BOTTOM, WALL))
    for x in range(0, W, 40):
        svg.add(path(rrect_d(x + 4, 0, 18, 150, 0), STRIPE))
    # tiny hearts on the darker stripes, staggered
    heart = "c-1.6,-2 -4,-0.5 -2,1.4 l2,1.9 l2,-1.9 c2,-1.9 -0.4,-3.4 -2,-1.4 Z"
    for i, x in enumerate(range(33, W, 40)):
        for y in range(26 + (i % 2) * 28, 146, 56):
            svg.add(path("M%d,%d %s" % (x, y, heart), mix(WALL, PAL["rose"], 0.45)))
    # ceiling shadow band
    svg.add(path("M0,0 H800 V12 H0 Z", shade(WALL, 0.55)))
    svg.add(path("M0,12.5 H800", "none", line_of(WALL), 2))
    # chair rail and wainscot panels
    svg.add(path("M0,150 H800 V%d H0 Z" % WALL_BOTTOM, WAINSCOT))
    for x in range(10, W, 100):
        svg.add(path(rrect_d(x + 0.5, 166.5, 80, 50, 6), light(WAINSCOT, 0.35),
                     line_of(WAINSCOT), 2))
        svg.add(path("M%s,%s H%s" % (f(x + 6), f(171), f(x + 74)), "none", light(WAINSCOT, 1.0),
                     2))
    svg.add(path(rrect_d(-5, 146.5, 810, 10, 3), PAL["cream"], line_of(PAL["cream"]), 2))
    if T.get("awning"):
        # a scalloped awning band under the ceiling
        for i in range(0, 800, 40):
            col = PAL["rose"] if (i // 40) % 2 else PAL["cream"]
            svg.add(path("M%d,12 h40 v14 a20,10 0 0,1 -40,0 Z" % i, col, line_of(col), 1.5))
    svg.add(path("M0,%d H800 V%d H0 Z" % (WALL_BOTTOM - 12, WALL_BOTTOM + 2), PAL["crust"]))
    svg.add(path("M0,%s H800" % f(WALL_BOTTOM - 12.5), "none", line_of(PAL["crust"]), 2))
    svg.add(path("M0,%s H800" % f(WALL_BOTTOM - 9.5), "none", light(PAL["crust"]), 2))


def _window(svg, x0=322, y0=24, w=156, h=104):
    line = line_of(PAL["sky"])
    cx = x0 + w / 2
    arch = ("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s Z" % (
        f(x0), f(y0 + h), f(y0 + w / 2 * 0.55), f(w / 2), f(w / 2 * 0.55), f(x0 + w),
        f(y0 + w / 2 * 0.55), f(y0 + h)))
    svg.add(path(arch, PAL["cream"], line, 2.5,))
    inner = ("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s Z" % (
        f(x0 + 9), f(y0 + h - 8), f(y0 + w / 2 * 0.55), f(w / 2 - 9), f(w / 2 * 0.55 - 8),
        f(x0 + w - 9), f(y0 + w / 2 * 0.55), f(y0 + h - 8)))
    cid = svg.clip(inner)
    sky = path(inner, light(PAL["sky"], 0.25))
    sky += '<g clip-path="url(#%s)">' % cid
    sky += path(poly_d([(x0, y0 + 70), (x0 + w, y0 + 55), (x0 + w, y0 + h), (x0, y0 + h)]),
                PAL["sky"])
    # clouds, far roofs and a round tree
    sky += path(smooth_d([(x0 + 22, y0 + 40), (x0 + 30, y0 + 30), (x0 + 42, y0 + 32),
                          (x0 + 50, y0 + 26), (x0 + 62, y0 + 34), (x0 + 60, y0 + 42)]), "#ffffff")
    sky += path(smooth_d([(x0 + 100, y0 + 52), (x0 + 108, y0 + 44), (x0 + 120, y0 + 46),
                          (x0 + 132, y0 + 50), (x0 + 128, y0 + 56)]), "#ffffff",
                extra='opacity="0.9"')
    sky += path(poly_d([(x0, y0 + 84), (x0 + 30, y0 + 70), (x0 + 60, y0 + 84), (x0 + 60, y0 + h),
                        (x0, y0 + h)]), mix(PAL["berry"], PAL["peach"], 0.5))
    sky += path(poly_d([(x0 + 52, y0 + 88), (x0 + 80, y0 + 74), (x0 + 108, y0 + 88),
                        (x0 + 108, y0 + h), (x0 + 52, y0 + h)]), mix(PAL["lilac"], PAL["sky"], .3))
    sky += path(ellipse_d(x0 + 128, y0 + 80, 20, 17), mix(PAL["leaf"], PAL["sky"], 0.25))
    sky += path(rrect_d(x0 + 125, y0 + 92, 6, 20, 2), PAL["cocoa"])
    sky += "</g>"
    svg.add(sky)
    svg.add(path(inner, "none", line, 2))
    # mullions
    svg.add(path(rrect_d(cx - 3, y0 + 8, 6, h - 14, 2), PAL["cream"], line, 1.5))
    svg.add(path(rrect_d(x0 + 9, y0 + 62, w - 18, 6, 2), PAL["cream"], line, 1.5))
    # glass glints
    svg.add(path(poly_d([(x0 + 20, y0 + 56), (x0 + 34, y0 + 30), (x0 + 40, y0 + 30),
                         (x0 + 26, y0 + 56)]), "#ffffff", extra='opacity="0.45"'))
    # sill and flower box
    svg.add(path(rrect_d(x0 - 12, y0 + h - 2, w + 24, 9, 3), PAL["cream"], line, 2))
    box_y = y0 + h + 7
    for i in range(9):
        fx = x0 + 4 + i * (w - 8) / 8
        svg.add(path(ellipse_d(fx, box_y - 4 - (i % 2) * 3, 6, 5), PAL["leaf"],
                     line_of(PAL["leaf"]), 1.5))
    for i in range(8):
        fx = x0 + 12 + i * (w - 24) / 7
        col = PAL["rose"] if i % 2 else PAL["lemon"]
        fy = box_y - 9 - (i % 3) * 2
        for a in range(5):
            ang = a * 2 * math.pi / 5
            svg.add(path(ellipse_d(fx + 3 * math.cos(ang), fy + 3 * math.sin(ang), 2.4, 2.4), col,
                         line_of(col), 1))
        svg.add(path(ellipse_d(fx, fy, 1.6, 1.6), "#ffffff"))
    svg.add(path(rrect_d(x0 - 4, box_y, w + 8, 14, 3), PAL["crust"], line_of(PAL["crust"]), 2))
    svg.add(path("M%s,%s H%s" % (f(x0), f(box_y + 4), f(x0 + w)), "none", light(PAL["crust"]), 2))
    # curtains tied back on both sides
    cur = PAL["rose"]
    for sgn in (-1, 1):
        ex = x0 if sgn < 0 else x0 + w
        pts = [(ex - sgn * 30, y0 - 10), (ex + sgn * 18, y0 - 10), (ex + sgn * 4, y0 + 40),
               (ex + sgn * 6, y0 + 56), (ex + sgn * 12, y0 + 92), (ex - sgn * 4, y0 + 104),
               (ex - sgn * 26, y0 + 104), (ex - sgn * 18, y0 + 60), (ex - sgn * 24, y0 + 40)]
        svg.add(path(smooth_d(pts), cur, line_of(cur), 2))
        for k in (0.35, 0.7):
            fx = ex - sgn * 30 + sgn * 48 * k
            svg.add(path("M%s,%s Q%s,%s %s,%s" % (f(fx), f(y0 - 6), f(fx + sgn * 2), f(y0 + 40),
                                                  f(ex - sgn * 12 + sgn * 20 * k), f(y0 + 98)),
                         "none", shade(cur, 0.9), 2))
        svg.add(path(rrect_d(ex + sgn * 4 - 7, y0 + 52, 14, 8, 4), PAL["berry"],
                     line_of(PAL["berry"]), 1.5))
    svg.add(path(rrect_d(x0 - 38, y0 - 16, w + 76, 8, 4), PAL["cocoa"], line_of(PAL["cocoa"]), 2))
    for ex in (x0 - 40, x0 + w + 40):
        svg.add(path(ellipse_d(ex, y0 - 12, 6, 6), PAL["lemon"], line_of(PAL["lemon"]), 2))


def _decor(svg):
    """The wall's furniture in the places the machines leave free: a clock and a framed
    cake sketch between the TV shelf and the window, a shelf of cookie jars right of it,
    the shelf the TV stands on (with a small plant while there is no TV)."""
    cx, cy = 189, 52
    svg.add(path(ellipse_d(cx, cy, 24, 24), PAL["crust"], line_of(PAL["crust"]), 2.5))
    svg.add(path(ellipse_d(cx, cy, 17.5, 17.5), PAL["cream"], line_of(PAL["cream"]), 2))
    for i in range(12):
        a = i * math.pi / 6
        svg.add(path(ellipse_d(cx + 14 * math.cos(a), cy + 14 * math.sin(a), 1.2, 1.2),
                     line_of(PAL["cream"])))
    svg.add(path("M%d,%d l0,-10 M%d,%d l7,4" % (cx, cy, cx, cy), "none", INK, 2.2))
    fx, fy = 224, 34
    svg.add(path(rrect_d(fx, fy, 60, 50, 4), PAL["cocoa"], line_of(PAL["cocoa"]), 2))
    svg.add(path(rrect_d(fx + 7, fy + 7, 46, 36, 2), PAL["cream"], line_of(PAL["cream"]), 1.5))
    svg.add(path(rrect_d(fx + 18, fy + 23, 24, 14, 3), PAL["rose"], line_of(PAL["rose"]), 1.5))
    svg.add(path(rrect_d(fx + 23, fy + 14, 14, 10, 3), PAL["cream"], line_of(PAL["rose"]), 1.5))
    svg.add(path("M%d,%d v-5" % (fx + 30, fy + 14), "none", PAL["berry"], 2))

    # the TV's shelf over the oven
    sx, sy, sw = 16, 114, 146
    for bx in (sx + 16, sx + sw - 24):
        svg.add(path(poly_d([(bx, sy + 6), (bx + 8, sy + 6), (bx + 8, sy + 18)]), PAL["cocoa"],
                     line_of(PAL["cocoa"]), 1.5))
    px = sx + sw / 2
    for ang, (lx, ly) in enumerate([(-9, -22), (0, -27), (9, -21), (-4, -16), (5, -15)]):
        svg.add(path(ellipse_d(px + lx, sy - 12 + ly * 0.7, 5.5, 3.6), PAL["leaf"],
                     line_of(PAL["leaf"]), 1.4, extra='transform="rotate(%d %s %s)"' % (
                         (-30, 0, 30, -15, 15)[ang], f(px + lx), f(sy - 12 + ly * 0.7))))
    svg.add(path(poly_d([(px - 11, sy - 14), (px + 11, sy - 14), (px + 8, sy), (px - 8, sy)]),
                 PAL["copper"], line_of(PAL["copper"]), 1.8))
    svg.add(path(rrect_d(sx, sy, sw, 7, 3), PAL["crust"], line_of(PAL["crust"]), 2))

    # a shelf with cookie jars between the window and the door
    sx, sy = 560, 98
    lc = line_of(PAL["crust"])
    for bx in (sx + 14, sx + 76):
        svg.add(path(poly_d([(bx, sy + 8), (bx + 8, sy + 8), (bx + 8, sy + 20)]), PAL["cocoa"],
                     line_of(PAL["cocoa"]), 1.5))
    jars = [(sx + 20, 30, PAL["berry"], PAL["crust"]), (sx + 48, 38, PAL["mint"], PAL["cocoa"]),
            (sx + 76, 26, PAL["lemon"], PAL["rose"])]
    for jx, jh, lid, fill in jars:
        jw = 24
        glass = rrect_d(jx - jw / 2, sy - jh, jw, jh, 6)
        svg.add(path(glass, mix(PAL["sky"], "#ffffff", 0.55)))
        cid = svg.clip(glass)
        cookies = "".join(path(ellipse_d(jx - 6 + (i % 3) * 6, sy - 6 - (i // 3) * 7, 4.5, 3),
                               fill, line_of(fill), 1) for i in range(int(jh / 7) * 3 - 3))
        svg.add('<g clip-path="url(#%s)">%s%s</g>' % (
            cid, cookies, path(rrect_d(jx - jw / 2 + 3, sy - jh + 4, 4, jh - 10, 2), "#ffffff",
                               extra='opacity="0.6"')))
        svg.add(path(glass, "none", line_of(PAL["sky"]), 1.8))
        svg.add(path(rrect_d(jx - jw / 2 - 2, sy - jh - 6, jw + 4, 8, 3), lid, line_of(lid), 1.8))
        svg.add(path(ellipse_d(jx, sy - jh - 8, 3.5, 2.5), lid, line_of(lid), 1.5))
    svg.add(path(rrect_d(sx, sy, 96, 8, 3), PAL["crust"], lc, 2))
    svg.add(path("M%s,%s H%s" % (f(sx + 4), f(sy + 2.5), f(sx + 92)), "none",
                 light(PAL["crust"]), 1.5))


def _doorway(svg):
    """The street door's frame and a dark doorway (the doorway's view and the door are laid
    over it by the level data)."""
    x, y = DOOR_POS
    svg.add(path(rrect_d(x - 8.5, y - 8.5, 126, 186, 8), PAL["cream"], line_of(PAL["cream"]), 2))
    svg.add(path(rrect_d(x - 0.5, y - 0.5, 110, 172, 4), mix(INK, PAL["cocoa"], 0.4)))


def _door_mat(svg, dy=0):
    x = DOOR_POS[0]
    svg.add(path(rrect_d(x - 6, 236 + dy, 122, 14, 5), PAL["berry"], line_of(PAL["berry"]), 2))
    svg.add(path(rrect_d(x + 2, 239 + dy, 106, 8, 3), "none", light(PAL["berry"], 0.4), 1.5,
                 extra='stroke-dasharray="4 3"'))


def _floor(svg, T=None):
    T = T or THEMES[0]
    TILE_A, TILE_B = T["tile_a"], T["tile_b"]
    top = WALL_BOTTOM + 2
    svg.add(path("M0,%d H800 V600 H0 Z" % top, TILE_A))
    tw, th = 50, 30
    rows = math.ceil((H - top) / th)
    d = []
    if T.get("floor") == "harlequin":
        # diamonds, squashed like every floor of the oblique view
        for r in range(rows + 1):
            for c in range(W // tw + 2):
                cx, cy = c * tw + (r % 2) * tw / 2, top + r * th / 2 * 2
                d.append("M%s,%s l%s,%s l%s,%s l%s,%s Z" % (f(cx), f(cy - th / 2), f(tw / 2), f(th / 2),
                                                         f(-tw / 2), f(th / 2), f(-tw / 2), f(-th / 2)))
        svg.add(path(" ".join(d), TILE_B))
        dots = " ".join(ellipse_d(c * tw + (r % 2) * tw / 2 + tw / 2, top + r * th, 2.5, 1.6)
                        for r in range(rows + 1) for c in range(W // tw + 1))
        svg.add(path(dots, light(TILE_B, 0.2)))
    else:
        for r in range(rows):
            for c in range(W // tw + 1):
                if (r + c) % 2:
                    d.append("M%d,%d h%d v%d h-%d Z" % (c * tw, top + r * th, tw, th, tw))
        svg.add(path(" ".join(d), TILE_B))
    grout = mix(TILE_B, PAL["plum"], 0.18)
    g = " ".join("M0,%s H800" % f(top + r * th + 0.5) for r in range(1, rows + 1))
    g += " " + " ".join("M%s,%d V600" % (f(c * tw + 0.5), top) for c in range(1, W // tw + 1))
    svg.add(path(g, "none", grout, 1, extra='opacity="0.55"'))
    # soft shade where the floor meets the wall
    gid = svg.uid("g")
    svg.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                    '<stop offset="0" stop-color="%s" stop-opacity="0.35"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></linearGradient>'
                    % (gid, PAL["plum"], PAL["plum"]))
    svg.add('<rect x="0" y="%d" width="800" height="40" fill="url(#%s)"/>' % (top, gid))




# ------------------------------------------------------------------ level layers
# Layout the level data follows (content/tools/make_career.py): the window picture at
# (300, 0) over the middle gap of the machine row, the street door at (668, 62), the rug at
# (250, 294), six stools along the counter at x 172..692 step 104, the customers' seat
# point (feet) at y 505.
DOOR_POS = (668, 62)             # where the door strips are drawn
WINDOW_POS = (300, 0)
SEAT_XS = (172, 276, 380, 484, 588, 692)
SEAT_Y = 505
COUNTER_X, COUNTER_TOP, COUNTER_FRONT, COUNTER_BOTTOM = 124, 466, 494, 548
COUNTER_POS, COUNTER_H = (112, 460), 98      # the counter picture's place and height


def _door_frame(svg, x, y, w, h, T):
    svg.add(path(rrect_d(x - 10, y - 10, w + 20, h + 12, 6), PAL["cream"], line_of(PAL["cream"]), 2))


def background(variant, window=False):
    """A whole room (wall, decor, floor, door frame): one per sub-level look.  The window,
    the doorway's view, the door and the rug are laid over it by the level data; window
    draws the window in as well (for pictures that stand alone)."""
    T = THEMES[variant]
    svg = Svg(W, H, "bakery room %d" % variant)
    _wall(svg, T)
    _decor(svg)
    if window:
        _window(svg, x0=WINDOW_POS[0] + 52, y0=WINDOW_POS[1] + 24)
    _floor(svg, T)
    _doorway(svg)
    _door_mat(svg)
    return svg


def floor_layer():
    """Honey plank floor (from the wall line down), soft enough to sit behind sprites."""
    svg = Svg(W, H - WALL_BOTTOM, "plank floor")
    base = mix(PAL["crust"], PAL["cream"], 0.45)
    tones = [base, mix(base, PAL["crust"], 0.25), mix(base, PAL["cream"], 0.3)]
    line = line_of(base)
    svg.add(path("M0,0 H800 V368 H0 Z", base))
    for r in range(0, 368, 23):
        off = ((r // 23) * 53) % 150
        x = -off
        k = r // 23
        while x < 800:
            w = 150
            svg.add(path(rrect_d(x + 0.5, r + 0.5, w - 1, 22, 2), tones[(k + x // 150) % 3], line, 1))
            svg.add(path("M%s,%s q%s,-3 %s,0" % (f(x + 20), f(r + 9 + (k % 3) * 3), f(w * 0.3), f(w * 0.6)),
                         "none", mix(base, PAL["cocoa"], 0.25), 1, extra='opacity="0.5"'))
            x += w
            k += 1
    gid = svg.uid("g")
    svg.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                    '<stop offset="0" stop-color="%s" stop-opacity="0.35"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></linearGradient>'
                    % (gid, PAL["plum"], PAL["plum"]))
    svg.add('<rect x="0" y="0" width="800" height="40" fill="url(#%s)"/>' % gid)
    _door_mat(svg, -WALL_BOTTOM)
    return svg


def wall_layer(variant):
    """The back wall with its furniture and the doorway, laid over a floor picture."""
    svg = Svg(W, WALL_BOTTOM + 4, "back wall %d" % variant)
    T = dict(THEMES[variant], awning=(variant == 2))
    _wall(svg, T)
    _decor(svg)
    _doorway(svg)
    return svg


def window_layer(variant):
    svg = Svg(260, 170, "window %d" % variant)
    if variant == 1:
        _window(svg, x0=52, y0=24)
    else:
        # a round window with a flower box
        cx, cy, r = 130, 74, 52
        line = line_of(PAL["sky"])
        svg.add(path(ellipse_d(cx, cy, r + 10, r + 10), PAL["cream"], line, 2.5))
        inner = ellipse_d(cx, cy, r, r)
        cid = svg.clip(inner)
        svg.add(path(inner, light(PAL["sky"], 0.25)))
        svg.add('<g clip-path="url(#%s)">%s%s%s</g>' % (
            cid, path(poly_d([(60, 100), (120, 80), (200, 96), (200, 140), (60, 140)]), PAL["leaf"]),
            path(ellipse_d(100, 60, 16, 8), "#ffffff"), path(ellipse_d(160, 70, 12, 6), "#ffffff")))
        svg.add(path(inner, "none", line, 2))
        svg.add(path("M%d,%d V%d M%d,%d H%d" % (cx, cy - r, cy + r, cx - r, cy, cx + r), "none",
                     PAL["cream"], 5))
        svg.add(path(rrect_d(58, 132, 144, 16, 4), PAL["crust"], line_of(PAL["crust"]), 2))
        for i in range(8):
            fx = 68 + i * 18
            col = PAL["rose"] if i % 2 else PAL["lemon"]
            svg.add(path(ellipse_d(fx, 126 - (i % 2) * 3, 6, 6), col, line_of(col), 1.5))
            svg.add(path(ellipse_d(fx, 126 - (i % 2) * 3, 2, 2), "#ffffff"))
    return svg


def _table(svg, cx, cy, cloth=PAL["cream"], band=PAL["rose"]):
    """A round cafe table whose top centre is (cx, cy); the cloth skirt hangs 30 px."""
    rx, ry, drop = 57, 18, 14
    svg.add(path(ellipse_d(cx, cy + 49, 34, 5), INK, extra='opacity="0.2"'))
    svg.add(path(rrect_d(cx - 4.5, cy + 16, 9, 31, 3), PAL["cocoa"], INK, 2))
    svg.add(path(ellipse_d(cx, cy + 47, 19, 4.5), PAL["cocoa"], INK, 2))
    pts = [(cx - rx, cy)]
    n = 36
    for i in range(n + 1):
        t = math.pi * i / n
        pts.append((cx - rx * math.cos(t), cy + ry * math.sin(t) + drop + 2.8 * abs(math.sin(t * 9))))
    pts.append((cx + rx, cy))
    svg.add(path(poly_d(pts), cloth, INK, 3))
    svg.add(path(poly_d([(cx - rx * math.cos(math.pi * i / n), cy + ry * math.sin(math.pi * i / n) + drop - 6)
                         for i in range(n + 1)], closed=False), "none", band, 3.2))
    top = ellipse_d(cx, cy, rx, ry)
    svg.add(path(top, light(cloth, 0.5), INK, 2))
    svg.add(path(ellipse_d(cx + 3, cy + 3, rx - 6, ry - 4), cloth))


COUNTERS = {
    1: dict(top=mix(PAL["cream"], "#ffffff", 0.3), edge=PAL["rose"], front=PAL["berry"],
            panel=light(PAL["rose"], 0.35), trim=PAL["cream"], doily="#ffffff"),
    2: dict(top=light(PAL["mint"], 0.6), edge=PAL["teal"], front=PAL["crust"],
            panel=mix(PAL["crust"], PAL["cream"], 0.35), trim=PAL["mint"], doily=PAL["cream"]),
}


def counter_layer(variant):
    """The serving counter along the front of the room, drawn over the customers on their
    stools behind it: a top with a doily at every stool, a panelled front, a rounded left end."""
    C = COUNTERS[variant]
    svg = Svg(W - COUNTER_POS[0], COUNTER_H, "counter %d" % variant)
    svg.add('<g transform="translate(%d %d)">' % (-COUNTER_POS[0], -COUNTER_POS[1]))
    x0, t, fr, b = COUNTER_X, COUNTER_TOP, COUNTER_FRONT, COUNTER_BOTTOM
    svg.add(path(rrect_d(x0 - 4, b - 4, W - x0 + 10, 10, 5), INK, extra='opacity="0.2"'))
    # front face
    svg.add(path(rrect_d(x0 + 0.5, fr - 4, W - x0 + 8, b - fr + 4, 8), C["front"], INK, 3))
    svg.add(path("M%s,%s H%s" % (f(x0 + 6), f(b - 8), f(W)), "none", shade(C["front"], 0.6), 4))
    for k, sx in enumerate(SEAT_XS):
        px = sx - 48
        w = 96 if k < len(SEAT_XS) - 1 else W - px + 6
        svg.add(path(rrect_d(px + 6.5, fr + 7.5, w - 13, b - fr - 22, 6), C["panel"],
                     line_of(C["front"]), 2))
        svg.add(path("M%s,%s H%s" % (f(px + 12), f(fr + 11), f(px + w - 12)), "none",
                     light(C["panel"], 0.5), 2))
        svg.add(path(_heart_d(sx, fr + 24, 7), C["trim"], line_of(C["trim"]), 1.5))
        svg.add(path(ellipse_d(sx - 3.6, fr + 21, 1.8, 1.3), "#ffffff", extra='opacity="0.75"'))
    # top: a thick slab with a rounded left end and a light rim
    slab = rrect_d(x0 - 6.5, t + 0.5, W - x0 + 16, fr - t + 2, 10)
    svg.add(path(slab, C["edge"], INK, 3))
    svg.add(path(rrect_d(x0 - 4, t + 2.5, W - x0 + 12, fr - t - 9, 8), C["top"]))
    svg.add(path("M%s,%s H%s" % (f(x0 + 6), f(t + 5), f(W)), "none", "#ffffff", 2, extra='opacity="0.7"'))
    # a doily at every stool, where the cake is put down
    for sx in SEAT_XS:
        cy = t + 12
        pts = []
        for k in range(24):
            a = k * math.pi / 12
            r = 1.0 if k % 2 == 0 else 0.86
            pts.append((sx + 24 * r * math.cos(a), cy + 6.5 * r * math.sin(a)))
        svg.add(path(poly_d(pts), C["doily"], line_of(C["top"]), 1.2))
        svg.add(path(ellipse_d(sx, cy, 15, 4), "none", mix(C["doily"], C["edge"], 0.35), 1,
                     extra='stroke-dasharray="2 2"'))
    svg.add("</g>")
    return svg


def _heart_d(cx, cy, r):
    """A heart of half-width about 1.2 r, its point at (cx, cy + r)."""
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f(cx), f(cy + r), f(cx - 1.7 * r), f(cy - 0.1 * r), f(cx - 1.0 * r), f(cy - 1.5 * r), f(cx), f(cy - 0.55 * r),
        f(cx + 1.0 * r), f(cy - 1.5 * r), f(cx + 1.7 * r), f(cy - 0.1 * r), f(cx), f(cy + r)))


def table_center():
    """A big round centre table with a cake stand (also usable as a shelf picture)."""
    svg = Svg(180, 120, "centre table")
    _table(svg, 90, 50, cloth=light(PAL["lemon"], 0.6), band=PAL["berry"])
    svg.add(path(ellipse_d(90, 46, 26, 7), PAL["steel"], INK, 2))
    svg.add(path(rrect_d(87, 20, 6, 26, 2), PAL["steel"], INK, 1.5))
    svg.add(path(ellipse_d(90, 20, 20, 5), light(PAL["steel"], 0.5), INK, 2))
    # a strawberry cake on the stand, the house's own show piece
    svg.add(path("M74,11 V19 A16,4 0 0,0 106,19 V11 Z", PAL["sponge"], INK, 2))
    svg.add(path("M75,15 H105", "none", shade(PAL["sponge"], 0.5), 1.5))
    svg.add(path(smooth_d([(74, 11), (80, 7), (90, 6.5), (100, 7), (106, 11), (102, 14), (98, 12.5),
                           (94, 15), (88, 13), (82, 15.5), (77, 13)]), PAL["rose"], INK, 1.8))
    for bx in (82, 90, 98):
        svg.add(path(ellipse_d(bx, 8.5 + (bx == 90) * -0.5, 2.6, 2.4), PAL["berry"], INK, 1.2))
    return svg


def rug():
    svg = Svg(300, 110, "rug")
    svg.add(path(ellipse_d(150, 55, 144, 50), PAL["berry"], line_of(PAL["berry"]), 2.5))
    svg.add(path(ellipse_d(150, 55, 124, 40), PAL["rose"], line_of(PAL["rose"]), 2))
    svg.add(path(ellipse_d(150, 55, 96, 28), PAL["cream"], line_of(PAL["cream"]), 2))
    for i in range(16):
        a = i * math.pi / 8
        svg.add(path(ellipse_d(150 + 110 * math.cos(a), 55 + 45 * math.sin(a), 4, 3), PAL["lemon"]))
    return svg


def door_strip(upgraded=False, n=5):
    """The street door opening and closing: n cels, frame 0 (bottom) closed, the last open.
    The doorway's view (door_mde) lies under it: the open part and the glass let it show."""
    cels = []
    w, h = 110, 172
    for i in range(n):
        cels.append(lambda svg, k=i / float(n - 1): _door_cel(svg, k, upgraded))
    return strip(w, h, cels, "door"), dict(cels=n, rows=n, cols=1, cel_w=w, cel_h=h, edges_ok=True,
                                           pos=DOOR_POS)


def _door_cel(svg, k, upgraded):
    """The street door, 110x172, opened by k (0 closed .. 1 open)."""
    w, h = 110, 172
    wood = PAL["crust"] if not upgraded else PAL["teal"]
    # the door swings inward: its visible width narrows towards the hinge (left)
    dw = w * (1 - 0.82 * k)
    d = poly_d([(0, 0), (dw, 6 * k), (dw, h - 6 * k), (0, h)])
    if dw > 30:
        g = poly_d([(dw * 0.18, 18 + 5 * k), (dw * 0.82, 18 + 6 * k), (dw * 0.82, 80), (dw * 0.18, 80)])
        cid = svg.clip(g)
        # the door leaf with its window cut out, so the street shows through
        svg.add('<path d="%s %s" fill="%s" fill-rule="evenodd"/>' % (d, g, wood))
        svg.add(path(g, light(PAL["sky"], 0.5), extra='opacity="0.25"'))
        svg.add('<g clip-path="url(#%s)">%s</g>' % (cid, path(
            poly_d([(dw * 0.2, 60), (dw * 0.45, 18), (dw * 0.58, 18), (dw * 0.33, 60)]),
            "#ffffff", extra='opacity="0.35"')))
        svg.add(path(d, "none", line_of(wood), 2.5))
        svg.add(path(g, "none", line_of(wood), 2))
        if upgraded:
            svg.add(path("M%s,%s V80 M%s,49 H%s" % (f(dw / 2), f(18 + 5 * k), f(dw * 0.18), f(dw * 0.82)),
                         "none", PAL["lemon"], 2.5))
        svg.add(path(rrect_d(dw * 0.18, 96, dw * 0.64, 56, 4), shade(wood, 0.4), line_of(wood), 2))
        svg.add(path(ellipse_d(dw * 0.86, 100, 3.5, 3.5), PAL["lemon"], line_of(PAL["lemon"]), 1.2))
    else:
        svg.add(path(d, wood, line_of(wood), 2.5))
    if upgraded and k == 0:
        svg.add(path(ellipse_d(w / 2, 30, 12, 12), PAL["leaf"], line_of(PAL["leaf"]), 2))
        svg.add(path(ellipse_d(w / 2, 30, 6, 6), "none", PAL["berry"], 2))


def daylight_window():
    """3 cels: morning (bottom, frame 0), afternoon, evening (top); fades over the day."""
    skies = [(light(PAL["sky"], 0.25), PAL["sky"], "#ffffff"),
             (mix(PAL["lemon"], PAL["peach"], 0.5), mix(PAL["sky"], PAL["lemon"], 0.4), "#fff3c9"),
             (mix(PAL["lilac"], INK, 0.35), mix(PAL["plum"], PAL["berry"], 0.3), PAL["lemon"])]
    cels = []
    for i, (top, low, orb) in enumerate(skies):
        def draw(svg, top=top, low=low, orb=orb, i=i):
            _window(svg, x0=52, y0=24)
            inner = ("M61,120 V67 A69,35 0 0 1 199,67 V120 Z")
            cid = svg.clip(inner)
            g = path(inner, top) + '<g clip-path="url(#%s)">' % cid
            g += path(poly_d([(52, 94), (208, 79), (208, 128), (52, 128)]), low)
            g += path(ellipse_d(90 + i * 40, 60 + (i == 2) * 4, 9, 9), orb, line_of(orb), 1.5)
            g += path(poly_d([(52, 108), (82, 94), (112, 108), (112, 128), (52, 128)]),
                      mix(PAL["berry"], top, 0.5))
            g += "</g>"
            svg.add(g)
            svg.add(path(rrect_d(127, 32, 6, 90, 2), PAL["cream"], line_of(PAL["sky"]), 1.5))
            svg.add(path(rrect_d(61, 86, 138, 6, 2), PAL["cream"], line_of(PAL["sky"]), 1.5))
        cels.append(draw)
    return strip(260, 170, cels, "window through the day"), dict(cels=3, rows=3, cols=1, cel_w=260, cel_h=170,
                                                               pos=WINDOW_POS)


def daylight_door():
    """3 cels of the street seen through the doorway (under the door strip) through the
    day: morning at the bottom, afternoon, evening at the top."""
    skies = [(light(PAL["sky"], 0.25), PAL["sky"], "#ffffff"),
             (mix(PAL["lemon"], PAL["peach"], 0.5), mix(PAL["sky"], PAL["lemon"], 0.4), "#fff3c9"),
             (mix(PAL["lilac"], INK, 0.35), mix(PAL["plum"], PAL["berry"], 0.3), PAL["lemon"])]
    cels = []
    for i, (top, low, orb) in enumerate(skies):
        def draw(svg, top=top, low=low, orb=orb, i=i):
            dusk = 0.35 * (i == 2)
            svg.add(path(rrect_d(0, 0, 110, 172, 4), top))
            svg.add(path(poly_d([(0, 60), (110, 40), (110, 120), (0, 120)]), low))
            svg.add(path(ellipse_d(30 + i * 24, 34 + (i == 2) * 6, 8, 8), orb, line_of(orb), 1.5))
            # the houses across the street, the pavement and a lamp post
            for hx, hw, hh, col in ((-4, 44, 56, PAL["berry"]), (40, 40, 70, PAL["lilac"]),
                                    (80, 40, 50, PAL["lemon"])):
                col = mix(col, INK, dusk)
                svg.add(path(rrect_d(hx, 120 - hh, hw, hh + 2, 2), col, line_of(col), 1.5))
                svg.add(path(poly_d([(hx - 2, 120 - hh), (hx + hw / 2, 120 - hh - 14), (hx + hw + 2, 120 - hh)]),
                             mix(PAL["cocoa"], INK, dusk), line_of(PAL["cocoa"]), 1.5))
                win = PAL["lemon"] if i == 2 else light(PAL["sky"], 0.4)
                svg.add(path(rrect_d(hx + hw / 2 - 6, 120 - hh + 12, 12, 12, 2), win, line_of(col), 1.2))
            svg.add(path(rrect_d(0, 118, 110, 54, 0), mix(PAL["steel"], PAL["cream"], 0.4)))
            svg.add(path("M0,138 H110", "none", mix(PAL["steel"], INK, 0.2), 2))
            svg.add(path(rrect_d(88, 70, 5, 68, 2), mix(INK, PAL["steel"], 0.3)))
            svg.add(path(ellipse_d(90.5, 68, 7, 6), PAL["lemon"] if i == 2 else light(PAL["lemon"], 0.4),
                         line_of(PAL["lemon"]), 1.5))
        cels.append(draw)
    return strip(110, 172, cels, "the street through the doorway through the day"), dict(
        cels=3, rows=3, cols=1, cel_w=110, cel_h=172, edges_ok=True, pos=DOOR_POS)


def shop_tutorial_bg():
    svg = background(0, window=True)
    # the closed street door in its doorway (in play the level data lays it over the room)
    svg.add('<g transform="translate(%d %d)">' % DOOR_POS)
    _door_cel(svg, 0.0, False)
    svg.add("</g>")
    svg.add('<rect width="800" height="600" fill="%s" opacity="0.35"/>' % PAL["plum"])
    svg.add(path(rrect_d(100.5, 80.5, 600, 440, 24), PAL["cream"], PAL["crust"], 6))
    svg.add(path(rrect_d(116.5, 96.5, 568, 408, 16), "none", light(PAL["crust"], 0.4), 2,
                 extra='stroke-dasharray="6 6"'))
    return svg


def pictures():
    room = dict(wall_bottom=WALL_BOTTOM, door=DOOR_POS, window=WINDOW_POS, opaque=True)
    counter = dict(seats=[(x, SEAT_Y) for x in SEAT_XS], counter_top=COUNTER_TOP, pos=COUNTER_POS)
    return {
        "level1_bg1": (background(0), room),
        "level1_bg2": (background(1, window=True), room),
        "level1_bg3": (background(2), room),
        "level1_bg6": (background(3), room),
        "level1_floor": (floor_layer(), dict(pos=(0, WALL_BOTTOM), opaque=True)),
        "level1_wall_1": (wall_layer(1), dict(pos=(0, 0), opaque=True)),
        "level1_wall_2": (wall_layer(2), dict(pos=(0, 0), opaque=True)),
        "level1_window_1": (window_layer(1), dict(pos=WINDOW_POS)),
        "level1_window_2": (window_layer(2), dict(pos=WINDOW_POS)),
        "level1_tables_1": (counter_layer(1), dict(counter, edges_ok=["right"])),
        "level1_tables_2": (counter_layer(2), dict(counter, edges_ok=["right"])),
        "level1_table_center": (table_center(), dict(anchor=(90, 100))),
        "level1_rug": (rug(), dict()),
        "door_simple_anim": door_strip(False),
        "door_upgraded_anim": door_strip(True),
        "window_mde": daylight_window(),
        "door_mde": daylight_door(),
        "shop_tutorial_bg": (shop_tutorial_bg(), dict(opaque=True)),
    }
