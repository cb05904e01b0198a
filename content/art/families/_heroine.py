"""Bexa, the young baker.  Three views (front, back, side) whose poses are parameters
(body bob, leg and arm angles, blink, carrying); every direction, carrying variant and
upgrade overlay strip comes from them.  Cel 80x156; the game stands a cel with its bottom
centre on her position, so the anchor is (40, 156); her soles rest at y 146 (y_dec 10),
leaving room below for the skates' wheels and jets.

Strips (frame 0 the bottom cel):
  walks  8 cels  contact, down, passing, up, contact, down, passing, up (1.5 px bob)
  none   4 cels  standing: breathe, one blink
Upgrade overlays share the canvas and cel grid of the strip they sit on and draw only
the shoes of that upgrade (1 sneakers, 2 roller skates, 3 rocket skates)."""
import math
import sys, os
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools"))
from artlib import (PAL, INK, Svg, Figure, path, ellipse_d, smooth_d, poly_d, rrect_d, shade,
                    light, mix, contact_shadow, strip, f)

CW, CH = 80, 156
ANCHOR = (40, 156)
SOLE_Y = 146
HAIR = PAL["copper"]
DRESS = PAL["teal"]
APRON = PAL["cream"]
SCARF = PAL["berry"]
SKIN = PAL["skin"]
SHOE = PAL["cocoa"]
WALK_CELS = 8
IDLE_CELS = 4
BOB = [0, 1.5, 0, -1.5, 0, 1.5, 0, -1.5]
# cake point (x_zeri, y_zeri) and whether the frame is drawn in front of the cake, per view
CARRY = {"front": (40, 104, 0), "side": (63, 97, 0), "back": (40, 96, 1)}


class Fig(Figure):
    """A figure that can keep only its shoes: the upgrade overlays are the same pose with
    everything but the shoes left out."""

    def __init__(self, shoes_only=False):
        Figure.__init__(self)
        self.shoes_only = shoes_only
        self.shoe = False

    def part(self, *a, **k):
        if self.shoes_only and not self.shoe:
            return
        Figure.part(self, *a, **k)

    def limb(self, *a, **k):
        if self.shoes_only and not self.shoe:
            return
        Figure.limb(self, *a, **k)

    def raw(self, *a, **k):
        if self.shoes_only and not self.shoe:
            return
        Figure.raw(self, *a, **k)


def mv(pts, dx=0, dy=0):
    return [(p[0] + dx, p[1] + dy) + tuple(p[2:]) for p in pts]


def _eye(cx, cy, blink=False, side=False):
    if blink:
        return path("M%s,%s Q%s,%s %s,%s" % (f(cx - 3.4), f(cy), f(cx), f(cy + 2.4), f(cx + 3.4),
                                             f(cy)), "none", INK, 1.8)
    rx = 2.7 if side else 3.2
    s = path(ellipse_d(cx, cy, rx, 4.4), INK)
    s += path(ellipse_d(cx - 0.9, cy - 1.6, 1.25, 1.35), "#ffffff")
    return s


def _face_details(fig, cx, cy, blink=False, side=False):
    s = ""
    if side:
        s += _eye(cx + 14, cy + 3, blink, side=True)
        s += path(ellipse_d(cx + 12, cy + 10, 4.2, 2.6), PAL["rose"], extra='opacity="0.75"')
        s += path("M%s,%s q2,1.5 3.8,0" % (f(cx + 15), f(cy + 12)), "none", INK, 1.6)
        s += path("M%s,%s q2.5,-1.6 5,-0.6" % (f(cx + 11.5), f(cy - 4.5)), "none",
                  shade(HAIR, 1.4), 1.6)
    else:
        for ex in (cx - 8, cx + 8):
            s += _eye(ex, cy + 3, blink)
        s += path(ellipse_d(cx - 13, cy + 10, 4.2, 2.6), PAL["rose"], extra='opacity="0.75"')
        s += path(ellipse_d(cx + 13, cy + 10, 4.2, 2.6), PAL["rose"], extra='opacity="0.75"')
        s += path("M%s,%s Q%s,%s %s,%s" % (f(cx - 3), f(cy + 11.5), f(cx), f(cy + 14.5),
                                           f(cx + 3), f(cy + 11.5)), "none", INK, 1.7)
        s += path("M%s,%s q3,-2 6,-0.4" % (f(cx - 11), f(cy - 4.5)), "none",
                  shade(HAIR, 1.4), 1.6)
        s += path("M%s,%s q3,-1.6 6,0.4" % (f(cx + 5), f(cy - 4.9)), "none",
                  shade(HAIR, 1.4), 1.6)
    fig.raw(s)


