"""Cake family: one template for every base shape x tier, frosting x shape x tier and
decoration.  A cake layer is a 2D footprint shape seen from above at an oblique angle:
the top face is the shape squashed vertically (SQUASH), the side wall is the shape swept
straight down by the tier height.  All layers of one tier share one canvas, so they stack
when drawn at the same position (anchor = the 'foot', the centre of the cake's bottom).
"""
import math
import sys, os
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools"))
from artlib import (PAL, INK, Svg, path, ellipse_d, smooth_d, poly_d, rrect_d, shade, light, mix, f,
                    Figure, simplify)

SQUASH = 0.36          # top-face height / depth
TIERS = {
    #        canvas     footprint width, side height, outline (outer, inner)
    "large": dict(cw=128, ch=112, W=118, H=24, out=4.0, inn=3.0),
    "small": dict(cw=80, ch=72, W=70, H=15, out=3.5, inn=2.5),
}
FROSTINGS = {"pink": PAL["rose"], "chocolate": "#8a5238", "mint": PAL["mint"],
             "lemon": PAL["lemon"]}
SPONGE_TOP, SPONGE_SIDE = "#e9a95f", PAL["sponge"]
# Every shape bakes its own sponge (side colour, top colour), so a cake kind reads by its
# colour as well as by its outline: on the oven's buttons, in the order bubbles and in
# the heroine's hands, where the frosting leaves the sides showing.
SHAPE_SPONGE = {
    "egg": (SPONGE_SIDE, SPONGE_TOP),                               # vanilla
    "tree": ("#a8d27a", "#86b85a"),                                  # pistachio
    "circle": ("#f7a8bd", "#ea88a2"),                                # strawberry
    "rect": ("#9a6044", "#7e4a32"),                                  # chocolate
    "star": ("#8fcbec", "#6cb2da"),                                  # blueberry ice
    "pumpkin": ("#f4a259", "#e0843a"),                               # pumpkin spice
    "triangle": ("#b79bd9", "#9a7cc4"),                              # lavender
    "heart": ("#d9535f", "#bd3b49"),                                 # red velvet
}


# ------------------------------------------------------------------ footprints
# Unit shapes, x in [-1, 1] (left..right), y in about [-1, 1] (back..front), closed.
def _sample(fn, n=144):
    return [fn(2 * math.pi * i / n) for i in range(n)]


def shape_egg():
    return _sample(lambda t: (math.cos(t), 0.78 * math.sin(t) * (1 - 0.27 * math.cos(t))))


def shape_circle():
    return _sample(lambda t: (math.cos(t), math.sin(t)))


def shape_pumpkin():
    def fn(t):
        r = 0.9 + 0.1 * abs(math.cos(3.5 * t)) ** 0.6
        return (r * math.cos(t), 0.95 * r * math.sin(t))
    return _sample(fn, 280)


def _rounded_poly(corners, r, n=10):
    """Polygon with each corner replaced by a small arc (radius r, unit space)."""
    out = []
    k = len(corners)
    for i in range(k):
        p0, p1, p2 = corners[i - 1], corners[i], corners[(i + 1) % k]
        a = math.atan2(p0[1] - p1[1], p0[0] - p1[0])
        b = math.atan2(p2[1] - p1[1], p2[0] - p1[0])
        da = (b - a) % (2 * math.pi)
        half = (da if da < math.pi else 2 * math.pi - da) / 2
        d = r / math.tan(half)
        q0 = (p1[0] + d * math.cos(a), p1[1] + d * math.sin(a))
        q2 = (p1[0] + d * math.cos(b), p1[1] + d * math.sin(b))
        for j in range(n + 1):   # quadratic Bezier as a cheap arc
            t = j / n
            out.append(((1 - t) ** 2 * q0[0] + 2 * (1 - t) * t * p1[0] + t * t * q2[0],
                        (1 - t) ** 2 * q0[1] + 2 * (1 - t) * t * p1[1] + t * t * q2[1]))
    return out


def shape_rect():
    return _rounded_poly([(-1, -0.72), (1, -0.72), (1, 0.72), (-1, 0.72)], 0.22)


def shape_triangle():
    return _rounded_poly([(0, -1.0), (1, 0.78), (-1, 0.78)], 0.22)


def shape_star():
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 1.0 if i % 2 == 0 else 0.5
        pts.append((r * math.cos(a) * 1.02, r * math.sin(a) * 1.05 + 0.08))
    return _rounded_poly(pts, 0.09, 6)


