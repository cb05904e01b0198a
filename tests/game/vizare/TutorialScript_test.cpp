/*
 * Checks how a tutorial script is found and read: an index file maps a position id to a sequence
 * file, and ReadTutorialScript fills a TutorialScript with that file's music and events. The
 * events are stored last-first, so taking them from the back replays the file's order.
 * FindLevelSequence resolves one id against the index. A script that could stall, such as one
 * waiting on a customer never added, or one holding malformed numbers, is refused with one report
 * naming the file, line and attribute, and its event list is left empty.
 */
#include "game/vizare/TutorialScript.h"

#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using datatest::DataFolder;
using datatest::Names;
using datatest::Reports;

const char* const kIndex = "TutorialScreen/levels.xml";

// Flattens one event into a single string so a whole run compares in one assertion. The value
// keeps four characters of std::to_string, so 1.5 prints as 1.50 and -1.5708 as -1.5.
std::string Describe(const TutorialEvent& e) {
  return std::to_string(int(e.mType)) + " " + std::to_string(e.mX) + "," + std::to_string(e.mY) +
         "," + std::to_string(e.mW) + "," + std::to_string(e.mH) +
         " v=" + std::to_string(e.mValue).substr(0, 4) + " id=" + std::to_string(e.mId) + " '" +
         e.mText + "'";
}

TEST(TutorialScriptTest, EventsAreReadInFileOrderAndRunFromTheBack) {
  DataFolder files;
  Reports reports;
  // Only the top-level Level is used. The nested copy points at a file that is never written, yet
  // no report appears.
  files.Write(kIndex, R"(<Levels>
  <Level id="0" seq="T/one.xml"/>
  <Other><Level id="0" seq="T/nested.xml"/></Other>
</Levels>)");
  // Unknown types all read as type 1 with their float: an absent type, lowercase timer, and
  // AddCustomer with a trailing space. An empty h reads as 0, and the Event inside Group is
  // skipped. The nested Sequence's music replaces the outer one.
  files.Write("T/one.xml", R"(<Sequence music="first.ogg">
  <Event type="AddCustomer" id="5" text="1,0,2,"/>
  <Event type="DrawRectText" x="12" y="-3" w="520" h="" id="2" text="Hello &amp; welcome"/>
  <Event/>
  <Event type="timer" float="1.5"/>
  <Event type="AddCustomer " float="2.25"/>
  <Event type="DrawArrow" x="3" y="70" w="64" h="48" id="1" float="-1.5708"/>
  <Group><Event type="WaitForClick" x="1" y="1" w="1" h="1"/></Group>
  <Event type="WaitForCustomerClick" id="5"/>
  <Sequence music="second.ogg"/>
</Sequence>)");
  TutorialScript script;
  ASSERT_TRUE(ReadTutorialScript(files.Config(), kIndex, 0, script));
  EXPECT_TRUE(reports.Empty());
  EXPECT_EQ(script.mMusic, "second.ogg");
  const std::vector<std::string> expected = {
      "0 0,0,0,0 v=0.00 id=5 '1,0,2,'", "2 12,-3,520,0 v=0.00 id=2 'Hello & welcome'",
      "1 0,0,0,0 v=0.00 id=0 ''",       "1 0,0,0,0 v=1.50 id=0 ''",
      "1 0,0,0,0 v=2.25 id=0 ''",       "3 3,70,64,48 v=-1.5 id=1 ''",
      "7 0,0,0,0 v=0.00 id=5 ''",
  };
  std::vector<std::string> run;
  // Popping from the back replays the file's order, so back() holds the first event read.
  while (!script.mEvents.empty()) {
    run.push_back(Describe(script.mEvents.back()));
    script.mEvents.pop_back();
  }
  EXPECT_EQ(run, expected);
}

