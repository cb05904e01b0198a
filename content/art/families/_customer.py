"""Customers.  One seated template; a customer kind is a parameter set (colours, hair,
head wear, extras, body scale), a state is a list of per-cel poses (bob, arms, face).
Cel 90x140; the game draws a cel with its bottom centre on the seat point, so the anchor
is the bottom centre (45, 140) and the feet rest 4 px above it.

States, frame 0 the bottom cel:
  normal  4 cels  breathing, one blink             (loops)
  menu    4 cels  reading the menu card
  happy   4 cels  cheering, arms up and down
  bored   4 cels  cross: arms folded, flushed face, frowning brows, foot tap, steam from the
                  ears and a throbbing vein (the game pulses this state in orange, so the
                  steam also shapes the glowing silhouette into a fuming one)
  eat     6 cels  a slice of cake on a plate, eaten forkful by forkful
"""
import math
import sys, os
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools"))
from artlib import (PAL, INK, Svg, Figure, path, ellipse_d, smooth_d, poly_d, rrect_d, shade,
                    light, mix, contact_shadow, strip, f)

CW, CH = 90, 140
ANCHOR = (45, 140)
GREY_HAIR = mix(PAL["cream"], PAL["steel"], 0.45)

BASE = dict(skin=PAL["skin"], hair=PAL["cocoa"], top=PAL["lilac"], inner=PAL["cream"],
            lap=PAL["plum"], legs=PAL["skin"], shoes=PAL["cocoa"], scale=1.0, hair_style="short",
            hat=None, glasses=False, beard=None, extra=None, tie=None, cheeks=True,
            buttons=True, brow=None, wx=1.0, stretch=1.0, belly=0.0, pads=False)

# Every kind has its own build, which shows above the counter: shoulders (width wx, square
# pads), a belly that bulges the sides, a longer or shorter body (stretch).
BUILDS = {
    "little_boy": dict(wx=0.95), "cupid": dict(belly=0.6),
    "businessman": dict(wx=1.1, pads=True), "businessman_level2": dict(wx=1.06, pads=True, belly=0.4),
    "granny": dict(wx=1.04, belly=0.7, stretch=0.94), "granny_level2": dict(wx=1.0, belly=0.5, stretch=0.94),
    "woman": dict(wx=0.84, stretch=1.05), "woman_level2": dict(wx=0.86),
    "deliveryman": dict(wx=1.2, stretch=0.97, belly=0.3), "critic": dict(wx=0.82),
    "sam": dict(wx=0.92, pads=True), "santa": dict(wx=1.18, belly=1.0),
    "dracula": dict(wx=0.9, pads=True, stretch=1.04), "rabbit": dict(wx=0.96, belly=0.8, scale=0.9),
}

KINDS = {
    "little_boy": dict(scale=0.8, hair=PAL["crust"], hair_style="spiky", top=PAL["sky"],
                       inner=PAL["lemon"], lap="#5b7bb5", legs=PAL["skin"], shoes=PAL["berry"],
                       extra="lollipop", buttons=False),
    "businessman": dict(hair=PAL["cocoa"], hair_style="parted", top="#5a6478", inner="#ffffff",
                        lap="#4a5266", legs="#4a5266", shoes=INK, tie=PAL["berry"],
                        extra="briefcase", buttons=False),
    "businessman_level2": dict(hair=PAL["cocoa"], hair_style="parted", top=mix(PAL["sky"], "#5a6478", 0.55),
                               inner=PAL["cream"], lap="#c9b48a", legs="#c9b48a", shoes=PAL["cocoa"],
                               tie=PAL["lemon"], hat="straw", extra="sunglasses", buttons=False),
    "granny": dict(hair=GREY_HAIR, hair_style="bun", top=PAL["lilac"], inner=PAL["cream"],
                   lap=PAL["plum"], legs=mix(PAL["skin"], PAL["steel"], 0.25), glasses=True,
                   extra="handbag"),
    "granny_level2": dict(hair=GREY_HAIR, hair_style="bun", top=PAL["mint"], inner=PAL["cream"],
                          lap=shade(PAL["teal"], 0.6), legs=mix(PAL["skin"], PAL["steel"], 0.25),
                          glasses=True, hat="flower_hat", extra="knitting"),
    "woman": dict(hair=PAL["lemon"], hair_style="long", top=PAL["rose"], inner=PAL["cream"],
                  lap=PAL["berry"], shoes=PAL["berry"], extra="pearls", buttons=False),
    "woman_level2": dict(hair=PAL["lemon"], hair_style="long", top=PAL["leaf"], inner=PAL["cream"],
                         lap=mix(PAL["leaf"], PAL["teal"], 0.5), shoes=PAL["cocoa"], hat="sunhat",
                         extra="pearls", buttons=False),
    "deliveryman": dict(hair=PAL["copper"], hair_style="short", top="#e0a33a", inner="#ffffff",
                        lap=shade("#7b6a55", 0.3), legs=shade("#7b6a55", 0.3), hat="cap",
                        extra="parcel", beard="stubble", buttons=False),
    "critic": dict(hair=INK, hair_style="slick", top="#2f3340", inner="#ffffff", lap="#2f3340",
                   legs="#2f3340", shoes=INK, hat="beret", glasses=True, tie=PAL["berry"],
                   beard="moustache", extra="notebook", buttons=False, brow="stern"),
    "sam": dict(hair="#f3f0ea", hair_style="short", top="#3b5aa8", inner="#ffffff",
                lap="#e5485e", legs="#e5485e", shoes=INK, hat="tophat", beard="goatee",
                tie=PAL["berry"], buttons=True),
    "cupid": dict(scale=0.8, hair=PAL["lemon"], hair_style="curly", top="#ffffff", inner=PAL["rose"],
                  lap=PAL["rose"], legs=PAL["skin"], shoes=PAL["rose"], extra="wings_bow",
                  buttons=False),
    "santa": dict(hair="#ffffff", hair_style="short", top="#d8333f", inner="#ffffff",
                  lap="#d8333f", legs=INK, shoes=INK, hat="santa", beard="santa",
                  extra="belt", buttons=False),
    "dracula": dict(skin="#dfe3ea", hair=INK, hair_style="widow", top="#2b2230", inner="#ffffff",
                    lap="#2b2230", legs="#2b2230", shoes=INK, extra="cape", tie=PAL["berry"],
                    buttons=False, cheeks=False, brow="stern"),
    "rabbit": dict(skin="#f4f1ee", hair="#f4f1ee", hair_style="rabbit", top=PAL["mint"],
                   inner=PAL["cream"], lap=PAL["teal"], legs="#f4f1ee", shoes="#f4f1ee",
                   extra="carrot", buttons=False),
}


