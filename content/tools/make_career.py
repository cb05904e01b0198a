#!/usr/bin/env python3
"""Writes the career's data files into content/data/MainConfig/:

    levels_career.xml        the three level files in career order
    level_N.xml              a level and its twelve days (goal, length, music, room)
    pathes_N.xml             the customers' seats and the heroine's walk graph
    customers_N.xml          one arrival table per day (the day's sub-level id)
    env_N_S.xml              the room and machines of a stage of days
    upgrades_N.xml           the steps the career shop sells for each machine and Bexa
    texts_career.xml         the index of the day panels' texts, text_N.xml each level's

and into content/data/TutorialScreen/ the tutorial's room (level_env.xml), the tutorial
index (levels.xml) and the tutorial scripts.

Run it after changing the numbers below and commit what it writes:
    python3 content/tools/make_career.py
"""
import os
import sys

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
OUT = os.path.join(DATA, "MainConfig")

# The room (800x600): wall above y 232, the machines in a row at its foot, the street door at
# (668,62); the HUD covers y 550 and below. The customers sit in one row along the serving
# counter (its top from y 466, its front down to y 548), the first arrival at the left end:
# seats are handed out by order of arrival, so when a customer leaves the later ones move
# up one stool towards the left. Each order bubble and payment hangs above its customer,
# high enough that the customer's row of hearts stays under the cake it shows; the bubbles
# of neighbouring stools do not meet (the content check holds that).
# The froster's and decorator's cake point, from the middle of the machine's picture: the
# turntable's centre is at (85, 83) of the 170x140 picture, and a cake's floor line (the
# bottom of its pictures) goes about 12 px in front of it at the cake's size there, so that
# the cake's footprint is centred on the plate.
PLATE_ZERI_PT = "0,25"
SEAT_XS = [172, 276, 380, 484, 588, 692]
SEAT_Y = 505
BUBBLE_Y = 305
SEATS = [(x, SEAT_Y, x, BUBBLE_Y) for x in SEAT_XS]

# Floor nodes of the heroine. She works beside what she uses, never in front of it: the
# machine row has gaps at x 162-216 (the oven's side) and 386-474 (between the froster and
# the decorator), a stand right of every stool (the nearest node to its customer) lies
# behind the counter, and a walkway row at y 345 joins the stands to the machines. A stand
# is nearly halfway to the next stool (a little nearer its own, so it stays the nearest node
# to its customer) and a step behind the row of customers, so that she stands between two
# of them and behind them rather than squeezed into their row; the customers are drawn
# over her. The band under the order bubbles stays free; the bin, the cookie oven and the
# display case stand at the left end of the room, beside a node at their right. Node 0 is
# her start, in the middle gap.
STAND_XS = [x + 50 for x in SEAT_XS]
STAND_Y = SEAT_Y - 36
NODES = [
    (430, 300),                                                   # 0 start, in the middle gap
    (189, 285), (408, 285), (452, 285), (136, 436),               # 1-4 oven, froster, decorator, cookies
] + [(x, 345) for x in STAND_XS] + [(x, STAND_Y) for x in STAND_XS] + [  # 5-10 walkway, 11-16 stands
    (150, 345),                                                   # 17 beside the bin
]
EDGES = [(1, 2), (0, 2), (0, 3),
         (1, 17), (1, 5), (2, 6), (2, 7), (0, 7), (3, 7), (3, 8), (3, 9), (3, 10), (4, 17),
         (17, 5), (5, 6), (6, 7), (7, 8), (8, 9), (9, 10),
         (5, 11), (6, 12), (7, 13), (8, 14), (9, 15), (10, 16)]

# The machines' walk points: the node beside each. The TV hangs over the oven.
OVEN_NODE, FROSTER_NODE, DECOR_NODE, TV_NODE = 1, 2, 3, 1
COOKIE_NODE, CASE_NODE, TRASH_NODE = 4, 4, 17

LEVELS = [
    # name, music of days 1-6 and 7-12, day seconds of the first days
    ("Honey Lane", ["music/play1.ogg", "music/play2.ogg"], 180),
    ("Market Square", ["music/play2.ogg", "music/play3.ogg"], 200),
    ("Harbour Hall", ["music/play3.ogg", "music/play4.ogg"], 220),
]
DAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
        "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"]
# Customer kinds by id, as MainConfig/customers.xml lists them, in the order they join.
KINDS = [(0, "boy"), (1, "granny"), (3, "woman"), (2, "businessman"), (4, "deliveryman"),
         (6, "sam"), (5, "critic"), (10, "rabbit"), (12, "granny2"), (13, "woman2"),
         (11, "businessman2"), (9, "dracula")]


# Each day's Baker Goal: a share of what a good player (0.6 s a click, scripts/balance) takes
# in with its upgrades, read off a straight line through its days of each level; the share
# rises steadily from 18% on the first day to 26% at the end of the first level, 70% at the
# end of the second and 81% on the last day. So a first-time player wins every day of the
# first level, a casual one the whole career, and the last level stays tight for an expert.
# Measure again and update after changing what a day brings (arrivals, patience, machines,
# the room).
GOALS = [160, 170, 180, 190, 200, 210, 220, 230, 245, 255, 265, 280,
         355, 415, 475, 540, 605, 675, 745, 820, 895, 975, 1055, 1140,
         1165, 1210, 1260, 1310, 1360, 1410, 1460, 1510, 1560, 1615, 1665, 1720]


def stage(day):
    """Days 1-4, 5-8 and 9-12 of a level share a room."""
    return (day - 1) // 4 + 1