TEST(TutorialScriptTest, TheIndexGivesTheLastEntryOfAnIdAndNothingForTheRest) {
  DataFolder files;
  Reports reports;
  files.Write(kIndex, R"(<Levels>
  <Level id="0" seq="a.xml"/>
  <Level id="28" seq="b.xml"/>
  <Level id="0" seq="c.xml"/>
  <Level id="3" seq=""/>
</Levels>)");
  struct Case {
    int level, subLevel;
    const char* seq;
  };
  // TutorialIndex(0,1) lands on id 0 and gets c.xml, the later of the two id 0 entries, and
  // TutorialIndex(2,5) lands on id 28. The other two cases expect an empty name, as for an id that
  // is absent or listed with an empty seq.
  for (const Case& c : {Case{0, 1, "c.xml"}, Case{2, 5, "b.xml"}, Case{0, 4, ""}, Case{1, 1, ""}})
    EXPECT_EQ(FindLevelSequence(files.Config(), kIndex, TutorialIndex(c.level, c.subLevel)), c.seq)
        << c.level << "/" << c.subLevel;
  EXPECT_TRUE(reports.Empty());
  // A missing index is a fault, told with its name.
  EXPECT_EQ(FindLevelSequence(files.Config(), "missing.xml", 0), "");
  EXPECT_NE(reports.Only().find("missing.xml: the file is missing"), std::string::npos);
  reports.Clear();
  TutorialScript script;
  // Id 11 is not in the index, so the read fails without a report.
  EXPECT_FALSE(ReadTutorialScript(files.Config(), kIndex, 11, script));
  EXPECT_TRUE(reports.Empty()) << "a position without a tutorial is no fault";

  // The configuration pack wins over the loose file.
  files.WritePacked(kIndex, R"(<Levels><Level id="0" seq="packed.xml"/></Levels>)");
  files.OpenPack();
  EXPECT_EQ(FindLevelSequence(files.Config(), kIndex, 0), "packed.xml");
}

TEST(TutorialScriptTest, AScriptThatCouldNeverEndIsRefusedWithAReport) {
  struct Case {
    const char* name;
    const char* body; // null: the script file is missing
    std::vector<const char*> report;
  };
  const Case cases[] = {
      {"missing file", nullptr, {"s.xml", "missing"}},
      {"no customer",
       R"(<Event type="DrawRectText" text="hi"/><Event type="WaitForClick"/>)",
       {"s.xml", "no AddCustomer"}},
      {"customer without recipe",
       R"(<Event type="AddCustomer" id="4"/>)",
       {"s.xml", "line 2", "AddCustomer 4", "recipe"}},
      {"waits before the customer comes",
       R"(<Event type="WaitForCustomerClick" id="4"/>
<Event type="AddCustomer" id="4" text="0,0,"/>)",
       {"s.xml", "line 2", "WaitForCustomerClick 4"}},
      {"waits for another kind",
       R"(<Event type="AddCustomer" id="4" text="0,0,"/>
<Event type="WaitForCustomerClick" id="5"/>)",
       {"s.xml", "line 3", "WaitForCustomerClick 5"}},
      {"broken xml", R"(<Event type="AddCustomer" id="4" text="0,0,"/><Event)", {"s.xml"}},
      {"a place past the int range",
       R"(<Event type="AddCustomer" id="4" text="0,0,"/>
<Event type="DrawRectText" x="99999999999" w="2147483647" text="hi"/>)",
       {"s.xml", "line 3", "\"x\" is \"99999999999\", not a whole number"}},
      {"a place past its range",
       R"(<Event type="AddCustomer" id="4" text="0,0,"/>
<Event type="DrawRectText" x="100001" text="hi"/>)",
       {"s.xml", "line 3", "\"x\" is \"100001\", it must be -100000 to 100000"}},
      {"a place with a unit",
       R"(<Event type="AddCustomer" id="4" text="0,0,"/>
<Event type="DrawRectText" y="12px" text="hi"/>)",
       {"s.xml", "line 3", "\"y\" is \"12px\", not a whole number"}},
      {"a time that is no number",
       R"(<Event type="AddCustomer" id="4" text="0,0,"/><Event type="Timer" float="nan"/>)",
       {"s.xml", "line 2", "\"float\" is \"nan\", not a number"}},
      {"a recipe that is no list of kinds",
       R"(<Event type="AddCustomer" id="4" text="0,x,"/>)",
       {"s.xml", "line 2", "AddCustomer 4", "\"0,x,\"", "\"x\" is not a whole number"}},
      {"a time past a day",
       R"(<Event type="AddCustomer" id="4" text="0,0,"/><Event type="Timer" float="86401"/>)",
       {"s.xml", "line 2", "\"float\" is \"86401\", it must be -86400 to 86400"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder files;
    Reports reports;
    files.Write(kIndex, R"(<Levels><Level id="0" seq="s.xml"/></Levels>)");
    if (c.body)
      files.Write("s.xml", std::string("<Sequence music=\"m.ogg\">\n") + c.body + "\n</Sequence>");
    TutorialScript script;
    // A stale event placed beforehand proves that a refused read clears the list rather than
    // leaving old events in it.
    script.mEvents.push_back(TutorialEvent());
    EXPECT_FALSE(ReadTutorialScript(files.Config(), kIndex, 0, script));
    EXPECT_TRUE(script.mEvents.empty());
    EXPECT_TRUE(Names(reports.Only(), c.report)) << reports.Only();
  }
}

} // namespace