def mv(pts, dx=0, dy=0):
    return [(p[0] + dx, p[1] + dy) + tuple(p[2:]) for p in pts]


def _star(cx, cy, r):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly_d(pts)


def seated(c, bob=0.0, tilt=0.0, blink=False, look=0.0, arms="lap", mouth="smile",
           eyes="open", tap=0.0, prop_y=0.0, chew=0, eaten=0, angry=False, steam=0, vein=False):
    fig = Figure()
    b = bob
    hy = 44 + b            # eye line
    head_tf = "rotate(%s 45 %s)" % (f(tilt), f(62 + b)) if tilt else None
    # -------- behind the body: wings, cape
    if c["extra"] == "wings_bow":
        for sgn in (-1, 1):
            wing = smooth_d(mv([(45 + sgn * 12, 70), (45 + sgn * 30, 52), (45 + sgn * 42, 58),
                                (45 + sgn * 38, 72), (45 + sgn * 42, 80), (45 + sgn * 28, 90),
                                (45 + sgn * 14, 86)], 0, b))
            fig.part(wing, "#ffffff", shadow=ellipse_d(45 + sgn * 32, 84 + b, 12, 8),
                     shadow_col=mix("#ffffff", PAL["sky"], 0.5))
    if c["extra"] == "cape":
        cape = smooth_d(mv([(22, 64), (12, 90), (10, 118), (45, 112), (80, 118), (78, 90),
                            (68, 64), (45, 56)], 0, b))
        fig.part(cape, PAL["berry"], shadow=poly_d([(45, 50), (90, 50), (90, 130), (45, 130)]))
        fig.part(smooth_d(mv([(20, 70), (14, 52, "c"), (30, 58), (45, 62), (60, 58), (76, 52, "c"),
                              (70, 70), (45, 66)], 0, b)), "#2b2230")
    if c["hair_style"] == "bun":
        fig.part(ellipse_d(45, 16 + b, 9.5, 8.5), c["hair"], tf=head_tf,
                 shadow=ellipse_d(50, 19 + b, 9, 8), hi=ellipse_d(41, 12 + b, 4, 2.5))
    if c["hair_style"] == "long":
        fig.part(smooth_d(mv([(22, 40), (24, 24), (45, 16), (66, 24), (68, 40), (70, 66),
                              (58, 70), (32, 70), (20, 66)], 0, b)), c["hair"], tf=head_tf,
                 shadow=smooth_d(mv([(52, 30), (72, 40), (72, 70), (56, 70)], 0, b)))
    if c["hair_style"] == "rabbit":
        for sgn, rot in ((-1, -12), (1, 14)):
            ear = smooth_d(mv([(45 + sgn * 8, 28), (45 + sgn * 6, 11), (45 + sgn * 12, 9),
                               (45 + sgn * 17, 13), (45 + sgn * 15, 30)], 0, b))
            fig.part(ear, c["hair"], tf="rotate(%d %s %s)" % (rot, f(45 + sgn * 11), f(30 + b)),
                     hi=smooth_d(mv([(45 + sgn * 10, 26), (45 + sgn * 10, 12), (45 + sgn * 13, 10),
                                     (45 + sgn * 14, 26)], 0, b)), hi_col=PAL["rose"])
    # -------- legs and shoes (lower legs under the lap)
    for x, d in ((37, -1), (53, 1)):
        lift = tap if d > 0 else 0
        fig.limb([(x, 110), (x, 129 - lift)], 7.5, c["legs"])
        fig.part(smooth_d(mv([(x - 6, 132.5), (x - 5, 128), (x + 5, 128), (x + 6, 132.5),
                              (x + 4, 135), (x - 4, 135)], 0, -lift)), c["shoes"],
                 hi=ellipse_d(x - 2, 130 - lift, 2.6, 1.3))
    # -------- lap
    lap = smooth_d(mv([(24, 96), (66, 96), (70, 108), (64, 116), (45, 118), (26, 116),
                       (20, 108)], 0, b * 0.5))
    fig.part(lap, c["lap"], shadow=poly_d([(52, 90), (80, 90), (80, 125), (56, 125)]),
             hi=smooth_d(mv([(21, 106), (27, 101), (30, 103), (24, 109)], 0, b * 0.5)))
    # -------- torso, shaped by the kind's build
    wx = c["wx"]
    W = lambda x: 45 + (x - 45) * wx
    if c["belly"]:
        k = c["belly"]
        fig.part(ellipse_d(45, 90 + b, 21 * wx + 6 * k, 11 + 3 * k), c["top"],
                 shadow=poly_d(mv([(52, 70), (80, 70), (80, 110), (54, 110)], 0, b)))
    if c["pads"]:
        for sgn in (-1, 1):
            fig.part(rrect_d(45 + sgn * 17 * wx - 9, 60 + b, 18, 10, 4), c["top"])
    torso = smooth_d(mv([(W(30), 62), (45, 59), (W(60), 62), (W(65), 70), (W(64), 86), (W(66), 100),
                         (45, 103), (W(24), 100), (W(26), 86), (W(25), 70)], 0, b))
    fig.part(torso, c["top"], shadow=poly_d(mv([(51, 55), (80, 55), (80, 110), (54, 110)], 0, b)),
             hi=smooth_d(mv([(W(24), 70), (W(31), 63), (W(33), 80), (W(25), 90)], 0, b)))
    fig.part(poly_d(mv([(37, 61), (53, 61), (45, 82)], 0, b)), c["inner"], sil=False,
             shadow=poly_d(mv([(45, 60), (60, 60), (45, 85)], 0, b)),
             shadow_col=shade(c["inner"], 0.8))
    if c["tie"]:
        fig.part(poly_d(mv([(43, 63), (47, 63), (48.5, 78), (45, 83), (41.5, 78)], 0, b)), c["tie"],
                 sil=False, sw=1.5, hi=poly_d(mv([(41, 62), (45, 62), (45, 84), (41, 84)], 0, b)))
    if c["buttons"]:
        fig.raw(path("M45,%s V%s" % (f(82 + b), f(101 + b)), "none", INK, 1.6)
                + "".join(path(ellipse_d(48.5, y + b, 1.5, 1.5), PAL["cream"], INK, 1)
                          for y in (87, 94)))
    if c["extra"] == "belt":
        fig.part(rrect_d(25, 88 + b, 40, 7, 2), INK, sil=False, sw=1)
        fig.part(rrect_d(40, 87 + b, 10, 9, 2), PAL["lemon"], sil=False, sw=1.5)
        fig.part(rrect_d(42.5, 89.5 + b, 5, 4, 1), INK, sil=False, sw=0)
        fig.part(rrect_d(41, 59 + b, 8, 30, 3), "#ffffff", sil=False, sw=1.4)
    for sgn in (-1, 1):
        fig.part(poly_d(mv([(45, 61), (45 + sgn * 9, 59), (45 + sgn * 7, 68)], 0, b)),
                 c["inner"], sil=False, sw=1.6)
    if c["extra"] == "pearls":
        fig.raw("".join(path(ellipse_d(45 + 7 * math.sin(a), 64 + b + 5 * math.cos(a), 1.6, 1.6),
                             "#ffffff", INK, 0.9) for a in [i * 0.45 - 1.35 for i in range(7)]))
    # -------- props on the lap (drawn before the arms so the hands hold them)
    if arms == "lap":
        _lap_prop(fig, c, b)
    # -------- arms
    _arms(fig, c, arms, b, prop_y, chew, eaten)
    # -------- head
    face = smooth_d(mv([(27, 42), (30, 29), (45, 24), (60, 29), (63, 42), (59, 54), (45, 60),
                        (31, 54)], 0, b))
    if c["hair_style"] == "rabbit":
        face = smooth_d(mv([(25, 44), (28, 28), (45, 22), (62, 28), (65, 44), (60, 56), (45, 61),
                            (30, 56)], 0, b))
    # an angry face flushes red from the cheeks up
    fig.part(face, mix(c["skin"], PAL["berry"], 0.22) if angry else c["skin"], tf=head_tf,
             shadow=smooth_d(mv([(52, 60), (66, 50), (66, 36), (60, 46)], 0, b)))
    _face(fig, c, b, hy, blink, look, mouth, eyes, head_tf, chew, angry)
    _hair(fig, c, b, head_tf)
    _hat(fig, c, b, head_tf)
    if steam:
        _steam(fig, b, steam)
    if vein:
        _vein(fig, 66, 22 + b)
    if arms == "cookie":
        # a forkful of cake lifted to the mouth, over the face (the plate is on the lap)
        hx, hy = 56, 66 + b + prop_y
        tx, ty = 48, 57 + b + prop_y
        fig.limb([(hx + 1, hy + 2), (tx + 2, ty + 2)], 2.2, PAL["steel"])
        if not chew or chew % 2 == 0:
            fig.part(rrect_d(tx - 4.5, ty - 4, 9, 7, 2), PAL["sponge"],
                     shadow=rrect_d(tx - 4.5, ty, 9, 3, 1))
            fig.part(rrect_d(tx - 5, ty - 5.5, 10, 3.5, 1.5), PAL["rose"], sil=False, sw=1.2)
        fig.part(ellipse_d(hx, hy, 4.6, 4.2), c["skin"], shadow=ellipse_d(hx + 2, hy + 2, 4, 4))
    if c["extra"] == "sunglasses" and eyes != "happy" and not blink:
        pass
    return fig


