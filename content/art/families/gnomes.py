"""Gnomes: a small cake thief in a tall red hat, with a white beard, a big nose, a sly grin
and a green tunic.  The game draws a cel stretched into a rectangle of one cel's size at the
gnome's place on the machine it raids, so the cel is the whole picture and every pose stays
inside it; the gnome stands with his boots on y 90 and the cake he steals sits at his right,
where the machine holds it.

Strips, single columns, frame 0 the bottom cel:
  gnome_raid     12 cels  tiptoes in from the left edge of the cel (0-3), leans and reaches
                          (4-5), grabs the cake (6, the steal frame), turns and runs with it
                          (7-9), dashes off in a puff of dust (10-11)
  gnome_smacked   6 cels  knocked flat: hat askew, eyes spinning, stars circling his head
"""
import math
import sys, os
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools"))
from artlib import (PAL, INK, Figure, path, ellipse_d, smooth_d, poly_d, rrect_d, shade, light,
                    mix, contact_shadow, strip, f)

CW, CH = 64, 96
FEET = 90
HAT = PAL["berry"]
TUNIC = PAL["leaf"]
BEARD = PAL["cream"]
NOSE = mix(PAL["skin"], PAL["berry"], 0.35)
BOOTS = PAL["cocoa"]


def _cake(fig, cx, cy, k=1.0):
    """A small stolen cake whose bottom centre is (cx, cy)."""
    w, h = 22 * k, 12 * k
    fig.part(rrect_d(cx - w / 2, cy - h, w, h, 3 * k), PAL["sponge"],
             shadow=rrect_d(cx, cy - h, w / 2, h, 0))
    top = smooth_d([(cx - w / 2 - 1, cy - h + 3), (cx - w / 4, cy - h + 6), (cx, cy - h + 3),
                    (cx + w / 4, cy - h + 6), (cx + w / 2 + 1, cy - h + 3),
                    (cx + w / 2 - 2, cy - h - 5 * k), (cx - w / 2 + 2, cy - h - 5 * k)])
    fig.part(top, PAL["rose"], hi=ellipse_d(cx - w / 4, cy - h - 3 * k, w / 5, 2 * k))
    fig.part(ellipse_d(cx, cy - h - 7 * k, 3.2 * k, 3.2 * k), PAL["berry"])


def _hat(fig, cx, top, tilt=0.0, bend=6.0):
    """The pointed hat: brim centre (cx, top + 30); tilt in degrees turns it about the brim."""
    bx, by = cx, top + 30
    pts = [(bx - 15, by), (bx - 8, by - 14), (bx - 2 + bend * 0.4, by - 25),
           (bx + bend, by - 30), (bx + 5, by - 18), (bx + 15, by)]
    tf = "rotate(%s %s %s)" % (f(tilt), f(bx), f(by)) if tilt else None
    fig.part(smooth_d(pts), HAT, shadow=poly_d([(bx + 2, by - 30), (bx + 18, by - 30),
                                                (bx + 18, by), (bx + 4, by)]),
             hi=ellipse_d(bx - 8, by - 10, 3, 8), tf=tf)
    fig.part(rrect_d(bx - 17, by - 4, 34, 7, 3.5), shade(HAT, 0.5), tf=tf)