# ------------------------------------------------------------------ shoes
def _shoe(fig, d, upg, col, tf=None, ax=0, ay=0, facing=1):
    """One shoe of outline d; upg picks the style; (ax, ay) is the sole's centre."""
    fig.shoe = True
    if upg:
        # upgraded shoes are chunkier than her own, so they read over them at a glance
        grow = "translate(%s %s) scale(1.3) translate(%s %s)" % (f(ax), f(ay - 2), f(-ax), f(-(ay - 2)))
        tf = "%s %s" % (tf, grow) if tf else grow
    if upg == 0:
        fig.part(d, col, tf=tf, hi=ellipse_d(ax - 2 * facing, ay - 5, 3, 1.6))
    elif upg == 1:              # sneakers: mint with a white sole and a lilac stripe
        fig.part(d, PAL["mint"], tf=tf, hi=ellipse_d(ax - 2 * facing, ay - 5, 3, 1.6))
        fig.part(rrect_d(ax - 6.5, ay - 1.5, 13, 2.2, 1.1), "#ffffff", tf=tf, sil=False, sw=0.9)
        fig.part(poly_d([(ax - 2.5, ay - 6), (ax - 0.5, ay - 6), (ax + 1.5, ay - 2), (ax - 0.5, ay - 2)]),
                 PAL["berry"], tf=tf, sil=False, sw=0)
    elif upg == 2:              # roller skates: berry boot on two wheels
        fig.part(d, PAL["berry"], tf=tf, hi=ellipse_d(ax - 2 * facing, ay - 5, 3, 1.6))
        for wx in (-3.8, 3.8):
            fig.part(ellipse_d(ax + wx, ay + 1.5, 2.6, 2.6), PAL["lemon"], tf=tf, sw=1.2)
    else:                       # rocket skates: steel boot with a little flame
        # a jet under the sole, flaring down and back
        fig.part(smooth_d([(ax - 5, ay), (ax - 8 * facing, ay + 2), (ax - 12 * facing, ay + 1, "c"),
                           (ax - 7 * facing, ay + 4, "c"), (ax + 4, ay + 2)]), "#ff9a4a", tf=tf,
                 hi=ellipse_d(ax - 7 * facing, ay + 1.5, 3, 1.2), hi_col=PAL["lemon"])
        fig.part(d, PAL["steel"], tf=tf, hi=ellipse_d(ax - 2 * facing, ay - 5, 3, 1.6))
        fig.part(rrect_d(ax - 6, ay - 1.5, 12, 2.5, 1.2), PAL["berry"], tf=tf, sil=False, sw=1)
    fig.shoe = False


