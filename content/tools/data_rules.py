#!/usr/bin/python3
"""The rules the game's loaders and its play rely on, checked over the data sources
(content/data): what no loader refuses but play needs, and what a loader would only report
at run time.  check(sources, bad) calls bad(text) once per broken rule.

  cakes        Zeri ids, and each type's frosting and decoration ids, equal their positions;
               every shape has one base and the same number of frostings and decorations;
               the last type, and only it, is the cookie
  customers    the HeartAnimation rows come before the customers; "menu" above 0; a
               gnome's guid is a machine it can raid and its steal frame lies in its strip
  career       the level files, and every file they name, exist
  arrivals     every day's table has a scripted customer, the scripted ones first, no more
               customers at once than seats; gnome visits bring at least one gnome
  paths        "count" nodes numbered from 0, at most 99 (at least 12 where a tutorial is
               played), every connection both ways, every node reachable from node 0
  rooms        the render layers come first; a machine is there from the start
               (upgr_step="1") or sold by the level's upgrades file from step 1
               (upgr_step="0"); work times and cel counts above 0; walk points on the graph
  upgrades     every entry names a guid and a step of 1 or more
  tutorials    the index names existing scripts; events of the eight kinds; every
               AddCustomer has a recipe; every script ends with its last customer ordering,
               being served and paying; rectangles on the board
  lists        integer lists end every number with ","; item lists end every item with ";"
  sizes        every data file fits a pack entry
"""
import os
import re
import xml.etree.ElementTree as ET

MAX_ENTRY = 1024000 - 1
BOARD_W, BOARD_H = 800, 600
MAX_NODES = 99
TUTORIAL_NODES = 12
MACHINES = ("Froster", "Decoration", "Trash", "Shelf", "CookieOven", "DisplayCase", "ZeriOven",
            "TVSet")
TIMED = ("Froster", "Decoration", "Trash", "CookieOven", "ZeriOven", "TVSet")
GNOME_TARGETS = ("froster", "decorator", "cakeoven")
EVENTS = ("AddCustomer", "Timer", "DrawRectText", "DrawArrow", "WaitForClick", "RemoveRectText",
          "RemoveArrow", "WaitForCustomerClick")
INT_LIST = re.compile(r"^(\s*-?\d+,)+$")
ITEM_LIST = re.compile(r"^([^;]+;)+$")


def parse(path):
    """A data file's top-level elements under a wrapper of our own (paths and room files
    have several)."""
    with open(path, "rb") as f:
        text = f.read()
    text = re.sub(rb"^\s*<\?xml[^>]*\?>", b"", text, count=1)
    return ET.fromstring(b"<_file>" + text + b"</_file>")


def number(text, kind=float):
    try:
        return kind(text)
    except (TypeError, ValueError):
        return None