def shape_heart():
    def fn(t):
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        return (x / 16.5, y / 15 + 0.15)
    return _sample(fn, 200)


def shape_tree():
    c = [(0, -1.0), (0.45, -0.42), (0.3, -0.42), (0.75, 0.12), (0.55, 0.12), (1.0, 0.66),
         (0.16, 0.66), (0.16, 0.98), (-0.16, 0.98), (-0.16, 0.66), (-1.0, 0.66),
         (-0.55, 0.12), (-0.75, 0.12), (-0.3, -0.42), (-0.45, -0.42)]
    return _rounded_poly(c, 0.06, 5)


SHAPES = {"egg": shape_egg, "tree": shape_tree, "circle": shape_circle, "rect": shape_rect,
          "star": shape_star, "pumpkin": shape_pumpkin, "triangle": shape_triangle,
          "heart": shape_heart}


# per-shape extra depth so pointed shapes (tree, star) keep their silhouette when squashed
SHAPE_DEPTH = {"tree": 1.2, "star": 1.12, "triangle": 1.1, "heart": 1.05}


def unit_shape(shape):
    """The footprint centred on its bounding box, depth factor applied."""
    pts = SHAPES[shape]()
    ys = [q[1] for q in pts]
    c = (max(ys) + min(ys)) / 2
    k = SHAPE_DEPTH.get(shape, 1.0)
    return [(q[0], (q[1] - c) * k) for q in pts]


FRONT_MAX = max(max(q[1] for q in unit_shape(s)) for s in SHAPES)


# ------------------------------------------------------------------ geometry
class Tier:
    """Placement of one footprint on a tier canvas.  The top-face centre and the anchor
    are the same for every shape of a tier, so any base, frosting and decoration of that
    tier stack when drawn at the same position, and an upper tier or a decoration can be
    placed from top_center alone."""

    def __init__(self, shape, tier):
        p = TIERS[tier]
        self.p = p
        self.cw, self.ch, self.H = p["cw"], p["ch"], p["H"]
        unit = unit_shape(shape)
        sx = p["W"] / 2.0
        sy = sx * SQUASH
        self.cx = self.cw / 2.0
        lowest = self.ch - p["out"] - 2.0               # lowest bottom edge of any shape
        self.ty = float(math.floor(lowest - self.H - FRONT_MAX * sy))  # top-face centre, whole px
        self.pts = [(self.cx + u[0] * sx, self.ty + u[1] * sy) for u in unit]
        self.d = poly_d(simplify(self.pts))
        self.anchor = (self.cx, self.ty + self.H)          # top centre pushed down to the base
        self.top_center = (self.cx, self.ty)

    def front_rim(self, x):
        """Largest y of the top outline at column x (the visible front rim), or None."""
        best = None
        P = self.pts
        for i in range(len(P)):
            (x0, y0), (x1, y1) = P[i - 1], P[i]
            if (x0 - x) * (x1 - x) <= 0 and x0 != x1:
                y = y0 + (y1 - y0) * (x - x0) / (x1 - x0)
                best = y if best is None else max(best, y)
        return best


def _defs_shape(svg, T):
    sid = svg.uid("shape")
    svg.defs.append('<path id="%s" d="%s"/>' % (sid, T.d))
    return sid


def _stamps(sid, y0, y1, attrs):
    """The shape repeated at every pixel from y0 to y1: together they are the sweep."""
    out = []
    y = y0
    while y <= y1 + 1e-6:
        out.append('<use xlink:href="#%s" y="%s" %s/>' % (sid, f(y), attrs))
        y += 1.0
    return out


def _side_clip(svg, sid, H):
    return svg.clip_multi(_stamps(sid, 0, H, ""))