# ------------------------------------------------------------------ front (south)
def front(bob=0.0, blink=False, lift=(0, 0), swing=0.0, carry=False, upg=0, shoes_only=False):
    """Facing south.  lift raises each foot (px), swing moves the hands up/down."""
    fig = Fig(shoes_only)
    b = bob
    fig.part(ellipse_d(40, 14 + b, 8.6, 7.4), HAIR, shadow=ellipse_d(45, 16.5 + b, 9, 8))
    fig.part(smooth_d(mv([(16, 48), (15, 30), (24, 16), (40, 13), (56, 16), (65, 30), (64, 48),
                          (59, 58), (50, 55), (30, 55), (21, 58)], 0, b)),
             HAIR, shadow=smooth_d(mv([(46, 40), (68, 30), (68, 62), (52, 60)], 0, b)))
    # legs and shoes
    for x, l in ((33, lift[0]), (47, lift[1])):
        fig.limb([(x, 118 + b), (x, 139 - l)], 7, SKIN)
    l0, l1 = lift
    _shoe(fig, smooth_d(mv([(26, 142), (28, 137), (34, 136), (38, 139), (37, 144), (29, 145)], 0, -l0)),
          upg, SHOE, ax=32, ay=143 - l0)
    _shoe(fig, smooth_d(mv([(54, 142), (52, 137), (46, 136), (42, 139), (43, 144), (51, 145)], 0, -l1)),
          upg, SHOE, ax=48, ay=143 - l1, facing=-1)
    # arms hang behind the dress edge, or reach forward to hold the tray
    if not carry:
        for side, sw in ((-1, swing), (1, -swing)):
            sx = 40 + side * 15
            hx, hy = 40 + side * 21, 103 + b + sw
            fig.limb([(sx, 77 + b), (40 + side * 19.5, 92 + b), (hx, hy - 3)], 6.5, SKIN,
                     smooth=True)
            fig.part(ellipse_d(hx, hy, 4.4, 4.4), SKIN, shadow=ellipse_d(hx + 2, hy + 2, 4, 4))
    dress = smooth_d(mv([(29, 69, "c"), (51, 69, "c"), (55, 84), (60, 104), (64, 121, "c"),
                         (52, 125), (40, 126), (28, 125), (16, 121, "c"), (20, 104), (25, 84)],
                        0, b))
    fig.part(dress, DRESS, shadow=poly_d(mv([(47, 60), (80, 60), (80, 130), (52, 130)], 0, b)),
             hi=poly_d(mv([(10, 90), (25, 80), (24, 124), (10, 124)], 0, b)))
    apron = smooth_d(mv([(31, 78, "c"), (49, 78, "c"), (49, 91, "c"), (54, 92, "c"), (56, 112),
                         (52, 118), (40, 119.5), (28, 118), (24, 112), (26, 92, "c"),
                         (31, 91, "c")], 0, b))
    fig.part(apron, APRON, shadow=poly_d(mv([(47, 70), (70, 70), (70, 125), (49, 125)], 0, b)),
             shadow_col=shade(APRON, 0.8))
    fig.part(rrect_d(24, 90 + b, 32, 4, 2), SCARF, sil=False, sw=1.6)
    fig.part(rrect_d(34, 99 + b, 12, 10, 3), APRON, sil=False, sw=1.6)
    fig.raw(path("M40,%s c-2,-2.6 -4.6,-0.6 -2.4,1.6 l2.4,2.2 l2.4,-2.2 c2.2,-2.2 -0.4,-4.2 "
                 "-2.4,-1.6 Z" % f(103.2 + b), PAL["berry"]))
    if carry:
        # forearms come forward over the apron; the tray sits on the hands
        for side in (-1, 1):
            fig.limb([(40 + side * 16, 77 + b), (40 + side * 19, 90 + b), (40 + side * 13, 97 + b)],
                     6.5, SKIN, smooth=True)
            fig.part(ellipse_d(40 + side * 12, 97 + b, 4.4, 4.2), SKIN,
                     shadow=ellipse_d(40 + side * 12 + 2, 99 + b, 4, 4))
    for side in (-1, 1):
        cx = 40 + side * 14.5
        fig.part(smooth_d(mv([(cx - 7, 80), (cx - 7, 73), (cx, 68.5), (cx + 7, 73), (cx + 7, 80),
                              (cx, 82.5)], 0, b)), DRESS,
                 shadow=ellipse_d(cx + 4, 80 + b, 7, 5), hi=ellipse_d(cx - 3, 72 + b, 3, 2))
    fig.part(rrect_d(36, 58 + b, 8, 14, 3), SKIN, shadow=poly_d(mv([(36, 58), (44, 58), (44, 64),
                                                                    (36, 66)], 0, b)))
    face = smooth_d(mv([(19, 40), (22, 27), (40, 20), (58, 27), (61, 40), (57, 54), (40, 62),
                        (23, 54)], 0, b))
    fig.part(face, SKIN, shadow=smooth_d(mv([(50, 62), (64, 50), (64, 34), (58, 46)], 0, b)))
    _face_details(fig, 40, 44 + b, blink)
    fringe = smooth_d(mv([(18, 44), (17, 30), (26, 19), (40, 16), (54, 19), (63, 30), (62, 44),
                          (58, 34, "c"), (52, 31), (46, 34, "c"), (41, 29), (34, 33, "c"),
                          (27, 31), (22, 37, "c")], 0, b))
    fig.part(fringe, HAIR, hi=smooth_d(mv([(24, 25), (34, 19), (40, 19), (30, 25)], 0, b)),
             shadow=smooth_d(mv([(52, 18), (66, 28), (64, 44), (56, 30)], 0, b)))
    band = smooth_d(mv([(19, 29), (27, 18), (40, 14), (53, 18), (61, 29), (57, 25), (40, 20.5),
                        (23, 25)], 0, b))
    fig.part(smooth_d(mv([(56, 18), (66, 12, "c"), (67, 21, "c"), (60, 24)], 0, b)), SCARF,
             shadow=ellipse_d(66, 21 + b, 4, 3))
    fig.part(smooth_d(mv([(57, 20), (68, 26, "c"), (62, 30, "c"), (58, 25)], 0, b)), SCARF,
             shadow=ellipse_d(64, 30 + b, 5, 3))
    fig.part(band, SCARF, hi=smooth_d(mv([(22, 24), (30, 17), (40, 15), (30, 20)], 0, b)))
    fig.raw("".join(path(ellipse_d(x, y + b, 1.4, 1.2), PAL["cream"])
                    for x, y in [(28, 20.5), (40, 17.2), (52, 20.5)]))
    return fig