def _lap_prop(fig, c, b):
    e = c["extra"]
    yb = b * 0.5
    if e == "handbag":
        bag = smooth_d(mv([(36, 95, "c"), (54, 95, "c"), (57, 108, "c"), (33, 108, "c")], 0, yb))
        fig.part(smooth_d(mv([(39, 96), (45, 86), (51, 96)], 0, yb), closed=False), "none",
                 sil=False, sw=2.4, stroke=shade(PAL["berry"], 1.4))
        fig.part(bag, PAL["berry"], shadow=poly_d(mv([(48, 90), (62, 90), (62, 112), (50, 112)], 0, yb)),
                 hi=poly_d(mv([(32, 96), (38, 96), (37, 108), (31, 108)], 0, yb)))
        fig.part(rrect_d(43, 97 + yb, 4, 3, 1), PAL["lemon"], sil=False, sw=1.2)
    elif e == "briefcase":
        fig.part(rrect_d(31, 93 + yb, 28, 18, 3), PAL["cocoa"], shadow=poly_d(
            mv([(50, 90), (62, 90), (62, 114), (50, 114)], 0, yb)), hi=rrect_d(33, 95 + yb, 24, 3, 1))
        fig.part(rrect_d(42, 99 + yb, 6, 4, 1), PAL["lemon"], sil=False, sw=1.2)
    elif e == "parcel":
        fig.part(rrect_d(30, 91 + yb, 30, 20, 2), PAL["crust"], shadow=poly_d(
            mv([(50, 88), (62, 88), (62, 114), (50, 114)], 0, yb)))
        fig.raw(path("M45,%s V%s M30,%s H60" % (f(91 + yb), f(111 + yb), f(100 + yb)), "none",
                     PAL["cream"], 2.2))
    elif e == "knitting":
        fig.part(ellipse_d(45, 102 + yb, 9, 7), PAL["rose"], shadow=ellipse_d(49, 105 + yb, 7, 6))
        fig.raw(path("M36,%s L56,%s M36,%s L55,%s" % (f(90 + yb), f(108 + yb), f(108 + yb),
                                                       f(91 + yb)), "none", PAL["cocoa"], 1.8))
    elif e == "notebook":
        fig.part(rrect_d(34, 92 + yb, 22, 17, 2), "#ffffff", shadow=poly_d(
            mv([(50, 90), (60, 90), (60, 112), (50, 112)], 0, yb)), shadow_col=shade("#ffffff", 0.6))
        fig.raw(path("M37,%s H52 M37,%s H50 M37,%s H53" % (f(97 + yb), f(101 + yb), f(105 + yb)),
                     "none", PAL["steel"], 1.2))
    elif e == "carrot":
        fig.part(poly_d(mv([(34, 100), (56, 96), (56, 104)], 0, yb)), "#f08a3c",
                 hi=poly_d(mv([(40, 99), (56, 96), (56, 98)], 0, yb)))
        fig.part(smooth_d(mv([(56, 100), (62, 94, "c"), (64, 100), (62, 106, "c")], 0, yb)), PAL["leaf"])
    elif e == "lollipop":
        fig.limb(mv([(45, 108), (45, 90)], 0, yb), 2.2, "#ffffff")
        fig.part(ellipse_d(45, 86 + yb, 7, 7), PAL["rose"], hi=ellipse_d(43, 84 + yb, 2.5, 2))
        fig.raw(path("M41,%s q4,-5 8,0 q-4,5 -8,0" % f(86 + yb), "none", PAL["berry"], 1.4))
    elif e == "wings_bow":
        fig.part(smooth_d(mv([(30, 100), (60, 92, "c"), (62, 96, "c"), (32, 104, "c")], 0, yb)),
                 PAL["crust"])
        fig.part(poly_d(mv([(60, 90), (66, 94), (60, 97)], 0, yb)), PAL["berry"], sil=False, sw=1.2)


