// Damaged and hostile copies of the game's data files through every reader: each is refused
// with a report that names the file, and none may crash (the sanitizer build runs these).
#include "game/data/ArrivalLevelReader.h"
#include "game/data/CareerLevelReader.h"
#include "game/data/CustomerCatalog.h"
#include "game/data/EnvironmentFile.h"
#include "game/data/UpgradesFile.h"
#include "game/data/ZeriCatalog.h"
#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using datatest::DataFolder;
using datatest::Reports;
using datatest::UnusableFiles;

// Concatenates count copies of part; a count of 0 gives an empty string.
std::string Repeat(const std::string& part, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += part;
  return text;
}

// One entry per file reader, so every test below runs the same texts through each of them.
struct Reader {
  // The name the numbers test looks readers up by.
  const char* name;
  // The root element of the reader's files.
  const char* root;
  // Reads the file; true when it was taken.
  std::function<bool(const ConfigSource&, const std::string&)> read;
  // A reader that keeps what came before a damage answers true; its report is what counts.
  bool keepsWhatCameBefore = false;
};

// Built once; the numbers test keeps pointers into this vector, which stay valid because it is
// never changed.
const std::vector<Reader>& Readers() {
  static const std::vector<Reader> kReaders = {
      {"customers", "Customers",
       [](const ConfigSource& c, const std::string& f) { return CustomerCatalog().Load(c, f); }},
      {"cakes", "Cakes",
       [](const ConfigSource& c, const std::string& f) { return ZeriCatalog().Load(c, f); }},
      {"arrival levels", "Levels",
       [](const ConfigSource& c, const std::string& f) {
         std::vector<ArrivalLevel> levels;
         return ArrivalLevelReader(c, nullptr).ReadLevels(f, levels);
       }},
      {"seats", "CustomerPath",
       [](const ConfigSource& c, const std::string& f) {
         std::vector<CustomerSeat> seats;
         return ArrivalLevelReader(c, nullptr).ReadSeats(f, seats);
       }},
      {"career list", "Levels",
       [](const ConfigSource& c, const std::string& f) {
         std::vector<CareerLevel> levels;
         return CareerLevelReader(c).ReadCareer(f, levels);
       }},
      {"level file", "Levels",
       [](const ConfigSource& c, const std::string& f) {
         std::vector<CareerLevel> levels;
         return CareerLevelReader(c).ReadLevelFile(f, levels);
       }},
      {"upgrades", "LevelAddEnv",
       [](const ConfigSource& c, const std::string& f) { return UpgradesFile().Load(f, c); }},
      {"environment", "Frosters",
       [](const ConfigSource& c, const std::string& f) { return EnvironmentFile().Load(f, c); },
       true},
  };
  return kReaders;
}

// Five damages: 5000 nested roots, 5000 Level elements nested under one root, the same behind
// comments that hide closing tags so the depth stays 5000, a file that stops inside an attribute
// value, and a closing tag that matches nothing.
std::vector<std::pair<const char*, std::string>> HostileTexts(const std::string& root) {
  const std::string open = "<" + root + ">";
  return {
      {"nested at the top", Repeat(open, 5000)},
      {"nested inside the root", open + Repeat("<Level>", 5000)},
      {"nested behind comments", open + Repeat("<Level><!--</Level></Level>-->", 5000)},
      {"truncated in a tag", open + "<Level id=\"1\" time=\"0"},
      {"unclosed", open + "<Level id=\"1\"></Other>"},
  };
}

TEST(HostileFilesTest, EveryReaderRefusesDamagedTextNamingTheFile) {
  for (const Reader& reader : Readers()) {
    for (const auto& [damage, text] : HostileTexts(reader.root)) {
      // A fresh folder and Reports for each reader and damage, so one case's report cannot satisfy
      // another.
      DataFolder folder;
      Reports reports;
      folder.Write("MainConfig/hostile.xml", text);
      const bool taken = reader.read(folder.Config(), "MainConfig/hostile.xml");
      if (!reader.keepsWhatCameBefore) {
        // The environment reader may answer true; for it only the report is checked.
        EXPECT_FALSE(taken) << reader.name << ", " << damage;
      }
      ASSERT_FALSE(reports.Empty()) << reader.name << ", " << damage;
      // The first report must contain the file's path.
      EXPECT_NE(reports.Texts()[0].find("MainConfig/hostile.xml"), std::string::npos)
          << reader.name << ", " << damage << ": " << reports.Texts()[0];
    }
  }
}

