#!/usr/bin/python3
"""The data rules pass the game's own data and find each fault put into a copy of it."""
import os
import re
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "content", "tools"))
import data_rules  # noqa: E402

DATA = os.path.join(ROOT, "content", "data")
END_OF_SCRIPT = '  <Event type="WaitForClick" x="0" y="0" w="800" h="600"/>\n'

# (what is broken, file, text replaced (first occurrence; a regex when it starts with ^),
#  replacement, a piece of the message expected)
FAULTS = [
    ("cake type out of place", "MainConfig/cakes.xml", '<Zeri id="1"', '<Zeri id="7"',
     "its id must be its position, 1"),
    ("frosting out of place", "MainConfig/cakes.xml", '<ZeriFrost id="1"', '<ZeriFrost id="2"',
     "must have its position, 1, as id"),
    ("no cookie last", "MainConfig/cakes.xml", '<ZeriCookie id="0" image="IMAGE_COOKIE"/>', "",
     "the last type must be the cookie"),
    ("a shape short of a decoration", "MainConfig/cakes.xml",
     '<ZeriDecoration id="7" height="0" height_d="29" height_sm="0" height_sm_d="0" xDec="0" '
     'image="IMAGE_ZERI_DEC_TREE_8" image_sm="IMAGE_ZERI_DEC_TREE_SM_8"/>', "",
     "has 4 frostings and 7 decorations, the first type 4 and 8"),
    ("hearts after a customer", "MainConfig/customers.xml", "</Customers>",
     '<HeartAnimation id="in" img="IMAGE_HEART_IN" count="8"/></Customers>', "after a customer"),
    ("menu of 0", "MainConfig/customers.xml", 'menu="2.5"', 'menu="0"', '"menu" must be above 0'),
    ("item list without its last ;", "MainConfig/customers.xml", 'tv="cartoon,1;animals,1;news,-1;"',
     'tv="cartoon,1;animals,1;news,-1"', 'must end every item with ";"'),
    ("steal frame past the strip", "MainConfig/customers.xml", 'steal_frame="6"', 'steal_frame="12"',
     '"steal_frame" must be a frame'),
    ("scripted customer after the others", "MainConfig/customers_1.xml", "  </Level>",
     '    <Customer id="0" guid="boy" time="3" zeri="0,10;" frost="0,10;" decor="0,10;"/>\n  </Level>',
     "a scripted customer (with time) after the others"),
    ("no scripted customer", "MainConfig/customers_1.xml", r'^( time="\d+")( zeri)', r" percentage='0'\2",
     None),
    ("more customers than seats", "MainConfig/customers_1.xml", 'max_on_level="3"', 'max_on_level="9"',
     "must be 1 to the 6 seats"),
    ("one-way corridor", "MainConfig/pathes_1.xml", '<Connection id="0" data="2,3,7,"/>',
     '<Connection id="0" data="2,7,"/>', "node 3 leads to 0 but not back"),
    ("integer list without its last ,", "MainConfig/pathes_1.xml", '<Connection id="0" data="2,3,7,"/>',
     '<Connection id="0" data="2,3,7"/>', 'must end every number with ","'),
    ("node count", "MainConfig/pathes_1.xml", '<Nodes count="18">', '<Nodes count="19">',
     'count="19" but 18 points'),
    ("cut-off node", "MainConfig/pathes_1.xml", r'^<Connection id="17" data="[\d,]+"/>',
     '<Connection id="17" data=""/>', None),
    ("machines before the layers", "MainConfig/env_1_1.xml", "<RenderBackground>",
     "<OtherStuff/>\n<RenderBackground>", "(RenderBackground) must come first"),
    ("shop item never sold", "MainConfig/upgrades_1.xml", 'guid="cookieoven" upgr_step="1"',
     'guid="cookieoven" upgr_step="2"', 'sells no step 1 of "cookieoven"'),
    ("machine without upgr_step 1", "MainConfig/env_1_1.xml", 'guid="froster" upgr_step="1"',
     'guid="froster" upgr_step="2"', 'needs upgr_step="1"'),
    ("work time of 0", "MainConfig/env_1_1.xml", 'guid="froster" upgr_step="1" time="4"',
     'guid="froster" upgr_step="1" time="0"', '"time" must be above 0'),
    ("cel count of 0", "MainConfig/env_1_1.xml", 'hc="6"', 'hc="0"', '"hc" must be above 0'),
    ("walk point off the graph", "MainConfig/env_1_1.xml", 'associate_point="17"',
     'associate_point="40"', "is no node of the walk graph"),
    ("upgrade step 0", "MainConfig/upgrades_1.xml", 'guid="tvset" upgr_step="2"',
     'guid="tvset" upgr_step="0"', "must name a guid and a step from 1"),
    ("customer without a recipe", "TutorialScreen/tutorial_1.xml", 'text="0,0,0,"', 'text=""',
     "has no recipe"),
    ("unknown event", "TutorialScreen/tutorial_1.xml", 'type="Timer"', 'type="timer"',
     "no event of that kind"),
    ("no coins collected", "TutorialScreen/tutorial_1.xml", END_OF_SCRIPT * 8, "",
     "must end with customer 1 ordering, being served and paying"),
    ("script missing", "TutorialScreen/levels.xml", "tutorial_3.xml", "tutorial_9.xml",
     "TutorialScreen/tutorial_9.xml: no such data file"),
]


class DataRulesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.data = os.path.join(self.tmp.name, "data")
        shutil.copytree(DATA, self.data)

    def tearDown(self):
        self.tmp.cleanup()

    def problems(self):
        found = []
        data_rules.check(self.data, found.append)
        return found

    def break_file(self, rel, old, new):
        path = os.path.join(self.data, rel)
        with open(path) as fh:
            text = fh.read()
        if old.startswith("^"):
            changed = re.sub(old[1:], new, text, flags=re.M)
        else:
            self.assertIn(old, text, "%s no longer holds the text this case breaks" % rel)
            changed = text.replace(old, new, 1)
        self.assertNotEqual(changed, text, rel)
        with open(path, "w") as fh:
            fh.write(changed)

    def test_the_games_data_keeps_every_rule(self):
        self.assertEqual(self.problems(), [])

    def test_each_fault_is_found(self):
        for name, rel, old, new, expected in FAULTS:
            with self.subTest(name):
                shutil.rmtree(self.data)
                shutil.copytree(DATA, self.data)
                self.break_file(rel, old, new)
                found = self.problems()
                self.assertTrue(found, "nothing found")
                if expected:
                    self.assertTrue(any(expected in p for p in found), "\n".join(found))

    def test_a_file_too_big_for_a_pack_entry(self):
        with open(os.path.join(self.data, "MainConfig", "big.xml"), "w") as fh:
            fh.write("<a/>" + " " * data_rules.MAX_ENTRY)
        self.assertEqual([p for p in self.problems() if "big.xml" in p],
                         ["MainConfig/big.xml: %d bytes, more than a pack entry holds (%d)"
                          % (data_rules.MAX_ENTRY + 4, data_rules.MAX_ENTRY)])


if __name__ == "__main__":
    unittest.main()