def _head(fig, cx, cy, face="sly", look=1):
    """Head centred at (cx, cy): face 'sly', 'greedy', 'glee' or 'dizzy'; look -1/1 the side
    his eyes and nose turn to."""
    fig.part(ellipse_d(cx, cy, 12, 11.5), PAL["skin"], shadow=ellipse_d(cx + 8, cy + 5, 10, 10))
    # ears
    for s in (-1, 1):
        fig.part(ellipse_d(cx + s * 12, cy + 1, 3.5, 5), PAL["skin"], sil=False, sw=2)
    # beard: a pointed white bib from the cheeks down over the chest
    beard = smooth_d([(cx - 12, cy + 1), (cx - 10, cy + 11), (cx - 3, cy + 19), (cx + look * 2, cy + 25),
                      (cx + 5, cy + 18), (cx + 11, cy + 10), (cx + 12, cy + 1), (cx, cy + 7)])
    fig.part(beard, BEARD, shadow=ellipse_d(cx + 8, cy + 15, 7, 9))
    ex = cx + look * 2
    if face == "dizzy":
        for s in (-1, 1):
            x = ex + s * 5
            fig.raw(path("M%s,%s a2.6,2.6 0 1,1 -2.6,-2.6 a1.4,1.4 0 1,1 1.4,1.4" % (f(x + 2.6), f(cy - 2)),
                         "none", INK, 1.6))
        fig.raw(path(ellipse_d(cx + look * 2, cy + 9, 3, 2.2), INK))
    else:
        for s in (-1, 1):
            x = ex + s * 5
            if face == "sly":
                # half-lidded, looking sideways
                fig.raw(path(ellipse_d(x + look * 0.8, cy - 1, 2.4, 2.6), INK))
                fig.raw(path("M%s,%s h6" % (f(x - 3), f(cy - 2.6)), "none", PAL["skin"], 2.6))
                fig.raw(path("M%s,%s h6" % (f(x - 3), f(cy - 2.2)), "none", INK, 1.6))
            elif face == "glee":
                fig.raw(path("M%s,%s q3,-4 6,0" % (f(x - 3), f(cy - 0.5)), "none", INK, 2))
            else:  # greedy: wide eyes with a glint
                fig.raw(path(ellipse_d(x, cy - 1.5, 2.6, 3.2), INK))
                fig.raw(path(ellipse_d(x - 0.8, cy - 2.6, 0.9, 0.9), "#ffffff"))
            # brows raised at the outside: up to no good
            fig.raw(path("M%s,%s l%s,%s" % (f(x - 3 * s * -1 - 1.5), f(cy - 6.5), f(4 * s), f(-1.6)),
                         "none", INK, 1.6))
        # grin: a lopsided smirk
        if face == "glee":
            fig.raw(path("M%s,%s q5,6 10,0 z" % (f(cx - 5 + look), f(cy + 6)), PAL["berry"], INK, 1.6))
        else:
            fig.raw(path("M%s,%s q4,3.5 9,-1" % (f(cx - 4 + look), f(cy + 7)), "none", INK, 1.8))
    # the big nose over the moustache
    fig.part(ellipse_d(cx + look * 4, cy + 3, 4.2, 3.8), NOSE, hi=ellipse_d(cx + look * 4 - 1.5, cy + 1.5, 1.4, 1.2),
             sil=False, sw=2)
    fig.raw(path(ellipse_d(cx - 7, cy + 4, 2.4, 1.5), PAL["rose"], extra='opacity="0.7"'))


def _body(fig, cx, hip, lean=0.0):
    """Tunic from the shoulders (hip - 18) to the hip line; belt with a brass buckle."""
    sx = cx + lean
    fig.part(smooth_d([(sx - 8, hip - 18), (sx + 8, hip - 18), (cx + 12, hip), (cx - 12, hip)]),
             TUNIC, shadow=poly_d([(cx + 2, hip - 20), (cx + 16, hip - 20), (cx + 16, hip + 2), (cx + 4, hip + 2)]))
    fig.part(rrect_d(cx - 12, hip - 6, 24, 4, 2), BOOTS, sil=False, sw=1.5)
    fig.part(rrect_d(cx - 3, hip - 7, 6, 6, 1.5), PAL["lemon"], sil=False, sw=1.5)