# ------------------------------------------------------------------ layers
def base(shape="egg", tier="large"):
    T = Tier(shape, tier)
    p = T.p
    svg = Svg(T.cw, T.ch, "cake base %s %s" % (shape, tier))
    sid = _defs_shape(svg, T)
    side_clip = _side_clip(svg, sid, T.H)
    top_clip = svg.clip('%s' % T.d)
    side_col, top_col = SHAPE_SPONGE[shape]
    # outline of the whole sweep, then the side fill over it
    svg.add(*_stamps(sid, 0, T.H, 'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                     % (INK, INK, f(2 * p["out"]))))
    svg.add(*_stamps(sid, 0, T.H, 'fill="%s"' % side_col))
    # side shading: one shadow tone on the right and along the bottom, a cream filling line
    sh = shade(side_col)
    g = ['<g clip-path="url(#%s)">' % side_clip]
    g.append('<use xlink:href="#%s" y="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
        sid, f(T.H * 0.52), PAL["cream"], f(max(2.5, T.H * 0.17))))
    g.append('<use xlink:href="#%s" y="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
        sid, f(T.H), sh, f(T.H * 0.45)))
    g.append(path(poly_d([(T.cx + p["W"] * 0.28, 0), (T.cw, 0), (T.cw, T.ch),
                          (T.cx + p["W"] * 0.22, T.ch)]), sh, extra='opacity="0.85"'))
    g.append("</g>")
    svg.add(*g)
    # top face: base colour, a highlight crescent along the back-left rim
    svg.add('<use xlink:href="#%s" fill="%s"/>' % (sid, light(top_col, 0.8)))
    svg.add('<g clip-path="url(#%s)"><use xlink:href="#%s" x="%s" y="%s" fill="%s"/></g>' % (
        top_clip, sid, f(p["W"] * 0.03), f(p["W"] * 0.035), top_col))
    # baked texture: a few soft crumb dots on the top
    rng = [(-0.35, -0.1), (0.1, -0.35), (0.4, 0.15), (-0.05, 0.3), (-0.6, 0.25), (0.62, -0.2)]
    sx, sy = p["W"] / 2, p["W"] / 2 * SQUASH
    dots = "".join(path(ellipse_d(T.cx + a * sx, T.ty + b * sy, 1.6 * p["W"] / 120 + 0.4,
                                  1.0 * p["W"] / 120 + 0.3), shade(top_col, 0.7))
                   for a, b in rng)
    svg.add('<g clip-path="url(#%s)">%s</g>' % (top_clip, dots))
    svg.add('<use xlink:href="#%s" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round"/>' % (sid, INK, f(p["inn"])))
    return svg, T


DRIPS = [0.55, 0.9, 0.35, 0.75, 1.0, 0.45, 0.8, 0.3, 0.95, 0.6, 0.4, 0.85]


def frosting(shape="egg", tier="large", colour="pink"):
    T = Tier(shape, tier)
    p = T.p
    col = FROSTINGS[colour]
    svg = Svg(T.cw, T.ch, "frosting %s %s %s" % (colour, shape, tier))
    sid = _defs_shape(svg, T)
    side_clip = _side_clip(svg, sid, T.H)
    top_clip = svg.clip(T.d)
    lip = max(3.0, T.H * 0.25)
    # drips along the visible front rim
    k = p["W"] / 120.0
    dw = 9.0 * k + 1.5
    xs = [min(q[0] for q in T.pts) + dw * 0.9]
    while xs[-1] < max(q[0] for q in T.pts) - dw:
        xs.append(xs[-1] + dw * 1.35)
    drips = []
    for i, x in enumerate(xs):
        y = T.front_rim(x)
        if y is None:
            continue
        ln = lip + (T.H - lip - p["out"] - 2) * DRIPS[i % len(DRIPS)]
        r = dw / 2
        drips.append("M%s,%s V%s A%s,%s 0 0 0 %s,%s V%s Z" % (
            f(x - r), f(y), f(y + ln - r), f(r), f(r), f(x + r), f(y + ln - r), f(y)))
    drip_d = " ".join(drips)
    g = ['<g clip-path="url(#%s)">' % side_clip]
    g += _stamps(sid, 0, lip, 'fill="%s" stroke="%s" stroke-width="%s"' % (
        INK, INK, f(2 * p["inn"])))
    g.append(path(drip_d, INK, INK, 2 * p["inn"]))
    g += _stamps(sid, 0, lip, 'fill="%s"' % col)
    g.append(path(drip_d, col))
    # shadow on the right part of the frosting side, highlight dots on the drips
    g.append('<g opacity="1">%s</g>' % "")
    g.append("</g>")
    svg.add(*g)
    # shading restricted to the frosting side itself
    fclip = svg.clip_multi(_stamps(sid, 0, lip, "") + ['<path d="%s"/>' % drip_d])
    shadow = path(poly_d([(T.cx + p["W"] * 0.26, 0), (T.cw, 0), (T.cw, T.ch),
                          (T.cx + p["W"] * 0.20, T.ch)]), shade(col))
    hl = "".join(path(ellipse_d(x - dw * 0.18, T.front_rim(x) + lip + 1.5 * k, dw * 0.13,
                                dw * 0.22), light(col))
                 for x in xs if T.front_rim(x) is not None and x < T.cx + p["W"] * 0.2)
    svg.add('<g clip-path="url(#%s)"><g clip-path="url(#%s)">%s%s</g></g>' % (
        side_clip, fclip, shadow, hl))
    # top face with a highlight crescent at the back-left rim and a soft inner swirl
    svg.add('<use xlink:href="#%s" fill="%s"/>' % (sid, light(col)))
    svg.add('<g clip-path="url(#%s)"><use xlink:href="#%s" x="%s" y="%s" fill="%s"/></g>' % (
        top_clip, sid, f(p["W"] * 0.035), f(p["W"] * 0.04), col))
    sx, sy = p["W"] / 2, p["W"] / 2 * SQUASH
    gloss = smooth_d([(T.cx - 0.78 * sx, T.ty + 0.05 * sy), (T.cx - 0.62 * sx, T.ty - 0.42 * sy),
                      (T.cx - 0.30 * sx, T.ty - 0.62 * sy)], closed=False)
    svg.add('<g clip-path="url(#%s)">%s%s</g>' % (
        top_clip, path(gloss, "none", light(col, 1.3), max(2.0, 3.4 * k)),
        path(ellipse_d(T.cx - 0.16 * sx, T.ty - 0.66 * sy, 2.2 * k + 0.6, 1.6 * k + 0.5),
             light(col, 1.3))))
    svg.add('<use xlink:href="#%s" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round"/>' % (sid, INK, f(p["inn"])))
    return svg, T