# ------------------------------------------------------------------ back (north)
def back(bob=0.0, lift=(0, 0), swing=0.0, carry=False, upg=0, shoes_only=False):
    """Facing away (north): hair, the apron bow and the kerchief knot show."""
    fig = Fig(shoes_only)
    b = bob
    for x, l in ((33, lift[0]), (47, lift[1])):
        fig.limb([(x, 118 + b), (x, 139 - l)], 7, SKIN)
    for x, l in ((32, lift[0]), (48, lift[1])):
        _shoe(fig, smooth_d(mv([(x - 6, 141), (x - 5, 137), (x + 5, 137), (x + 6, 141),
                                (x + 4, 145), (x - 4, 145)], 0, -l)), upg, SHOE, ax=x, ay=143 - l)
    for side, sw in ((-1, swing), (1, -swing)):
        sx = 40 + side * 15
        if carry:
            hx, hy = 40 + side * 18, 92 + b
            fig.limb([(sx, 77 + b), (40 + side * 20, 88 + b), (hx, hy)], 6.5, SKIN, smooth=True)
        else:
            hx, hy = 40 + side * 21, 103 + b + sw
            fig.limb([(sx, 77 + b), (40 + side * 19.5, 92 + b), (hx, hy - 3)], 6.5, SKIN,
                     smooth=True)
            fig.part(ellipse_d(hx, hy, 4.4, 4.4), SKIN, shadow=ellipse_d(hx + 2, hy + 2, 4, 4))
    dress = smooth_d(mv([(29, 69, "c"), (51, 69, "c"), (55, 84), (60, 104), (64, 121, "c"),
                         (52, 125), (40, 126), (28, 125), (16, 121, "c"), (20, 104), (25, 84)],
                        0, b))
    fig.part(dress, DRESS, shadow=poly_d(mv([(47, 60), (80, 60), (80, 130), (52, 130)], 0, b)),
             hi=poly_d(mv([(10, 90), (25, 80), (24, 124), (10, 124)], 0, b)))
    # apron ties and bow at the back
    fig.part(rrect_d(22, 90 + b, 36, 4, 2), SCARF, sil=False, sw=1.6)
    for sgn in (-1, 1):
        fig.part(smooth_d(mv([(40, 92), (40 + sgn * 9, 86, "c"), (40 + sgn * 10, 97, "c")], 0, b)),
                 SCARF, shadow=ellipse_d(40 + sgn * 8, 96 + b, 3, 3))
        fig.part(smooth_d(mv([(40, 93), (40 + sgn * 5, 104, "c"), (40 + sgn * 1, 105, "c")], 0, b)),
                 SCARF)
    fig.part(ellipse_d(40, 92 + b, 3, 3), SCARF, sil=False, sw=1.4)
    for side in (-1, 1):
        cx = 40 + side * 14.5
        fig.part(smooth_d(mv([(cx - 7, 80), (cx - 7, 73), (cx, 68.5), (cx + 7, 73), (cx + 7, 80),
                              (cx, 82.5)], 0, b)), DRESS,
                 shadow=ellipse_d(cx + 4, 80 + b, 7, 5), hi=ellipse_d(cx - 3, 72 + b, 3, 2))
    fig.part(rrect_d(36, 58 + b, 8, 14, 3), SKIN, shadow=poly_d(mv([(36, 58), (44, 58), (44, 64),
                                                                    (36, 66)], 0, b)))
    head = smooth_d(mv([(17, 46), (16, 30), (24, 17), (40, 13), (56, 17), (64, 30), (63, 46),
                        (58, 58), (48, 62), (32, 62), (22, 58)], 0, b))
    fig.part(head, HAIR, shadow=smooth_d(mv([(46, 40), (68, 30), (68, 64), (50, 64)], 0, b)),
             hi=smooth_d(mv([(22, 26), (32, 17), (38, 18), (28, 30)], 0, b)))
    fig.raw(path(smooth_d(mv([(40, 20), (38, 38), (40, 58)], 0, b), closed=False), "none",
                 shade(HAIR, 1.2), 1.6))
    fig.part(ellipse_d(40, 14 + b, 8.6, 7.4), HAIR, shadow=ellipse_d(45, 16.5 + b, 9, 8))
    band = smooth_d(mv([(17, 30), (26, 20), (40, 17), (54, 20), (63, 30), (56, 27), (40, 24),
                        (24, 27)], 0, b))
    fig.part(band, SCARF, hi=smooth_d(mv([(22, 27), (30, 21), (40, 19), (30, 24)], 0, b)))
    fig.part(smooth_d(mv([(40, 24), (31, 33, "c"), (36, 37, "c")], 0, b)), SCARF)
    fig.part(smooth_d(mv([(40, 24), (49, 34, "c"), (44, 37, "c")], 0, b)), SCARF)
    fig.part(ellipse_d(40, 24 + b, 3, 2.6), SCARF, sil=False, sw=1.4)
    fig.raw("".join(path(ellipse_d(x, y + b, 1.4, 1.2), PAL["cream"])
                    for x, y in [(27, 23.5), (53, 23.5)]))
    return fig


