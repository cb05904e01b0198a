"""Full screens and their animated pieces: the loading screen, the main menu (background
with Bexa, her eyes and blink strips, the television), the high-score and game-over
screens, the comics pages that tell how Bexa opens her bakery, and the career shop.

Fixed places the code uses: loading bar at (195, 238), door at (227, 367), logo at
(299, 4), the two badges in the lower corners; menu eyes at (201, 159) 90x40 (9 cels,
cel 0 at the top), blink at (188, 148) 116x62 (7 cels, cel 0 at the top), television at
(326, 7) 148x110 (123 cels, played from the bottom cel up); game-over cat at (751, 455)
48x96 (12 cels), water at (716, 252) 84x70 (10 cels)."""
import math
import sys, os
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools"))
sys.path.insert(0, os.path.dirname(__file__))
from artlib import (PAL, INK, Svg, Figure, path, ellipse_d, smooth_d, poly_d, rrect_d, shade,
                    light, mix, line_of, contact_shadow, strip, f)
import _grid
import _heroine as _bexa
import _customer as _cust
import _room
import _items
import _machines as _mach
import _cake
import _tv
from lettering import words, face

# The faces of the game's own fonts (content/fonts/fonts.list) for the words in pictures:
# display titles as the game's title font, narration in the bakery's script, speech and small
# signs in the rounded face of the buttons and dialogs.
TITLE = "FONT_CREAMPUFF"
SCRIPT = "FONT_GEORGIA20"
PLAIN = "FONT_DEFAULT"


def text(svg, x, y, s, size, fill="#ffffff", anchor="middle", outline=INK, sw=None, font=TITLE,
         shadow=True):
    """Title lettering as the game draws its titles: cream letters with an ink outline and a
    soft ink drop shadow to the lower right."""
    sw = sw if sw is not None else max(2, size / 9)
    drop = (max(1.5, size / 16), max(1.5, size / 16), INK, 0.35) if shadow else None
    svg.add(words(x, y, s, font, size, fill, anchor, outline, sw, drop))


def figure_at(svg, fig, x, y, k, flip=False):
    """Render a figure with its cel origin at (x, y), scaled by k."""
    sx = -k if flip else k
    svg.add('<g transform="translate(%s %s) scale(%s %s)">' % (f(x), f(y), f(sx), f(k)))
    fig.render(svg)
    svg.add("</g>")


def embed(svg, sub, x, y, k=1.0):
    _grid.embed(svg, sub, x, y, k)


def cake_at(svg, x, y, k, shape="egg", frost="pink", deco="strawberry"):
    """A whole cake whose floor line centre is at (x, y), drawn at scale k."""
    T = _cake.Tier(shape, "large")
    parts = [_cake.base(shape, "large")[0], _cake.frosting(shape, "large", frost)[0]]
    for p in parts:
        embed(svg, p, x - T.cw * k / 2, y - T.ch * k, k)
    if deco:
        d = _cake.decoration(deco, shape, "large")[0]
        embed(svg, d, x - T.cw * k / 2, y - d.h * k, k)


