// The day's and the tutorial's files, damaged or holding numbers just past their limits, are
// unusable where the game requires them, with a problem naming the file, line and attribute.
#include "game/vizare/LevelEndPanel.h"
#include "game/vizare/LevelStartPanel.h"
#include "game/vizare/TutorialScript.h"
#include "game/vizare/WalkGraph.h"
#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using datatest::DataFolder;
using datatest::Reports;
using datatest::UnusableFiles;

using Loader = std::function<bool(const ConfigSource&)>;

const char* const kPaths = "MainConfig/pathes.xml";
const char* const kTutorials = "TutorialScreen/levels.xml";
const char* const kPanels = "MainConfig/text.xml";

// Each loader builds a fresh reader, so a case sees no state left by the one before.
bool LoadPaths(const ConfigSource& config) { return WalkGraph().Load(config, kPaths); }

// Position 0 matches the Level id="0" entries the cases write.
bool LoadTutorial(const ConfigSource& config) {
  TutorialScript script;
  return ReadTutorialScript(config, kTutorials, 0, script);
}

// Level and sub-level 0 select the Level id="0" and SubLevel id="0" that kPanelIndex and Panel()
// supply.
bool LoadStartPanel(const ConfigSource& config) {
  LevelStartPanel panel;
  panel.mLevel = 0;
  panel.mSubLevelIndex = 0;
  return panel.LoadDefinition(kPanels, config, 0);
}

bool LoadEndPanel(const ConfigSource& config) {
  LevelEndPanel panel;
  panel.mLevel = 0;
  panel.mSubLevelIndex = 0;
  return panel.LoadDefinition(kPanels, config, 0);
}

const char* const kPanelIndex = R"(<Levels><Level id="0" xml="panels/one.xml"/></Levels>)";

std::string Nodes(const std::string& point) {
  return "<Nodes count=\"2\">\n" + point +
         "\n<Point id=\"1\" x=\"0\" y=\"0\"/></Nodes>\n"
         "<Connections><Connection id=\"0\" data=\"1,\"/><Connection id=\"1\" data=\"0,\"/>"
         "</Connections>";
}

// Opens the given number of <a> elements and closes none; forty of them make the reader report
// nesting deeper than it takes.
std::string Deep(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i)
    text += "<a>";
  return text;
}

std::string Panel(const std::string& screen) {
  return "<Levels><Level id=\"0\"><SubLevel id=\"0\">\n" + screen + "</SubLevel></Level></Levels>";
}