def _arms(fig, c, arms, b, prop_y, chew, eaten=0):
    col = c["top"]
    skin = c["skin"]
    wx = c["wx"]
    for sgn in (-1, 1):
        sx, sy = 45 + sgn * 17 * wx, 67 + b
        if arms == "lap":
            ex, ey = 45 + sgn * 20, 84 + b
            hx, hy = 45 + sgn * 10.5, 100 + b * 0.5
        elif arms == "menu":
            ex, ey = 45 + sgn * 22, 86 + b
            hx, hy = 45 + sgn * 13, 78 + b + prop_y
        elif arms == "up":
            lift = prop_y
            ex, ey = 45 + sgn * 26, 62 + b - lift * 0.5
            hx, hy = 45 + sgn * 30, 44 + b - lift
        elif arms == "cross":
            # folded over the chest: the left forearm under, the right one over it
            ex, ey = 45 + sgn * 21 * wx, 86 + b
            hx, hy = (58, 76 + b) if sgn < 0 else (33, 80 + b)
        elif arms == "cookie":
            if sgn > 0:
                ex, ey = 45 + 23, 82 + b
                hx, hy = 56, 66 + b + prop_y
            else:
                ex, ey = 45 - 21, 86 + b
                hx, hy = 50, 92 + b
        ex = 45 + (ex - 45) * wx
        fig.limb([(sx, sy), (ex, ey), (hx, hy + (0 if arms != "lap" else -1))], 8.5, col,
                 smooth=True)
        if arms == "cookie" and sgn > 0:
            continue                      # this hand is drawn over the face later
        if arms == "cookie":
            continue                      # this hand holds the plate, drawn with it
        fig.part(ellipse_d(hx, hy + 1, 4.6, 4.2), skin, shadow=ellipse_d(hx + 2, hy + 3, 4, 4))
    if arms == "cookie":
        # the plate in the other hand, held up over the lap: a slice of cake that grows
        # smaller bite by bite
        px, py = 38, 88 + b
        left = max(0.0, 1.0 - 0.2 * eaten)
        fig.part(ellipse_d(px, py + 3, 15, 4.5), "#ffffff", shadow=ellipse_d(px + 6, py + 5, 9, 3),
                 shadow_col=mix("#ffffff", PAL["steel"], 0.45))
        if left > 0:
            w = 20 * left
            x0 = px - 10
            fig.part(poly_d([(x0, py + 2), (x0 + w, py + 2), (x0 + w, py - 7), (x0, py - 3)]), PAL["sponge"],
                     shadow=poly_d([(x0 + w - 4, py - 9), (x0 + w + 1, py - 9), (x0 + w + 1, py + 3),
                                    (x0 + w - 4, py + 3)]))
            fig.part("M%s,%s H%s" % (f(x0 + 1), f(py - 1.5), f(x0 + w - 1)), "none", sil=False, sw=1.6,
                     stroke=PAL["cream"])
            fig.part(poly_d([(x0 - 1, py - 3), (x0 + w + 1, py - 8), (x0 + w + 1, py - 5), (x0 - 1, py - 1)]),
                     PAL["rose"], sil=False, sw=1.3)
            if left > 0.5:
                fig.part(ellipse_d(x0 + w - 3, py - 10, 2.8, 2.8), PAL["berry"], sw=1.2,
                         hi=ellipse_d(x0 + w - 4, py - 11, 1, 0.8))
        else:
            fig.raw("".join(path(ellipse_d(px + dx, py + dy, 1.3, 1), PAL["sponge"], INK, 0.8)
                            for dx, dy in ((-5, 0), (2, 1), (6, -1))))
        fig.part(ellipse_d(px + 12, py + 4, 4.4, 4), c["skin"])
    if arms == "menu":
        y = 66 + b + prop_y
        card = rrect_d(27, y, 36, 22, 2)
        fig.part(card, PAL["cream"], shadow=poly_d([(52, y - 2), (66, y - 2), (66, y + 24), (52, y + 24)]),
                 shadow_col=shade(PAL["cream"], 0.7))
        fig.raw(path("M45,%s V%s" % (f(y + 1), f(y + 21)), "none", shade(PAL["cream"], 1.2), 1.2) +
                path("M31,%s H41 M31,%s H40 M49,%s H59 M49,%s H57" % (
                    f(y + 6), f(y + 11), f(y + 6), f(y + 11)), "none", PAL["steel"], 1.4) +
                path(ellipse_d(36, y + 16, 3, 2.2), PAL["rose"]) +
                path(ellipse_d(54, y + 16, 3, 2.2), PAL["rose"]))
        for sgn in (-1, 1):
            hx, hy = 45 + sgn * 17, y + 12
            fig.part(ellipse_d(hx, hy, 4.4, 4.2), skin, shadow=ellipse_d(hx + 2, hy + 2, 4, 4))
    if False:
        hx, hy = 50, 62 + b + prop_y
        bite = chew > 0
        ck = ellipse_d(hx - 2, hy - 4, 7.5, 7)
        fig.part(ck, "#dba262", shadow=ellipse_d(hx + 2, hy, 6, 6))
        fig.raw("".join(path(ellipse_d(hx + dx, hy + dy, 1.4, 1.1), PAL["cocoa"])
                        for dx, dy in ((-5, -6), (-1, -2), (-4, -1), (1, -7))))
        if bite:
            fig.raw(path(ellipse_d(hx - 7, hy - 9, 4, 4), c["skin"]))
        fig.part(ellipse_d(hx + 2, hy + 1, 4.6, 4.2), skin, shadow=ellipse_d(hx + 4, hy + 3, 4, 4))


