#!/usr/bin/env python3
"""Writes the career's data files into content/data/MainConfig/:

    levels_career.xml        the three level files in career order
    level_N.xml              a level and its twelve days (goal, length, music, room)
    pathes_N.xml             the customers' seats and the heroine's walk graph
    customers_N.xml          one arrival table per day (the day's sub-level id)
    env_N_S.xml              the room and machines of a stage of days
    texts_career.xml         the index of the day panels' texts, text_N.xml each level's

Run it after changing the numbers below and commit what it writes:
    python3 content/tools/make_career.py
"""
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "MainConfig")

# The room (800x600): wall above y 232, table tops at x 170,400,630 and y 352,500, door at
# (668,62). A customer stands behind a table (feet just above its top); the order bubble and
# the payment sit above the table beside her.
TABLES = [(170, 352), (400, 352), (630, 352), (170, 500), (400, 500), (630, 500)]
SEATS = [(x, y - 8, x + 62, y - 118) for x, y in TABLES]

# Floor nodes of the heroine: node 0 her start in the middle of the floor before the wall.
# Row A runs along the machines at the wall, row B is the aisle between the table rows and
# row C the aisle in front of the lower tables; the rows meet through the gaps between the
# tables (x 285 and 515). Each seat has the aisle node at its table's x in front of it.
NODES = [
    (400, 275),                                                   # 0 start
    (95, 275), (265, 275), (555, 275), (700, 275),                # 1-4 wall row
    (170, 420), (285, 420), (400, 420), (515, 420), (630, 420),   # 5-9 middle aisle
    (170, 575), (285, 575), (400, 575), (515, 575), (630, 575),   # 10-14 front aisle
]
EDGES = [(1, 2), (0, 2), (0, 3), (3, 4),
         (5, 6), (6, 7), (7, 8), (8, 9),
         (10, 11), (11, 12), (12, 13), (13, 14),
         (2, 6), (3, 8), (6, 11), (8, 13)]

# The machines' walk points: nodes of the wall row in front of each.
OVEN_NODE, FROSTER_NODE, DECOR_NODE, TRASH_NODE = 1, 2, 3, 4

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
           '         name_xml_avatar="TutorialScreen/avatar.xml">']
    for d in range(1, 13):
        g = li * 12 + d - 1                      # day of the career, 0..35
        goal = 150 + 24 * g + g * g // 4
        out.append('    <SubLevel id="%d" name="%s" end_time="%d" bk_goal="%d" music="%s"'
                   % (d, DAYS[d - 1], seconds + 10 * (stage(d) - 1), goal,
                      music[0 if d <= 6 else 1]))
        out.append('              name_xml_stuff="MainConfig/env_%d_%d.xml"/>' % (n, stage(d)))
    out += ["  </Level>", "</Levels>"]
    write("level_%d.xml" % n, "\n".join(out) + "\n")