// Each case writes only its listed files into a fresh folder. A case with none, like the missing
// paths file, finds every file absent.
TEST(UnusableFilesTest, TheDaysAndTutorialsFilesNameFileLineAndAttribute) {
  const struct Case {
    const char* what;
    Loader load;
    std::map<std::string, std::string> files;
    const char* file;               // the file the problem names
    std::vector<const char*> named; // besides the file
  } cases[] = {
      {"paths: a node past the int range",
       LoadPaths,
       {{kPaths, Nodes(R"(<Point id="0" x="2147483648" y="0"/>)")}},
       kPaths,
       {"line 2", "\"x\" is \"2147483648\", not a whole number"}},
      {"paths: a node past the screen's bound",
       LoadPaths,
       {{kPaths, Nodes(R"(<Point id="0" x="0" y="-100001"/>)")}},
       kPaths,
       {"line 2", "\"y\" is -100001, it must be -100000 to 100000"}},
      {"paths: deep nesting",
       LoadPaths,
       {{kPaths, "<Nodes count=\"2\">" + Deep(40)}},
       kPaths,
       {"nested deeper"}},
      {"paths: missing", LoadPaths, {}, kPaths, {"the file is missing"}},
      {"tutorial: an index id past the int range",
       LoadTutorial,
       {{kTutorials, "<Levels>\n<Level id=\"4294967296\" seq=\"s.xml\"/></Levels>"}},
       kTutorials,
       {"line 2", "\"id\" is \"4294967296\", not a whole number"}},
      {"tutorial: a place with a unit",
       LoadTutorial,
       {{kTutorials, R"(<Levels><Level id="0" seq="s.xml"/></Levels>)"},
        {"s.xml", "<Sequence>\n<Event type=\"AddCustomer\" id=\"1\" text=\"0,0,\"/>\n"
                  "<Event type=\"DrawArrow\" x=\"12px\"/></Sequence>"}},
       "s.xml",
       {"line 3", "\"x\" is \"12px\", not a whole number"}},
      {"start panel: a place past the int range",
       LoadStartPanel,
       {{kPanels, kPanelIndex},
        {"panels/one.xml",
         Panel("<StartScreen>\n<Text text=\"t\" x=\"2147483648\"/></StartScreen>")}},
       "panels/one.xml",
       {"line 3", "Text", "\"x\" is \"2147483648\", not a whole number"}},
      {"start panel: the index has a bad level id",
       LoadStartPanel,
       {{kPanels, "<Levels>\n<Level id=\"0x1FFFFFFFF\" xml=\"panels/one.xml\"/></Levels>"}},
       kPanels,
       {"line 2", "\"id\" is \"0x1FFFFFFFF\", not a whole number"}},
      {"start panel: the panel file is missing",
       LoadStartPanel,
       {{kPanels, kPanelIndex}},
       "panels/one.xml",
       {"no start panel for level 0"}},
      {"end panel: a spacing past the bound",
       LoadEndPanel,
       {{kPanels, kPanelIndex},
        {"panels/one.xml", Panel("<EndScreenSuccess spacing=\"100001\">\n</EndScreenSuccess>")}},
       "panels/one.xml",
       {"line 2", "\"spacing\" is 100001"}},
      {"end panel: broken text",
       LoadEndPanel,
       {{kPanels, kPanelIndex}, {"panels/one.xml", "<Levels><Level id=\"0\">\n<SubLevel"}},
       "panels/one.xml",
       {"line 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder folder;
    for (const auto& [name, text] : c.files)
      folder.Write(name, text);
    Reports reports;
    UnusableFiles unusable;
    // RequireDataFile runs the loader under the given name. It must return false and record
    // exactly one unusable entry for that name.
    EXPECT_FALSE(RequireDataFile("required.xml", [&] { return c.load(folder.Config()); }));
    ASSERT_EQ(unusable.mSeen.size(), 1u);
    EXPECT_EQ(unusable.mSeen[0].first, "required.xml");
    const std::string& problem = unusable.mSeen[0].second;
    // rfind from position 0 is a starts-with test: the problem must open with the named file and a
    // colon.
    EXPECT_EQ(problem.rfind(std::string(c.file) + ": ", 0), 0u) << problem;
    EXPECT_TRUE(datatest::Names(problem, c.named)) << problem;
  }
}

// Healthy files of the same readers are usable: nothing is reported.
TEST(UnusableFilesTest, HealthyFilesAreUsable) {
  // Uses the same loaders over valid files. The panel file holds both a StartScreen and an
  // EndScreenSuccess, so both panel loaders find their screen.
  DataFolder folder;
  folder.Write(kPaths, Nodes(R"(<Point id="0" x="10" y="-20"/>)"));
  folder.Write(kPanels, kPanelIndex);
  folder.Write("panels/one.xml",
               Panel("<StartScreen spacing=\"3\">\n<Text text=\"t\" x=\"1\" y=\"2\" w=\"3\" "
                     "h=\"4\"/></StartScreen><EndScreenSuccess/>"));
  Reports reports;
  UnusableFiles unusable;
  // One UnusableFiles and one Reports span all three loads, so a failure in any of them shows up
  // here.
  for (const Loader& load : {Loader(LoadPaths), Loader(LoadStartPanel), Loader(LoadEndPanel)})
    EXPECT_TRUE(RequireDataFile("required.xml", [&] { return load(folder.Config()); }));
  EXPECT_TRUE(unusable.mSeen.empty());
  // The message after << is only built when the check fails, so Texts()[0] is read only when a
  // report exists.
  EXPECT_TRUE(reports.Empty()) << reports.Texts()[0];
}

} // namespace