def _steam(fig, b, size):
    """Puffs of steam rising from both ears, two or three per side."""
    for sgn in (-1, 1):
        for i in range(size + 1):
            cx, cy = 45 + sgn * (24 + i * 4), 42 + b - i * 9
            r = 3.2 + i * 1.3
            fig.part(smooth_d([(cx - r, cy + r * 0.3), (cx - r * 0.6, cy - r * 0.8),
                               (cx + r * 0.3, cy - r), (cx + r, cy - r * 0.1),
                               (cx + r * 0.5, cy + r * 0.8), (cx - r * 0.4, cy + r * 0.9)]),
                     "#ffffff", sil=False, sw=1.8, shadow=ellipse_d(cx + 1.5, cy + 1.5, r * 0.7, r * 0.6),
                     shadow_col=mix("#ffffff", PAL["steel"], 0.45))


def _vein(fig, x, y):
    """The cartoon throbbing vein: four bent strokes around a point, in berry over ink."""
    d = ""
    for ax, ay in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        d += "M%s,%s Q%s,%s %s,%s " % (f(x + ax * 1.5), f(y + ay * 5.5), f(x + ax * 1.5), f(y + ay * 1.5),
                                     f(x + ax * 5.5), f(y + ay * 1.5))
    fig.raw(path(d, "none", INK, 4.4) + path(d, "none", PAL["berry"], 2.2))