def _strawberry(fig, x, y, s):
    """Whole strawberry resting at (x, y) (bottom point), s = scale."""
    def P(pts):
        return [(x + a * s, y + b * s) + tuple(rest) for (a, b, *rest) in pts]
    body = smooth_d(P([(0, 0), (-10, -6), (-15, -17), (-13, -27), (-6, -31), (0, -30),
                       (6, -31), (13, -27), (15, -17), (10, -6)]))
    shadow = smooth_d(P([(4, 2), (18, -10), (18, -30), (9, -24), (8, -12)]))
    hi = ellipse_d(x - 7.5 * s, y - 22 * s, 3.2 * s, 5 * s)
    fig.part(body, PAL["berry"], shadow=shadow, hi=hi)
    seeds = ""
    for a, b in [(-7, -14), (0, -19), (7, -14), (-3, -8), (4, -8), (-9, -22), (9, -22),
                 (0, -11), (-11, -18), (11, -18), (0, -26), (5, -24)]:
        seeds += path(ellipse_d(x + a * s, y + b * s, 0.9 * s, 1.35 * s), PAL["lemon"])
    fig.raw(seeds)
    leaves = smooth_d(P([(0, -34), (-5, -36, "c"), (-16, -31, "c"), (-8, -29), (-11, -24, "c"),
                         (-3, -27), (0, -22, "c"), (3, -27), (11, -24, "c"), (8, -29),
                         (16, -31, "c"), (5, -36, "c")]))
    fig.part(leaves, PAL["leaf"], hi=smooth_d(P([(-16, -36), (0, -40), (0, -31), (-10, -31)])))
    fig.limb(P([(0, -34), (1, -39), (3, -41)]), 2.4 * s, PAL["leaf"], smooth=True)


def decoration_strawberry(tier="large", shape="egg"):
    T = Tier(shape, tier)
    p = T.p
    s = p["W"] / 120.0
    svg = Svg(T.cw, T.ch, "decoration strawberry %s" % tier)
    x, y = T.top_center
    y += 3 * s
    # soft contact shadow on the frosting
    svg.add(path(ellipse_d(x + 2 * s, y + 1 * s, 19 * s, 6 * s), INK, extra='opacity="0.18"'))
    fig = Figure(outer=p["out"] * 0.8, inner=p["inn"] * 0.75)
    # piped cream rosette under the berry
    def P(pts):
        return [(x + u * s, y + v * s) + tuple(r) for (u, v, *r) in pts]
    dollop = smooth_d(P([(-15, 1, "c"), (-19, -4), (-14, -9, "c"), (-12, -14), (-5, -16, "c"),
                         (0, -19), (5, -16, "c"), (12, -14), (14, -9, "c"), (19, -4),
                         (15, 1, "c"), (0, 4)]))
    fig.part(dollop, PAL["cream"],
             shadow=smooth_d(P([(2, 8), (24, 0), (22, -12), (12, -6), (6, -2)])),
             shadow_col=shade(PAL["cream"], 0.8))
    _strawberry(fig, x + 1 * s, y - 9 * s, 1.0 * s)
    fig.render(svg)
    return svg, T