# ------------------------------------------------------------------ side (east)
# near leg (thigh angle forward +, knee bend) per cel of the 8-cel walk; the far leg is
# four cels later
LEG = [(34, 6), (18, 12), (0, 2), (-22, 8), (-34, 20), (-16, 56), (10, 66), (36, 30)]


def _face_three_quarter(fig, cx, cy, blink=False):
    """Face turned a quarter towards the viewer: both eyes, the far one narrower."""
    s = _eye(cx + 3, cy + 3, blink)
    if blink:
        s += path("M%s,%s q2,1.6 4,0" % (f(cx + 14), f(cy + 3)), "none", INK, 1.8)
    else:
        s += path(ellipse_d(cx + 16, cy + 3, 2.3, 4.2), INK)
        s += path(ellipse_d(cx + 15.4, cy + 1.5, 0.9, 1.2), "#ffffff")
    s += path(ellipse_d(cx - 3, cy + 10, 4, 2.5), PAL["rose"], extra='opacity="0.75"')
    s += path(ellipse_d(cx + 18, cy + 10, 2.6, 2.3), PAL["rose"], extra='opacity="0.75"')
    s += path("M%s,%s Q%s,%s %s,%s" % (f(cx + 6.5), f(cy + 11.5), f(cx + 9.5), f(cy + 14),
                                       f(cx + 12), f(cy + 11.2)), "none", INK, 1.7)
    s += path("M%s,%s q3,-2 6,-0.4" % (f(cx - 1), f(cy - 4.5)), "none", shade(HAIR, 1.4), 1.6)
    s += path("M%s,%s q2,-1.4 4.5,0.2" % (f(cx + 13), f(cy - 4.6)), "none", shade(HAIR, 1.4), 1.6)
    fig.raw(s)