def _face(fig, c, b, hy, blink, look, mouth, eyes, head_tf, chew, angry=False):
    s = ""
    ink = INK
    for ex in (37.5, 52.5):
        if blink or eyes == "closed":
            s += path("M%s,%s q2.6,2 5.2,0" % (f(ex - 2.6), f(hy)), "none", ink, 1.6)
        elif eyes == "happy":
            s += path("M%s,%s q2.6,-3 5.2,0" % (f(ex - 2.6), f(hy + 1)), "none", ink, 1.8)
        elif eyes == "down":
            s += path(ellipse_d(ex + look, hy + 1.2, 2.1, 2.0), ink)
            s += path("M%s,%s h5.4" % (f(ex - 2.7), f(hy - 0.6)), "none", ink, 1.4)
        else:
            s += path(ellipse_d(ex + look, hy, 2.1, 2.7), ink)
            s += path(ellipse_d(ex + look - 0.6, hy - 1, 0.8, 0.8), "#ffffff")
    if angry:
        s += path(ellipse_d(31.5, hy + 6, 4.4, 2.8), PAL["berry"], extra='opacity="0.55"')
        s += path(ellipse_d(58.5, hy + 6, 4.4, 2.8), PAL["berry"], extra='opacity="0.55"')
    elif c["cheeks"]:
        s += path(ellipse_d(31.5, hy + 6, 3.6, 2.3), PAL["rose"], extra='opacity="0.75"')
        s += path(ellipse_d(58.5, hy + 6, 3.6, 2.3), PAL["rose"], extra='opacity="0.75"')
    my = hy + 9
    if mouth == "smile":
        s += path("M42,%s Q45,%s 48,%s" % (f(my), f(my + 2.6), f(my)), "none", ink, 1.6)
    elif mouth == "grin":
        s += path("M40.5,%s Q45,%s 49.5,%s Z" % (f(my - 1), f(my + 6), f(my - 1)), "#8c3b45", ink, 1.5)
    elif mouth == "frown":
        s += path("M42,%s Q45,%s 48,%s" % (f(my + 1.5), f(my - 1.2), f(my + 1.5)), "none", ink, 1.6)
    elif mouth == "flat":
        s += path("M42,%s H48" % f(my + 0.5), "none", ink, 1.6)
    elif mouth == "grit":
        s += path(rrect_d(40.5, my - 1.5, 9, 4.4, 1.6), "#ffffff", ink, 1.4)
        s += path("M40.8,%s H49.2 M43.5,%s V%s M46.5,%s V%s" % (
            f(my + 0.7), f(my - 1.2), f(my + 2.6), f(my - 1.2), f(my + 2.6)), "none", ink, 0.9)
    elif mouth == "o":
        s += path(ellipse_d(45, my + 0.5, 1.8, 2.2), "#8c3b45", ink, 1.3)
    elif mouth == "chew":
        w = 2.6 if chew % 2 else 3.4
        s += path(ellipse_d(45, my + 0.5, w, 1.6 + (chew % 2)), "#8c3b45", ink, 1.3)
    # brows
    bc = shade(c["hair"], 1.6) if c["hair"] not in ("#ffffff", "#f3f0ea", "#f4f1ee") else PAL["steel"]
    if angry:
        # knitted brows: steep, thick, their inner ends pulled down to the eyes
        s += path("M32,%s l7,3.4" % f(hy - 9), "none", bc, 2.3)
        s += path("M58,%s l-7,3.4" % f(hy - 9), "none", bc, 2.3)
    elif c["brow"] == "stern" and mouth != "grin":
        s += path("M33,%s l5.5,1.6" % f(hy - 7), "none", bc, 1.6)
        s += path("M57,%s l-5.5,1.6" % f(hy - 7), "none", bc, 1.6)
    elif mouth == "grin":
        s += path("M33,%s q2.5,-2.4 5.5,-1.4" % f(hy - 6.5), "none", bc, 1.5)
        s += path("M51.5,%s q3,-1 5.5,1.4" % f(hy - 7.9), "none", bc, 1.5)
    else:
        s += path("M33,%s q2.5,-1.6 5.5,-0.8" % f(hy - 6.5), "none", bc, 1.5)
        s += path("M51.5,%s q3,-0.8 5.5,0.8" % f(hy - 7.3), "none", bc, 1.5)
    s += path("M43.6,%s q1.4,1 2.8,0" % f(hy + 4.5), "none", shade(c["skin"], 1.5), 1.4)
    if c["glasses"]:
        for ex in (37.5, 52.5):
            s += path(ellipse_d(ex, hy, 5.6, 5.2), PAL["sky"], extra='opacity="0.30"')
            s += path(ellipse_d(ex, hy, 5.6, 5.2), "none", INK, 1.7)
        s += path("M43.1,%s q1.9,-1.4 3.8,0" % f(hy - 0.8), "none", INK, 1.6)
    if c["extra"] == "sunglasses":
        for ex in (37.5, 52.5):
            s += path(rrect_d(ex - 6, hy - 4.5, 12, 8, 3), INK)
            s += path("M%s,%s l3,-3" % (f(ex - 3), f(hy + 1)), "none", "#ffffff", 1.2,
                      extra='opacity="0.7"')
        s += path("M43.5,%s h3" % f(hy - 2), "none", INK, 1.6)
    if c["hair_style"] == "rabbit":
        s += path(ellipse_d(45, hy + 4.6, 2.4, 1.8), PAL["rose"], INK, 1)
        s += path("M37,%s l-9,-1 M37,%s l-9,2 M53,%s l9,-1 M53,%s l9,2" % (
            f(hy + 6), f(hy + 7), f(hy + 6), f(hy + 7)), "none", PAL["steel"], 1)
        if mouth in ("smile", "grin"):
            s += path(rrect_d(43.2, hy + 9.5, 3.6, 3.5, 0.8), "#ffffff", INK, 0.9)
    if c["extra"] == "cape":
        s += path(poly_d([(42, my + 1), (43.3, my + 4), (44.2, my + 1)]), "#ffffff", INK, 0.8)
        s += path(poly_d([(45.8, my + 1), (46.7, my + 4), (48, my + 1)]), "#ffffff", INK, 0.8)
    beard = c["beard"]
    if beard == "santa":
        s += path(smooth_d(mv([(28, 46), (33, 58), (38, 72), (45, 76), (52, 72), (57, 58), (62, 46),
                               (56, 52), (50, 54), (45, 52), (40, 54), (34, 52)], 0, b)),
                  "#ffffff", INK, 1.8)
        s += path(smooth_d(mv([(37, 54), (45, 50), (53, 54), (49, 57), (45, 55), (41, 57)], 0, b)),
                  "#ffffff", INK, 1.5)
        s += path("M42,%s Q45,%s 48,%s" % (f(my + 2), f(my + 4.5), f(my + 2)), "none", ink, 1.5)
    elif beard == "goatee":
        s += path(smooth_d(mv([(41, 58), (45, 56), (49, 58), (47, 68, "c"), (43, 68, "c")], 0, b)),
                  c["hair"], INK, 1.5)
    elif beard == "moustache":
        s += path(smooth_d(mv([(38, 51.5), (45, 49.5), (52, 51.5), (49, 53), (45, 51.5), (41, 53)],
                              0, b)), c["hair"], INK, 1.2)
    elif beard == "stubble":
        s += path(smooth_d(mv([(33, 52), (45, 60), (57, 52), (52, 57), (45, 59), (38, 57)], 0, b)),
                  shade(c["skin"], 0.6), extra='opacity="0.55"')
    fig.raw(s, tf=head_tf)