def _legs(fig, cx, hip, phase):
    """Two short legs from the hip to the boots; phase -1..1 swings them apart."""
    for s in (-1, 1):
        foot_x = cx + s * 5 + phase * s * 7
        lift = max(0.0, phase * s) * 4
        fig.limb([(cx + s * 4, hip), (foot_x, FEET - 4 - lift)], 6, shade(TUNIC, 0.5))
        fig.part(smooth_d([(foot_x - 5, FEET - lift), (foot_x - 4, FEET - 7 - lift), (foot_x + 3, FEET - 7 - lift),
                           (foot_x + 8, FEET - 2 - lift), (foot_x + 7, FEET - lift)]), BOOTS)


def _arm(fig, shoulder, hand, bend=1):
    """A sleeve bent at the elbow, a cuff and a mitten hand with its thumb up; bend -1/1 the
    side the elbow points to."""
    (sx, sy), (hx, hy) = shoulder, hand
    dx, dy = hx - sx, hy - sy
    n = max(1e-6, math.hypot(dx, dy))
    ex, ey = sx + dx * 0.5 - dy / n * 3.5 * bend, sy + dy * 0.5 + dx / n * 3.5 * bend
    fig.limb([(sx, sy), (ex, ey), (hx - dx / n * 3, hy - dy / n * 3)], 6, TUNIC, smooth=True)
    cx, cy = hx - dx / n * 3.5, hy - dy / n * 3.5
    fig.part(ellipse_d(cx, cy, 3.6, 3.6), shade(TUNIC, 0.6), sw=1.4)
    fig.part(ellipse_d(hx, hy, 4, 3.6), PAL["skin"], hi=ellipse_d(hx - 1.2, hy - 1.2, 1.3, 1))
    fig.part(ellipse_d(hx - dy / n * 3, hy - 3 + dx / n * 1.5, 1.7, 2.2), PAL["skin"], sil=False, sw=1.2)


def _gnome(svg, dx=0.0, bob=0.0, lean=0.0, legs=0.0, arms="sneak", face="sly", look=1,
           hat_tilt=0.0, cake=None):
    """One pose drawn into a cel.  dx moves the whole gnome sideways (entering and leaving),
    lean tips the upper body forward (positive: to his right), cake is where he holds the
    stolen cake ('hands' in front, 'head' over his head) or None."""
    cx = 26 + dx
    hip = FEET - 12 - bob
    head_y = hip - 30
    hx = cx + lean
    fig = Figure()
    fig.raw(contact_shadow(cx, FEET, 13, 2.6))
    back = (hx - 7, hip - 16)
    front = (hx + 7, hip - 16)
    # the arm behind the body first
    if arms == "sneak":
        _arm(fig, back, (hx - 3, hip - 28))
    elif arms == "run":
        _arm(fig, back, (hx - 14, hip - 8))
    _legs(fig, cx, hip, legs)
    _body(fig, cx, hip, lean)
    _head(fig, hx, head_y, face, look)
    _hat(fig, hx, head_y - 40, hat_tilt)
    if arms == "sneak":
        # finger to his lips: hush
        _arm(fig, front, (hx + 5 * look, head_y + 8))
    elif arms == "reach":
        _arm(fig, front, (hx + 22, hip - 20))
        _arm(fig, back, (hx + 18, hip - 14))
    elif arms == "grab":
        _cake(fig, hx + 18, hip - 8)
        _arm(fig, front, (hx + 8, hip - 12), bend=-1)
        _arm(fig, back, (hx + 27, hip - 13), bend=-1)
    elif arms == "run":
        if cake:
            # hugging the cake to his chest as he runs
            _cake(fig, hx - 13, hip - 6, 0.9)
            _arm(fig, front, (hx - 8, hip - 10))
        else:
            _arm(fig, front, (hx + 14, hip - 6))
    elif arms == "flat":
        _arm(fig, back, (hx - 16, hip - 6))
        _arm(fig, front, (hx + 16, hip - 6))
    fig.render(svg)