def pathes_file(li):
    out = ['<?xml version="1.0"?>', "<!-- Seats: one Point per table, where the customer stands;",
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


def customers_file(li):
    out = ['<?xml version="1.0"?>',
           "<!-- One arrival table per day (its id is the day's sub-level id): the scripted",
           "     customers first, then the kinds that come at random and their chances. -->",
           "<Levels>"]
    for d in range(1, 13):
        cakes, frosts, decors = offered(li, d)
        known = min(2 + li * 3 + (d - 1) // 2, len(KINDS))
        kinds = KINDS[:known]
        seats = min(3 + li + d // 5, len(SEATS))
        slow = 9.0 - li * 1.5 - d * 0.25
        out.append('  <Level id="%d" time="0" min_time_toarrive="%.1f" max_time_toarrive="%.1f" '
                   'max_on_level="%d">' % (d, slow, slow + 5, seats))
        order = 'zeri="%s" frost="%s" decor="%s"' % (weights(cakes), weights(frosts), weights(decors))
        first = kinds[(d - 1) % len(kinds)]
        out.append('    <Customer id="%d" guid="%s" time="2" %s/>' % (first[0], first[1], order))
        second = kinds[d % len(kinds)]
        out.append('    <Customer id="%d" guid="%s" time="6" %s/>' % (second[0], second[1], order))
        share = 100 // len(kinds)
        for kid, guid in kinds:
            out.append('    <Customer id="%d" guid="%s" percentage="%d" %s/>' % (kid, guid, share, order))
        if li > 0 and d >= 4:
            out.append('    <Gnome guid="%s" time="%d" num="1"/>'
                       % (["froster", "decorator", "cakeoven"][d % 3], 60 + 5 * d))
        out.append("  </Level>")
    out.append("</Levels>")
    write("customers_%d.xml" % (li + 1), "\n".join(out) + "\n")


SHAPES = ["egg", "tree", "heart", "square", "pumpkin", "circle", "star", "tria"]


def env_file(li, st):
    d = (st - 1) * 4 + 1
    cakes, frosts, decors = offered(li, d)
    bg = "IMAGE_LEVEL1_BG%d" % [1, 2, 3][li]
    lvl = min(li + 1, 3)
    out = ['<?xml version="1.0"?>',
           "<!-- The room of level %d, days %d-%d: render layers first, then the machines." % (li + 1, d, d + 3),
           "     Walk points (associate_point) are nodes of MainConfig/pathes_%d.xml. -->" % (li + 1),
           "<RenderBackground>",
           '  <Image img="%s" x="0" y="0">' % bg,
           '    <ImageAnimation img="IMAGE_DOOR_SIMPLE_ANIM" timing="0.1" count="5" time="1" curve="668,62;" type="door"/>',
           "  </Image>",
           '  <Image img="IMAGE_LEVEL1_TABLES_%d" x="0" y="0"/>' % (1 + li % 2),
           "</RenderBackground>",
           "<ZeriOvens>",
           '  <ZeriOven name="Oven" guid="cakeoven" upgr_step="1" time="%d" render_after="0" '
           'main_img="IMAGE_CAKEOVEN_LEVEL%d" x="20" y="120" associate_point="%d">' % (6 - li, lvl, OVEN_NODE)]
    for c in cakes:
        out.append('    <Form name="%s" id="%d" image="IMAGE_BUTTON_%s" image_hl="IMAGE_BUTTON_%s_HL"/>'
                   % (SHAPES[c].capitalize(), c, SHAPES[c].upper(), SHAPES[c].upper()))
    out += ["  </ZeriOven>", "</ZeriOvens>", "<Frosters>",
            '  <Froster name="Froster" guid="froster" upgr_step="1" time="%d" render_after="0" '
            'main_img="IMAGE_FROSTER_LEVEL%d" x="180" y="110" associate_point="%d">' % (4 - li, lvl, FROSTER_NODE)]
    for f in frosts:
        out.append('    <Form id="%d" image="IMAGE_FORM_%d" image_hl="IMAGE_FORM_HL_%d"/>' % (f, f, f))
    out += ["  </Froster>", "</Frosters>"]
    if decors:
        dec_names = ["ROSE", "CANDLE", "RINGS", "STRAWBERRY", "SHIP", "SNAIL", "SLYDER", "GRANNY"]
        out += ["<Decorations>",
                '  <Decoration name="Decorator" guid="decorator" upgr_step="1" time="3" render_after="0" '
                'main_img="IMAGE_DECORATION_LEVEL%d" x="470" y="110" associate_point="%d">' % (lvl, DECOR_NODE)]
        for k in decors:
            out.append('    <Form id="%d" image="IMAGE_DECORATION_BUTTON_%s"/>' % (k, dec_names[k]))
        out += ["  </Decoration>", "</Decorations>"]
    out += ["<OtherStuff>",
            '  <Trash name="Bin" main_img="IMAGE_TRASH" wc="1" hc="6" time="0.5" upgr_step="1" '
            'render_after="0" x="650" y="140" associate_point="%d"/>' % TRASH_NODE,
            "</OtherStuff>"]
    write("env_%d_%d.xml" % (li + 1, st), "\n".join(out) + "\n")


# The day panels: the level panel picture (600x450) centred on the 800x600 board, the
# buttons (240x44) on its lower edge.
PANEL = '        <Image img="IMAGE_LEVELSCREEN" x="100" y="75" w="600" h="450"/>'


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
               '  <Level id="%d" x_play="280" y_play="455" x_save="150" y_save="455" '
               'x_continue="410" y_continue="455">' % li]
        for d in range(12):
            day = DAYS[d]
            week = "first" if d < 6 else "second"
            out += ['    <SubLevel id="%d">' % d,
                    '      <StartScreen spacing="4">', PANEL,
                    '        <Text text="%s, %s, %s week" x="140" y="120" w="520" h="40"/>'
                    % (name, day, week),
                    '        <Text text="Take in at least [%BAKER_GOAL] coins before closing time." '
                    'x="140" y="200" w="520" h="120"/>',
                    '        <Button text="Open the shop" text_save="Save"/>',
                    "      </StartScreen>",
                    '      <EndScreenSuccess spacing="4">', PANEL,
                    '        <Text text="Well done! The day is won." x="140" y="110" w="520" h="40"/>',
                    '        <Text text="Cakes served: [%CAKES_SERVED]  Cakes lost: [%CAKES_LOST]  '
                    'Tips: [%CUSTOMER_TIP]  Lost to leaving customers: [%CUSTOMERS_LOST_MONEY]" '
                    'x="140" y="170" w="520" h="150"/>',
                    '        <Text text="Today: [%TOTAL_LEVEL_MONEY]  In the till: [%TOTAL_MONEY]" '
                    'x="140" y="340" w="520" h="60"/>',
                    '        <Button text="Continue" text_save="Save"/>',
                    "      </EndScreenSuccess>",
                    '      <EndScreenFailed spacing="4">', PANEL,
                    '        <Text text="The goal was not reached today." x="140" y="110" w="520" h="40"/>',
                    '        <Text text="Cakes served: [%CAKES_SERVED]  Cakes lost: [%CAKES_LOST]  '
                    'Tips: [%CUSTOMER_TIP]  Lost to leaving customers: [%CUSTOMERS_LOST_MONEY]" '
                    'x="140" y="170" w="520" h="150"/>',
                    '        <Text text="Today: [%TOTAL_LEVEL_MONEY]" x="140" y="340" w="520" h="60"/>',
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
    texts_files()
    return 0


if __name__ == "__main__":
    sys.exit(main())