def _hair(fig, c, b, head_tf):
    st, col = c["hair_style"], c["hair"]
    if st == "rabbit":
        return
    if st in ("bun", "short", "long", "curly"):
        pts = [(25, 47), (24, 32), (32, 22), (45, 19), (58, 22), (66, 32), (65, 47),
               (61, 41, "c"), (60, 33), (55, 31, "c"), (50, 29), (45, 32, "c"),
               (40, 29), (35, 31, "c"), (30, 33), (29, 41, "c")]
        if st == "short":
            pts = [(26, 42), (25, 30), (33, 21), (45, 18), (57, 21), (65, 30), (64, 42),
                   (61, 36, "c"), (58, 30, "c"), (45, 29), (32, 30, "c"), (29, 36, "c")]
    elif st == "spiky":
        pts = [(26, 40), (24, 30), (27, 18, "c"), (34, 22), (38, 12, "c"), (45, 19), (52, 11, "c"),
               (56, 21), (64, 17, "c"), (66, 30), (64, 40), (60, 33, "c"), (50, 30), (40, 31, "c"),
               (30, 33)]
    elif st == "parted":
        pts = [(26, 40), (25, 28), (34, 20), (48, 18), (60, 22), (66, 32), (64, 40), (61, 33, "c"),
               (50, 30), (41, 26, "c"), (38, 30), (30, 33, "c")]
    elif st == "slick":
        pts = [(26, 38), (26, 27), (36, 20), (48, 19), (60, 22), (65, 30), (64, 38), (60, 31, "c"),
               (45, 28), (30, 31, "c")]
    elif st == "widow":
        pts = [(26, 44), (25, 28), (34, 20), (45, 18), (56, 20), (65, 28), (64, 44), (60, 34, "c"),
               (52, 31), (45, 38, "c"), (38, 31), (30, 34, "c")]
    fig.part(smooth_d(mv(pts, 0, b)), col, tf=head_tf,
             shadow=smooth_d(mv([(56, 22), (70, 30), (68, 50), (60, 36)], 0, b)),
             hi=smooth_d(mv([(30, 26), (40, 21), (46, 21), (36, 26)], 0, b)))
    if st == "curly":
        for x, y in ((27, 30), (33, 22), (42, 19), (51, 20), (59, 25), (64, 33)):
            fig.part(ellipse_d(x, y + b, 5.5, 5), col, tf=head_tf, sil=False, sw=1.5,
                     hi=ellipse_d(x - 1.5, y - 1.5 + b, 2, 1.6))
    if st == "bun":
        pin = "".join(path(ellipse_d(60 + 3 * math.cos(a), 24 + b + 3 * math.sin(a), 2.3, 2.3),
                           PAL["rose"], INK, 1.2) for a in [i * 2 * math.pi / 5 for i in range(5)])
        pin += path(ellipse_d(60, 24 + b, 1.8, 1.8), PAL["lemon"], INK, 1.0)
        fig.raw(pin, tf=head_tf)


def _hat(fig, c, b, head_tf):
    h = c["hat"]
    if h is None:
        return
    if h == "cap":
        fig.part(smooth_d(mv([(26, 30), (30, 18), (45, 13), (60, 18), (64, 30)], 0, b)), "#e0a33a",
                 tf=head_tf, hi=ellipse_d(38, 18 + b, 6, 3), shadow=ellipse_d(58, 26 + b, 6, 6))
        fig.part(smooth_d(mv([(24, 31), (45, 27), (70, 30, "c"), (72, 34, "c"), (45, 33), (24, 35, "c")],
                             0, b)), shade("#e0a33a", 0.8), tf=head_tf)
        fig.part(ellipse_d(45, 21 + b, 4, 3.2), "#ffffff", tf=head_tf, sil=False, sw=1.2)
    elif h == "beret":
        fig.part(smooth_d(mv([(22, 29), (30, 16), (48, 13), (66, 18), (70, 27), (60, 29), (45, 28),
                              (30, 31)], 0, b)), PAL["berry"], tf=head_tf,
                 hi=ellipse_d(38, 16 + b, 7, 3), shadow=ellipse_d(62, 24 + b, 8, 5))
        fig.limb(mv([(48, 13), (49, 10)], 0, b), 2.5, PAL["berry"], tf=head_tf)
    elif h == "tophat":
        fig.part(rrect_d(34, 7 + b, 22, 16, 2), "#3b5aa8", tf=head_tf,
                 shadow=poly_d(mv([(50, 0), (60, 0), (60, 30), (50, 30)], 0, b)))
        fig.part(rrect_d(33, 18 + b, 24, 5, 0), PAL["berry"], tf=head_tf, sil=False, sw=1.4)
        fig.part(rrect_d(24, 22 + b, 42, 5, 2.5), "#3b5aa8", tf=head_tf)
        fig.raw(path(_star(45, 14 + b, 4), "#ffffff", INK, 1), tf=head_tf)
    elif h == "santa":
        fig.part(smooth_d(mv([(26, 28), (36, 14), (52, 10), (66, 18, "c"), (72, 32), (66, 26),
                              (60, 24), (64, 30, "c")], 0, b)), "#d8333f", tf=head_tf,
                 shadow=ellipse_d(62, 24 + b, 6, 5))
        fig.part(ellipse_d(72, 34 + b, 4.5, 4.5), "#ffffff", tf=head_tf)
        fig.part(rrect_d(23, 25 + b, 44, 8, 4), "#ffffff", tf=head_tf,
                 shadow=poly_d(mv([(50, 30), (70, 30), (70, 36), (50, 36)], 0, b)),
                 shadow_col=mix("#ffffff", PAL["steel"], 0.5))
    elif h == "straw":
        fig.part(ellipse_d(45, 26 + b, 24, 5.5), PAL["lemon"], tf=head_tf, shadow=ellipse_d(52, 29 + b, 18, 4))
        fig.part(smooth_d(mv([(32, 26), (34, 13), (45, 10), (56, 13), (58, 26)], 0, b)), PAL["lemon"],
                 tf=head_tf, hi=ellipse_d(40, 15 + b, 5, 3))
        fig.part(rrect_d(33, 20 + b, 24, 5, 1), PAL["teal"], tf=head_tf, sil=False, sw=1.3)
    elif h == "sunhat":
        fig.part(ellipse_d(45, 25 + b, 30, 7), "#fff0c9", tf=head_tf, shadow=ellipse_d(55, 29 + b, 22, 5))
        fig.part(smooth_d(mv([(30, 25), (33, 12), (45, 9), (57, 12), (60, 25)], 0, b)), "#fff0c9",
                 tf=head_tf, hi=ellipse_d(40, 14 + b, 5, 3))
        fig.part(rrect_d(31, 19 + b, 28, 5, 1), PAL["leaf"], tf=head_tf, sil=False, sw=1.3)
        fig.part(ellipse_d(58, 19 + b, 4, 4), PAL["rose"], tf=head_tf, sil=False, sw=1.2)
    elif h == "flower_hat":
        fig.part(smooth_d(mv([(28, 26), (32, 14), (45, 10), (58, 14), (62, 26)], 0, b)), PAL["rose"],
                 tf=head_tf, hi=ellipse_d(39, 15 + b, 5, 3), shadow=ellipse_d(58, 22 + b, 6, 5))
        for x, cc in ((36, PAL["lemon"]), (45, "#ffffff"), (54, PAL["lemon"])):
            fig.part(ellipse_d(x, 14 + b, 3.2, 3.2), cc, tf=head_tf, sil=False, sw=1.1)