def side(cel=0, blink=False, carry=False, away=False, upg=0, shoes_only=False, idle=None,
         toward=False):
    """Facing east.  cel 0..7 of the walk; idle (bob) gives the standing pose instead.
    away turns the head a quarter further (north-east: no face, more hair); toward turns
    it a quarter towards the viewer (south-east: both eyes, more apron)."""
    fig = Fig(shoes_only)
    b = BOB[cel] if idle is None else idle
    hip = (40, 118 + b)

    def leg(c, col):
        a, k = (0, 0) if idle is not None else LEG[c % 8]
        ra = math.radians(a)
        knee = (hip[0] + 11.5 * math.sin(ra), hip[1] + 11.5 * math.cos(ra))
        rs = math.radians(a - k)
        ankle = (knee[0] + 12 * math.sin(rs), knee[1] + 12 * math.cos(rs))
        if idle is None:
            # planted feet stay on the floor line
            lowest = 139
            if ankle[1] > lowest:
                dy = ankle[1] - lowest
                knee = (knee[0], knee[1] - dy / 2)
                ankle = (ankle[0], lowest)
        fig.limb([hip, knee, ankle], 7, col, smooth=True)
        ax, ay = ankle
        tilt = max(-30, min(25, -(a - k) * 0.6)) if ay < 138 else 0
        d = smooth_d([(ax - 5, ay + 5), (ax - 6, ay), (ax - 1, ay - 2.5), (ax + 6, ay),
                       (ax + 9, ay + 4), (ax + 6, ay + 6.5), (ax - 2, ay + 6.5)])
        _shoe(fig, d, upg, shade(SHOE, 0.6) if col != SKIN else SHOE,
              tf="rotate(%s %s %s)" % (f(tilt), f(ax), f(ay + 3)), ax=ax + 1.5, ay=ay + 5)

    def arm(sw, col, far_arm=False):
        sx, sy = 40, 77 + b
        if carry:
            ex, ey = sx + 6, sy + 11
            hx, hy = ex + 13, ey + 2
        else:
            ang = math.radians(90 - 34 * sw)
            ex, ey = sx + 12 * math.cos(ang), sy + 12 * math.sin(ang)
            ang2 = math.radians(90 - 55 * sw)
            hx, hy = ex + 11 * math.cos(ang2), ey + 11 * math.sin(ang2)
        fig.limb([(sx, sy), (ex, ey), (hx, hy)], 6.5, col)
        fig.part(ellipse_d(hx, hy + 1, 4.4, 4.4), col,
                 shadow=None if far_arm else ellipse_d(hx + 2, hy + 3, 4, 4))

    if idle is None:
        a_near = LEG[cel % 8][0] / 28.0
    else:
        a_near = 0
    farskin = shade(SKIN, 0.9)
    fig.part(ellipse_d(38, 13.5 + b, 9, 7.6), HAIR, shadow=ellipse_d(43, 16 + b, 9, 8))
    arm(a_near, farskin, far_arm=True)
    leg(cel + 4, farskin)
    leg(cel, SKIN)
    sway = 0 if idle is not None else [2, 1, 0, -1, -2, -1, 0, 1][cel % 8] * 1.2
    dress = smooth_d(mv([(32, 69, "c"), (49, 69, "c"), (53, 84), (57 + sway * 0.4, 104),
                         (61 + sway, 121, "c"), (50 + sway, 125), (38, 126),
                         (22 - sway, 123, "c"), (24 - sway * 0.4, 104), (28, 84)], 0, b))
    fig.part(dress, DRESS, shadow=poly_d(mv([(44, 60), (80, 60), (80, 130), (48, 130)], 0, b)),
             hi=poly_d(mv([(10, 90), (28, 80), (26, 124), (10, 124)], 0, b)))
    apron = smooth_d(mv([(47, 79, "c"), (51, 79, "c"), (55, 92), (59, 112), (57, 118),
                         (47, 119), (46, 100)], 0, b))
    if toward:
        apron = smooth_d(mv([(39, 79, "c"), (52, 79, "c"), (56, 92), (59.5, 112), (57, 118),
                             (40, 119.5), (37, 100)], 0, b))
    fig.part(apron, APRON, shadow=poly_d(mv([(53, 70), (70, 70), (70, 125), (55, 125)], 0, b)),
             shadow_col=shade(APRON, 0.8))
    if toward:
        fig.raw(path("M48,%s c-1.6,-2 -3.6,-0.5 -1.9,1.3 l1.9,1.7 l1.9,-1.7 c1.7,-1.8 -0.3,-3.3 "
                     "-1.9,-1.3 Z" % f(105 + b), PAL["berry"]))
    fig.part(poly_d(mv([(28, 90), (53, 90), (53.5, 94), (28, 94)], 0, b)), SCARF, sil=False,
             sw=1.6)
    fig.part(smooth_d(mv([(27, 92), (20, 87, "c"), (19, 96, "c")], 0, b)), SCARF,
             shadow=ellipse_d(21, 96 + b, 3, 3))
    arm(-a_near, SKIN)
    fig.part(smooth_d(mv([(33, 80), (33, 73), (40, 68.5), (47, 73), (47, 80), (40, 82.5)], 0, b)),
             DRESS, shadow=ellipse_d(44, 80 + b, 7, 5), hi=ellipse_d(37, 72 + b, 3, 2))
    fig.part(rrect_d(38, 58 + b, 8, 14, 3), SKIN, shadow=poly_d(mv([(38, 58), (46, 58), (46, 64),
                                                                    (38, 66)], 0, b)))
    face = smooth_d(mv([(21, 40), (25, 26), (42, 20), (58, 26), (62, 38), (65.5, 45),
                        (62, 49), (60, 55), (46, 62), (28, 56)], 0, b))
    if away:
        face = smooth_d(mv([(21, 40), (25, 26), (42, 20), (58, 26), (62, 38), (62, 46),
                            (58, 55), (46, 62), (28, 56)], 0, b))
    if toward:
        face = smooth_d(mv([(20, 40), (24, 26), (41, 20), (58, 25), (63, 38), (62, 48),
                            (56, 56), (42, 62), (27, 56)], 0, b))
    fig.part(face, SKIN, shadow=smooth_d(mv([(30, 58), (50, 63), (62, 52), (46, 58)], 0, b)))
    if toward:
        _face_three_quarter(fig, 41, 44 + b, blink)
    elif not away:
        _face_details(fig, 44, 44 + b, blink, side=True)
    hair = [(17, 50), (16, 30), (26, 17), (42, 13), (58, 19), (64, 30), (62, 36),
            (57, 31, "c"), (51, 34), (46, 30, "c"), (41, 32), (39, 40), (37.5, 50),
            (33, 58), (24, 58)]
    if away:
        hair = [(17, 50), (16, 30), (26, 17), (42, 13), (58, 19), (64, 30), (63, 42),
                (59, 52, "c"), (54, 44), (50, 50), (46, 56), (40, 60), (33, 60), (24, 58)]
    fig.part(smooth_d(mv(hair, 0, b)), HAIR, hi=smooth_d(mv([(28, 22), (40, 16), (50, 17), (38, 22)], 0, b)),
             shadow=smooth_d(mv([(14, 34), (30, 42), (32, 60), (14, 58)], 0, b)))
    if toward:
        hair = [(17, 50), (16, 30), (26, 17), (42, 13), (58, 19), (64, 30), (63, 40),
                (59, 33, "c"), (53, 31), (48, 34, "c"), (42, 30), (36, 33, "c"), (31, 33),
                (30, 42), (28, 52), (24, 58)]
        fig.part(smooth_d(mv(hair, 0, b)), HAIR, hi=smooth_d(mv([(28, 22), (40, 16), (50, 17), (38, 22)], 0, b)),
                 shadow=smooth_d(mv([(14, 34), (30, 42), (32, 60), (14, 58)], 0, b)))
    if not away and not toward:
        fig.part(ellipse_d(39.5, 47 + b, 3.4, 4.4), SKIN, shadow=ellipse_d(41.5, 49 + b, 3, 4),
                 sil=False)
    band = smooth_d(mv([(21, 31), (30, 18), (44, 14), (56, 18), (62, 27), (58, 24), (44, 20),
                        (32, 23), (26, 32)], 0, b))
    flap = [0, 1, 2, 1, 0, 1, 2, 1][cel % 8] if idle is None else 0
    fig.part(smooth_d(mv([(24, 24), (12, 20 + flap, "c"), (15, 29 + flap, "c"), (22, 29)], 0, b)),
             SCARF, shadow=ellipse_d(14, 28 + b + flap, 4, 3))
    fig.part(smooth_d(mv([(24, 26), (10, 33 + flap, "c"), (16, 36 + flap, "c"), (24, 30)], 0, b)),
             SCARF, shadow=ellipse_d(12, 35 + b + flap, 5, 3))
    fig.part(band, SCARF, hi=smooth_d(mv([(26, 24), (34, 17), (44, 15), (34, 20)], 0, b)))
    fig.raw("".join(path(ellipse_d(x, y + b, 1.4, 1.2), PAL["cream"])
                    for x, y in [(30, 22), (43, 17.2), (54, 19.5)]))
    return fig


