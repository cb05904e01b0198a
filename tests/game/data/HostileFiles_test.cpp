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

namespace {

using datatest::DataFolder;
using datatest::Reports;

std::string Repeat(const std::string& part, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += part;
  return text;
}

struct Reader {
  const char* name;
  // The root element of the reader's files.
  const char* root;
  // Reads the file; true when it was taken.
  std::function<bool(const ConfigSource&, const std::string&)> read;
  // A reader that keeps what came before a damage answers true; its report is what counts.
  bool keepsWhatCameBefore = false;
};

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
      DataFolder folder;
      Reports reports;
      folder.Write("MainConfig/hostile.xml", text);
      const bool taken = reader.read(folder.Config(), "MainConfig/hostile.xml");
      if (!reader.keepsWhatCameBefore) {
        EXPECT_FALSE(taken) << reader.name << ", " << damage;
      }
      ASSERT_FALSE(reports.Empty()) << reader.name << ", " << damage;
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
    EXPECT_NE(reports.Texts()[0].find("nested deeper"), std::string::npos) << reports.Texts()[0];
  }
}

} // namespace