def _stars(svg, cx, cy, t):
    """Three little stars circling (cx, cy) at phase t (0..1)."""
    for i in range(3):
        a = 2 * math.pi * (t + i / 3.0)
        x, y = cx + 15 * math.cos(a), cy + 4 * math.sin(a)
        pts = []
        for k in range(10):
            r = 4.2 if k % 2 == 0 else 1.8
            b = -math.pi / 2 + k * math.pi / 5
            pts.append((x + r * math.cos(b), y + r * math.sin(b)))
        svg.add(path(poly_d(pts), PAL["lemon"], INK, 1.5))


def _dust(svg, cx, t):
    """The puff of dust a gnome leaves as he dashes off; t 0..1 grows and thins it."""
    for i, (dx, dy, r) in enumerate(((-6, -8, 9), (5, -12, 8), (-1, -20, 7), (10, -4, 6), (-12, -3, 6))):
        rr = r * (0.8 + 0.5 * t)
        svg.add(path(ellipse_d(cx + dx * (1 + 0.4 * t), FEET + dy * (1 + 0.3 * t) - 2, rr, rr * 0.85),
                     PAL["cream"], mix(INK, PAL["peach"], 0.3), 2,
                     extra='opacity="%s"' % f(1.0 - 0.4 * t)))
    for k in range(3):          # speed lines where he went
        y = FEET - 10 - k * 9
        svg.add(path("M%s,%s h%s" % (f(cx - 12 - 3 * t), f(y), f(-8 + 2 * k)), "none",
                     mix(INK, PAL["peach"], 0.3), 2, extra='opacity="%s"' % f(1.0 - 0.5 * t)))


def raid_strip():
    cels = []
    # tiptoeing in from the left side of the cel, finger to the lips
    for i, (dx, legs, bob) in enumerate([(-3, 0.8, 1), (-2, -0.8, 2), (-1, 0.8, 1), (0, -0.5, 2)]):
        cels.append(lambda s, dx=dx, legs=legs, bob=bob: _gnome(s, dx=dx, legs=legs, bob=bob,
                                                               arms="sneak", face="sly"))
    # leaning in, hands out towards the cake, eyes wide
    cels.append(lambda s: _gnome(s, dx=0, lean=3, arms="reach", face="greedy"))
    cels.append(lambda s: _gnome(s, dx=2, lean=5, arms="reach", face="greedy", bob=-1))
    # got it
    cels.append(lambda s: _gnome(s, dx=0, lean=2, arms="grab", face="glee"))
    # he turns and runs hugging the cake, then dashes off in a puff of dust
    for i, (dx, legs, bob) in enumerate([(11, 0.9, 2), (9, -0.9, 0), (7, 0.9, 2)]):
        cels.append(lambda s, dx=dx, legs=legs, bob=bob: _gnome(
            s, dx=dx, legs=legs, bob=bob, lean=-3, arms="run", face="glee", look=-1, cake=True))

    def dash(s, t):
        _dust(s, 30, t)
        if t < 0.5:          # his hat tip still shows as he goes
            fig = Figure()
            _hat(fig, 24, 36, tilt=-30)
            fig.render(s)
    cels.append(lambda s: dash(s, 0.0))
    cels.append(lambda s: dash(s, 1.0))
    return strip(CW, CH, cels, "gnome raid")


def smacked_strip():
    cels = []
    for i in range(6):
        t = i / 6.0
        wobble = [0, 1.5, 0, -1.5, 0, 1][i]

        def draw(s, t=t, wobble=wobble):
            _gnome(s, dx=6, bob=-4, lean=wobble, legs=0.9, arms="flat", face="dizzy",
                   hat_tilt=-35 + wobble * 4)
            _stars(s, 30 + wobble, 12, t)
        cels.append(draw)
    return strip(CW, CH, cels, "gnome smacked")


def pictures():
    info = dict(anchor=(CW // 2, CH), cels=12, rows=12, cols=1, cel_w=CW, cel_h=CH, cel_order="bottom")
    return {
        "gnome_raid": (raid_strip(), info),
        "gnome_smacked": (smacked_strip(), dict(info, cels=6, rows=6)),
    }
