#!/usr/bin/python3
"""The content check finds what is wrong in a small staged data folder, and passes a sound one."""
import contextlib
import io
import json
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "content", "tools"))
import check_content  # noqa: E402
import manifest  # noqa: E402
import resource_ids  # noqa: E402

LIST = os.path.join(ROOT, "content", "resources.list")


def png(w, h):
    raw = b"".join(b"\0" + b"\xff\0\0\xff" * w for _ in range(h))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def font(dot_width=4, leave_out=""):
    """A descriptor with every printable ASCII character but those left out; '.' as wide as
    asked."""
    chars = [c for c in check_content.FONT_CHARS if c not in leave_out]
    quoted = ['"%s"' % c if c == "'" else "'%s'" % ("\\\\" if c == "\\" else c) for c in chars]
    widths = [str(dot_width if c == "." else 5) for c in chars]
    return ("Define Chars (%s);\nDefine Widths (%s);\nCreateLayer Face;\n"
            "LayerSetImage Face 'x_face.png';\n" % (", ".join(quoted), ", ".join(widths)))


def png_framed(w, h, cel_h, touch):
    """Transparent cels of w x cel_h, each with an opaque block inside a 2 px margin; in
    the cels listed in touch (cel number -> side) the block reaches that side."""
    rows = []
    for y in range(h):
        cel, cy = divmod(y, cel_h)
        side = touch.get(cel)
        y0 = 0 if side == "top" else 2
        y1 = cel_h if side == "bottom" else cel_h - 2
        x0 = 0 if side == "left" else 2
        x1 = w if side == "right" else w - 2
        row = b"".join(b"\x80\x40\x20\xff" if y0 <= cy < y1 and x0 <= x < x1 else b"\0\0\0\0"
                       for x in range(w))
        rows.append(b"\0" + row)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


class ContentCheckTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.data = os.path.join(self.tmp.name, "app")
        self.sources = os.path.join(self.tmp.name, "src")
        self.meta_path = os.path.join(self.tmp.name, "meta.json")
        self.meta = {}
        manifest.main([LIST, os.path.join(self.data, "properties", "resources.xml")])

    def tearDown(self):
        self.tmp.cleanup()

    def put(self, rel, data, root=None):
        path = os.path.join(root or self.data, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as fh:
            fh.write(data if isinstance(data, bytes) else data.encode())

    def write_meta(self):
        with open(self.meta_path, "w") as fh:
            json.dump(self.meta, fh)

    def run_check(self, *extra):
        self.write_meta()
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_content.main([self.data, LIST, self.meta_path, self.sources] + list(extra))
        return code, out.getvalue()

    def test_sound_partial_folder_passes_and_lists_the_missing_until_strict(self):
        self.put("images/hud.png", png(8, 6))
        self.meta["hud"] = {"w": 8, "h": 6}
        self.put("images/tv_noise.png", png(4, 12))
        self.meta["tv_noise"] = {"w": 4, "h": 12, "cels": 3, "cel_w": 4, "cel_h": 4}
        self.write_meta()
        manifest.main([LIST, os.path.join(self.data, "properties", "resources.xml"),
                       "--meta", self.meta_path])
        self.put("fonts/default.txt", font())
        self.put("fonts/x_face.png", png(2, 2))
        self.put("sounds/cash.ogg", b"OggS....")
        self.put("MainConfig/cakes.xml",
                 '<Cakes><ZeriBase image="IMAGE_HUD" file="MainConfig/cakes.xml"/></Cakes>',
                 self.sources)
        self.put("MainConfig/cakes.xml", "staged", self.data)
        code, out = self.run_check()
        self.assertEqual(code, 0, out)
        self.assertIn("634 resources, 630 missing", out)
        self.assertIn("IMAGE_CUSTOM_POINTER (images/custom_pointer.png)", out)
        self.assertIn("IMAGE_GNOME_RAID (images/gnome_raid.png)", out)  # drawn by name
        self.assertNotIn("IMAGE_HUD (", out)
        code, out = self.run_check("--strict")
        self.assertEqual(code, 1, out)

    def test_faults_are_listed(self):
        self.put("images/hud.png", png(8, 6))
        self.meta["hud"] = {"w": 9, "h": 6}                  # recorded size differs
        self.put("images/tv_noise.png", png(4, 12))
        self.meta["tv_noise"] = {"w": 4, "h": 12, "cels": 3, "cel_w": 4, "cel_h": 4}  # no rows
        self.put("images/clock.png", png(4, 4))               # no record at all
        self.put("fonts/default.txt", font(dot_width=0))       # '.' of width 0
        self.put("fonts/dialog14.txt", font())                # glyph picture missing
        self.put("fonts/creampuff.txt", font(leave_out="_~")) # no underscore nor tilde
        self.put("sounds/cash.ogg", b"RIFF....")              # not Ogg
        self.put("images/bgr0.png", b"\x89PNG" + b"\0" * (1024000 + 10))  # too big for a pack
        self.meta["bgr0"] = {"w": 1, "h": 1}
        self.meta["spare"] = {"w": 1, "h": 1, "family": "ui"}  # made, but no id names it
        self.put("MainConfig/cakes.xml",
                 '<Cakes><ZeriBase img="IMAGE_NOPE" next="MainConfig/none.xml"/>'
                 '<Customer sound_happy="SOUND_CASH" main_img="cake;IMAGE_HUD;"/></Cakes>',
                 self.sources)
        self.put("Broken/bad.xml", "<Cakes>", self.sources)
        # Several top-level elements are a paths file's format; CR line ends and "=" inside
        # a value are not read as the game reads them.
        self.put("MainConfig/pathes_1.xml", '<?xml version="1.0"?>\r\n<CustomerPath/>\r\n'
                 '<Nodes count="1"><Point id="0" x="1" y="1" note="a=b"/></Nodes>', self.sources)
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        for expected in [
                "IMAGE_HUD: picture is 8x6, recorded 9x6",
                "IMAGE_TV_NOISE: manifest grid 1 rows x 1 cols, recorded 3 x 1",
                "IMAGE_CLOCK: images/clock.png has no recorded size",
                "FONT_DEFAULT: has no character of non-zero width for .",
                "FONT_CREAMPUFF: has no character of non-zero width for _~",
                "FONT_DIALOG14: glyph picture x_face.png is missing",
                "SOUND_CASH: sounds/cash.ogg is not an Ogg file",
                "images/bgr0.png: 1024014 bytes, more than a pack entry holds",
                "IMAGE_BGR0: images/bgr0.png is not a PNG picture",
                "MainConfig/cakes.xml: not staged into the data folder",
                'IMAGE_NOPE is no resource id',
                'next="MainConfig/none.xml">: no such file in the data folder',
                'main_img="cake;IMAGE_HUD;">: cake is no resource id',
                "Broken/bad.xml: does not parse",
                "MainConfig/pathes_1.xml: has CR line ends",
                'MainConfig/pathes_1.xml: <Point note="a=b">: "=" inside a value',
                "picture spare (family ui) is made but no id names it"]:
            self.assertIn(expected, out)
        self.assertNotIn("SOUND_CASH is no resource id", out)
        self.assertNotIn("pathes_1.xml: does not parse", out)

    def test_pictures_cut_by_their_frame_are_reported_for_the_families_that_forbid_it(self):
        cases = [  # name, family, record extras, cels, touched cel -> side, expected in report
            ("sound", "machines", {}, 3, {}, None),
            ("flame", "machines", {}, 3, {1: "bottom"}, "1 of 3 cels (from the top left): row 1 col 0 bottom"),
            ("single", "customer", {}, 1, {0: "right"}, "1 of 1 cels (from the top left): row 0 col 0 right"),
            ("lowered", "machines", {"edges_ok": ["top"]}, 2, {0: "top"}, None),
            ("lowered_cut", "machines", {"edges_ok": ["top"]}, 2, {0: "left"}, "row 0 col 0 left"),
            ("doorway", "room", {"edges_ok": True}, 1, {0: "left"}, None),
            ("backdrop", "room", {"opaque": True}, 1, {0: "top"}, None),
            ("not_ruled", "no_such_family", {}, 1, {0: "top"}, None),
        ]
        meta = {}
        for name, family, extra, cels, touch, _ in cases:
            self.put("images/%s.png" % name, png_framed(8, 6 * cels, 6, touch))
            meta[name] = dict(w=8, h=6 * cels, cel_w=8, cel_h=6, cels=cels, family=family, **extra)
        rep = check_content.Report()
        check_content.check_edges(self.data, meta, rep)
        for name, family, _, _, _, expected in cases:
            found = [p for p in rep.problems if p.startswith("picture %s (family %s)" % (name, family))]
            if expected is None:
                self.assertEqual(found, [], name)
            else:
                self.assertEqual(len(found), 1, (name, rep.problems))
                self.assertIn(expected, found[0])

    def test_order_bubbles_of_neighbouring_seats_may_not_overlap(self):
        # The bubble: 10 x 10 with its opaque block 6 wide and high (a 2 px clear margin).
        self.put("images/circle.png", png_framed(10, 10, 10, {}))
        cases = [  # file, seats (x_money, y_money), expected overlapping pairs
            ("pathes_1.xml", [(100, 50), (106, 50), (112, 50)], []),
            ("pathes_2.xml", [(100, 50), (105, 50), (120, 50)], ["seats 1 and 2"]),
            ("pathes_3.xml", [(100, 50), (100, 56), (103, 60)], ["seats 2 and 3"]),
        ]
        for name, seats, _ in cases:
            points = "".join('<Point x="0" y="0" x_money="%d" y_money="%d"/>' % xy for xy in seats)
            self.put("MainConfig/" + name, '<?xml version="1.0"?>\n<CustomerPath>%s</CustomerPath>\n'
                     '<Nodes count="1"><Point id="0" x="1" y="1"/></Nodes>\n' % points, self.sources)
        rep = check_content.Report()
        check_content.check_bubbles(self.data, self.sources, rep)
        for name, _, expected in cases:
            found = [p for p in rep.problems if p.startswith("MainConfig/" + name)]
            self.assertEqual(len(found), len(expected), (name, rep.problems))
            for pair, problem in zip(expected, found):
                self.assertIn(pair, problem)

    def test_hud_texts_must_fit_their_plates(self):
        # Every character of the fixture font is 5 px wide, drawn at 0.95: "Baker Goal
        # Complete!" runs from 430 to 525, "LIVES" from 694 to 717.75.
        self.put("fonts/default.txt", font())
        sound = [(140, 280), (275, 430), (420, 540), (680, 730)]
        cases = [  # plates, a day's name too long for its plate, expected problems
            (sound, False, []),
            ([(140, 280), (275, 430), (420, 530), (680, 730)], False, ['"Baker Goal Complete!"']),
            ([(140, 280), (275, 430), (428, 540), (680, 730)], False,
             ['"Baker Goal $99999"', '"Baker Goal Complete!"']),
            ([(140, 280), (275, 430), (420, 540)], False, ['"LIVES" is written from x 694, on no']),
            (sound, True, ['"WWWW']),
        ]
        for plates, long_day, expected in cases:
            if not long_day:  # a level's own name is not written on the HUD
                self.put("MainConfig/level_1.xml", '<Levels><Level id="0" name="A very long town name">'
                         '<SubLevel id="1" name="Monday"/></Level></Levels>', self.sources)
            else:
                self.put("MainConfig/level_1.xml", '<Levels><Level id="0" name="Town">'
                         '<SubLevel id="1" name="Monday"/><SubLevel id="2" name="%s"/></Level></Levels>'
                         % ("W" * 27), self.sources)
            rep = check_content.Report()
            check_content.check_hud_texts(self.data, self.sources, {"hud": {"text_plates": plates}}, rep)
            self.assertEqual(len(rep.problems), len(expected), (plates, rep.problems))
            for text, problem in zip(expected, rep.problems):
                self.assertIn(text, problem)

    def test_lettering_outside_the_game_faces_is_reported(self):
        svg_dir = os.path.join(self.tmp.name, "svg")
        cases = [  # picture, its SVG text, expected in the report (None: passes)
            ("plain", '<svg><path d="M0,0"/></svg>', None),
            ("caption", '<text font-family="Lobster Two" font-style="italic">Hi</text>', None),
            ("fallback", '<text font-family="DejaVu Sans">Hi</text>', "lettering in DejaVu Sans"),
            ("styled", '<text style="font-family:Liberation Serif;font-size:9px">Hi</text>',
             "lettering in Liberation Serif"),
            ("mixed", '<text font-family="Quicksand">a</text><text font-family=\'Comic\'>b</text>',
             "lettering in Comic,"),
        ]
        meta = {}
        for name, text, _ in cases:
            self.put(name + ".svg", text, svg_dir)
            meta[name] = dict(w=1, h=1, family="screens")
        rep = check_content.Report()
        check_content.check_lettering(svg_dir, meta, rep, families={"Lobster Two", "Quicksand"})
        for name, _, expected in cases:
            found = [p for p in rep.problems if p.startswith("picture %s (family screens)" % name)]
            if expected is None:
                self.assertEqual(found, [], name)
            else:
                self.assertEqual(len(found), 1, (name, rep.problems))
                self.assertIn(expected, found[0])

    def test_pictures_nothing_draws_are_reported_unless_listed_with_a_reason(self):
        code_dir = os.path.join(self.tmp.name, "code")
        self.put("Board.cpp", "g->DrawImage(Res::IMAGE_HUD, 0, 0);\n", code_dir)
        self.put("MainConfig/env.xml", '<Env><Image img="IMAGE_CLOCK"/><Gnome strip="gnome_raid"/></Env>\n',
                 self.sources)
        self.put("list", "[Game]\nSOUND_CASH\nIMAGE_HUD\nIMAGE_CLOCK\nIMAGE_ARROW\nIMAGE_HEART\n"
                 "IMAGE_TRASH\nIMAGE_GNOME_RAID by-name\nIMAGE_GNOME_RUN by-name\n", self.tmp.name)
        rep = check_content.Report()
        check_content.check_drawn(os.path.join(self.tmp.name, "list"), self.sources, code_dir, rep,
                                  not_drawn={"IMAGE_HEART": "kept", "IMAGE_CLOCK": "kept"})
        self.assertEqual(sorted(rep.problems), [
            "IMAGE_ARROW: no code or data file draws it",
            "IMAGE_CLOCK is listed as drawn by nothing, yet code or data draws it",
            "IMAGE_GNOME_RUN: no code or data file draws it",
            "IMAGE_TRASH: no code or data file draws it"])

    def test_the_game_faces_are_the_faces_of_the_font_list(self):
        families = check_content.game_families()
        self.assertIn("Quicksand", families)
        self.assertNotIn("DejaVu Sans", families)

    def test_manifest_out_of_step_with_the_list_is_reported(self):
        path = os.path.join(self.data, "properties", "resources.xml")
        with open(path) as fh:
            text = fh.read()
        with open(path, "w") as fh:
            fh.write(text.replace('<Image id="IMAGE_HUD" path="images/hud.png" nobits3d="true"/>\n', "")
                     .replace('path="sounds/cash"', 'path="sounds/cash.ogg"'))
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        self.assertIn("its ids differ from resources.list", out)
        self.assertIn("('Game', 'Image', 540)", out)
        self.assertIn("SOUND_CASH: path sounds/cash.ogg, expected sounds/cash", out)

    def test_malformed_list_fails_the_check_and_the_id_generator_naming_the_line(self):
        cases = [  # list text, expected problem
            ("[Init]\nFONT_DEFAULT\nFONT_DEFAULT\n", "list:3: FONT_DEFAULT listed twice"),
            ("[Game]\nSOUND_CASH by-name\n", "list:2: SOUND_CASH: only pictures can be drawn by name"),
            ("[Game]\nIMAGE_HUD by-name\nIMAGE_CLOCK\n",
             "list:3: IMAGE_CLOCK: an id after IMAGE_HUD, a picture drawn by name"),
            ("IMAGE_HUD\n", "list:1: IMAGE_HUD comes before any [Group]"),
            ("[Game]\nIMAGE_HUD rows\n", "list:2: 'rows' is not name=value"),
            (None, "list: cannot be read"),
        ]
        for text, expected in cases:
            path = os.path.join(self.tmp.name, "list")
            if text is None:
                os.remove(path)
            else:
                self.put("list", text, self.tmp.name)
            self.write_meta()
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                code = check_content.main([self.data, path, self.meta_path, self.sources])
            self.assertEqual(code, 1, text)
            self.assertIn(expected, out.getvalue())
            with self.assertRaises(SystemExit) as stop:
                resource_ids.main([path, os.path.join(self.tmp.name, "ids.h"),
                                   os.path.join(self.tmp.name, "ids.cpp")])
            self.assertIn(expected, str(stop.exception.code))
            self.assertFalse(os.path.exists(os.path.join(self.tmp.name, "ids.h")))


if __name__ == "__main__":
    unittest.main()