TEST(HostileFilesTest, TheSameTextsFromAConfigurationPackAreRefusedToo) {
  for (const Reader& reader : Readers()) {
    DataFolder folder;
    // Numbers that vary keep the text below the pack's compression-ratio bound.
    std::string text = std::string("<") + reader.root + ">";
    for (int i = 0; i < 5000; ++i)
      text += "<Deep n=\"" + std::to_string(i * 7919 % 10007) + "\">";
    folder.WritePacked("MainConfig/hostile.xml", text);
    folder.OpenPack();
    Reports reports;
    const bool taken = reader.read(folder.Config(), "MainConfig/hostile.xml");
    if (!reader.keepsWhatCameBefore) {
      EXPECT_FALSE(taken) << reader.name;
    }
    ASSERT_FALSE(reports.Empty()) << reader.name;
    // A pack entry nested 5000 deep is refused with a report saying it is nested deeper than
    // allowed.
    EXPECT_NE(reports.Texts()[0].find("nested deeper"), std::string::npos) << reports.Texts()[0];
  }
}

// Every damaged text makes the file unusable where the game requires it, the environment's
// (whose reader keeps what came before a damage) included.
TEST(HostileFilesTest, ARequiredFileWithDamagedTextIsUnusable) {
  for (const Reader& reader : Readers()) {
    for (const auto& [damage, text] : HostileTexts(reader.root)) {
      DataFolder folder;
      Reports reports;
      UnusableFiles unusable;
      folder.Write("MainConfig/hostile.xml", text);
      // RequireDataFile must answer false even for the environment reader, whose own read may
      // answer true.
      EXPECT_FALSE(
          RequireDataFile("MainConfig/hostile.xml",
                          [&] { return reader.read(folder.Config(), "MainConfig/hostile.xml"); }))
          << reader.name << ", " << damage;
      // Exactly one unusable file is recorded, as a pair of path and problem.
      ASSERT_EQ(unusable.mSeen.size(), 1u) << reader.name << ", " << damage;
      EXPECT_EQ(unusable.mSeen[0].first, "MainConfig/hostile.xml");
      // rfind with a start of 0 checks that the problem begins with the path.
      EXPECT_EQ(unusable.mSeen[0].second.rfind("MainConfig/hostile.xml", 0), 0u)
          << reader.name << ", " << damage << ": " << unusable.mSeen[0].second;
    }
  }
}