def sky(svg, w, h, top, bottom):
    gid = svg.uid("sky")
    svg.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))
    svg.add('<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, gid))


def shopfront(svg, x, y, w, h, awning=PAL["berry"], night=False):
    """The bakery's facade: brick-pink front, striped awning, big window."""
    wall = mix(PAL["peach"], PAL["rose"], 0.3) if not night else mix(PAL["lilac"], INK, 0.45)
    svg.add(path(rrect_d(x, y, w, h, 6), wall, line_of(wall), 2.5))
    for i in range(int(w // 40)):
        col = awning if i % 2 == 0 else PAL["cream"]
        svg.add(path("M%s,%s h40 v26 a20,12 0 0,1 -40,0 Z" % (f(x + i * 40), f(y + 40)), col, line_of(col), 2))
    svg.add(path(rrect_d(x - 6, y + 28, w + 12, 14, 5), shade(awning), line_of(awning), 2))
    return wall


# ------------------------------------------------------------------ loading screen
def loader_background():
    svg = Svg(800, 600, "loading screen")
    sky(svg, 800, 600, mix(PAL["sky"], PAL["lilac"], 0.35), light(PAL["peach"], 0.3))
    svg.add(path(ellipse_d(640, 120, 46, 46), light(PAL["lemon"], 0.4), line_of(PAL["lemon"]), 2))
    for cx, cy in ((140, 90), (520, 60)):
        svg.add(path(smooth_d([(cx - 50, cy + 10), (cx - 30, cy - 14), (cx, cy - 20), (cx + 30, cy - 12),
                               (cx + 50, cy + 10)]), "#ffffff", line_of("#ffffff"), 2))
    # street and the bakery front with the big doorway (the door picture fills it)
    svg.add(path("M0,560 H800 V600 H0 Z", mix(PAL["steel"], PAL["peach"], 0.4)))
    shopfront(svg, 150, 280, 500, 290)
    svg.add(path(rrect_d(215.5, 355.5, 370, 212, 10), PAL["cream"], line_of(PAL["cream"]), 2.5))
    gid = svg.uid("g")
    svg.defs.append('<radialGradient id="%s" cx="0.5" cy="0.6" r="0.7"><stop offset="0" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></radialGradient>' % (gid, PAL["lemon"], GLOW_IN))
    svg.add('<rect x="227" y="367" width="346" height="200" rx="6" fill="url(#%s)"/>' % gid)
    # inside: a counter with cakes, seen through the doorway
    svg.add(path(rrect_d(250, 480, 300, 80, 8), PAL["crust"], line_of(PAL["crust"]), 2))
    for i, sh in enumerate(("heart", "star", "circle")):
        cx = 310 + i * 90
        svg.add(path(ellipse_d(cx, 478, 34, 9), PAL["sponge"], line_of(PAL["sponge"]), 2))
        svg.add(path(ellipse_d(cx, 470, 34, 9), [PAL["rose"], PAL["mint"], PAL["lemon"]][i],
                     line_of(PAL["rose"]), 2))
    # the loading bar's trough under the sign
    svg.add(path(rrect_d(186.5, 229.5, 428, 42, 21), PAL["cocoa"], INK, 3))
    svg.add(path(rrect_d(193.5, 236.5, 414, 28, 14), mix(INK, PAL["cocoa"], 0.4)))
    for x in (200, 600):
        svg.add(path("M%d,229 V200" % x, "none", PAL["cocoa"], 3))
    svg.add(path("M170,200 H630", "none", PAL["cocoa"], 4))
    return svg


GLOW_IN = "#ffb870"


def loader_bar():
    svg = Svg(410, 24, "loading bar (revealed from the left)")
    svg.add(path(rrect_d(1.5, 1.5, 407, 21, 10.5), PAL["rose"], INK, 2))
    clip = svg.clip(rrect_d(1.5, 1.5, 407, 21, 10.5))
    stripes = "".join(path(poly_d([(x, 24), (x + 12, 0), (x + 22, 0), (x + 10, 24)]), light(PAL["rose"], 0.6))
                      for x in range(-20, 420, 24))
    svg.add('<g clip-path="url(#%s)">%s%s</g>' % (clip, stripes, path("M8,6 H402", "none", "#ffffff", 3,
                                                                       extra='opacity="0.6"')))
    svg.add(path(rrect_d(1.5, 1.5, 407, 21, 10.5), "none", INK, 2))
    return svg


def loader_door():
    svg = Svg(346, 200, "bakery door (fades out while loading)")
    wood = PAL["crust"]
    for x0 in (0, 173):
        svg.add(path(rrect_d(x0 + 1.5, 1.5, 170, 197, 6), wood, INK, 3))
        svg.add(path(rrect_d(x0 + 22.5, 20.5, 128, 80, 8), light(PAL["sky"], 0.3), shade(wood), 3))
        svg.add(path(poly_d([(x0 + 40, 22), (x0 + 60, 22), (x0 + 36, 98), (x0 + 26, 98)]), "#ffffff",
                     extra='opacity="0.4"'))
        svg.add(path(rrect_d(x0 + 22.5, 116.5, 128, 66, 6), shade(wood, 0.5), shade(wood), 2))
    for x in (160, 186):
        svg.add(path(ellipse_d(x, 110, 5, 5), PAL["lemon"], INK, 2))
    # the "closed" sign hanging in the window
    svg.add(path("M150,30 L173,14 L196,30", "none", PAL["cocoa"], 2))
    svg.add(path(rrect_d(138.5, 30.5, 70, 30, 6), PAL["berry"], INK, 2.5))
    text(svg, 173.5, 51, "Soon", 17, PAL["cream"], outline=shade(PAL["berry"]), sw=1.5, shadow=False)
    return svg


def loader_logo():
    svg = Svg(202, 150, "game logo")
    # a cake with a heart on top, then the title on a ribbon
    svg.add(path(ellipse_d(101, 74, 48, 12), PAL["sponge"], INK, 3))
    svg.add(path("M53,50 V74 A48,12 0 0,0 149,74 V50 Z", PAL["sponge"], INK, 3))
    svg.add(path(ellipse_d(101, 50, 48, 12), PAL["rose"], INK, 3))
    svg.add(path("M57,56 q6,12 12,0 q6,12 12,0 q6,12 12,0 q6,12 12,0 q6,12 12,0 q6,12 12,0 q6,12 12,0",
                 PAL["rose"], INK, 2.5))
    svg.add(path(_items.heart_d(101, 30, 16), PAL["berry"], INK, 3))
    svg.add(path(smooth_d([(6, 96, "c"), (101, 86), (196, 96, "c"), (196, 138, "c"), (101, 128), (6, 138, "c")]),
                 PAL["teal"], INK, 3))
    text(svg, 101, 112, "Sugarloft", 21, PAL["cream"])
    text(svg, 101, 133, "Hearthside", 15, PAL["lemon"])
    return svg


def loader_badge(kind):
    svg = Svg(170, 64, "badge " + kind)
    svg.add(path(rrect_d(2.5, 4.5, 165, 56, 14), PAL["cream"], INK, 3))
    if kind == "brindle":
        # a brindle pup's face
        svg.add(path(ellipse_d(34, 32, 20, 18), PAL["crust"], INK, 2.5))
        for sx in (-1, 1):
            svg.add(path(ellipse_d(34 + sx * 18, 26, 7, 12), PAL["cocoa"], INK, 2))
        for k in range(3):
            svg.add(path("M%d,%d q4,6 0,12" % (24 + k * 8, 18), "none", PAL["cocoa"], 2))
        svg.add(path(ellipse_d(34, 38, 5, 4), INK))
        text(svg, 104, 30, "Brindle", 19, PAL["berry"], outline=PAL["cream"], sw=1, shadow=False)
        text(svg, 104, 50, "Games", 15, PAL["cocoa"], outline=PAL["cream"], sw=1, font=PLAIN, shadow=False)
    else:
        # a lark
        svg.add(path(smooth_d([(18, 40), (30, 22), (46, 20), (56, 28), (48, 40), (30, 46)]), PAL["crust"], INK, 2.5))
        svg.add(path(poly_d([(56, 27), (64, 29), (56, 31)]), PAL["lemon"], INK, 1.5))
        svg.add(path(ellipse_d(49, 26, 1.8, 1.8), INK))
        svg.add(path(smooth_d([(26, 34), (38, 30), (36, 42)]), shade(PAL["crust"]), INK, 1.5))
        text(svg, 108, 30, "made with", 13, PAL["cocoa"], outline=PAL["cream"], sw=1, font="FONT_DIALOG14",
             shadow=False)
        text(svg, 108, 51, "Lark", 19, PAL["teal"], outline=PAL["cream"], sw=1, shadow=False)
    return svg


# ------------------------------------------------------------------ main menu
# Bexa's portrait in the menu: the heroine's front view scaled by BK with her eye centre at
# EYE_C, so that the eyes strip (201, 159, 90x40) and blink strip (188, 148, 116x62) sit on it.
BK = 3.2
EYE_C = (246, 179)
EYES_RECT = (201, 159, 90, 40)
BLINK_RECT = (188, 148, 116, 62)


def _portrait_origin():
    return EYE_C[0] - 40 * BK, EYE_C[1] - 47 * BK


def portrait(svg, blink=False, look=(0, 0), lids=0.0):
    ox, oy = _portrait_origin()
    fig = _bexa.front()
    # replace the eyes: draw the figure without face details, then our own eyes
    svg.add('<g transform="translate(%s %s) scale(%s)">' % (f(ox), f(oy), f(BK)))
    fig.render(svg)
    svg.add("</g>")


def menu_room(svg):
    _room._wall(svg, _room.THEMES[0])
    _room._decor(svg)
    _room._floor(svg, _room.THEMES[0])
    # a rug under Bexa and a little table with a cake beside her
    svg.add(path(ellipse_d(246, 488, 150, 34), PAL["berry"], line_of(PAL["berry"]), 2.5))
    svg.add(path(ellipse_d(246, 488, 126, 26), PAL["rose"], line_of(PAL["rose"]), 2))
    # shelf and TV body at the top centre (the television strip draws its screen)
    svg.add(path(rrect_d(312, 118, 176, 10, 3), PAL["crust"], line_of(PAL["crust"]), 2))
    tv_body(svg, 326, 7)
    # fireplace-like oven nook on the right, behind the menu panel
    svg.add(path(rrect_d(480, 150, 280, 300, 20), light(PAL["crust"], 0.3), line_of(PAL["crust"]), 2.5))
    svg.add(path(rrect_d(500, 170, 240, 260, 14), mix(PAL["cream"], PAL["peach"], 0.5)))


def tv_body(svg, x, y):
    fig = Figure()
    fig.part(rrect_d(x + 4, y + 4, 140, 102, 16), PAL["cocoa"],
             shadow=poly_d([(x + 120, y), (x + 148, y), (x + 148, y + 110), (x + 120, y + 110)]),
             hi=poly_d([(x, y), (x + 14, y), (x + 14, y + 110), (x, y + 110)]))
    fig.part(rrect_d(x + 10, y + 8, 128, 88, 12), PAL["cream"], sil=False, sw=2)
    fig.part(rrect_d(x + 14, y + 12, 120, 80, 10), mix(INK, PAL["teal"], 0.3), sil=False, sw=2.5)
    fig.render(svg)


def bgr0():
    svg = Svg(800, 600, "main menu background")
    menu_room(svg)
    ox, oy = _portrait_origin()
    svg.add(contact_shadow(EYE_C[0], oy + _bexa.SOLE_Y * BK - 4, 100, 10, 0.2))
    portrait(svg)
    return svg


def _face_crop(rect, look=(0, 0), lid=0.0):
    """One cel of the eyes or blink strip: the portrait clipped to rect, with the eyes
    looking by `look` (px at 1x) and the lids closed by `lid` (0 open .. 1 shut)."""
    x0, y0, w, h = rect

    def draw(svg):
        ox, oy = _portrait_origin()
        clip = svg.clip("M0,0 H%d V%d H0 Z" % (w, h))
        svg.add('<g clip-path="url(#%s)"><g transform="translate(%s %s) scale(%s)">' % (
            clip, f(ox - x0), f(oy - y0), f(BK)))
        # skin patch over the drawn eyes, then the eyes of this cel
        cx, cy = 40, 47
        skin = _bexa.SKIN
        svg.add(path(ellipse_d(cx - 8, cy, 5.2, 6.2), skin))
        svg.add(path(ellipse_d(cx + 8, cy, 5.2, 6.2), skin))
        # cheek shading returns under the patch: keep the cheek blush
        for ex in (cx - 8, cx + 8):
            if lid >= 0.99:
                svg.add(path("M%s,%s Q%s,%s %s,%s" % (f(ex - 3.4), f(cy), f(ex), f(cy + 2.4), f(ex + 3.4), f(cy)),
                             "none", INK, 1.8))
                continue
            svg.add(path(ellipse_d(ex + look[0], cy + look[1], 3.2, 4.4), INK))
            svg.add(path(ellipse_d(ex + look[0] - 0.9, cy + look[1] - 1.6, 1.25, 1.35), "#ffffff"))
            if lid > 0:
                top = cy - 5
                svg.add(path("M%s,%s H%s V%s H%s Z" % (f(ex - 4.5), f(top), f(ex + 4.5), f(top + 9.5 * lid),
                                                        f(ex - 4.5)), skin))
                svg.add(path("M%s,%s H%s" % (f(ex - 3.8), f(top + 9.5 * lid), f(ex + 3.8)), "none", INK, 1.6))
        svg.add("</g></g>")
    return draw


def bexa_eyes():
    looks = [(-1.2, 0), (-1.6, 0.3), (-1.2, 0.3), (0, 0.4), (1.2, 0.3), (1.6, 0), (1.2, -0.2), (0.4, -0.3), (0, 0)]
    cels = [_face_crop(EYES_RECT, look=l) for l in looks]
    return _grid.column_top(90, 40, cels, "menu eyes"), _grid.info_column(90, 40, 9, pos=EYES_RECT[:2],
                                                                          edges_ok=True)


def bexa_blinking():
    lids = [0.3, 0.7, 1.0, 1.0, 0.7, 0.3, 0.0]
    cels = [_face_crop(BLINK_RECT, lid=l) for l in lids]
    return _grid.column_top(116, 62, cels, "menu blink"), _grid.info_column(116, 62, 7, pos=BLINK_RECT[:2],
                                                                            edges_ok=True)


def _tv_chef(x, y):
    """The show's host, a baker in a white coat and toque, shoulders at y."""
    g = path(smooth_d([(x - 14, y + 22), (x - 12, y + 3), (x, y - 1), (x + 12, y + 3), (x + 14, y + 22)]),
             "#ffffff", INK, 1.6)
    g += path("M%s,%s l%s,8 l%s,-8" % (f(x - 4), f(y + 1), f(4), f(4)), PAL["rose"], INK, 1)
    g += path(ellipse_d(x, y - 10, 8, 8.5), PAL["skin"], INK, 1.5)
    g += path(smooth_d([(x - 8, y - 16), (x - 11, y - 26), (x - 4, y - 30), (x + 4, y - 30), (x + 11, y - 26),
                        (x + 8, y - 16)]), "#ffffff", INK, 1.5)
    g += path("M%s,%s H%s" % (f(x - 8), f(y - 16), f(x + 8)), "none", INK, 1.5)
    g += path(smooth_d([(x - 8, y - 13), (x - 10, y - 6), (x - 7, y - 8)], closed=False), "none",
              PAL["copper"], 2.4)
    g += _tv._face(x, y - 9.5, 0.8)
    return g


def _tv_cooking(t, i):
    """Bake with the host: the cake rises, gets its frosting, the cherry drops, it sparkles."""
    g = '<rect x="14" y="12" width="120" height="80" fill="%s"/>' % light(PAL["lemon"], 0.5)
    for k in range(6):
        g += path(rrect_d(14 + k * 22, 12, 11, 80, 0), light(PAL["rose"], 0.6), extra='opacity="0.6"')
    # studio lights
    for lx in (46, 102):
        g += path("M%s,12 v4" % f(lx), "none", INK, 1.5)
        g += path(rrect_d(lx - 6, 15, 12, 6, 2), PAL["steel"], INK, 1.2)
        g += path(poly_d([(lx - 5, 21), (lx + 5, 21), (lx + 14, 60), (lx - 14, 60)]), "#ffffff",
                  extra='opacity="0.25"')
    g += _tv_chef(34, 52)
    # the counter
    g += path("M14,70 H134 V92 H14 Z", PAL["crust"], INK, 1.6)
    g += path("M14,73.5 H134", "none", light(PAL["crust"]), 2)
    g += path("M14,82 H134", "none", shade(PAL["crust"], 0.6), 1.2)
    # the host's arm points at the cake
    arm = "M40,58 q10,0 18,-7"
    g += path(arm, "none", INK, 8.2)
    g += path(arm, "none", "#ffffff", 5)
    g += path(ellipse_d(60.5, 49.5, 3.4, 3.4), PAL["skin"], INK, 1.3)
    rise = min(1.0, t * 3)
    cx, base = 92, 72
    hgt = 6 + 18 * rise
    g += path(ellipse_d(cx, base + 1, 26, 5), PAL["steel"], INK, 1.4)
    g += path("M%s,%s V%s A22,6 0 0,0 %s,%s V%s Z" % (f(cx - 22), f(base - hgt), f(base), f(cx + 22), f(base),
                                                       f(base - hgt)), PAL["sponge"], INK, 2)
    g += path(ellipse_d(cx, base - hgt, 22, 6), light(PAL["sponge"], 0.4), INK, 2)
    if t > 0.4:
        fr = min(1.0, (t - 0.4) * 4)
        g += path(ellipse_d(cx, base - hgt, 22 * fr, 6 * fr), PAL["rose"], INK, 1.8)
        if fr >= 1.0:
            for k in range(5):
                dx = -18 + k * 9
                g += path("M%s,%s q1.5,5 3,0" % (f(cx + dx - 1.5), f(base - hgt + 4)), PAL["rose"], INK, 1.2)
    if t > 0.7:
        drop = max(0.0, 1 - (t - 0.7) * 6)
        g += path(ellipse_d(cx, base - hgt - 6 - 30 * drop, 5, 5), PAL["berry"], INK, 1.6)
        g += path("M%s,%s q3,-6 7,-8" % (f(cx), f(base - hgt - 10 - 30 * drop)), "none", PAL["leaf"], 1.6)
    if t > 0.85:
        for k, (sx, sy) in enumerate(((cx - 20, 30), (cx + 18, 26), (cx + 24, 44))):
            if (i + k) % 2:
                g += path("M%s,%s l1.3,3 l3,1.3 l-3,1.3 l-1.3,3 l-1.3,-3 l-3,-1.3 l3,-1.3 Z" % (f(sx), f(sy - 4)),
                          "#ffffff", INK, 0.8)
    return g


def _tv_noise(i):
    g = '<rect x="14" y="12" width="120" height="80" fill="%s"/>' % mix(INK, PAL["steel"], 0.45)
    for k in range(90):
        xx = 14 + (k * 37 + i * 53) % 120
        yy = 12 + (k * 23 + i * 17) % 80
        g += path(rrect_d(xx, yy, 7, 2, 1), "#ffffff" if (k + i) % 3 else INK, extra='opacity="0.7"')
    g += '<rect x="14" y="%d" width="120" height="7" fill="#ffffff" opacity="0.3"/>' % (12 + (i * 23) % 74)
    return g


def _tv_channel(kind, i):
    """One of the game's TV programmes on the menu's bigger screen: scaled to its width,
    centred in its height."""
    s = 120 / 96.0
    return ('<g transform="translate(14 %s) scale(%s)">%s</g>'
            % (f(12 + (80 - 70 * s) / 2), f(s), _tv.programme(kind, i % 8, 96, 70)))


# The menu TV zaps through its channels: the cooking show, then three of the game's programmes
# for three loops each, with a burst of snow between them.
MENU_TV_SHOWS = [("cooking", 39), ("noise", 3), ("cartoon", 24), ("noise", 3), ("animals", 24),
                 ("noise", 3), ("news", 24), ("noise", 3)]


def mmenu_tv():
    """123 cels of 148x110 played from the bottom cel up: only the screen (14..134,
    12..92) is drawn, with the glass's glint over every programme and the channel's number
    for a moment after each change."""
    plan = []
    for channel, (kind, count) in enumerate(MENU_TV_SHOWS):
        plan += [(kind, k, count, channel // 2 + 1) for k in range(count)]
    n = len(plan)
    assert n == 123
    cels = []
    for kind, k, count, number in plan:
        def draw(svg, kind=kind, k=k, count=count, number=number):
            clip = svg.clip(rrect_d(14, 12, 120, 80, 10))
            g = '<g clip-path="url(#%s)">' % clip
            if kind == "cooking":
                g += _tv_cooking(k / float(count), k)
            elif kind == "noise":
                g += _tv_noise(k)
            else:
                g += _tv_channel(kind, k)
            if kind != "noise" and k < 10:
                g += path(rrect_d(109, 16, 20, 17, 4), INK, extra='opacity="0.75"')
                g += words(119, 30, str(number), "FONT_DEFAULT", 15, PAL["lemon"], "middle")
            # the glass: a soft glint across the upper left and a darker rim
            g += path(poly_d([(14, 40), (52, 12), (70, 12), (14, 58)]), "#ffffff", extra='opacity="0.16"')
            g += path(rrect_d(15.5, 13.5, 117, 77, 9), "none", INK, 3, extra='opacity="0.18"')
            g += "</g>"
            svg.add(g)
            svg.add(path(rrect_d(14, 12, 120, 80, 10), "none", INK, 2.5))
        cels.append(draw)
    return strip(148, 110, cels, "menu television"), dict(cels=n, rows=n, cols=1, cel_w=148, cel_h=110,
                                                         pos=(326, 7))


def sun_rays(size, col, n=12, title="rays"):
    svg = Svg(size, size, title)
    c = size / 2.0
    for k in range(n):
        a0 = k * 2 * math.pi / n
        a1 = a0 + math.pi / n * 0.8
        r = c - 2
        svg.add(path(poly_d([(c, c), (c + r * math.cos(a0), c + r * math.sin(a0)),
                             (c + r * math.cos(a1), c + r * math.sin(a1))]), col, extra='opacity="0.8"'))
    svg.add(path(ellipse_d(c, c, c * 0.25, c * 0.25), light(col, 0.5)))
    return svg


def mmenu_bexa():
    svg = Svg(200, 330, "Bexa waving")
    figure_at(svg, _bexa.front(), 20, 5, 2.1)
    return svg


# ------------------------------------------------------------------ high scores, game over
def hs_bgr():
    svg = Svg(800, 600, "high-score background")
    _room._wall(svg, _room.THEMES[2])
    _room._floor(svg, _room.THEMES[2])
    # a big board of honour
    svg.add(path(rrect_d(220.5, 40.5, 560, 520, 24), PAL["cocoa"], INK, 3))
    svg.add(path(rrect_d(240.5, 60.5, 520, 480, 14), PAL["cream"], line_of(PAL["cream"]), 2))
    for y in range(120, 540, 40):
        svg.add(path("M262,%d H738" % y, "none", light(PAL["crust"], 0.4), 1.5, extra='stroke-dasharray="4 6"'))
    svg.add(path(rrect_d(330, 12, 340, 64, 20), PAL["berry"], INK, 3))
    text(svg, 500, 56, "High Scores", 30, PAL["cream"])
    # a trophy on a little shelf above the buttons
    svg.add(path(rrect_d(30, 138, 160, 10, 3), PAL["crust"], line_of(PAL["crust"]), 2))
    for sgn in (-1, 1):
        svg.add(path("M%s,58 q%s,0 %s,20 q0,14 %s,18" % (f(110 + sgn * 28), f(sgn * 18), f(sgn * 18), f(sgn * -16)),
                     "none", INK, 7))
        svg.add(path("M%s,58 q%s,0 %s,20 q0,14 %s,18" % (f(110 + sgn * 28), f(sgn * 18), f(sgn * 18), f(sgn * -16)),
                     "none", PAL["lemon"], 3.5))
    svg.add(path("M80,50 h60 v22 a30,34 0 0,1 -60,0 Z", PAL["lemon"], INK, 3))
    svg.add(path("M88,56 v16 a22,26 0 0,0 10,20", "none", light(PAL["lemon"]), 4))
    svg.add(path("M103,104 h14 v18 h-14 Z", PAL["lemon"], INK, 3))
    svg.add(path(rrect_d(88, 120, 44, 18, 4), PAL["cocoa"], INK, 3))
    svg.add(path(_items.star_d(110, 72, 10), "#ffffff", INK, 1.5))
    return svg


def gameover():
    svg = Svg(800, 600, "game over: the bakery at night in the rain")
    sky(svg, 800, 600, mix(PAL["plum"], INK, 0.45), mix(PAL["lilac"], PAL["plum"], 0.35))
    # moon behind a cloud, far roofs
    svg.add(path(ellipse_d(110, 90, 34, 34), light(PAL["lemon"], 0.5), line_of(PAL["lemon"]), 2))
    svg.add(path(smooth_d([(60, 118), (80, 96), (112, 98), (138, 90), (170, 108), (150, 122)]),
                 mix(PAL["steel"], PAL["plum"], 0.4), line_of(PAL["steel"]), 2))
    for x0, w, h in ((0, 120, 220), (680, 120, 260), (600, 90, 200)):
        svg.add(path(poly_d([(x0, 520), (x0, 520 - h), (x0 + w / 2, 520 - h - 40), (x0 + w, 520 - h), (x0 + w, 520)]),
                     mix(PAL["plum"], INK, 0.55)))
        for k in range(2):
            svg.add(path(rrect_d(x0 + 20 + k * 50, 540 - h, 24, 30, 3), mix(PAL["lemon"], PAL["plum"], 0.55)))
    # the pavement: pale wet flagstones, where the page writes its line (y 545-575), and the
    # dark kerb below them with puddles clear of that line
    stone = mix(PAL["steel"], PAL["cream"], 0.35)
    svg.add(path("M0,520 H800 V600 H0 Z", stone))
    svg.add(path("M0,522 H800", "none", light(stone, 0.5), 3))
    for x in range(40, 800, 96):
        svg.add(path("M%d,524 L%d,583" % (x, x - 14), "none", shade(stone, 0.5), 1.5, extra='opacity="0.6"'))
    svg.add(path("M0,583 H800 V600 H0 Z", mix(PAL["steel"], INK, 0.5)))
    svg.add(path("M0,583.5 H800", "none", INK, 2, extra='opacity="0.5"'))
    for x, w in ((70, 90), (640, 120)):
        svg.add(path(ellipse_d(x, 592, w / 2, 5), mix(PAL["sky"], INK, 0.3), extra='opacity="0.85"'))
        svg.add(path(ellipse_d(x - w / 6, 591, w / 6, 1.5), light(PAL["sky"], 0.2), extra='opacity="0.6"'))
    # the lamp's light and the shop's glow reflected on the wet stones
    for x, w, col in ((60, 70, PAL["lemon"]), (400, 260, mix(PAL["lilac"], "#ffffff", 0.3))):
        svg.add(path(ellipse_d(x, 532, w / 2, 6), col, extra='opacity="0.18"'))
    # the bakery: front, sign board, awning, window and door
    wall = shopfront(svg, 120, 170, 560, 352, awning=mix(PAL["berry"], INK, 0.3), night=True)
    # clapboard siding under the awning, lit a little from the lamp on the left
    for y in range(262, 506, 20):
        svg.add(path("M123,%d H677" % y, "none", shade(wall, 0.55), 2))
        svg.add(path("M123,%d H677" % (y + 2), "none", light(wall, 0.18), 1.2, extra='opacity="0.7"'))
    svg.add(path(rrect_d(250, 150, 300, 44, 12), mix(PAL["cocoa"], INK, 0.3), INK, 3))
    svg.add(words(400, 182, "Sugarloft", TITLE, 28, mix(PAL["lemon"], PAL["plum"], 0.4), "middle"))
    svg.add(path(rrect_d(170, 270, 220, 160, 8), mix(INK, PAL["sky"], 0.25), line_of(wall), 4))
    # the dark shop behind the glass: the empty display shelf and two cake stands
    inside = mix(INK, PAL["plum"], 0.35)
    svg.add(path(rrect_d(176, 392, 208, 10, 3), inside))
    for cx in (210, 350):
        svg.add(path("M%d,392 V378 M%d,378 H%d" % (cx, cx - 16, cx + 16), "none", inside, 4))
        svg.add(path(ellipse_d(cx, 376, 18, 4), inside))
    svg.add(path("M280,272 V428 M172,350 H388", "none", line_of(wall), 4))
    svg.add(path(poly_d([(190, 280), (214, 280), (184, 420), (176, 420)]), "#ffffff", extra='opacity="0.12"'))
    svg.add(path(rrect_d(225, 316, 110, 50, 8), PAL["berry"], INK, 3))
    text(svg, 280, 350, "Closed", 24, PAL["cream"], outline=shade(PAL["berry"]), sw=1.5, shadow=False)
    svg.add(path("M250,316 L280,296 L310,316", "none", INK, 2))
    svg.add(path(rrect_d(440, 258, 150, 262, 6), mix(INK, PAL["crust"], 0.45), line_of(wall), 4))
    svg.add(path(rrect_d(462, 280, 106, 80, 6), mix(INK, PAL["sky"], 0.3), line_of(wall), 3))
    svg.add(path(ellipse_d(570, 400, 6, 6), mix(PAL["lemon"], INK, 0.3), INK, 2))
    svg.add(path(rrect_d(130, 506, 540, 16, 4), mix(wall, INK, 0.3), line_of(wall), 2))
    # a window box with flowers bowed by the rain
    svg.add(path(rrect_d(162, 430, 236, 22, 5), mix(PAL["crust"], INK, 0.35), INK, 2.5))
    svg.add(path("M168,436 H392", "none", light(mix(PAL["crust"], INK, 0.35), 0.4), 2))
    for k in range(9):
        fx = 178 + k * 26
        lean = (-1) ** k * 5
        stem = mix(PAL["leaf"], INK, 0.35)
        svg.add(path("M%d,431 q%d,-10 %d,-16" % (fx, lean, lean * 2), "none", stem, 2.5))
        svg.add(path(ellipse_d(fx - 6, 427, 5, 2.6), stem, INK, 1.2))
        petal = mix([PAL["rose"], PAL["lemon"], PAL["sky"]][k % 3], PAL["plum"], 0.35)
        svg.add(path(ellipse_d(fx + lean * 2, 413, 6, 4.5), petal, INK, 1.5))
        svg.add(path(ellipse_d(fx + lean * 2, 414, 2, 1.8), mix(PAL["lemon"], PAL["plum"], 0.3)))
    # gutter and down pipe on the right, where the water runs out
    svg.add(path("M680,170 H742 V252", "none", INK, 11))
    svg.add(path("M680,170 H742 V252", "none", PAL["steel"], 7))
    # a rain barrel under the pipe catches the water (its ripples are the water strip)
    wood = mix(PAL["cocoa"], PAL["plum"], 0.3)
    svg.add(path(smooth_d([(714, 318, "c"), (786, 318, "c"), (792, 420), (786, 520, "c"), (714, 520, "c"),
                           (708, 420)]), wood, INK, 3))
    for y in (350, 470):
        svg.add(path("M711,%d Q750,%d 789,%d" % (y, y + 6, y), "none", mix(PAL["steel"], INK, 0.3), 5))
    svg.add(path(ellipse_d(750, 318, 36, 7), mix(PAL["sky"], INK, 0.45), INK, 3))
    # a street lamp with a soft glow
    gid = svg.uid("g")
    svg.defs.append('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="0.55"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (gid, PAL["lemon"], PAL["lemon"]))
    svg.add('<circle cx="60" cy="300" r="90" fill="url(#%s)"/>' % gid)
    svg.add(path(rrect_d(55, 300, 10, 222, 3), INK))
    svg.add(path(rrect_d(44, 280, 32, 34, 8), mix(PAL["lemon"], "#ffffff", 0.3), INK, 3))
    svg.add(path(poly_d([(40, 282), (60, 262), (80, 282)]), INK))
    # rain
    for k in range(70):
        x = (k * 97 + (k // 7) * 13) % 800
        y = (k * 53) % 500
        svg.add(path("M%d,%d l-6,14" % (x, y), "none", light(PAL["sky"], 0.3), 1.5, extra='opacity="0.55"'))
    text(svg, 400, 110, "Game Over", 52, PAL["cream"])
    return svg


def gameover_slyder():
    """12 cels of 48x96 (cel 0 at the top): Slyder the cat sitting in the rain, tail
    swishing, one slow blink."""
    cels = []
    fur = mix(PAL["steel"], PAL["lilac"], 0.35)
    for i in range(12):
        def draw(svg, i=i):
            fig = Figure(outer=2.4, inner=1.8)
            sw = math.sin(i * 2 * math.pi / 12)
            fig.limb([(30, 86), (40, 80), (42 + 3 * sw, 66), (36 + 6 * sw, 58)], 5, fur, smooth=True)
            fig.part(smooth_d([(10, 90, "c"), (9, 70), (14, 54), (34, 54), (38, 70), (38, 90, "c")]), fur,
                     shadow=ellipse_d(34, 76, 8, 14), hi=ellipse_d(14, 66, 3, 6))
            fig.part(smooth_d([(8, 40), (9, 22, "c"), (16, 30), (30, 30), (37, 22, "c"), (38, 40), (32, 52),
                               (14, 52)]), fur, hi=ellipse_d(15, 34, 3, 2))
            blink = i in (5, 6)
            s = ""
            for ex in (17, 29):
                if blink:
                    s += path("M%s,40 h6" % f(ex - 3), "none", INK, 1.6)
                else:
                    s += path(ellipse_d(ex, 40, 3, 2.2), PAL["lemon"], INK, 1)
                    s += path("M%s,38.2 v3.6" % f(ex), "none", INK, 1.4)
            s += path(poly_d([(21.5, 44), (24.5, 44), (23, 46)]), PAL["rose"])
            fig.raw(s)
            fig.render(svg)
        cels.append(draw)
    return _grid.column_top(48, 96, cels, "game over cat"), _grid.info_column(48, 96, 12, pos=(751, 455),
                                                                              edges_ok=True)


def gameover_water():
    """10 cels of 84x70 (cel 0 at the top): water running out of the gutter into a puddle."""
    cels = []
    for i in range(10):
        def draw(svg, i=i):
            wcol = light(PAL["sky"], 0.2)
            for k in range(4):
                y = (i * 7 + k * 17) % 60
                svg.add(path(ellipse_d(24, y + 2, 3, 5), wcol, line_of(PAL["sky"]), 1.2))
            r = 6 + (i % 5) * 5
            svg.add(path(ellipse_d(26, 66, r, r * 0.2), "none", wcol, 1.6, extra='opacity="%s"' % f(1 - (i % 5) / 5)))
        cels.append(draw)
    return _grid.column_top(84, 70, cels, "game over water"), _grid.info_column(84, 70, 10, pos=(716, 252),
                                                                                edges_ok=True)


# ------------------------------------------------------------------ comics
def _panel(svg, x, y, w, h, draw, caption=None):
    """One comics panel: a bordered box, its picture clipped inside, an optional narration
    caption on a cream plaque in its upper left corner, made to fit its words."""
    clip = svg.clip(rrect_d(x, y, w, h, 10))
    svg.add('<g clip-path="url(#%s)">' % clip)
    draw(svg, x, y, w, h)
    svg.add("</g>")
    svg.add(path(rrect_d(x, y, w, h, 10), "none", INK, 4))
    if caption:
        size = 19
        cw = face(SCRIPT).width(caption, size) + 26
        if cw > w - 20:
            raise ValueError("comics caption %r is wider than its panel" % caption)
        bx, by = x + 10.5, y + 10.5
        svg.add(path(rrect_d(bx + 2, by + 3, cw, 32, 8), INK, extra='opacity="0.2"'))
        svg.add(path(rrect_d(bx, by, cw, 32, 8), PAL["cream"], INK, 2.5))
        svg.add(path("M%s,%s H%s" % (f(bx + 8), f(by + 4), f(bx + cw - 8)), "none", "#ffffff", 2,
                     extra='opacity="0.8"'))
        svg.add(words(bx + 13, by + 22.5, caption, SCRIPT, size, PAL["cocoa"]))


def _speech(svg, x, y, w, h, tail, s):
    """A speech bubble about (x, y, w, h), widened or narrowed around its centre to fit its
    words, with a tail pointing at tail."""
    size = 17
    cx = x + w / 2.0
    w = face(PLAIN).width(s, size) + 40
    x = cx - w / 2.0
    bx, by = x + w * 0.4, y + h
    dx, dy = tail[0] - bx, tail[1] - by
    d = math.hypot(dx, dy) or 1
    tx, ty = bx + dx / d * 26, by + dy / d * 26
    svg.add(path(poly_d([(x + w * 0.3, y + h - 2), (tx, ty), (x + w * 0.5, y + h - 2)]), "#ffffff", INK, 2.5))
    svg.add(path(rrect_d(x, y, w, h, h / 2), "#ffffff", INK, 2.5))
    svg.add(path(poly_d([(x + w * 0.3 + 2, y + h - 4), (tx, ty - 4), (x + w * 0.5 - 2, y + h - 4)]), "#ffffff"))
    svg.add(words(x + w / 2, y + h / 2 + 6, s, PLAIN, size, INK, "middle"))


def _room_bit(svg, x, y, w, h, theme=0, dusty=False, floor_y=None, props=None):
    """A slice of the bakery room filling the panel; floor_y puts the foot of the wall at
    that panel height, so the figures drawn there stand on the floor."""
    k = max(w / 560.0, h / 360.0)
    ty = y - 20 if floor_y is None else y + floor_y - _room.WALL_BOTTOM * k
    svg.add('<g transform="translate(%s %s) scale(%s)">' % (f(x - 60), f(ty), f(k)))
    _room._wall(svg, _room.THEMES[theme])
    _room._window(svg)
    _room._floor(svg, _room.THEMES[theme])
    svg.add("</g>")
    if props:
        props(svg, x, y, w, h)
    if dusty:
        svg.add('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="0.45"/>' % (
            f(x), f(y), f(w), f(h), mix(PAL["steel"], PAL["cocoa"], 0.4)))
        for k in range(5):
            cx = x + 30 + k * w / 5
            svg.add(path("M%s,%s q20,30 40,0" % (f(cx), f(y + 8)), "none", "#ffffff", 1.2, extra='opacity="0.7"'))


def _dusty_props(svg, x, y, w, h):
    """Gran's closed bakery: the old oven and a table under a dust sheet, with cobwebs."""
    embed(svg, _mach.oven_body(0), x + 20, y + 80, 1.2)
    sheet = light(PAL["steel"], 0.5)
    svg.add(path(smooth_d([(x + 560, y + 246, "c"), (x + 566, y + 170), (x + 590, y + 150), (x + 640, y + 144),
                           (x + 690, y + 150), (x + 714, y + 170), (x + 720, y + 246, "c")]), sheet,
                 INK, 2.5))
    for k in range(4):
        sx = x + 584 + k * 36
        svg.add(path("M%s,%s Q%s,%s %s,%s" % (f(sx), f(y + 160), f(sx - 6), f(y + 200), f(sx + 4), f(y + 244)),
                     "none", shade(sheet, 0.6), 2))
    for cx, sgn in ((x + 4, 1), (x + w - 4, -1)):
        for r in (18, 34, 50):
            svg.add(path("M%s,%s Q%s,%s %s,%s" % (f(cx), f(y + r), f(cx + sgn * r * 0.5), f(y + r * 0.5),
                                                 f(cx + sgn * r), f(y + 4)), "none", "#ffffff", 1.5,
                         extra='opacity="0.8"'))
        for k in range(4):
            a = (k + 0.5) * math.pi / 8
            svg.add(path("M%s,%s L%s,%s" % (f(cx), f(y + 4), f(cx + sgn * 60 * math.cos(a)), f(y + 4 + 60 * math.sin(a))),
                         "none", "#ffffff", 1.2, extra='opacity="0.8"'))


def _cloud(svg, cx, cy, k=1.0):
    svg.add(path(smooth_d([(cx - 50 * k, cy + 10 * k), (cx - 30 * k, cy - 14 * k), (cx, cy - 20 * k),
                           (cx + 30 * k, cy - 12 * k), (cx + 50 * k, cy + 10 * k)]), "#ffffff",
                 line_of(PAL["sky"]), 2))


def _flowers(svg, x0, x1, y, step=34):
    for i, fx in enumerate(range(int(x0), int(x1), step)):
        col = (PAL["rose"], PAL["lemon"], PAL["cream"])[i % 3]
        fy = y - (i % 2) * 6
        svg.add(path("M%s,%s V%s" % (f(fx), f(fy), f(fy + 14)), "none", shade(PAL["leaf"]), 2))
        for a in range(5):
            ang = a * 2 * math.pi / 5
            svg.add(path(ellipse_d(fx + 4 * math.cos(ang), fy + 4 * math.sin(ang), 3.2, 3.2), col,
                         line_of(col), 1))
        svg.add(path(ellipse_d(fx, fy, 2, 2), PAL["lemon"] if col != PAL["lemon"] else PAL["crust"]))


def _ribbon(svg, cx, cy, w, col):
    """A banner ribbon centred on (cx, cy) with folded tails, for words set over a picture."""
    h = 34
    for sgn in (-1, 1):
        ex = cx + sgn * w / 2
        svg.add(path(poly_d([(ex - sgn * 18, cy - h / 2 + 8), (ex + sgn * 14, cy - h / 2 + 8), (ex + sgn * 4, cy + 4),
                             (ex + sgn * 14, cy + h / 2 + 8), (ex - sgn * 18, cy + h / 2 + 8)]), shade(col), INK, 2.5))
    svg.add(path(rrect_d(cx - w / 2 + 6, cy - h / 2, w - 12, h, 4), col, INK, 3))
    svg.add(path("M%s,%s H%s" % (f(cx - w / 2 + 12), f(cy - h / 2 + 4), f(cx + w / 2 - 12)), "none",
                 light(col), 2))


def comics_page(n):
    svg = Svg(800, 600, "comics page %d" % n)
    svg.add('<rect width="800" height="600" fill="%s"/>' % light(PAL["peach"], 0.3))
    for k in range(0, 800, 40):
        svg.add(path("M%d,0 V600" % k, "none", light(PAL["peach"], 0.6), 14))
    bexa = _bexa.front
    if n == 1:
        def p1(svg, x, y, w, h):
            svg.add('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (x, y, w, h, light(PAL["sky"], 0.35)))
            svg.add(path(ellipse_d(x + w - 44, y + 44, 22, 22), light(PAL["lemon"], 0.3), line_of(PAL["lemon"]), 2))
            _cloud(svg, x + 330, y + 150, 0.7)
            _cloud(svg, x + 420, y + 110, 0.5)
            svg.add(path(smooth_d([(x - 20, y + h - 40, "c"), (x + 120, y + h - 110), (x + 300, y + h - 84),
                                   (x + w + 20, y + h - 120, "c"), (x + w + 20, y + h + 10, "c"),
                                   (x - 20, y + h + 10, "c")]), mix(PAL["leaf"], PAL["sky"], 0.35),
                         line_of(PAL["leaf"]), 2))
            svg.add(path("M%s,%s H%s V%s H%s Z" % (x, y + h - 60, x + w, y + h, x), PAL["leaf"], line_of(PAL["leaf"]), 2))
            # the garden fence behind her
            for k in range(13):
                px = x + 200 + k * 22
                svg.add(path(poly_d([(px, y + h - 52), (px, y + h - 92), (px + 7, y + h - 100), (px + 14, y + h - 92),
                                     (px + 14, y + h - 52)]), PAL["cream"], line_of(PAL["cream"]), 2))
            svg.add(path(rrect_d(x + 194, y + h - 84, 300, 7, 2), PAL["cream"], line_of(PAL["cream"]), 1.5))
            _flowers(svg, x + 210, x + w, y + h - 40)
            figure_at(svg, bexa(), x + 60, y + 40, 1.6)
            # the letter in her hands
            svg.add(path(rrect_d(x + 104, y + 170, 44, 30, 3), "#ffffff", INK, 2.5))
            svg.add(path("M%s,%s l22,14 l22,-14" % (f(x + 104), f(y + 170)), "none", INK, 2))
            svg.add(path(_items.heart_d(x + 126, y + 190, 5), PAL["berry"]))
            _speech(svg, x + 200, y + 40, 220, 50, (x + 170, y + 110), "A letter from Gran!")
        _panel(svg, 20, 20, 470, 280, p1, "One sunny morning...")

        def p2(svg, x, y, w, h):
            svg.add('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (x, y, w, h, mix(PAL["crust"], PAL["cream"], 0.6)))
            for k in range(0, int(h), 28):
                svg.add(path("M%s,%s H%s" % (f(x), f(y + k + 0.5), f(x + w)), "none", mix(PAL["crust"], PAL["cream"], 0.4), 2))
            sheet = rrect_d(x + 26, y + 52, w - 52, h - 74, 6)
            svg.add(path(rrect_d(x + 30, y + 57, w - 52, h - 74, 6), INK, extra='opacity="0.2"'))
            svg.add(path(sheet, "#ffffff", INK, 3))
            hand = mix(PAL["teal"], INK, 0.35)
            lines = ("Dear Bexa,", "my old bakery needs", "young hands and", "a warm oven.",
                     "It is yours now!", "Love, Gran")
            for k, line in enumerate(lines):
                svg.add(words(x + 42 + (20 if k == 5 else 0), y + 86 + k * 27, line, SCRIPT, 17, hand))
            svg.add(path(_items.heart_d(x + w - 60, y + h - 44, 10), PAL["berry"], INK, 2))
        _panel(svg, 510, 20, 270, 280, p2, "\"My bakery is yours.\"")

        def p3(svg, x, y, w, h):
            _room_bit(svg, x, y, w, h, 0, dusty=True, floor_y=200, props=_dusty_props)
            figure_at(svg, _bexa.side(2), x + 300, y + 40, 1.45)
            _speech(svg, x + 430, y + 40, 240, 50, (x + 400, y + 130), "Time to get to work!")
        _panel(svg, 20, 320, 760, 260, p3, "Gran's old bakery, dusty and quiet.")
    elif n == 2:
        def p1(svg, x, y, w, h):
            _room_bit(svg, x, y, w, h, 1)
            embed(svg, _mach.oven_body(0), x + 40, y + 110, 1.2)
            figure_at(svg, _bexa.side(0, carry=True), x + 230, y + 70, 1.3)
            hxx, hyy = x + 230 + _bexa.CARRY["side"][0] * 1.3, y + 70 + _bexa.CARRY["side"][1] * 1.3
            embed(svg, _items.caketray(), hxx - 32 * 0.9, hyy - 14, 0.9)
            cake_at(svg, hxx, hyy, 0.55, "heart", "pink", None)
        _panel(svg, 20, 20, 380, 270, p1, "Scrub, polish, bake!")

        def p2(svg, x, y, w, h):
            svg.add('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (x, y, w, h, light(PAL["sky"], 0.3)))
            _cloud(svg, x + 60, y + 70, 0.6)
            _cloud(svg, x + 300, y + 46, 0.5)
            svg.add(path("M%s,%s H%s V%s H%s Z" % (x, y + h - 24, x + w, y + h, x), mix(PAL["steel"], PAL["peach"], 0.4)))
            fx, fy, fw = x + 40, y + 86, w - 80
            street = y + h - 24
            wall = shopfront(svg, fx, fy, fw, street - fy + 2)
            # the name board over the awning
            svg.add(path(rrect_d(fx + 60, fy - 36, fw - 120, 36, 10), PAL["cocoa"], INK, 3))
            svg.add(words(x + w / 2, fy - 11, "Sugarloft", TITLE, 21, PAL["lemon"], "middle"))
            # the shop window with cakes on show, and the door
            wy, wh = fy + 82, 74
            svg.add(path(rrect_d(fx + 18, wy, 130, wh, 6), mix(PAL["sky"], "#ffffff", 0.35), line_of(wall), 4))
            for k, col in enumerate((PAL["rose"], PAL["mint"], PAL["lemon"])):
                cx = fx + 42 + k * 41
                svg.add(path(rrect_d(cx - 16, wy + wh - 30, 32, 16, 4), PAL["sponge"], line_of(PAL["sponge"]), 1.5))
                svg.add(path(rrect_d(cx - 17, wy + wh - 36, 34, 10, 5), col, line_of(col), 1.5))
            svg.add(path(rrect_d(fx + 18, wy + wh - 14, 130, 8, 2), PAL["crust"], line_of(PAL["crust"]), 1.5))
            svg.add(path(poly_d([(fx + 30, wy + 8), (fx + 46, wy + 8), (fx + 30, wy + 44)]), "#ffffff",
                         extra='opacity="0.5"'))
            dx, dy = fx + fw - 100, fy + 76
            svg.add(path(rrect_d(dx, dy, 76, street - dy, 6), PAL["teal"], line_of(PAL["teal"]), 3))
            svg.add(path(rrect_d(dx + 12, dy + 10, 52, 34, 4), light(PAL["sky"], 0.3), line_of(PAL["teal"]), 2))
            svg.add(path(ellipse_d(dx + 64, dy + 64, 4, 4), PAL["lemon"], INK, 1.5))
            # the sign hangs in the door's window, just turned round, with a sparkle
            svg.add(path("M%s,%s L%s,%s L%s,%s" % (f(dx + 14), f(dy + 34), f(dx + 38), f(dy + 16), f(dx + 62), f(dy + 34)),
                         "none", PAL["cocoa"], 2))
            svg.add(path(rrect_d(dx - 16, dy + 32, 108, 42, 8), PAL["leaf"], INK, 3))
            text(svg, dx + 38, dy + 62, "Open", 26, PAL["cream"], sw=1.8)
            for sx, sy, r in ((dx - 24, dy + 24, 7), (dx + 98, dy + 26, 5), (dx + 94, dy + 84, 6)):
                svg.add(path("M%s,%s l%s,%s l%s,%s l%s,%s l%s,%s l%s,%s l%s,%s l%s,%s Z" % (
                    f(sx), f(sy - r), f(r * 0.3), f(r * 0.7), f(r * 0.7), f(r * 0.3), f(-r * 0.7), f(r * 0.3),
                    f(-r * 0.3), f(r * 0.7), f(-r * 0.3), f(-r * 0.7), f(-r * 0.7), f(-r * 0.3), f(r * 0.7), f(-r * 0.3)),
                    PAL["lemon"], line_of(PAL["lemon"]), 1.2))
        _panel(svg, 420, 20, 360, 270, p2, "The sign goes up...")

        def p3(svg, x, y, w, h):
            _room_bit(svg, x, y, w, h, 0, floor_y=196)
            c = dict(_cust.BASE, **_cust.KINDS["granny"])
            figure_at(svg, _cust.seated(c, mouth="grin", eyes="happy", arms="up", prop_y=2), x + 430, y + 40, 1.3)
            tbl = Svg(180, 120)
            _room._table(tbl, 90, 40, cloth=PAL["cream"], band=PAL["rose"])
            embed(svg, tbl, x + 398, y + 150, 1.3)
            cake_at(svg, x + 515, y + 212, 0.6, "egg", "pink", "strawberry")
            figure_at(svg, bexa(), x + 200, y + 40, 1.3)
            _speech(svg, x + 520, y + 20, 220, 44, (x + 500, y + 80), "Oh, a strawberry cake!")
        _panel(svg, 20, 310, 760, 270, p3, "...and the first customer comes in!")
    else:
        def p1(svg, x, y, w, h):
            _room_bit(svg, x, y, w, h, 3)
            for k, kind in enumerate(("woman", "businessman", "little_boy", "santa", "rabbit")):
                c = dict(_cust.BASE, **_cust.KINDS[kind])
                figure_at(svg, _cust.seated(c, mouth="grin", eyes="happy"), x + 60 + k * 140, y + 110, 1.1)
            # the long table they share, with a cake in front of each
            x0, x1, top = x + 26, x + w - 26, y + 233
            hem = [(x0, top), (x1, top), (x1, top + 50)]
            n = 28
            for k in range(n, -1, -1):
                hx = x0 + (x1 - x0) * k / n
                hem.append((hx, top + 50 + 6 * abs(math.sin(k * math.pi / 2 + math.pi / 2))))
            svg.add(path(poly_d(hem), PAL["rose"], INK, 3))
            svg.add(path("M%s,%s H%s" % (f(x0 + 4), f(top + 40), f(x1 - 4)), "none", PAL["cream"], 4,
                         extra='stroke-dasharray="2 8"'))
            for k in range(6):
                svg.add(path(_items.heart_d(x0 + 60 + k * (x1 - x0 - 120) / 5, top + 24, 6), light(PAL["rose"], 0.4)))
            svg.add(path(rrect_d(x + 20, y + 215, w - 40, 20, 8), light(PAL["cream"], 0.3), INK, 3))
            svg.add(path("M%s,%s H%s" % (f(x + 30), f(y + 219), f(x + w - 30)), "none", "#ffffff", 2))
            for k, (sh, fr, dc) in enumerate((("heart", "pink", "rose"), ("rect", "chocolate", "candle"),
                                              ("star", "lemon", "strawberry"), ("tree", "mint", "candle"),
                                              ("circle", "pink", "rings"))):
                cake_at(svg, x + 110 + k * 140, y + 236, 0.45, sh, fr, dc)
        _panel(svg, 20, 20, 760, 300, p1, "Word spread all over town...")

        def p2(svg, x, y, w, h):
            svg.add('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (x, y, w, h, light(PAL["lemon"], 0.4)))
            embed(svg, sun_rays(400, PAL["lemon"], 16), x + w / 2 - 200, y + h / 2 - 220)
            figure_at(svg, bexa(), x + w / 2 - 56, y + 12, 1.4)
            _ribbon(svg, x + w / 2, y + h - 44, 250, PAL["berry"])
            text(svg, x + w / 2, y + h - 30, "The End", 36, PAL["cream"])
        _panel(svg, 20, 340, 480, 240, p2, None)

        def p3(svg, x, y, w, h):
            svg.add('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (x, y, w, h, PAL["cream"]))
            for k in range(0, int(w), 24):
                svg.add(path("M%s,%s V%s" % (f(x + k), f(y), f(y + h)), "none", light(PAL["peach"], 0.2), 10))
            # a framed portrait on the wall, with a rosette, and the ribbon under it; all of it
            # above the page's end button, which covers the panel's lower quarter
            svg.add(path("M%s,%s L%s,%s L%s,%s" % (f(x + w / 2 - 36), f(y + 26), f(x + w / 2), f(y + 8),
                                                 f(x + w / 2 + 36), f(y + 26)), "none", PAL["cocoa"], 2))
            svg.add(path(ellipse_d(x + w / 2, y + 8, 4, 4), PAL["lemon"], INK, 1.5))
            svg.add(path(rrect_d(x + 62, y + 20, w - 124, 116, 10), PAL["crust"], INK, 3))
            svg.add(path(rrect_d(x + 73, y + 31, w - 146, 94, 6), light(PAL["sky"], 0.3), INK, 2))
            figure_at(svg, bexa(), x + w / 2 - 26, y + 34, 0.56)
            for k in range(8):
                a = k * math.pi / 4
                svg.add(path(ellipse_d(x + w - 70 + 10 * math.cos(a), y + 118 + 10 * math.sin(a), 6.5, 6.5),
                             PAL["lemon"], line_of(PAL["lemon"]), 1.5))
            svg.add(path(ellipse_d(x + w - 70, y + 118, 9, 9), PAL["berry"], INK, 2))
            _ribbon(svg, x + w / 2, y + 142, w - 40, PAL["teal"])
            text(svg, x + w / 2, y + 157, "Master Baker!", 24, PAL["lemon"])
        _panel(svg, 520, 340, 260, 240, p3, None)
    return svg


# ------------------------------------------------------------------ career shop
def shop_background():
    """Drawn over the shop's view of the bakery: a frame with three openings (the bakery
    view, the item porthole at (50, 275, 150, 150), and Bexa's stand around (429, 362))."""
    svg = Svg(800, 600, "career shop frame")
    frame = PAL["teal"]
    holes = [rrect_d(230, 50, 550, 410, 20), ellipse_d(125, 350, 80, 80)]
    mask_id = svg.uid("m")
    svg.defs.append('<mask id="%s"><rect width="800" height="600" fill="#ffffff"/>%s</mask>' % (
        mask_id, "".join('<path d="%s" fill="#000000"/>' % d for d in holes)))
    svg.add('<g mask="url(#%s)">' % mask_id)
    svg.add('<rect width="800" height="600" fill="%s"/>' % frame)
    for k in range(0, 800, 32):
        svg.add(path("M%d,0 V600" % k, "none", light(frame, 0.25), 10, extra='opacity="0.6"'))
    svg.add("</g>")
    for d in holes:
        svg.add(path(d, "none", PAL["cream"], 10))
        svg.add(path(d, "none", INK, 3))
    # title and the lower board for the description, price and buttons
    svg.add(path(rrect_d(20.5, 12.5, 190, 56, 16), PAL["berry"], INK, 3))
    text(svg, 115.5, 50, "Shop", 28, PAL["cream"])
    # dark chocolate boards, so the white texts the shop writes on them read clearly
    for x, y, w, h in ((230.5, 476.5, 550, 110), (20.5, 90.5, 190, 150), (20.5, 450.5, 190, 136)):
        svg.add(path(rrect_d(x, y, w, h, 16), PAL["cocoa"], INK, 3))
        svg.add(path(rrect_d(x + 5, y + 5, w - 10, h - 10, 12), "none", light(PAL["crust"], 0.2), 2,
                     extra='stroke-dasharray="6 5" opacity="0.7"'))
    return svg, dict(windows=dict(view=(230, 50, 550, 410), icon=(45, 270, 160, 160), lower=(230, 476, 550, 110),
                                  left_top=(20, 90, 190, 150), left_bottom=(20, 450, 190, 136)))


def shop_upgr():
    """The showcase seen through the shop frame's round window (radius 80 about the centre):
    a tufted velvet cushion with a paper doily, lit from the upper left, where the item's
    icon is shown; empty it still looks like a place waiting for something."""
    svg = Svg(200, 200, "shop item backdrop")
    velvet = mix(PAL["teal"], PAL["plum"], 0.45)
    svg.add(path(ellipse_d(100, 100, 94, 94), velvet, INK, 3))
    clip = svg.clip(ellipse_d(100, 100, 92, 92))
    g = ""
    # tufting: diagonal seams and a button at each crossing
    seams = " ".join("M%d,-10 L%d,210" % (x, x + 220) for x in range(-220, 220, 34))
    seams += " " + " ".join("M%d,-10 L%d,210" % (x, x - 220) for x in range(-20, 420, 34))
    g += path(seams, "none", shade(velvet, 0.6), 2)
    g += path(seams, "none", light(velvet, 0.25), 1, extra='opacity="0.5" transform="translate(1 1)"')
    for i in range(-6, 7):
        for j in range(-6, 7):
            x, y = 100 + (i + j) * 17, 100 + (j - i) * 17 - 10
            if (x - 100) ** 2 + (y - 100) ** 2 < 92 ** 2:
                g += path(ellipse_d(x, y, 2.6, 2.6), shade(velvet, 0.9))
                g += path(ellipse_d(x - 0.8, y - 0.8, 1, 1), light(velvet, 0.4))
    # the light: a sheen on the upper left, shade on the lower right
    g += path(ellipse_d(70, 64, 60, 44), "#ffffff", extra='opacity="0.10"')
    g += path(ellipse_d(136, 146, 70, 50), INK, extra='opacity="0.12"')
    svg.add('<g clip-path="url(#%s)">%s</g>' % (clip, g))
    # a paper doily inside the window's rim
    lace = ""
    for k in range(30):
        a = k * 2 * math.pi / 30
        lace += ellipse_d(100 + 70 * math.cos(a), 100 + 70 * math.sin(a), 6.5, 6.5) + " "
    svg.add(path(lace, "#ffffff", mix(INK, PAL["cream"], 0.5), 1.2, extra='opacity="0.85"'))
    svg.add(path(ellipse_d(100, 100, 70, 70) + " " + ellipse_d(100, 100, 50, 50), "#ffffff",
                 mix(INK, PAL["cream"], 0.5), 1.2, extra='opacity="0.85" fill-rule="evenodd"'))
    holes = " ".join(ellipse_d(100 + 62 * math.cos(k * 2 * math.pi / 30), 100 + 62 * math.sin(k * 2 * math.pi / 30),
                               2, 2) for k in range(30))
    svg.add(path(holes, light(velvet, 0.3)))
    svg.add(path(ellipse_d(100, 100, 55, 55), "none", mix(PAL["cream"], PAL["steel"], 0.4), 1.5,
                 extra='stroke-dasharray="3 4"'))
    return svg


def shop_sign():
    """The sign over the selected item: a lemon arrow pointing down that bobs once over its
    8 cels (a sine, so the loop has no jump), with a soft shadow that shrinks as it rises."""
    cels = []
    for i in range(8):
        lift = 6.0 * (1 - math.cos(2 * math.pi * i / 8)) / 2

        def draw(svg, lift=lift):
            sy = 50.0
            rx = 13 - lift * 0.8
            svg.add(path(ellipse_d(24, sy, rx, 3.2), INK, extra='opacity="0.25"'))
            top = 4 + (6 - lift)
            d = poly_d([(16, top), (32, top), (32, top + 18), (42, top + 18), (24, top + 38),
                        (6, top + 18), (16, top + 18)])
            svg.add(path(d, PAL["lemon"], INK, 3))
            svg.add(path("M20,%s V%s" % (f(top + 5), f(top + 20)), "none", light(PAL["lemon"], 0.6), 3))
        cels.append(draw)
    return strip(48, 56, cels, "shop sign"), dict(cels=8, rows=8, cols=1, cel_w=48, cel_h=56, edges_ok=True)


def pictures():
    out = {}
    out["loader_background"] = (loader_background(), dict(opaque=True, bar=(195, 238), door=(227, 367)))
    out["loader_bar"] = (loader_bar(), dict(pos=(195, 238), edges_ok=True))
    out["loader_door"] = (loader_door(), dict(pos=(227, 367), edges_ok=True))
    out["loader_logo"] = (loader_logo(), dict(pos=(299, 4)))
    out["loader_brindle"] = (loader_badge("brindle"), dict(bottom_right=(750, 550)))
    out["loader_other"] = (loader_badge("other"), dict(bottom_left=(50, 550)))
    out["bgr0"] = (bgr0(), dict(opaque=True))
    out["bexa_eyes"] = bexa_eyes()
    out["bexa_blinking"] = bexa_blinking()
    out["mmenu_tv"] = mmenu_tv()
    out["mmenu_sun1"] = (sun_rays(220, PAL["lemon"], 12, "menu sun rays 1"), dict(edges_ok=True))
    out["mmenu_sun2"] = (sun_rays(220, PAL["rose"], 9, "menu sun rays 2"), dict(edges_ok=True))
    out["mmenu_bexa"] = (mmenu_bexa(), dict())
    out["hs_bgr"] = (hs_bgr(), dict(opaque=True))
    out["gameover"] = (gameover(), dict(opaque=True))
    out["gameover_slyder"] = gameover_slyder()
    out["gameover_water"] = gameover_water()
    out["comics_tutorial_1"] = (comics_page(1), dict(opaque=True))
    out["comics_tutorial_2"] = (comics_page(2), dict(opaque=True))
    out["comics_final"] = (comics_page(3), dict(opaque=True))
    svg, info = shop_background()
    out["shopscreen_bk_career"] = (svg, dict(info, edges_ok=True))
    out["shopscreen_bk_upgr"] = (shop_upgr(), dict())
    out["shopscreen_sun1"] = (sun_rays(240, PAL["lemon"], 12, "shop sun 1"), dict(edges_ok=True))
    out["shopscreen_sun2"] = (sun_rays(240, "#ffffff", 16, "shop sun 2"), dict(edges_ok=True))
    out["shopscreen_sun_bexa"] = (sun_rays(220, PAL["rose"], 12, "shop sun behind Bexa"), dict(edges_ok=True))
    out["shopscreen_sign"] = shop_sign()
    return out