# ------------------------------------------------------------------ strips
def _front_walk(i, carry, upg, shoes_only, view):
    b = BOB[i]
    # feet: one lifts while passing; hands swing against the feet
    up = [0, 1, 6, 3, 0, 0, 0, 0][i], [0, 0, 0, 0, 0, 1, 6, 3][i]
    sw = [2, 1, 0, -1, -2, -1, 0, 1][i] * 1.5
    if view == "front":
        return front(bob=b, lift=up, swing=sw, carry=carry, upg=upg, shoes_only=shoes_only)
    return back(bob=b, lift=up, swing=sw, carry=carry, upg=upg, shoes_only=shoes_only)


IDLE_BOB = [0, 0.5, 1, 0.5]


def pose(direction, i, carry=False, upg=0, shoes_only=False):
    """Figure for one cel of a direction ('south', 'east', ..., 'none')."""
    if direction == "none":
        return front(bob=IDLE_BOB[i], blink=(i == 2), carry=carry, upg=upg, shoes_only=shoes_only)
    if direction == "south":
        return _front_walk(i, carry, upg, shoes_only, "front")
    if direction == "north":
        return _front_walk(i, carry, upg, shoes_only, "back")
    away = direction.startswith("north")
    toward = direction.startswith("south")
    return side(i, carry=carry, away=away, upg=upg, shoes_only=shoes_only, toward=toward)


MIRRORED = {"west": "east", "south_west": "south_east", "north_west": "north_east"}
DIRECTIONS = ["east", "west", "north", "south", "south_west", "south_east", "north_east",
              "north_west", "none"]


def _cel(direction, i, carry, upg, shoes_only):
    src = MIRRORED.get(direction, direction)
    flip = direction in MIRRORED

    def draw(svg):
        if not shoes_only:
            svg.add(contact_shadow(40, SOLE_Y - 1.5, 21, 3.5))
        if flip:
            svg.add('<g transform="translate(%d 0) scale(-1 1)">' % CW)
        pose(src, i, carry, upg, shoes_only).render(svg)
        if flip:
            svg.add("</g>")
    return draw


def view_of(direction):
    if direction in ("none", "south"):
        return "front"
    if direction == "north":
        return "back"
    return "side"


def anim_strip(direction, carry=False, upg=0, shoes_only=False):
    n = IDLE_CELS if direction == "none" else WALK_CELS
    cels = [_cel(direction, i, carry, upg, shoes_only) for i in range(n)]
    xz, yz, render = CARRY[view_of(direction)]
    if direction in MIRRORED:
        xz = CW - xz
    info = dict(anchor=ANCHOR, cels=n, rows=n, cols=1, cel_w=CW, cel_h=CH, y_dec=CH - SOLE_Y,
                x_zeri=xz, y_zeri=yz, render_after_zeri=render)
    return strip(CW, CH, cels, "Bexa %s%s" % (direction, " carrying" if carry else "")), info