# ------------------------------------------------------------------ decorations
# Each decoration is drawn standing on the top face at (x, y) with scale s (1 = large tier).
def _deco_rose(fig, x, y, s):
    def P(pts):
        return [(x + a * s, y + b * s) + tuple(r) for (a, b, *r) in pts]
    for sgn in (-1, 1):
        leaf = smooth_d(P([(0, -6), (sgn * 10, -12), (sgn * 22, -8, "c"), (sgn * 12, -2)]))
        fig.part(leaf, PAL["leaf"], hi=smooth_d(P([(sgn * 4, -9), (sgn * 14, -12), (sgn * 10, -8)])))
    col = PAL["rose"]
    fig.part(smooth_d(P([(-15, -14), (-13, -26), (0, -32), (13, -26), (15, -14), (8, -5),
                         (-8, -5)])), col, shadow=ellipse_d(x + 8 * s, y - 10 * s, 10 * s, 8 * s),
             hi=ellipse_d(x - 9 * s, y - 22 * s, 4 * s, 5 * s))
    fig.part(smooth_d(P([(-9, -20), (-6, -29), (3, -31), (10, -24), (6, -15), (-4, -13)])),
             light(col, 0.4), sil=False)
    fig.raw(path(smooth_d(P([(-3, -21), (1, -26), (6, -22), (2, -17), (-4, -19), (-1, -23)]),
                          closed=False), "none", shade(col, 1.3), 1.8 * s))
    fig.raw(path(smooth_d(P([(-13, -15), (-6, -10), (4, -10), (13, -16)]), closed=False),
                 "none", shade(col, 1.1), 1.8 * s))


def _deco_candle(fig, x, y, s):
    w, h = 11 * s, 34 * s
    fig.part(ellipse_d(x, y - 2 * s, 10 * s, 4 * s), PAL["lemon"])
    body = rrect_d(x - w / 2, y - h, w, h - 2 * s, 3 * s)
    fig.part(body, PAL["cream"], shadow=poly_d([(x + w * 0.1, y - h), (x + w, y - h), (x + w, y),
                                                 (x + w * 0.1, y)]), shadow_col=shade(PAL["cream"], 0.7))
    stripes = ""
    for k in range(4):
        yy = y - h + 6 * s + k * 8 * s
        stripes += path(poly_d([(x - w / 2, yy), (x + w / 2, yy - 4 * s), (x + w / 2, yy - 0.5 * s),
                                (x - w / 2, yy + 3.5 * s)]), PAL["berry"])
    cid = "candleclip%d" % int(x * 7 + y)
    fig.raw('<clipPath id="%s"><path d="%s"/></clipPath><g clip-path="url(#%s)">%s</g>' %
            (cid, body, cid, stripes) + path(body, "none", INK, 2 * s))
    fig.limb([(x, y - h), (x, y - h - 4 * s)], 1.6 * s, INK, sil=False)
    flame = smooth_d([(x, y - h - 4 * s), (x - 5 * s, y - h - 10 * s), (x, y - h - 20 * s, "c"),
                      (x + 5 * s, y - h - 10 * s)])
    fig.part(flame, "#ffb347", hi=ellipse_d(x, y - h - 9 * s, 2.4 * s, 4 * s), hi_col=PAL["lemon"])


def _deco_rings(fig, x, y, s):
    gold = PAL["lemon"]
    fig.part(ellipse_d(x, y - 3 * s, 20 * s, 5 * s), PAL["cream"], sil=False,
             shadow=ellipse_d(x + 5 * s, y, 18 * s, 5 * s), shadow_col=shade(PAL["cream"], 0.7))
    for cx, tilt in ((x - 7 * s, -14), (x + 7 * s, 14)):
        e = ellipse_d(cx, y - 18 * s, 10.5 * s, 11.5 * s)
        r = path(e, "none", INK, 8.5 * s) + path(e, "none", gold, 4.2 * s)
        r += path("M%s,%s a10.5,11.5 0 0,1 %s,%s" % (f(cx - 10.5 * s), f(y - 18 * s), f(7 * s),
                                                      f(-9 * s)), "none", light(gold), 1.6 * s)
        fig.raw('<g transform="rotate(%d %s %s)">%s</g>' % (tilt, f(cx), f(y - 18 * s), r))
    # a diamond on the right ring
    fig.part(poly_d([(x + 10 * s, y - 36 * s), (x + 15 * s, y - 31 * s), (x + 10 * s, y - 26 * s),
                     (x + 5 * s, y - 31 * s)]), PAL["sky"], hi=poly_d([(x + 5 * s, y - 31 * s),
                                                                        (x + 10 * s, y - 36 * s), (x + 10 * s, y - 31 * s)]))