// A number just past what its type or use allows is refused, and the file with it is
// unusable, with a problem naming the file, the line and the attribute.
TEST(HostileFilesTest, NumbersJustPastTheirLimitsMakeTheFileUnusable) {
  // Every attribute but max_on_level, which each arrival case appends.
  const std::string level = R"(<Level id="1" time="0" min_time_toarrive="1" max_time_toarrive="2")";
  const std::string subLevel =
      R"(<Levels><Level id="1" name="L" name_xml_pathes="p" name_xml_customers="c"
 name_xml_avatar="a">
<SubLevel id="1" name="D" name_xml_stuff="s" )";
  // Each case pairs a reader's name with a text holding one bad number and the words the problem
  // must contain.
  const struct Case {
    const char* reader; // a name of Readers()
    std::string text;
    std::vector<const char*> named; // besides the file
  } cases[] = {
      {"arrival levels",
       "<Levels>\n" + level + R"( max_on_level="4294967476"/></Levels>)",
       {"line 2", "\"max_on_level\" is \"4294967476\", not a whole number"}},
      {"arrival levels",
       "<Levels>\n" + level + R"( max_on_level="100001"/></Levels>)",
       {"line 2", "\"max_on_level\" is 100001, it must be 1 to 100000"}},
      {"arrival levels",
       R"(<Levels>
<Level id="1" time="86401" min_time_toarrive="1" max_time_toarrive="2" max_on_level="1"/>
</Levels>)",
       {"line 2", "\"time\" is 86401"}},
      {"seats",
       "<CustomerPath>\n<Point x=\"2147483648\" y=\"1\" x_money=\"1\" y_money=\"1\"/>"
       "</CustomerPath>",
       {"line 2", "\"x\" is \"2147483648\", not a whole number"}},
      {"seats",
       "<CustomerPath>\n<Point x=\"1\" y=\"-100001\" x_money=\"1\" y_money=\"1\"/>"
       "</CustomerPath>",
       {"line 2", "\"y\" is -100001"}},
      {"level file",
       subLevel + R"(end_time="4294967476"/></Level></Levels>)",
       {"line 3", "\"end_time\" is \"4294967476\", not a whole number"}},
      {"level file",
       subLevel + R"(end_time="86401"/></Level></Levels>)",
       {"line 3", "\"end_time\" is 86401, it must be 1 to 86400"}},
      {"level file",
       subLevel + R"(end_time="60" bk_goal="10000001"/></Level></Levels>)",
       {"line 3", "\"bk_goal\" is 10000001"}},
      {"upgrades",
       "<LevelAddEnv>\n<Froster guid=\"f\" upgr_step=\"2\" x_global=\"99999999999\"/>"
       "</LevelAddEnv>",
       {"line 2", "Froster", "\"x_global\" is \"99999999999\", not a whole number"}},
      {"upgrades",
       "<LevelAddEnv>\n<Froster guid=\"f\" upgr_step=\"2\">\n<Form id=\"1000001\"/>"
       "</Froster></LevelAddEnv>",
       {"line 3", "Form", "\"id\" is 1000001, it must be -1000000 to 1000000"}},
      {"upgrades",
       "<LevelAddEnv>\n<Avatar guid=\"a\" upgr_step=\"2\" speed=\"1e3\"/>"
       "</LevelAddEnv>",
       {"line 2", "Avatar", "\"speed\" is \"1e3\", not a number"}},
      {"environment",
       "<Frosters>\n<Froster name=\"f\" upgr_step=\"1\" time=\"2\" x_global=\"2147483648\"/>"
       "</Frosters>",
       {"line 2", "Froster", "\"x_global\" is \"2147483648\", not a whole number"}},
      {"environment",
       "<RenderBackground>\n<Image img=\"IMAGE_LEVEL1_BG1\" x=\"12px\"/></RenderBackground>",
       {"line 2", "Image", "\"x\" is \"12px\", not a whole number"}},
  };
  // Finds the case's reader by name; a misspelled name stops the test at the assert.
  for (const Case& c : cases) {
    const Reader* reader = nullptr;
    for (const Reader& candidate : Readers())
      if (std::string(candidate.name) == c.reader)
        reader = &candidate;
    ASSERT_NE(reader, nullptr) << c.reader;
    DataFolder folder;
    Reports reports;
    UnusableFiles unusable;
    folder.Write("MainConfig/numbers.xml", c.text);
    EXPECT_FALSE(RequireDataFile("MainConfig/numbers.xml", [&] {
      return reader->read(folder.Config(), "MainConfig/numbers.xml");
    })) << c.text;
    ASSERT_EQ(unusable.mSeen.size(), 1u) << c.text;
    const std::string& problem = unusable.mSeen[0].second;
    // The problem must begin with the path, a colon and a space.
    EXPECT_EQ(problem.rfind("MainConfig/numbers.xml: ", 0), 0u) << problem;
    // Each listed word, such as the line and the attribute, must appear in the problem.
    EXPECT_TRUE(datatest::Names(problem, c.named)) << problem;
  }
}

// A file the configuration pack lists but cannot read is told as the pack's damage, not as a
// missing file, and the file is named with the pack it came from.
TEST(HostileFilesTest, ADamagedPackEntryNamesThePack) {
  DataFolder folder;
  folder.WritePacked("MainConfig/upgr.xml", "<LevelAddEnv/>");
  folder.OpenPack();
  // A file in the pack is described with the pack's name; one not in it is given by path alone.
  EXPECT_EQ(folder.Config().Describe("MainConfig/upgr.xml"),
            "MainConfig/upgr.xml (in the pack data/config_eng.dat)");
  EXPECT_EQ(folder.Config().Describe("MainConfig/other.xml"), "MainConfig/other.xml");
  EXPECT_EQ(folder.Config().MissingText("MainConfig/other.xml"), "the file is missing");
  // Overwrite the entry's block in the pack file.
  SFOperator* pack = folder.Pack();
  const SFOperator::FileEntry* entry = nullptr;
  for (const SFOperator::FileEntry& candidate : pack->GetEntries())
    if (candidate.name == "MainConfig/upgr.xml")
      entry = &candidate;
  ASSERT_NE(entry, nullptr);
  const int64_t offset = entry->offset;
  const int length = entry->storedSize;
  // Overwrites the entry's stored bytes, so the pack still lists the file but cannot read it.
  folder.Damage(offset, length);
  Reports reports;
  // The single report must be exactly this text, naming the file and the damaged pack.
  EXPECT_FALSE(UpgradesFile().Load("MainConfig/upgr.xml", folder.Config()));
  EXPECT_TRUE(
      datatest::Names(reports.Only(), {"MainConfig/upgr.xml: the pack data/config_eng.dat "
                                       "is damaged: its entry for this file cannot be read"}))
      << reports.Only();
}

} // namespace