# per-state poses, frame 0 first
STATES = {
    "": [dict(), dict(bob=1, look=0.6), dict(bob=1, blink=True), dict(look=-0.4)],
    "_menu": [dict(arms="menu", eyes="down", mouth="flat"),
              dict(arms="menu", eyes="down", look=1.0, mouth="flat", bob=0.5, prop_y=1),
              dict(arms="menu", eyes="down", look=-1.0, mouth="o", bob=0.5, prop_y=1),
              dict(arms="menu", eyes="down", mouth="smile")],
    "_happy": [dict(arms="up", mouth="grin", eyes="happy", bob=-1, prop_y=0),
               dict(arms="up", mouth="grin", eyes="happy", bob=-2, prop_y=4, tilt=-4),
               dict(arms="up", mouth="grin", eyes="happy", bob=-1, prop_y=0),
               dict(arms="up", mouth="grin", eyes="happy", bob=-2, prop_y=4, tilt=4)],
    "_bored": [dict(arms="cross", angry=True, mouth="frown", tilt=-3, look=-0.8, steam=1),
               dict(arms="cross", angry=True, mouth="grit", tilt=3, tap=3, steam=2, vein=True),
               dict(arms="cross", angry=True, mouth="frown", tilt=-3, look=0.8, steam=1),
               dict(arms="cross", angry=True, mouth="grit", tilt=3, tap=3, steam=2, vein=True)],
    "_eat": [dict(arms="cookie", mouth="o", prop_y=10), dict(arms="cookie", mouth="o", prop_y=4),
             dict(arms="cookie", mouth="chew", chew=1, prop_y=12, eyes="happy", eaten=1),
             dict(arms="cookie", mouth="chew", chew=2, prop_y=13, eyes="happy", bob=0.5, eaten=2),
             dict(arms="cookie", mouth="chew", chew=3, prop_y=12, eyes="happy", eaten=3),
             dict(arms="cookie", mouth="smile", chew=1, prop_y=13, eyes="happy", bob=0.5, eaten=4)],
}
STATE_FILES = {"": "", "_menu": "_menu", "_happy": "_happy", "_bored": "_bored", "_eat": "_eat"}


def _cel(c, kw):
    k = c["scale"]
    ky = k * c["stretch"]

    def draw(svg):
        svg.add(contact_shadow(ANCHOR[0], 135, 20 * k * c["wx"], 3.0, 0.18))
        fig = seated(c, **kw)
        if k != 1.0 or ky != 1.0:
            svg.add('<g transform="translate(%s %s) scale(%s %s) translate(%s %s)">' % (
                f(45), f(136), f(k), f(ky), f(-45), f(-136)))
            fig.render(svg)
            svg.add("</g>")
        else:
            fig.render(svg)
    return draw


def _kind_file(kind, state):
    """IMAGE_GRANNY_MENU_LEVEL2 style: the _level2 tag comes after the state."""
    if kind.endswith("_level2"):
        base = kind[:-7]
        return "%s%s_level2" % (base, state)
    return kind + state


def pictures():
    out = {}
    for kind, over in KINDS.items():
        c = dict(BASE, **over)
        c.update(BUILDS.get(kind, {}))
        for state, poses in STATES.items():
            cels = [_cel(c, kw) for kw in poses]
            name = _kind_file(kind, state)
            out[name] = (strip(CW, CH, cels, "%s%s, frame 0 at the bottom" % (kind, state)),
                         dict(anchor=ANCHOR, cels=len(cels), rows=len(cels), cols=1,
                              cel_w=CW, cel_h=CH))
    return out