def _strawberry_deco(fig, x, y, s):
    def P(pts):
        return [(x + u * s, y + v * s) + tuple(r) for (u, v, *r) in pts]
    dollop = smooth_d(P([(-15, 1, "c"), (-19, -4), (-14, -9, "c"), (-12, -14), (-5, -16, "c"),
                         (0, -19), (5, -16, "c"), (12, -14), (14, -9, "c"), (19, -4),
                         (15, 1, "c"), (0, 4)]))
    fig.part(dollop, PAL["cream"],
             shadow=smooth_d(P([(2, 8), (24, 0), (22, -12), (12, -6), (6, -2)])),
             shadow_col=shade(PAL["cream"], 0.8))
    _strawberry(fig, x + 1 * s, y - 9 * s, 1.0 * s)


def _deco_ship(fig, x, y, s):
    def P(pts):
        return [(x + u * s, y + v * s) + tuple(r) for (u, v, *r) in pts]
    fig.part(poly_d(P([(-2, -10), (-2, -46), (1, -46), (1, -10)])), PAL["cocoa"])
    fig.part(smooth_d(P([(3, -44, "c"), (20, -18, "c"), (3, -16, "c")])), PAL["cream"],
             shadow=poly_d(P([(10, -40), (30, -40), (30, -10), (12, -10)])),
             shadow_col=shade(PAL["cream"], 0.7))
    fig.part(smooth_d(P([(-3, -40, "c"), (-3, -16, "c"), (-17, -17, "c")])), light(PAL["berry"], 0.3))
    fig.part(poly_d(P([(1, -46), (10, -43), (1, -40)])), PAL["berry"], sil=False, sw=1.2 * s)
    hull = smooth_d(P([(-22, -15, "c"), (22, -15, "c"), (16, -2), (0, 0), (-16, -2)]))
    fig.part(hull, PAL["sky"], shadow=poly_d(P([(4, -20), (30, -20), (30, 4), (6, 4)])),
             hi=poly_d(P([(-22, -16), (22, -16), (22, -12), (-22, -12)])))
    fig.raw("".join(path(ellipse_d(x + u * s, y - 8 * s, 2 * s, 2 * s), PAL["cream"], INK, 1 * s)
                    for u in (-9, 0, 9)))


def _deco_snail(fig, x, y, s):
    def P(pts):
        return [(x + u * s, y + v * s) + tuple(r) for (u, v, *r) in pts]
    body = smooth_d(P([(-20, 0, "c"), (-17, -6), (-4, -8), (12, -10), (16, -22), (22, -24),
                       (24, -16), (20, -4), (14, 0, "c")]))
    for ex, ey in ((17, -34), (23, -32)):
        fig.limb(P([(19, -22), (ex, ey)]), 2.2 * s, PAL["mint"])
        fig.part(ellipse_d(x + ex * s, y + ey * s, 2.6 * s, 2.6 * s), PAL["mint"])
    fig.part(body, PAL["mint"], shadow=smooth_d(P([(-20, 2), (20, 2), (22, -6), (0, -3)])),
             hi=ellipse_d(x + 19 * s, y - 20 * s, 2 * s, 2 * s))
    shell = ellipse_d(x - 3 * s, y - 18 * s, 14 * s, 13 * s)
    fig.part(shell, PAL["crust"], shadow=ellipse_d(x + 4 * s, y - 12 * s, 13 * s, 12 * s),
             hi=ellipse_d(x - 9 * s, y - 25 * s, 4 * s, 3 * s))
    spiral = smooth_d(P([(-3, -18), (1, -20), (0, -24), (-6, -24), (-9, -18), (-6, -12), (2, -11),
                         (8, -16), (8, -24)]), closed=False)
    fig.raw(path(spiral, "none", shade(PAL["crust"], 1.4), 2 * s))
    fig.raw(path(ellipse_d(x + 21 * s, y - 17 * s, 1.2 * s, 1.4 * s), INK) +
            path("M%s,%s q2,1.6 3.6,0" % (f(x + 17 * s), f(y - 13 * s)), "none", INK, 1.2 * s))