def offered(level, day):
    """Cake kinds, frostings and decorations the room offers on a day."""
    n = level * 3 + stage(day)                   # 1..9 rising through the career
    cakes = list(range(min(2 + n // 2, 8)))
    frosts = list(range(min(1 + (n + 1) // 3, 4)))
    decors = list(range(min(1 + n // 2, 8)))
    return cakes, frosts, decors


GNOME_TARGETS = ["froster", "decorator", "cakeoven"]
# Seconds added to a day's mean gap between scripted arrivals, in turn.
GAP_SWING = [-2, 1, -1, 2, 0]
# The last scripted customer comes at least this many seconds before closing, so that she
# comes in before the doors close.
CLOSING_MARGIN = 2


def gnome_visits(li, d):
    """Gnomes raid from the second half of the first level on, more often later."""
    if li == 0:
        return 1 if d >= 7 else 0
    if li == 1:
        return 0 if d < 3 else 1
    return 1 if d < 6 else 2


def weights(ids):
    return "".join("%d,%d;" % (i, 10) for i in ids)


def write(name, text):
    path = os.path.join(OUT, name)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def career():
    lines = ['<?xml version="1.0"?>', "<Levels>"]
    for i in range(len(LEVELS)):
        lines.append('  <Level xml="MainConfig/level_%d.xml"/>' % (i + 1))
    lines.append("</Levels>")
    write("levels_career.xml", "\n".join(lines) + "\n")


def level_file(li):
    name, music, seconds = LEVELS[li]
    n = li + 1
    out = ['<?xml version="1.0"?>', "<Levels>",
           '  <Level id="%d" name="%s" name_xml_pathes="MainConfig/pathes_%d.xml"' % (li, name, n),
           '         name_xml_customers="MainConfig/customers_%d.xml"' % n,
           '         name_xml_text="MainConfig/texts_career.xml"',
           '         name_xml_upgrades="MainConfig/upgrades_%d.xml"' % n,
           '         name_xml_avatar="TutorialScreen/avatar.xml">']
    for d in range(1, 13):
        g = li * 12 + d - 1                      # day of the career, 0..35
        goal = GOALS[g]
        out.append('    <SubLevel id="%d" name="%s" end_time="%d" bk_goal="%d" music="%s"'
                   % (d, DAYS[d - 1], day_seconds(li, d), goal,
                      music[0 if d <= 6 else 1]))
        out.append('              name_xml_stuff="MainConfig/env_%d_%d.xml"/>' % (n, stage(d)))
    out += ["  </Level>", "</Levels>"]
    write("level_%d.xml" % n, "\n".join(out) + "\n")


def pathes_file(li):
    out = ['<?xml version="1.0"?>', "<!-- Seats: the stools along the counter, first arrival at the left;",
           "     x_money,y_money the order bubble and the payment. -->", "<CustomerPath>"]
    for x, y, mx, my in SEATS:
        out.append('  <Point x="%d" y="%d" x_money="%d" y_money="%d"/>' % (x, y, mx, my))
    out.append("</CustomerPath>")
    out.append("<!-- The heroine's floor: node 0 is where she starts; every corridor both ways. -->")
    out.append('<Nodes count="%d">' % len(NODES))
    for i, (x, y) in enumerate(NODES):
        out.append('  <Point id="%d" x="%d" y="%d"/>' % (i, x, y))
    out.append("</Nodes>")
    out.append("<Connections>")
    for i in range(len(NODES)):
        near = [b for a, b in EDGES if a == i] + [a for a, b in EDGES if b == i]
        out.append('  <Connection id="%d" data="%s"/>' % (i, "".join("%d," % k for k in sorted(near))))
    out.append("</Connections>")
    write("pathes_%d.xml" % (li + 1), "\n".join(out) + "\n")


def day_seconds(li, d):
    return LEVELS[li][2] + 10 * (stage(d) - 1)


def customers_file(li):
    out = ['<?xml version="1.0"?>',
           "<!-- One arrival table per day (its id is the day's sub-level id): the scripted",
           "     customers first, then the kinds that come at random and their chances.",
           "     The script runs to the day's end: a day ends early once its scripted customers",
           "     have come and the room is empty, so a short script would end a well-played",
           "     day early. Gnome visits sit among the scripted customers at their seconds. -->",
           "<Levels>"]
    for d in range(1, 13):
        cakes, frosts, decors = offered(li, d)
        # The first level brings in a new kind every third day, the later ones every second.
        known = min(2 + li * 3 + (d - 1) // (3 if li == 0 else 2), len(KINDS))
        kinds = KINDS[:known]
        seats = min(3 + li + d // [7, 6, 5][li], len(SEATS))
        slow = [15.0 - d * 0.05, 11.5 - d * 0.1, 10.2 - d * 0.05][li]
        out.append('  <Level id="%d" time="0" min_time_toarrive="%.1f" max_time_toarrive="%.1f" '
                   'max_on_level="%d">' % (d, slow, slow + 5, seats))
        order = 'zeri="%s" frost="%s" decor="%s"' % (weights(cakes), weights(frosts), weights(decors))
        # The script: the day's first two kinds at 2 and 4 seconds, then the day's kinds in
        # turn at the day's pace, the gaps varying a little around it, up to closing time: the
        # last customer comes within one gap of closing, so the script is not used up (which
        # would let a well-played day end early) before the day is nearly over. A steady
        # script makes what a day can bring rise steadily with its pace.
        script = [(kinds[(d - 1) % len(kinds)], 2), (kinds[d % len(kinds)], 4)]
        at = 6
        turn = d + 1
        while True:
            delay = int(round(slow + 2.5 + GAP_SWING[turn % len(GAP_SWING)]))
            if at + delay > day_seconds(li, d) - CLOSING_MARGIN:
                break
            at += delay
            script.append((kinds[turn % len(kinds)], delay))
            turn += 1
        # Gnome visits: the first a minute or more into the day, each further one 45 seconds
        # after the one before. A visit's time counts from the previous visit's entry and
        # takes in the scripted customers' seconds in between.
        gaps = [60 + 5 * d if v == 0 else 45 for v in range(gnome_visits(li, d))]
        since = 0
        visit = 0
        for (kid, guid), delay in script:
            while gaps and gaps[0] - since < delay:
                out.append('    <Gnome guid="%s" time="%d" num="1"/>'
                           % (GNOME_TARGETS[(d + visit) % 3], gaps.pop(0) - since))
                visit += 1
                since = 0
            out.append('    <Customer id="%d" guid="%s" time="%d" %s/>' % (kid, guid, delay, order))
            since += delay
        share = 100 // len(kinds)
        for kid, guid in kinds:
            out.append('    <Customer id="%d" guid="%s" percentage="%d" %s/>' % (kid, guid, share, order))
        for gap in gaps:
            out.append('    <Gnome guid="%s" time="%d" num="1"/>'
                       % (GNOME_TARGETS[(d + visit) % 3], gap - since))
            visit += 1
            since = 0
        out.append("  </Level>")
    out.append("</Levels>")
    write("customers_%d.xml" % (li + 1), "\n".join(out) + "\n")


# Cake kinds in the order of MainConfig/cakes.xml (the last type, the cookie, has no form):
# the form's name and its button picture.
SHAPES = [("Egg", "EGG"), ("Tree", "TREE"), ("Round", "CIRCLE"), ("Square", "SQUARE"),
          ("Star", "STAR"), ("Pumpkin", "PUMPKIN"), ("Triangle", "TRIA"), ("Heart", "HEART")]
# Decorations in the order of cakes.xml: picture n + 1 of IMAGE_DEC_n is decoration n.
DECORS = ["ROSE", "CANDLE", "RINGS", "STRAWBERRY", "SHIP", "SNAIL", "SLYDER", "GRANNY"]
# TV programmes: the customers' "tv" likes name them by guid.
PROGRAMMES = [("cartoon", "SOUND_TV_CARTOON"), ("news", "SOUND_TV_NEWS"),
              ("food", "SOUND_TV_FOOD"), ("sport", ""), ("animals", "")]

# Where the machines stand (global rectangles; feet on the wall's foot line y 250, or on the
# floor beside the tables), sized from their pictures.
OVEN_RECT = (12, 122, 150, 130)
FROSTER_RECT = (216, 113, 170, 140)
TV_RECT = (24, 4, 130, 110)
DECOR_RECT = (474, 113, 170, 140)
COOKIE_RECT = (8, 364, 100, 83)
CASE_RECT = (6, 480, 110, 66)
TRASH_RECT = (20, 258, 80, 103)


def rect_attrs(r, suffix="_global"):
    return 'x%s="%d" y%s="%d" width%s="%d" height%s="%d"' % (
        suffix, r[0], suffix, r[1], suffix, r[2], suffix, r[3])


def oven_forms(cakes):
    # Buttons in a row on the oven's top panel.
    return ['<Form name="%s" id="%d" image="IMAGE_BUTTON_%s" image_hl="IMAGE_BUTTON_%s_HL" '
            'x="%d" y="5" width="24" height="24"/>' % (SHAPES[c][0], c, SHAPES[c][1],
                                                       SHAPES[c][1], 3 + 24 * i)
            for i, c in enumerate(cakes)]


def froster_forms(frosts):
    # Icing bags standing on the front panel; the nozzle works over the plate.
    return ['<Form id="%d" image="IMAGE_FORM_%d" image_hl="IMAGE_FORM_HL_%d" '
            'image_anim="IMAGE_FROSTER_ANIM_%d" pt_anim="50,-5" count_anim="1" count_anim_vert="32" '
            'x="%d" y="86" width="38" height="50"/>' % (f, f, f, f, 7 + 40 * i)
            for i, f in enumerate(frosts)]


def decor_forms(decors):
    return ['<Form id="%d" image="IMAGE_DEC_%d" image_hl="IMAGE_DEC_%d_HL" '
            'image_anim="IMAGE_DEC_%s" pt_anim="55,-8" count_anim="1" count_anim_vert="24" '
            'x="%d" y="94" width="30" height="30"/>' % (k, k + 1, k + 1, DECORS[k], 6 + 32 * i)
            for i, k in enumerate(decors)]


def tv_forms(count):
    # The first programme's place is the set's knob, its only click area.
    out = []
    for i, (guid, sfx) in enumerate(PROGRAMMES[:count]):
        out.append('<Form name="%s" id="%d" guid="%s" image="IMAGE_TVBUTTON_DOWN" '
                   'image_hl="IMAGE_TVBUTTON_OVER" image_anim="IMAGE_TV_%s" pt_anim="17,14" '
                   'count_anim="8" count_anim_vert="1"%s x="104" y="30" width="24" height="24"/>'
                   % (guid.capitalize(), i + 1, guid, guid.upper(),
                      ' sfx="%s"' % sfx if sfx else ""))
    return out


def shelf_forms(first, count, x, y, w, h, step):
    """Places first .. count - 1 of a shelf whose places are w x h, step apart from x."""
    return ['<FormShelf name="place %d" id="%d" x="%d" y="%d" width="%d" height="%d"/>'
            % (i + 1, i, x + i * step, y, w, h) for i in range(first, count)]


def cookie_places(first, count):
    return shelf_forms(first, count, 6, 30, 28, 32, 31)


# The room's layers. Layer 0 is the room and everything on it the heroine walks in front of:
# its picture and the parts drawn over it (the window and the doorway's view through the
# day, the door, the rug). The serving counter follows, in front of everything else.
WINDOW_POS = (300, 0)
DOOR_POS = (668, 62)
COUNTER_POS = (112, 460)
RUG_POS = (250, 294)
TABLE_POS = (0, 360)
ROOMS = {
    # look: layer 0 picture and its place, the parts over it
    "honey": (("IMAGE_LEVEL1_BG1", 0, 0), [("daylight", "IMAGE_WINDOW_MDE", WINDOW_POS, 3),
                                           ("daylight", "IMAGE_DOOR_MDE", DOOR_POS, 3),
                                           ("door", "IMAGE_DOOR_SIMPLE_ANIM", DOOR_POS, 5),
                                           ("still", "IMAGE_LEVEL1_RUG", RUG_POS, 1)]),
    "market": (("IMAGE_LEVEL1_FLOOR", 0, 232), [("still", "IMAGE_LEVEL1_WALL_1", (0, 0), 1),
                                                ("still", "IMAGE_LEVEL1_WINDOW_2", WINDOW_POS, 1),
                                                ("daylight", "IMAGE_DOOR_MDE", DOOR_POS, 3),
                                                ("door", "IMAGE_DOOR_UPGRADED_ANIM", DOOR_POS, 5)]),
    "harbour": (("IMAGE_LEVEL1_BG3", 0, 0), [("still", "IMAGE_LEVEL1_WINDOW_1", WINDOW_POS, 1),
                                             ("daylight", "IMAGE_DOOR_MDE", DOOR_POS, 3),
                                             ("door", "IMAGE_DOOR_UPGRADED_ANIM", DOOR_POS, 5),
                                             ("still", "IMAGE_LEVEL1_RUG", RUG_POS, 1)]),
    # the market refitted for its last week: tiles and an arched window in the picture
    "market_tiled": (("IMAGE_LEVEL1_BG2", 0, 0), [("daylight", "IMAGE_DOOR_MDE", DOOR_POS, 3),
                                                  ("door", "IMAGE_DOOR_UPGRADED_ANIM", DOOR_POS, 5),
                                                  ("still", "IMAGE_LEVEL1_RUG", RUG_POS, 1)]),
    # the harbour room from its second week: planks under the awning wall
    "harbour_planks": (("IMAGE_LEVEL1_FLOOR", 0, 232), [("still", "IMAGE_LEVEL1_WALL_2", (0, 0), 1),
                                                        ("still", "IMAGE_LEVEL1_WINDOW_1", WINDOW_POS, 1),
                                                        ("daylight", "IMAGE_DOOR_MDE", DOOR_POS, 3),
                                                        ("door", "IMAGE_DOOR_UPGRADED_ANIM", DOOR_POS, 5),
                                                        ("still", "IMAGE_LEVEL1_RUG", RUG_POS, 1)]),
    # the tutorial has no cookie oven or display case: a cake-stand table fills their corner,
    # below the bin's stand point and left of the first stool's walk
    "tutorial": (("IMAGE_LEVEL1_BG6", 0, 0), [("daylight", "IMAGE_WINDOW_MDE", WINDOW_POS, 3),
                                              ("daylight", "IMAGE_DOOR_MDE", DOOR_POS, 3),
                                              ("door", "IMAGE_DOOR_SIMPLE_ANIM", DOOR_POS, 5),
                                              ("still", "IMAGE_LEVEL1_RUG", RUG_POS, 1),
                                              ("still", "IMAGE_LEVEL1_TABLE_CENTER", TABLE_POS, 1)]),
}
# Per level: the room look of each week (days 1-4, 5-8, 9-12) and the counter.
LEVEL_ROOMS = [(("honey", "honey", "honey"), "IMAGE_LEVEL1_TABLES_1"),
               (("market", "market", "market_tiled"), "IMAGE_LEVEL1_TABLES_2"),
               (("harbour", "harbour_planks", "harbour_planks"), "IMAGE_LEVEL1_TABLES_1")]


def room_layers(look, counter):
    (img, x, y), parts = ROOMS[look]
    out = ['  <Image img="%s" x="%d" y="%d">' % (img, x, y)]
    for kind, part, (px, py), cels in parts:
        if kind == "door":
            out.append('    <ImageAnimation img="%s" timing="0.1" count="%d" time="1" curve="%d,%d;" '
                       'type="door"/>' % (part, cels, px, py))
        elif kind == "daylight":
            # runs over the day once play starts; until then slowly from the morning cel
            out.append('    <ImageAnimation img="%s" timing="100" count="%d" time="200" curve="%d,%d;" '
                       'type="daylight"/>' % (part, cels, px, py))
        else:
            # a still part: a path of two equal points draws its one cel in place
            out.append('    <ImageAnimation img="%s" timing="1" count="1" time="1" curve="%d,%d;%d,%d;" '
                       'type="curved"/>' % (part, px, py, px, py))
    out.append("  </Image>")
    # The counter twice: layer 1 covers the heroine behind it at the back of the floor, the
    # last layer the heroine at the stools and, drawn once more, the customers.
    for _ in range(2):
        out.append('  <Image img="%s" x="%d" y="%d"/>' % ((counter,) + COUNTER_POS))
    return out


def room(bg, tables, look, cakes, frosts, decors, times, node_file, shop):
    """An environment file: the render layers, then the machines. look selects the machine
    pictures (0 the tutorial's, 1 a career room's first step); shop adds the machines the
    career shop sells (upgr_step 0 until bought)."""
    oven_t, froster_t, decor_t = times
    oven = "IMAGE_CAKEOVEN" if look == 0 else "IMAGE_CAKEOVEN_LEVEL%d" % look
    out = ['<?xml version="1.0"?>',
           "<!-- Render layers first, then the machines; walk points (associate_point) are",
           "     nodes of %s. -->" % node_file,
           "<RenderBackground>"] + room_layers(bg, tables) + [
           "</RenderBackground>",
           "<ZeriOvens>",
           '  <ZeriOven name="Cake oven" guid="cakeoven" upgr_step="1" time="%g" render_after="0" '
           'main_img="%s" main_sec_img="%s_WORK" main_thrd_img="%s_OPEN" main_door_img="%s_DOOR" '
           'main_trash_img="%s_TRASH" %s zeri_pt="0,38" associate_point="%d" '
           'icon="IMAGE_CAKEOVEN_UPGR1" purchase_points="0" description="Bakes the cake bases." '
           'ext_description="Pick a shape on the panel, then send Bexa to bake it.">'
           % (oven_t, oven, oven, oven, oven, oven, rect_attrs(OVEN_RECT), OVEN_NODE)]
    out += ["    " + f for f in oven_forms(cakes)]
    out += ["  </ZeriOven>", "</ZeriOvens>", "<Frosters>",
            '  <Froster name="Froster" guid="froster" upgr_step="1" time="%g" render_after="0" '
            'main_img="IMAGE_FROSTER_LEVEL%d" %s x="0" y="0" width="170" height="140" zeri_pt="%s" '
            'associate_point="%d" icon="IMAGE_FROSTER_UPGR1" purchase_points="0" '
            'description="Frosts a baked cake." ext_description="Put a cake on the plate and pick an icing.">'
            % (froster_t, look, rect_attrs(FROSTER_RECT), PLATE_ZERI_PT, FROSTER_NODE)]
    out += ["    " + f for f in froster_forms(frosts)]
    out += ["  </Froster>", "</Frosters>", "<Decorations>",
            '  <Decoration name="Decorator" guid="decorator" upgr_step="1" time="%g" render_after="0" '
            'main_img="IMAGE_DECORATION_LEVEL%d" %s x="0" y="0" width="170" height="140" '
            'zeri_pt="%s" associate_point="%d" icon="IMAGE_DECORATOR_UPGR1" purchase_points="0" '
            'description="Tops a frosted cake." ext_description="Put a frosted cake on the plate and pick a topping.">'
            % (decor_t, look, rect_attrs(DECOR_RECT), PLATE_ZERI_PT, DECOR_NODE)]
    out += ["    " + f for f in decor_forms(decors)]
    out += ["  </Decoration>", "</Decorations>", "<OtherStuff>",
            '  <Trash name="Bin" main_img="IMAGE_TRASH" wc="1" hc="6" time="0.5" upgr_step="1" '
            'render_after="0" %s associate_point="%d" purchase_points="0" flash="0"/>'
            % (rect_attrs(TRASH_RECT), TRASH_NODE)]
    if shop:
        out += ['  <CookieOven name="Cookie oven" guid="cookieoven" upgr_step="0" time="9" render_after="0" '
                'main_img="IMAGE_COOKIEOVEN" main_sec_img="IMAGE_COOKIEOVEN_WORK" '
                'main_thrd_img="IMAGE_COOKIEOVEN_OPEN" %s x_main="0" y_main="0" width_main="100" '
                'height_main="83" associate_point="%d" icon="IMAGE_COOKIE_UPGR" purchase_points="300" '
                'description="Bakes cookies by itself." '
                'ext_description="Hand a cookie to a waiting customer to cheer her up.">'
                % (rect_attrs(COOKIE_RECT), COOKIE_NODE)]
        out += ["    " + f for f in cookie_places(0, 2)]
        out += ["  </CookieOven>",
                '  <DisplayCase name="Display case" guid="displaycase" upgr_step="0" render_after="0" '
                'main_img="IMAGE_DISPLAYCASE1" main_sec_img="IMAGE_DISPLAYCASE2" %s x_main="0" '
                'y_main="0" width_main="110" height_main="66" associate_point="%d" '
                'icon="IMAGE_DCASE_UPGR" purchase_points="250" description="Keeps finished cakes." '
                'ext_description="Cakes in the case are served to whoever orders them.">'
                % (rect_attrs(CASE_RECT), CASE_NODE)]
        out += ["    " + f for f in shelf_forms(0, 3, 5, 6, 30, 30, 35)]
        out += ["  </DisplayCase>",
                '  <TVSet name="TV set" guid="tvset" upgr_step="0" time="15" render_after="0" '
                'main_img="IMAGE_TVSET" noise_img="IMAGE_TV_NOISE" noise_anim_count="8" %s '
                'x_main="17" y_main="14" width_main="96" height_main="70" associate_point="%d" '
                'icon="IMAGE_TVSET_UPGR" purchase_points="400" description="Entertains the guests." '
                'ext_description="Click the knob: a programme a guest likes gives her a heart.">'
                % (rect_attrs(TV_RECT), TV_NODE)]
        out += ["    " + f for f in tv_forms(3)]
        out += ["  </TVSet>"]
    out.append("</OtherStuff>")
    return "\n".join(out) + "\n"


def env_file(li, st):
    d = (st - 1) * 4 + 1
    cakes, frosts, decors = offered(li, d)
    times = (6 - li, 4 - li * 0.5, 3 - li * 0.5)
    text = room(LEVEL_ROOMS[li][0][st - 1], LEVEL_ROOMS[li][1],
                1, cakes, frosts, decors, times, "MainConfig/pathes_%d.xml" % (li + 1), True)
    write("env_%d_%d.xml" % (li + 1, st), text)


def tutorial_env():
    """The tutorial's room: the first day's machines in their tutorial looks. The tutorial
    walks on the first level's floor."""
    text = room("tutorial", "IMAGE_LEVEL1_TABLES_1", 0, [0, 1, 2], [0], [0], (5, 3, 3),
                "MainConfig/pathes_1.xml", False)
    path = os.path.join(DATA, "TutorialScreen", "level_env.xml")
    with open(path, "w", newline="\n") as f:
        f.write(text)


# ------------------------------------------------------------------ tutorials
# A tutorial runs before the career day whose index is level x 12 + day - 1; the script
# waits for the clicks it asks for, and ends, as every tutorial must, with a customer served
# and paid: the last events accept a click anywhere, so that a stray click never leaves the
# player stuck before the coins.
# The text box hangs on the wall above the machines, over nothing the player works with
# (the tutorial's room has no TV): clear of the counter, the customers, their bubbles and
# coins, and of the arrows, which point at the machines from below its foot.
TEXT_BOX = (140, 2, 520, 84)
WHOLE_BOARD = (0, 0, 800, 600)
ARROW_DOWN = -1.5708


def form_rect(machine, form):
    return (machine[0] + form[0], machine[1] + form[1], form[2], form[3])


EGG_BUTTON = form_rect(OVEN_RECT, (3, 5, 24, 24))
TREE_BUTTON = form_rect(OVEN_RECT, (27, 5, 24, 24))
ROUND_BUTTON = form_rect(OVEN_RECT, (51, 5, 24, 24))
ICING_BAG = form_rect(FROSTER_RECT, (7, 86, 38, 50))
ROSE_BUTTON = form_rect(DECOR_RECT, (6, 94, 30, 30))
# Where to click to take a cake out: below the oven's panel, above the froster's and the
# decorator's forms (a click on a form would start the machine again).
OVEN_DOOR = (OVEN_RECT[0], OVEN_RECT[1] + 30, OVEN_RECT[2], OVEN_RECT[3] - 30)
FROSTER_PLATE = (FROSTER_RECT[0], FROSTER_RECT[1], FROSTER_RECT[2], 70)
DECOR_PLATE = (DECOR_RECT[0], DECOR_RECT[1], DECOR_RECT[2], 70)
# Where the arrows point on those two: the cake on the plate, below the text box.
FROSTER_DISH = (FROSTER_RECT[0], 150, FROSTER_RECT[2], 33)
DECOR_DISH = (DECOR_RECT[0], 150, DECOR_RECT[2], 33)


class Script:
    def __init__(self, music):
        self.music = music
        self.events = []
        self.texts = 0

    def ev(self, kind, **at):
        self.events.append((kind, at))

    def say(self, text):
        """Replaces the text box with a new one: the old box fades out (0.5 s) before the new
        one fades in, so the two never show through each other."""
        if self.texts:
            self.ev("RemoveRectText", id=self.texts)
            self.wait(0.5)
        self.texts += 1
        x, y, w, h = TEXT_BOX
        self.ev("DrawRectText", x=x, y=y, w=w, h=h, id=self.texts, text=text)

    def click(self, rect, arrow=True, point_at=None):
        """Waits for a click on rect, with an arrow pointing down at the top centre of
        point_at (a part of rect; rect itself when not given)."""
        x, y, w, h = rect
        if arrow:
            ax, ay, aw, _ = point_at or rect
            tx, ty = ax + aw // 2, ay - 2
            self.ev("DrawArrow", x=tx - 32, y=ty - 56, w=64, h=48, id=1, float=ARROW_DOWN)
        self.ev("WaitForClick", x=x, y=y, w=w, h=h)
        if arrow:
            self.ev("RemoveArrow", id=1)

    def wait(self, seconds):
        self.ev("Timer", float=seconds)

    def serve_and_collect(self, customer, closing="", order_shown=False):
        """Serving, then the coins. With her order not yet shown the click is taken once it
        has had time to show."""
        if order_shown:
            self.say("Her order shows: click her again to serve the cake Bexa carries.")
        else:
            self.say("When her order shows, click her again to serve the cake Bexa carries.")
            self.wait(5)
        self.ev("WaitForCustomerClick", id=customer)
        self.say("She eats, then leaves her coins where her bubble was. Click the coins to collect "
                 "them." + closing)
        for _ in range(8):
            self.ev("WaitForClick", x=WHOLE_BOARD[0], y=WHOLE_BOARD[1], w=WHOLE_BOARD[2],
                    h=WHOLE_BOARD[3])

    def text(self):
        out = ['<?xml version="1.0"?>', '<Sequence music="%s">' % self.music]
        for kind, at in self.events:
            attrs = "".join(' %s="%s"' % (k, ("%g" % v) if isinstance(v, float) else v)
                            for k, v in at.items())
            out.append('  <Event type="%s"%s/>' % (kind, attrs))
        out.append("</Sequence>")
        return "\n".join(out) + "\n"


def bake(s, button, name, more=""):
    s.say("Click the %s on the oven's panel: Bexa walks over and bakes that cake.%s" % (name, more))
    s.click(button)
    s.say("The oven bakes for a few seconds. When the door opens, click the oven to take the "
          "cake out.")
    s.wait(7)
    s.click(OVEN_DOOR)


def bake_and_frost(s, button, name, more=""):
    bake(s, button, name, more)
    s.say("Now frost it: click the pink icing bag on the froster.")
    s.click(ICING_BAG)
    s.say("The froster ices the cake. When it is done, click the froster to take the cake.")
    s.wait(5)
    s.click(FROSTER_PLATE, point_at=FROSTER_DISH)


def decorate(s):
    s.say("She wants a rose on top. Click the rose on the decorator: Bexa sets the cake down "
          "and the rose goes on.")
    s.click(ROSE_BUTTON)
    s.say("When the topping is on, click the decorator to take the cake.")
    s.wait(5)
    s.click(DECOR_PLATE, point_at=DECOR_DISH)


def tutorial_first_day():
    """Every step of the first days' cakes: bake, frost, decorate, serve and collect."""
    s = Script("music/play1.ogg")
    s.say("Welcome to your bakery! Bexa bakes, frosts, decorates and serves the cakes. Click "
          "this box to begin.")
    s.click(TEXT_BOX, arrow=False)
    bake_and_frost(s, EGG_BUTTON, "egg", " The tree beside it bakes tree cakes.")
    s.ev("AddCustomer", id=1, text="0,0,0,")
    s.say("A customer! Click her to hand her the menu. Her hearts are her patience: if they "
          "run out, she leaves and that costs you money.")
    s.ev("WaitForCustomerClick", id=1)
    # Bexa walks to her and hands her the menu; her bubble shows the cake once she has read
    # it (the granny reads for 3.5 s): the next box speaks of the cake then, not before.
    s.wait(4.5)
    decorate(s)
    s.serve_and_collect(1, " At closing time, every cake still on a machine is charged to you.",
                        order_shown=True)
    return s


def tutorial_tree_and_bin():
    """The tree cake, and the bin for a cake nobody wants."""
    s = Script("music/play1.ogg")
    s.say("Today: a cake nobody wants. Bake an egg cake, then throw it away. Click this box.")
    s.click(TEXT_BOX, arrow=False)
    bake(s, EGG_BUTTON, "egg")
    s.say("Nobody wants this cake. Click the bin: Bexa throws it away. A wasted cake costs "
          "money, so bake what is ordered.")
    s.click(TRASH_RECT)
    s.wait(2)
    bake_and_frost(s, TREE_BUTTON, "tree")
    s.ev("AddCustomer", id=1, text="1,0,")
    s.say("A customer! Click her to hand her the menu.")
    s.ev("WaitForCustomerClick", id=1)
    s.serve_and_collect(1)
    return s


def tutorial_round_and_gnomes():
    """The round cake of the second stage, and a warning of the gnomes to come."""
    s = Script("music/play1.ogg")
    s.say("From today the oven bakes round cakes too: the third button on its panel. Click "
          "this box.")
    s.click(TEXT_BOX, arrow=False)
    bake_and_frost(s, ROUND_BUTTON, "round cake")
    s.ev("AddCustomer", id=3, text="2,0,")
    s.say("Here is a customer. Click her to hand her the menu.")
    s.ev("WaitForCustomerClick", id=3)
    s.say("Serve her the round cake: click her while Bexa carries it. Click this box first.")
    s.click(TEXT_BOX, arrow=False)
    s.say("A word of warning: from Monday of next week gnomes sneak onto machines that hold a "
          "finished cake and run off with it. Click this box.")
    s.click(TEXT_BOX, arrow=False)
    s.say("Click a gnome to send Bexa to its machine, or simply take the cake off in time. "
          "Now serve the cake.")
    s.wait(1)
    s.ev("WaitForCustomerClick", id=3)
    s.say("She eats, then leaves her coins where her bubble was. Click the coins to collect them.")
    for _ in range(8):
        s.ev("WaitForClick", x=WHOLE_BOARD[0], y=WHOLE_BOARD[1], w=WHOLE_BOARD[2],
             h=WHOLE_BOARD[3])
    return s


# Career position (level x 12 + day - 1) -> (script file, script): before the first day,
# the third (tree cakes) and the fifth (round cakes, the week before the gnomes come).
TUTORIALS = [(0, "tutorial_1.xml", tutorial_first_day), (2, "tutorial_2.xml", tutorial_tree_and_bin),
             (4, "tutorial_3.xml", tutorial_round_and_gnomes)]


def tutorials():
    folder = os.path.join(DATA, "TutorialScreen")
    index = ['<?xml version="1.0"?>',
             "<!-- The tutorials: \"id\" is the career position they come before (level x 12 +",
             "     day - 1), \"seq\" the script. -->", "<Levels>"]
    for pos, name, make in TUTORIALS:
        index.append('  <Level id="%d" seq="TutorialScreen/%s"/>' % (pos, name))
        with open(os.path.join(folder, name), "w", newline="\n") as f:
            f.write(make().text())
    index.append("</Levels>")
    with open(os.path.join(folder, "levels.xml"), "w", newline="\n") as f:
        f.write("\n".join(index) + "\n")


# The steps the shop sells. A machine that stands in every room (upgr_step 1) sells steps 2
# and 3: new looks and shorter work times; a machine the room holds at upgr_step 0 sells its
# step 1 (and further steps); Bexa ("bexa") sells three pairs of shoes that quicken her.
def upgrades_file(li):
    base_times = (6 - li, 4 - li * 0.5, 3 - li * 0.5)
    out = ['<?xml version="1.0"?>',
           "<!-- What the career shop sells in level %d: each entry is the step \"upgr_step\"" % (li + 1),
           "     of the object \"guid\" and carries what changes at that step. -->",
           "<LevelAddEnv>"]
    for step, price in ((2, 450), (3, 1100)):
        out.append('  <ZeriOven guid="cakeoven" upgr_step="%d" name="Cake oven %s" time="%g" '
                   'main_img="IMAGE_CAKEOVEN_LEVEL%d" main_sec_img="IMAGE_CAKEOVEN_LEVEL%d_WORK" '
                   'main_thrd_img="IMAGE_CAKEOVEN_LEVEL%d_OPEN" main_door_img="IMAGE_CAKEOVEN_LEVEL%d_DOOR" '
                   'main_trash_img="IMAGE_CAKEOVEN_LEVEL%d_TRASH" icon="IMAGE_CAKEOVEN_UPGR%d" '
                   'purchase_points="%d" description="A hotter oven." '
                   'ext_description="Bakes every cake base faster."/>'
                   % (step, "II" if step == 2 else "III", base_times[0] - (step - 1), step, step,
                      step, step, step, step, price))
    for step, price in ((2, 400), (3, 950)):
        out.append('  <Froster guid="froster" upgr_step="%d" name="Froster %s" time="%g" '
                   'main_img="IMAGE_FROSTER_LEVEL%d" icon="IMAGE_FROSTER_UPGR%d" purchase_points="%d" '
                   'description="A quicker froster." ext_description="Frosts every cake faster."/>'
                   % (step, "II" if step == 2 else "III", base_times[1] * (1 - 0.25 * (step - 1)),
                      step, step, price))
    for step, price in ((2, 420), (3, 1000)):
        out.append('  <Decoration guid="decorator" upgr_step="%d" name="Decorator %s" time="%g" '
                   'main_img="IMAGE_DECORATION_LEVEL%d" icon="IMAGE_DECORATOR_UPGR%d" '
                   'purchase_points="%d" description="A nimbler decorator." '
                   'ext_description="Tops every cake faster."/>'
                   % (step, "II" if step == 2 else "III", base_times[2] * (1 - 0.25 * (step - 1)),
                      step, step, price))
    out += ['  <CookieOven guid="cookieoven" upgr_step="1" name="Cookie oven" purchase_points="300" '
            'icon="IMAGE_COOKIE_UPGR" description="Bakes cookies by itself." '
            'ext_description="Hand a cookie to a waiting customer to cheer her up."/>',
            '  <CookieOven guid="cookieoven" upgr_step="2" name="Cookie oven II" time="7" '
            'main_img="IMAGE_COOKIEOVEN1" main_sec_img="IMAGE_COOKIEOVEN1_WORK" '
            'main_thrd_img="IMAGE_COOKIEOVEN1_OPEN" purchase_points="600" icon="IMAGE_COOKIE_UPGR1" '
            'description="A bigger cookie oven." ext_description="Three cookies a batch, and quicker.">']
    out += ["    " + f for f in cookie_places(2, 3)]
    out += ['  </CookieOven>',
            '  <CookieOven guid="cookieoven" upgr_step="3" name="Cookie oven III" time="5" '
            'main_img="IMAGE_COOKIEOVEN2" main_sec_img="IMAGE_COOKIEOVEN2_WORK" '
            'main_thrd_img="IMAGE_COOKIEOVEN2_OPEN" purchase_points="1200" icon="IMAGE_COOKIE_UPGR2" '
            'description="The best cookie oven." ext_description="Cookies come out in no time."/>',
            '  <DisplayCase guid="displaycase" upgr_step="1" name="Display case" purchase_points="250" '
            'icon="IMAGE_DCASE_UPGR" description="Keeps finished cakes." '
            'ext_description="Cakes in the case are served to whoever orders them."/>',
            '  <TVSet guid="tvset" upgr_step="1" name="TV set" purchase_points="400" '
            'icon="IMAGE_TVSET_UPGR" description="Entertains the guests." '
            'ext_description="Click the knob: a programme a guest likes gives her a heart."/>',
            '  <TVSet guid="tvset" upgr_step="2" name="TV set with cable" time="20" purchase_points="700" '
            'icon="IMAGE_TVSET_UPGR" description="Five channels." '
            'ext_description="Sport and animals join the programmes, and each runs longer.">']
    out += ["    " + f for f in tv_forms(5)[3:]]
    out += ["  </TVSet>"]
    for step, (speed, price) in enumerate(((3.9, 200), (4.4, 550), (5.0, 1200)), start=1):
        out.append('  <Avatar guid="bexa" upgr_step="%d" speed="%g" name="%s" icon="IMAGE_BEXA_UPGR%d" '
                   'purchase_points="%d" particle="IMAGE_BEXA_CLOUD1" particle_time="0.3" '
                   'description="Faster shoes for Bexa." ext_description="Bexa walks %s."/>'
                   % (step, speed, ["Running shoes", "Roller skates", "Rocket skates"][step - 1],
                      step, price, ["faster", "faster still", "fastest of all"][step - 1]))
    out += ["</LevelAddEnv>"]
    write("upgrades_%d.xml" % (li + 1), "\n".join(out) + "\n")


# The day panels: the level panel picture (600x450) centred on the 800x600 board, the
# buttons (240x44) on its lower edge. The start panel's save button has a fixed place, x 470
# minus half a button, y 480: its play button stands right above it.
PANEL = '        <Image img="IMAGE_LEVELSCREEN" x="100" y="75" w="600" h="450"/>'
# The start panel points at the day's place on the map's road: the road of the level panel
# picture (content/art/families/ui.py, level_panel), in panel coordinates.
MAP_ROAD = [(50, 360), (150, 300), (250, 320), (330, 230), (440, 210), (520, 120)]
MARKER_W, MARKER_H = 36, 48      # IMAGE_ROTATED_ARROW drawn at 3/4 size, its tip down
ROAD_SPAN = 0.8                  # the days keep to the road below the panel's goal line


def road_points(count):
    """count places spread evenly along the road's first ROAD_SPAN (the Catmull-Rom curve the
    picture draws through MAP_ROAD), on the board: the panel stands at (100, 75)."""
    P = MAP_ROAD
    n = len(P)
    curve = []
    for i in range(n - 1):
        p0, p1, p2, p3 = P[max(0, i - 1)], P[i], P[i + 1], P[min(n - 1, i + 2)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        for k in range(40):
            t = k / 40.0
            a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
            curve.append((a * p1[0] + b * c1[0] + c * c2[0] + d * p2[0],
                          a * p1[1] + b * c1[1] + c * c2[1] + d * p2[1]))
    curve.append(P[-1])
    lengths = [0.0]
    for (x0, y0), (x1, y1) in zip(curve, curve[1:]):
        lengths.append(lengths[-1] + ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5)
    out = []
    for d in range(count):
        want = lengths[-1] * ROAD_SPAN * (d + 0.5) / count
        j = next(k for k, length in enumerate(lengths) if length >= want)
        out.append((int(round(curve[j][0])) + 100, int(round(curve[j][1])) + 75))
    return out


def day_marker(d):
    x, y = road_points(12)[d]
    return ('        <Image img="IMAGE_ROTATED_ARROW" x="%d" y="%d" w="%d" h="%d"/>'
            % (x - MARKER_W // 2, y - MARKER_H + 4, MARKER_W, MARKER_H))


# The very first day's panel also says what costs money, before any of it is lost.
FIRST_DAY_RULES = (" A customer who leaves unserved costs you money, and so does every cake "
                   "still on the machines at closing time.")

# A won day closes on the day's till receipt.
WON_PANEL = '        <Image img="IMAGE_ENDSCREEN" x="100" y="75" w="600" h="450"/>'


def texts_files():
    index = ['<?xml version="1.0"?>', "<!-- The day panels' texts of each career level. -->",
             "<Levels>"]
    for li in range(len(LEVELS)):
        index.append('  <Level id="%d" xml="MainConfig/text_%d.xml"/>' % (li, li + 1))
    index.append("</Levels>")
    write("texts_career.xml", "\n".join(index) + "\n")
    for li, (name, _, _) in enumerate(LEVELS):
        out = ['<?xml version="1.0"?>',
               "<!-- Start and end panels of the days of %s; SubLevel ids count from 0. -->" % name,
               "<Levels>",
               '  <Level id="%d" x_play="350" y_play="430" x_save="150" y_save="455" '
               'x_continue="410" y_continue="455">' % li]
        for d in range(12):
            day = DAYS[d]
            week = "first" if d < 6 else "second"
            out += ['    <SubLevel id="%d">' % d,
                    '      <StartScreen spacing="4">', PANEL, day_marker(d),
                    '        <Text text="%s, %s, %s week" x="140" y="120" w="520" h="40"/>'
                    % (name, day, week),
                    '        <Text text="Baker Goal: $[%BAKER_GOAL]. Take in at least that much before '
                    'closing time.' + (FIRST_DAY_RULES if li == 0 and d == 0 else "") + '" '
                    'x="140" y="200" w="520" h="120"/>',
                    '        <Button text="Open the shop" text_save="Save"/>',
                    "      </StartScreen>",
                    '      <EndScreenSuccess spacing="4">', WON_PANEL,
                    '        <Text text="Well done! The day is won." x="140" y="110" w="520" h="40"/>',
                    '        <Text text="Cakes sold: $[%CAKES_SERVED]   Wasted cakes: $[%CAKES_LOST]   '
                    'Tips: $[%CUSTOMER_TIP]   Lost to angry customers: $[%CUSTOMERS_LOST_MONEY]" '
                    'x="140" y="170" w="520" h="150"/>',
                    '        <Text text="Taken in today: $[%TOTAL_LEVEL_MONEY]" '
                    'x="140" y="340" w="520" h="60"/>',
                    '        <Button text="Continue" text_save="Save"/>',
                    "      </EndScreenSuccess>",
                    '      <EndScreenFailed spacing="4">', PANEL,
                    '        <Text text="The Baker Goal was not reached today." x="140" y="120" w="520" h="40"/>',
                    '        <Text text="Cakes sold: $[%CAKES_SERVED]   Wasted cakes: $[%CAKES_LOST]   '
                    'Tips: $[%CUSTOMER_TIP]   Lost to angry customers: $[%CUSTOMERS_LOST_MONEY]" '
                    'x="140" y="170" w="520" h="150"/>',
                    '        <Text text="Taken in today: $[%TOTAL_LEVEL_MONEY]" x="140" y="340" w="520" h="60"/>',
                    '        <Button text="Try again" text_save="Save"/>',
                    "      </EndScreenFailed>",
                    "    </SubLevel>"]
        out += ["  </Level>", "</Levels>"]
        write("text_%d.xml" % (li + 1), "\n".join(out) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    career()
    for li in range(len(LEVELS)):
        level_file(li)
        pathes_file(li)
        customers_file(li)
        for st in (1, 2, 3):
            env_file(li, st)
        upgrades_file(li)
    tutorial_env()
    tutorials()
    texts_files()
    return 0


if __name__ == "__main__":
    sys.exit(main())