class Rules:
    def __init__(self, sources, bad):
        self.sources = sources
        self.bad = bad
        self.cache = {}

    def load(self, rel, who=None):
        """The parsed file, or None when it is missing (reported when another file names it)
        or broken (reported by the generic check)."""
        if rel in self.cache:
            return self.cache[rel]
        path = os.path.join(self.sources, rel)
        root = None
        if not os.path.isfile(path):
            if who:
                    self.bad("%s: no such data file (named by %s)" % (rel, who))
        else:
            try:
                root = parse(path)
            except ET.ParseError:
                pass  # the generic check reports files that do not parse
        self.cache[rel] = root
        return root

    def int_list(self, where, value):
        if not INT_LIST.match(value):
            self.bad('%s: "%s" must end every number with ","' % (where, value))

    def item_list(self, where, value):
        if value and not ITEM_LIST.match(value):
            self.bad('%s: "%s" must end every item with ";"' % (where, value))

    # ------------------------------------------------------------------ cakes
    def cakes(self):
        root = self.load("MainConfig/cakes.xml")
        if root is None:
            return
        types = root.findall("Cakes/Zeri")
        counts = None
        for pos, zeri in enumerate(types):
            where = 'MainConfig/cakes.xml: <Zeri id="%s">' % zeri.get("id")
            if number(zeri.get("id"), int) != pos:
                self.bad("%s: its id must be its position, %d" % (where, pos))
            cookie = zeri.find("ZeriCookie") is not None
            if cookie != (pos == len(types) - 1):
                self.bad("%s: %s" % (where, "the cookie must be the last type" if cookie
                                     else "the last type must be the cookie (a ZeriCookie)"))
            if cookie:
                continue
            if len(zeri.findall("ZeriBase")) != 1:
                self.bad("%s: needs exactly one ZeriBase" % where)
            parts = []
            for tag in ("ZeriFrost", "ZeriDecoration"):
                elements = zeri.findall(tag)
                for i, e in enumerate(elements):
                    if number(e.get("id"), int) != i:
                        self.bad('%s: <%s id="%s"> must have its position, %d, as id'
                                 % (where, tag, e.get("id"), i))
                parts.append(len(elements))
            if counts is None:
                counts = parts
            elif parts != counts:
                self.bad("%s: has %d frostings and %d decorations, the first type %d and %d"
                         % (where, parts[0], parts[1], counts[0], counts[1]))

    # ------------------------------------------------------------------ customers
    def customers(self):
        root = self.load("MainConfig/customers.xml")
        if root is None:
            return {}
        kinds = {}
        seen_customer = False
        for e in root.find("Customers") if root.find("Customers") is not None else []:
            if e.tag == "HeartAnimation" and seen_customer:
                self.bad('MainConfig/customers.xml: <HeartAnimation id="%s"> after a customer: '
                         "the customers before it lack that row" % e.get("id"))
            elif e.tag == "Customer":
                seen_customer = True
                where = 'MainConfig/customers.xml: <Customer guid="%s">' % e.get("guid")
                kinds[number(e.get("id"), int)] = e.get("guid")
                menu = number(e.get("menu"))
                if menu is None or menu <= 0:
                    self.bad('%s: "menu" must be above 0' % where)
                for name in ("tv", "xtrahearts"):
                    self.item_list(where + " " + name, e.get(name, ""))
                for a in e.findall("Animation"):
                    self.item_list(where + " Animation curve", a.get("curve", ""))
            elif e.tag == "Gnome":
                where = 'MainConfig/customers.xml: <Gnome guid="%s">' % e.get("guid")
                if e.get("guid") not in GNOME_TARGETS:
                    self.bad("%s: raids no machine (guid one of %s)" % (where, ", ".join(GNOME_TARGETS)))
                rows = [number(i.get("rows"), int) for i in e.findall("Image") if i.get("id") == "ID_LINE"]
                steal = number(e.get("steal_frame"), int)
                if not rows or steal is None or not 0 <= steal < (rows[0] or 0):
                    self.bad('%s: "steal_frame" must be a frame of its ID_LINE strip' % where)
        return kinds

    # ------------------------------------------------------------------ paths
    def paths(self, rel, min_nodes):
        """The node count of a paths file (0 when unusable) and its seat count."""
        root = self.load(rel, "a level file")
        if root is None:
            return 0, 0
        seats = len(root.findall("CustomerPath/Point"))
        nodes_el = root.find("Nodes")
        if nodes_el is None:
            self.bad("%s: no Nodes" % rel)
            return 0, seats
        points = nodes_el.findall("Point")
        n = len(points)
        if number(nodes_el.get("count"), int) != n:
            self.bad('%s: Nodes count="%s" but %d points' % (rel, nodes_el.get("count"), n))
        for i, p in enumerate(points):
            if number(p.get("id"), int) != i:
                self.bad('%s: node <Point id="%s"> must have its position, %d, as id' % (rel, p.get("id"), i))
        if n > MAX_NODES:
            self.bad("%s: %d nodes, at most %d" % (rel, n, MAX_NODES))
        if n < max(1, min_nodes):
            self.bad("%s: %d nodes, the tutorial's walks need at least %d" % (rel, n, min_nodes))
        links = {i: set() for i in range(n)}
        for c in root.findall("Connections/Connection"):
            a = number(c.get("id"), int)
            data = c.get("data", "")
            where = '%s: <Connection id="%s">' % (rel, c.get("id"))
            if data:
                self.int_list(where, data)
            if a not in links:
                self.bad("%s: no such node" % where)
                continue
            for t in re.findall(r"-?\d+", data):
                b = int(t)
                if b not in links:
                    self.bad("%s: leads to node %d, which does not exist" % (where, b))
                else:
                    links[a].add(b)
        for a in links:
            for b in links[a]:
                if a not in links[b]:
                    self.bad("%s: node %d leads to %d but not back" % (rel, a, b))
        if n:
            reach, todo = {0}, [0]
            while todo:
                for b in links[todo.pop()]:
                    if b not in reach:
                        reach.add(b)
                        todo.append(b)
            if len(reach) != n:
                self.bad("%s: nodes %s cannot be reached from node 0"
                         % (rel, ", ".join(str(i) for i in sorted(set(links) - reach))))
        return n, seats

    # ------------------------------------------------------------------ arrivals
    def arrivals(self, rel, seats, days, kinds):
        root = self.load(rel, "a level file")
        if root is None:
            return
        tables = {}
        for level in root.findall("Levels/Level"):
            where = '%s: <Level id="%s">' % (rel, level.get("id"))
            tables[number(level.get("id"), int)] = level
            most = number(level.get("max_on_level"), int)
            if most is None or most < 1 or most > seats:
                self.bad('%s: max_on_level="%s" must be 1 to the %d seats'
                         % (where, level.get("max_on_level"), seats))
            scripted, others = 0, False
            for e in level:
                if e.tag == "Customer":
                    if kinds and number(e.get("id"), int) not in kinds:
                        self.bad('%s: <Customer id="%s"> is no customer kind' % (where, e.get("id")))
                    for name in ("zeri", "frost", "decor"):
                        self.item_list("%s <Customer> %s" % (where, name), e.get(name, ""))
                    if e.get("time"):
                        scripted += 1
                        if others:
                            self.bad("%s: a scripted customer (with time) after the others" % where)
                    else:
                        others = True
                elif e.tag == "Gnome":
                    if e.get("guid") not in GNOME_TARGETS or (number(e.get("num"), int) or 0) < 1:
                        self.bad('%s: <Gnome guid="%s" num="%s"> raids nothing'
                                 % (where, e.get("guid"), e.get("num")))
            if not scripted:
                self.bad("%s: no scripted customer (a Customer with time)" % where)
        for day in days:
            if day not in tables:
                self.bad("%s: no arrival table for day %s" % (rel, day))

    # ------------------------------------------------------------------ rooms
    def room(self, rel, nodes, sold):
        """sold: guid -> lowest step the level's upgrades file sells; None for the tutorial,
        whose room is never pruned."""
        root = self.load(rel, "a level file" if sold is not None else None)
        if root is None:
            return
        if len(root) == 0 or root[0].tag != "RenderBackground":
            self.bad("%s: the render layers (RenderBackground) must come first" % rel)
        for group in root:
            for anim in group.iter("ImageAnimation"):
                where = '%s: <ImageAnimation img="%s">' % (rel, anim.get("img"))
                for name in ("count", "timing", "time"):
                    if (number(anim.get(name)) or 0) <= 0:
                        self.bad('%s: "%s" must be above 0' % (where, name))
                self.item_list(where + " curve", anim.get("curve", ""))
            for m in group:
                if m.tag not in MACHINES:
                    continue
                where = '%s: <%s name="%s">' % (rel, m.tag, m.get("name"))
                step = m.get("upgr_step")
                if step == "0" and sold is not None:
                    if sold.get(m.get("guid")) != 1:
                        self.bad("%s: waits in the shop (upgr_step 0) but the upgrades file sells "
                                 'no step 1 of "%s"' % (where, m.get("guid")))
                elif step != "1":
                    self.bad('%s: a machine there from the start needs upgr_step="1"' % where)
                if m.tag in TIMED and (number(m.get("time")) or 0) <= 0:
                    self.bad('%s: "time" must be above 0' % where)
                cels = ["wc", "hc"] if m.tag == "Trash" else []
                cels += ["noise_anim_count"] if m.get("noise_img") else []
                for name in cels:
                    if (number(m.get(name), int) or 0) < 1:
                        self.bad('%s: "%s" must be above 0' % (where, name))
                walk = number(m.get("associate_point"), int)
                if walk is None or not 0 <= walk < max(nodes, 1):
                    self.bad('%s: associate_point="%s" is no node of the walk graph'
                             % (where, m.get("associate_point")))
                for form in m:
                    if form.get("image_anim"):
                        for name in ("count_anim", "count_anim_vert"):
                            if form.get(name) and (number(form.get(name), int) or 0) < 1:
                                self.bad('%s: <%s id="%s"> "%s" must be above 0'
                                         % (where, form.tag, form.get("id"), name))

    # ------------------------------------------------------------------ upgrades
    def upgrades(self, rel):
        """guid -> the lowest step sold."""
        root = self.load(rel, "a level file")
        sold = {}
        if root is None:
            return sold
        top = root.find("LevelAddEnv")
        if top is None:
            self.bad("%s: no LevelAddEnv" % rel)
            return sold
        for e in top:
            step = number(e.get("upgr_step"), int)
            if not e.get("guid") or step is None or step < 1:
                self.bad('%s: <%s guid="%s" upgr_step="%s"> must name a guid and a step from 1'
                         % (rel, e.tag, e.get("guid"), e.get("upgr_step")))
                continue
            if e.get("time") is not None and (number(e.get("time")) or 0) <= 0:
                self.bad('%s: <%s guid="%s"> "time" must be above 0' % (rel, e.tag, e.get("guid")))
            sold[e.get("guid")] = min(step, sold.get(e.get("guid"), step))
        return sold

    # ------------------------------------------------------------------ tutorials
    def tutorials(self, kinds):
        """The career positions that have a tutorial."""
        root = self.load("TutorialScreen/levels.xml")
        positions = set()
        if root is None:
            return positions
        for level in root.findall("Levels/Level"):
            pos = number(level.get("id"), int)
            seq = level.get("seq", "")
            if pos is None or pos < 0 or not seq:
                self.bad('TutorialScreen/levels.xml: <Level id="%s" seq="%s"> needs a position and '
                         "a script" % (level.get("id"), seq))
                continue
            positions.add(pos)
            self.script(seq, kinds)
        return positions

    def script(self, rel, kinds):
        root = self.load(rel, "TutorialScreen/levels.xml")
        if root is None:
            return
        events = root.findall("Sequence/Event")
        drawn = {"RemoveRectText": set(), "RemoveArrow": set()}
        customers = []
        for i, e in enumerate(events):
            kind = e.get("type", "")
            where = '%s: event %d <Event type="%s">' % (rel, i + 1, kind)
            if kind not in EVENTS:
                self.bad("%s: no event of that kind (%s)" % (where, ", ".join(EVENTS)))
                continue
            rect = [number(e.get(k, "0"), int) for k in ("x", "y", "w", "h")]
            if kind in ("DrawRectText", "WaitForClick") and (
                    None in rect or rect[0] < 0 or rect[1] < 0 or rect[2] <= 0 or rect[3] <= 0
                    or rect[0] + rect[2] > BOARD_W or rect[1] + rect[3] > BOARD_H):
                self.bad("%s: its rectangle lies off the board" % where)
            if kind == "AddCustomer":
                recipe = e.get("text", "")
                if not recipe:
                    self.bad("%s: has no recipe (text)" % where)
                else:
                    self.int_list(where + " text", recipe)
                    if not 2 <= recipe.count(",") <= 5:
                        self.bad("%s: a recipe has 2 to 5 entries" % where)
                if kinds and number(e.get("id"), int) not in kinds:
                    self.bad('%s: id="%s" is no customer kind' % (where, e.get("id")))
                customers.append(e.get("id"))
            elif kind == "DrawRectText":
                drawn["RemoveRectText"].add(e.get("id"))
            elif kind == "DrawArrow":
                drawn["RemoveArrow"].add(e.get("id"))
            elif kind in drawn and e.get("id") not in drawn[kind]:
                self.bad('%s: removes id="%s", which nothing drew' % (where, e.get("id")))
            elif kind == "WaitForCustomerClick" and e.get("id") not in customers:
                self.bad('%s: waits for customer %s, whom no AddCustomer brought' % (where, e.get("id")))
        # The tutorial ends only when money is collected: after the last customer comes in,
        # she must be clicked to order and to be served, and a click must follow to collect.
        if not customers:
            self.bad("%s: no customer: the tutorial could never end" % rel)
            return
        last = max(i for i, e in enumerate(events) if e.get("type") == "AddCustomer")
        clicks = [i for i, e in enumerate(events)
                  if i > last and e.get("type") == "WaitForCustomerClick" and e.get("id") == customers[-1]]
        if len(clicks) < 2 or not any(e.get("type") == "WaitForClick" for e in events[clicks[-1] + 1:]):
            self.bad("%s: must end with customer %s ordering, being served and paying (two clicks "
                     "on her, then a click for the coins)" % (rel, customers[-1]))

    # ------------------------------------------------------------------ career
    def career(self, kinds, tutorial_positions):
        root = self.load("MainConfig/levels_career.xml")
        if root is None:
            return
        for li, entry in enumerate(root.findall("Levels/Level")):
            rel = entry.get("xml", "")
            level_root = self.load(rel, "MainConfig/levels_career.xml") if rel else None
            if level_root is None:
                continue
            for level in level_root.findall("Levels/Level"):
                where = '%s: <Level id="%s">' % (rel, level.get("id"))
                files = {a: level.get(a, "") for a in ("name_xml_pathes", "name_xml_customers",
                                                       "name_xml_upgrades", "name_xml_text",
                                                       "name_xml_avatar")}
                for a, f in files.items():
                    if not f:
                        self.bad("%s: names no %s" % (where, a))
                days = [d.get("id") for d in level.findall("SubLevel")]
                tutorial_here = any(li * 12 <= p < li * 12 + 12 for p in tutorial_positions)
                nodes, seats = self.paths(files["name_xml_pathes"],
                                          TUTORIAL_NODES if tutorial_here else 1) \
                    if files["name_xml_pathes"] else (0, 0)
                if files["name_xml_customers"]:
                    self.arrivals(files["name_xml_customers"], seats,
                                  [number(d, int) for d in days], kinds)
                sold = self.upgrades(files["name_xml_upgrades"]) if files["name_xml_upgrades"] else {}
                for day in level.findall("SubLevel"):
                    stuff = day.get("name_xml_stuff", "")
                    if not stuff:
                        self.bad('%s: <SubLevel id="%s"> names no room (name_xml_stuff)' % (where, day.get("id")))
                    elif stuff not in self.rooms_done:
                        self.rooms_done.add(stuff)
                        self.room(stuff, nodes, sold)
                if li == 0 and files["name_xml_pathes"]:
                    self.first_nodes = nodes

    # ------------------------------------------------------------------ sizes
    def sizes(self):
        for folder, _, files in os.walk(self.sources):
            for f in files:
                p = os.path.join(folder, f)
                if os.path.getsize(p) > MAX_ENTRY:
                    self.bad("%s: %d bytes, more than a pack entry holds (%d)"
                             % (os.path.relpath(p, self.sources), os.path.getsize(p), MAX_ENTRY))

    def run(self):
        self.rooms_done = set()
        self.first_nodes = 0
        self.cakes()
        kinds = self.customers()
        positions = self.tutorials(kinds)
        self.career(kinds, positions)
        # The tutorial's room walks on the first level's floor.
        if self.load("TutorialScreen/level_env.xml") is not None:
            self.room("TutorialScreen/level_env.xml", self.first_nodes, None)
        self.sizes()


def check(sources, bad):
    Rules(sources, bad).run()