def _deco_slyder(fig, x, y, s):
    """Slyder the sugar cat, sitting, tail curled around."""
    fur = mix(PAL["steel"], PAL["lilac"], 0.35)
    def P(pts):
        return [(x + u * s, y + v * s) + tuple(r) for (u, v, *r) in pts]
    tail = smooth_d(P([(8, -2), (20, -4), (22, -14), (17, -20)]), closed=False)
    fig.limb(P([(8, -2), (20, -4), (22, -14), (17, -20)]), 4.5 * s, fur, smooth=True)
    body = smooth_d(P([(-11, 0, "c"), (-12, -12), (-7, -24), (7, -24), (12, -12), (11, 0, "c")]))
    fig.part(body, fur, shadow=ellipse_d(x + 8 * s, y - 8 * s, 8 * s, 12 * s),
             hi=ellipse_d(x - 6 * s, y - 16 * s, 3 * s, 5 * s))
    fig.part(ellipse_d(x, y - 4 * s, 7 * s, 4 * s), PAL["cream"], sil=False, sw=1.2 * s)
    head = smooth_d(P([(-12, -30), (-11, -44, "c"), (-5, -38), (5, -38), (11, -44, "c"), (12, -30),
                       (6, -23), (-6, -23)]))
    fig.part(head, fur, shadow=ellipse_d(x + 9 * s, y - 28 * s, 6 * s, 7 * s),
             hi=ellipse_d(x - 6 * s, y - 35 * s, 3 * s, 2 * s))
    st = ""
    for ex in (-5, 5):
        st += path(ellipse_d(x + ex * s, y - 31 * s, 2.2 * s, 1.5 * s), PAL["lemon"], INK, 1 * s)
        st += path("M%s,%s v3" % (f(x + ex * s), f(y - 32.5 * s)), "none", INK, 1.2 * s)
    st += path(poly_d(P([(-1.5, -28), (1.5, -28), (0, -26.5)])), PAL["rose"])
    st += path("M%s,%s l-7,-1 M%s,%s l-7,1 M%s,%s l7,-1 M%s,%s l7,1" % (
        f(x - 4 * s), f(y - 27 * s), f(x - 4 * s), f(y - 26 * s), f(x + 4 * s), f(y - 27 * s),
        f(x + 4 * s), f(y - 26 * s)), "none", INK, 0.8 * s)
    fig.raw(st)


def _deco_granny(fig, x, y, s):
    """A marzipan granny figurine: cone dress, round head, bun and glasses."""
    def P(pts):
        return [(x + u * s, y + v * s) + tuple(r) for (u, v, *r) in pts]
    dress = smooth_d(P([(-13, 0, "c"), (-9, -16), (-6, -26, "c"), (6, -26, "c"), (9, -16),
                        (13, 0, "c")]))
    fig.part(dress, PAL["lilac"], shadow=poly_d(P([(3, -30), (20, -30), (20, 4), (5, 4)])),
             hi=poly_d(P([(-14, -20), (-7, -26), (-8, 0), (-14, 0)])))
    fig.part(poly_d(P([(-5, -12), (5, -12), (6, -2), (-6, -2)])), PAL["cream"], sil=False,
             sw=1.2 * s)
    fig.part(ellipse_d(x, y - 46 * s, 5 * s, 4 * s), mix(PAL["cream"], PAL["steel"], 0.45))
    fig.part(ellipse_d(x, y - 34 * s, 9 * s, 9 * s), PAL["skin"],
             shadow=ellipse_d(x + 5 * s, y - 31 * s, 7 * s, 8 * s))
    fig.part(smooth_d(P([(-9, -34), (-8, -41), (0, -44), (8, -41), (9, -34), (5, -39), (-5, -39)])),
             mix(PAL["cream"], PAL["steel"], 0.45), sil=False, sw=1.4 * s)
    g = ""
    for ex in (-3.6, 3.6):
        g += path(ellipse_d(x + ex * s, y - 33 * s, 2.6 * s, 2.4 * s), "none", INK, 1.1 * s)
        g += path(ellipse_d(x + ex * s, y - 33 * s, 0.8 * s, 0.9 * s), INK)
    g += path(ellipse_d(x - 6 * s, y - 29.5 * s, 1.8 * s, 1.1 * s), PAL["rose"])
    g += path(ellipse_d(x + 6 * s, y - 29.5 * s, 1.8 * s, 1.1 * s), PAL["rose"])
    g += path("M%s,%s q1.5,1.2 3,0" % (f(x - 1.5 * s), f(y - 28.5 * s)), "none", INK, 1 * s)
    fig.raw(g)