# ------------------------------------------------------------------ particles and icons
def particle(kind):
    """4-cel strip, 24x24 cels; frame 0 (bottom) is the fresh puff."""
    cels = []
    for i in range(4):
        def draw(svg, i=i):
            r = 5 + i * 2.2
            op = 0.95 - i * 0.2
            if kind == "fire1":
                cols = [PAL["lemon"], "#ffb347", "#ff7a3c", PAL["berry"]]
                d = smooth_d([(12, 12 - r), (12 + r * 0.8, 12), (12 + r * 0.5, 12 + r * 0.7),
                              (12 - r * 0.5, 12 + r * 0.7), (12 - r * 0.8, 12)])
                svg.add(path(d, cols[i], mix(INK, cols[i], 0.5), 1.5, extra='opacity="%s"' % f(op)))
            else:
                col = "#ffffff" if kind == "cloud1" else PAL["rose"]
                lc = mix(INK, col, 0.6)
                g = ""
                for dx, dy, rr in ((-0.45, 0.15, 0.6), (0.4, 0.2, 0.55), (0, -0.2, 0.7)):
                    g += path(ellipse_d(12 + dx * r, 12 + dy * r, rr * r, rr * r), col, lc, 1.5)
                g += "".join(path(ellipse_d(12 + dx * r, 12 + dy * r, rr * r - 0.8, rr * r - 0.8), col)
                             for dx, dy, rr in ((-0.45, 0.15, 0.6), (0.4, 0.2, 0.55), (0, -0.2, 0.7)))
                svg.add('<g opacity="%s">%s</g>' % (f(op), g))
        cels.append(draw)
    return strip(24, 24, cels, "particle " + kind), dict(cels=4, rows=4, cols=1, cel_w=24, cel_h=24,
                                                        edges_ok=True)


def icon(upg):
    svg = Svg(64, 64, "avatar upgrade %d icon" % upg)
    svg.add(path(ellipse_d(32, 33, 28, 28), light(PAL["teal"], 0.5), INK, 3))
    svg.add(path(ellipse_d(32, 33, 22, 22), light(PAL["teal"], 0.9)))
    fig = Fig(False)
    d = smooth_d([(18, 44), (19, 34), (27, 30), (36, 33), (46, 38), (48, 44), (44, 47), (22, 47)])
    _shoe(fig, d, upg, SHOE, ax=33, ay=45)
    fig.render(svg)
    for k in range(upg):
        svg.add(path(poly_d([(50 + 0, 12 + k * 9), (53, 15 + k * 9), (50, 18 + k * 9), (47, 15 + k * 9)]),
                     PAL["lemon"], INK, 1.2))
    return svg


def icon_under():
    svg = Svg(140, 48, "pedestal under Bexa in the shop")
    svg.add(path(ellipse_d(70, 28, 64, 16), shade(PAL["crust"]), INK, 3))
    svg.add(path(ellipse_d(70, 23, 64, 16), PAL["crust"], INK, 3))
    svg.add(path(ellipse_d(70, 23, 52, 11), light(PAL["crust"], 0.6)))
    svg.add(path(ellipse_d(70, 23, 40, 7), "none", PAL["cream"], 2, extra='opacity="0.6"'))
    return svg


def pictures():
    out = {}
    for d in DIRECTIONS:
        svg, info = anim_strip(d)
        out["bexa_" + d] = (svg, info)
        svg, info = anim_strip(d, carry=True)
        out["bexa_%s_zeri" % d] = (svg, info)
        for u in (1, 2, 3):
            if d == "none":
                for carry, sfx in ((False, ""), (True, "_zeri")):
                    svg, info = anim_strip(d, carry, u, True)
                    out["bexa_upgr%d_none%s" % (u, sfx)] = (svg, dict(info, overlay_of="bexa_none" + sfx))
            else:
                svg, info = anim_strip(d, False, u, True)
                out["bexa_upgr%d_%s" % (u, d)] = (svg, dict(info, overlay_of="bexa_" + d))
    for u in (1, 2, 3):
        out["bexa_upgr%d" % u] = (icon(u), dict())
    out["bexa_icon_under"] = (icon_under(), dict(anchor=(70, 23)))
    for k in ("cloud1", "cloud2", "fire1"):
        svg, info = particle(k)
        out["bexa_" + k] = (svg, info)
    return out