# position in the offered decoration list -> drawing (ids 1..8)
DECORATIONS = [("rose", _deco_rose), ("candle", _deco_candle), ("rings", _deco_rings),
               ("strawberry", _strawberry_deco), ("ship", _deco_ship), ("snail", _deco_snail),
               ("slyder", _deco_slyder), ("granny", _deco_granny)]
FROST_ORDER = ["pink", "chocolate", "mint", "lemon"]
SHAPE_IDS = [("egg", "egg"), ("tree", "tree"), ("circle", "circle"), ("rect", "rect"),
             ("star", "star"), ("pumpkin", "pumpkin"), ("tria", "triangle"), ("heart", "heart")]


# Decorations are drawn bigger than the cake's scale so they read at 40-60 %; their
# pictures are taller than the tier canvas (same width, same bottom edge), which the game
# allows since every layer is drawn with its bottom on the cake's floor line.
DECO_SCALE = {"large": 1.45, "small": 1.3}
DECO_HEADROOM = {"large": 36, "small": 22}


def decoration(kind, shape="egg", tier="large"):
    T = Tier(shape, tier)
    p = T.p
    s = p["W"] / 120.0 * DECO_SCALE[tier]
    top = DECO_HEADROOM[tier]
    svg = Svg(T.cw, T.ch + top, "decoration %s %s %s" % (kind, shape, tier))
    x, y = T.top_center
    y += top + 3 * p["W"] / 120.0
    svg.add(path(ellipse_d(x + 2 * s, y + 1 * s, 17 * s, 5 * s), INK, extra='opacity="0.18"'))
    fig = Figure(outer=p["out"] * 0.7, inner=p["inn"] * 0.65)
    dict(DECORATIONS)[kind](fig, x, y, s)
    fig.render(svg)
    return svg, T


def stack_raise():
    """How far the small tier's canvas sits above the large one's when its anchor rests
    5 px below the large top centre: the large frosting's stacking height."""
    L, S = Tier("egg", "large"), Tier("egg", "small")
    return int(round(L.ch - (L.top_center[1] + 5 + (S.ch - S.anchor[1]))))


def cookie():
    """The cookie item: a chocolate-chip cookie lying on the shelf, bottom edge = floor line."""
    W, H = 64, 40
    svg = Svg(W, H, "cookie")
    fig = Figure(outer=3.5, inner=2.5)
    dough = "#dba262"
    fig.part(ellipse_d(32, 24, 27, 11), shade(dough), sil=True)
    fig.part(ellipse_d(32, 19, 27, 11), dough, hi=ellipse_d(22, 14, 10, 4),
             shadow=ellipse_d(44, 24, 18, 8))
    chips = "".join(path(ellipse_d(cx, cy, 2.8, 1.8), PAL["cocoa"], INK, 1)
                    for cx, cy in [(20, 18), (30, 14), (40, 17), (27, 23), (38, 24), (46, 20)])
    fig.raw(chips)
    fig.render(svg)
    return svg


def pictures():
    out = {}
    R = stack_raise()
    for sid, shape in SHAPE_IDS:
        for tier in ("large", "small"):
            sfx = "" if tier == "large" else "_sm"
            svg, T = base(shape, tier)
            info = dict(anchor=T.anchor, top_center=T.top_center, floor_line=T.ch)
            out["zeri_base_%s%s_1" % (sid, sfx)] = (svg, dict(info, stack_height=0))
            for k, col in enumerate(FROST_ORDER):
                svg, T = frosting(shape, tier, col)
                out["zeri_frost_%s%s_%d" % (sid, sfx, k + 1)] = (
                    svg, dict(info, stack_height=R if tier == "large" else 0))
            for k, (kind, _fn) in enumerate(DECORATIONS):
                svg, T = decoration(kind, shape, tier)
                top = DECO_HEADROOM[tier]
                out["zeri_dec_%s%s_%d" % (sid, sfx, k + 1)] = (
                    svg, dict(info, anchor=(T.anchor[0], T.anchor[1] + top),
                              top_center=(T.top_center[0], T.top_center[1] + top),
                              floor_line=T.ch + top, height_d=R if tier == "large" else 0))
    out["cookie"] = (cookie(), dict(anchor=(32, 40)))
    return out
