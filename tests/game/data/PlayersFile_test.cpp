/*
 * Tests how PlayersFile saves and opens the players list through a SaveTestStore, which keeps the
 * entry either inside a pack file or as a plain file under the folder. Open receives two creators:
 * one writes a fresh shared file, and the other writes a limited pack used when the shared pack is
 * read-only. Contents round-trip by player name and slot texts. A file Open cannot read is renamed
 * aside under a numbered ".damaged" name, reported through one message and replaced by an empty
 * list. A Save that fails part-way leaves the old file in place with a ".bak" copy.
 */
#include "game/data/PlayersFile.h"

#include "SaveTestStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Used both as the entry name inside the pack and as the plain file's path under the folder.
const std::string kEntry = PlayersFile::kEntryName;

// One player has a slot whose attributes hold commas, a '$' and list values; the other has an '&'
// in the name and no slots. A round trip therefore covers escaping and an empty slot list.
PlayersFile::Contents TwoPlayers() {
  PlayersFile::Contents contents;
  contents.mCurrent = "Ann";
  contents.mPlayers.push_back(
      {"Ann",
       {R"(<Slot id="2" name="Lane, Day 5, 3 Lives, $40" cash="40" lives="3" )"
        R"(career_level="4" points="120" tutorial="0,3," upgrades="g1,2;" />)"}});
  contents.mPlayers.push_back({"Ben & Co", {}});
  return contents;
}

// Compares the current name and, position by position, each player's name and slot texts.
void ExpectSame(const PlayersFile::Contents& a, const PlayersFile::Contents& b) {
  EXPECT_EQ(a.mCurrent, b.mCurrent);
  ASSERT_EQ(a.mPlayers.size(), b.mPlayers.size());
  for (size_t i = 0; i < a.mPlayers.size(); ++i) {
    EXPECT_EQ(a.mPlayers[i].mName, b.mPlayers[i].mName);
    EXPECT_EQ(a.mPlayers[i].mSlotXml, b.mPlayers[i].mSlotXml);
  }
}

// The creator the profile loader uses: the file starts with no players.
SaveStore::Creator WriteEmpty(SaveStore& store) {
  // Open calls this with the path to create; Save's result is discarded here.
  return [&store](const std::string& path) {
    PlayersFile::Save(store, kEntry, path, PlayersFile::Contents{});
  };
}

// Collects regular files at any depth as paths relative to the folder, sorted so comparisons do
// not depend on directory iteration order.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      names.push_back(std::filesystem::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace

TEST(PlayersFile, RoundTripsThroughPackAndPlainFile) {
  // With packs the entry goes into the pack file, and without them into a plain file at kEntry;
  // the two checks below show that only the chosen form is written.
  for (bool packs : {true, false}) {
    larktest::TempFolder folder;
    SaveTestStore store(folder.Path(), packs);
    const std::string pack = store.PackPath(PlayersFile::kSharedPack);
    ASSERT_TRUE(PlayersFile::Save(store, kEntry, pack, TwoPlayers()));
    EXPECT_EQ(std::filesystem::exists(pack), packs);
    EXPECT_EQ(std::filesystem::exists(folder.File(kEntry)), !packs);
    PlayersFile::Contents read;
    ASSERT_TRUE(PlayersFile::Open(store, kEntry, WriteEmpty(store), WriteEmpty(store), read));
    ExpectSame(read, TwoPlayers());
    EXPECT_TRUE(store.GetMessages().empty());
  }
}

TEST(PlayersFile, MissingFileIsCreatedInBothForms) {
  for (bool packs : {true, false}) {
    larktest::TempFolder folder;
    SaveTestStore store(folder.Path(), packs);
    // Prefilled so the empty result proves Open replaced it.
    PlayersFile::Contents read = TwoPlayers();
    ASSERT_TRUE(PlayersFile::Open(store, kEntry, WriteEmpty(store), WriteEmpty(store), read));
    EXPECT_EQ(read.mCurrent, "");
    EXPECT_TRUE(read.mPlayers.empty());
    // Exactly one file results: the created players file, with no backup or temporary beside it.
    EXPECT_EQ(FolderNames(folder.Path()),
              std::vector<std::string>{packs ? "players.sav" : "saved/playerslots.xml"});
  }
}

TEST(PlayersFile, SharedFileThatCannotBeUpdatedGivesWayToTheLimitedFile) {
  larktest::TempFolder folder;
  SaveTestStore store(folder.Path(), true);
  ASSERT_TRUE(PlayersFile::Save(store, kEntry, store.PackPath("players.sav"), TwoPlayers()));
  // The shared pack now holds two players but cannot be written, so Open creates and reads the
  // limited pack instead, and read comes back empty.
  store.mReadOnly = {"players.sav"};
  std::vector<std::string> limitedWrites;
  const SaveStore::Creator createLimited = [&](const std::string& path) {
    limitedWrites.push_back(path);
    PlayersFile::Save(store, kEntry, path, PlayersFile::Contents{});
  };
  PlayersFile::Contents read;
  ASSERT_TRUE(PlayersFile::Open(store, kEntry, WriteEmpty(store), createLimited, read));
  // The limited creator ran exactly once, for the limited pack's path.
  EXPECT_EQ(limitedWrites, std::vector<std::string>{store.PackPath("playerslimited.sav")});
  EXPECT_TRUE(read.mPlayers.empty());
  EXPECT_EQ(store.ChooseWritablePack("players.sav", "playerslimited.sav"),
            store.PackPath("playerslimited.sav"));

  // Written there, it is read from there; the shared file keeps its players.
  ASSERT_TRUE(PlayersFile::Save(store, kEntry, store.PackPath("playerslimited.sav"), TwoPlayers()));
  ASSERT_TRUE(PlayersFile::Open(store, kEntry, WriteEmpty(store), createLimited, read));
  ExpectSame(read, TwoPlayers());
  store.mReadOnly.clear();
  // With the read-only mark gone Open still succeeds. Both packs hold the same two players here,
  // so either source gives this result.
  ASSERT_TRUE(PlayersFile::Open(store, kEntry, WriteEmpty(store), createLimited, read));
  ExpectSame(read, TwoPlayers());
}

TEST(PlayersFile, DamagedFileIsKeptAsideAndRefusedWithAMessage) {
  struct Case {
    const char* what;
    bool packs;
    // Turns the good file's bytes into a damaged file.
    std::string (*damage)(const std::string& good);
  };
  // The first two damages are half of a pack and a pack missing only its last eight bytes, which
  // cuts inside the entry's data.
  const Case cases[] = {
      {"truncated pack", true,
       [](const std::string& good) { return good.substr(0, good.size() / 2); }},
      {"pack cut inside its entry", true,
       [](const std::string& good) { return good.substr(0, good.size() - 8); }},
      {"not a pack", true, [](const std::string&) { return std::string("hello, world"); }},
      {"truncated plain file", false,
       [](const std::string& good) { return good.substr(0, good.size() / 2); }},
      {"plain file with another root", false,
       [](const std::string&) { return std::string("<Scores></Scores>"); }},
      {"hostile nesting", false,
       [](const std::string&) {
         // A hundred thousand unclosed opening tags, which Open must report as damaged like the
         // other cases.
         std::string deep;
         for (int i = 0; i < 100000; ++i)
           deep += "<Players>";
         return deep;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    larktest::TempFolder folder;
    SaveTestStore store(folder.Path(), c.packs);
    const std::string path =
        c.packs ? store.PackPath(PlayersFile::kSharedPack) : store.PlainPath(kEntry);
    ASSERT_TRUE(PlayersFile::Save(store, kEntry, path, TwoPlayers()));
    const std::string damaged = c.damage(larktest::ReadFileText(path));
    // Written in binary after truncation, so the bytes on disk are exactly those later expected in
    // the ".damaged" copy.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;

    PlayersFile::Contents read = TwoPlayers();
    ASSERT_TRUE(PlayersFile::Open(store, kEntry, WriteEmpty(store), WriteEmpty(store), read));
    // The game goes on with a fresh file; the damaged one is kept as it was.
    EXPECT_TRUE(read.mPlayers.empty());
    EXPECT_EQ(larktest::ReadFileText(path + ".damaged"), damaged);
    // Exactly one message, naming both the damage and the path the file was moved to.
    ASSERT_EQ(store.GetMessages().size(), 1u);
    EXPECT_NE(store.GetMessages()[0].find("damaged"), std::string::npos);
    EXPECT_NE(store.GetMessages()[0].find(path + ".damaged"), std::string::npos);
  }
}

TEST(PlayersFile, SecondDamagedFileDoesNotReplaceTheFirstOneKeptAside) {
  larktest::TempFolder folder;
  SaveTestStore store(folder.Path(), false);
  const std::string path = store.PlainPath(kEntry);
  PlayersFile::Contents read;
  // Two damaged files in a row: the first is kept as ".damaged", and the second gets ".damaged2"
  // instead of overwriting it.
  for (const char* garbage : {"<one", "<two"}) {
    folder.Write(kEntry, garbage);
    ASSERT_TRUE(PlayersFile::Open(store, kEntry, WriteEmpty(store), WriteEmpty(store), read));
  }
  EXPECT_EQ(larktest::ReadFileText(path + ".damaged"), "<one");
  EXPECT_EQ(larktest::ReadFileText(path + ".damaged2"), "<two");
}

TEST(PlayersFile, WriteFailingPartWayKeepsTheOldFile) {
  for (bool packs : {true, false}) {
    SCOPED_TRACE(packs ? "pack" : "plain");
    larktest::TempFolder folder;
    SaveTestStore store(folder.Path(), packs);
    const std::string path =
        packs ? store.PackPath(PlayersFile::kSharedPack) : store.PlainPath(kEntry);
    ASSERT_TRUE(PlayersFile::Save(store, kEntry, path, TwoPlayers()));
    const std::string before = larktest::ReadFileText(path);
    const std::vector<std::string> namesBefore = FolderNames(folder.Path());

    // Far more than the limit, even compressed: hundreds of players with their slots.
    PlayersFile::Contents large = TwoPlayers();
    // Each extra player copies Ann's slot under a distinct name, so the text grows with every
    // player.
    for (int i = 0; i < 3000; ++i)
      large.mPlayers.push_back({"Player " + std::to_string(i * 7919), large.mPlayers[0].mSlotXml});
    bool written;
    {
      // The limit lives only in this block, so the checks and the Open below run without it.
      FileSizeLimit limit(static_cast<long>(before.size()) + 512);
      written = PlayersFile::Save(store, kEntry, path, large);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(larktest::ReadFileText(path), before);
    // Nothing is left behind but the backup of the file kept.
    std::vector<std::string> namesAfter = namesBefore;
    // The expected files are those present before plus the ".bak" beside the players file; any
    // leftover temporary would break this equality.
    namesAfter.push_back(std::filesystem::relative(path + ".bak", folder.Path()).string());
    std::sort(namesAfter.begin(), namesAfter.end());
    EXPECT_EQ(FolderNames(folder.Path()), namesAfter);
    EXPECT_EQ(larktest::ReadFileText(path + ".bak"), before);
    ASSERT_EQ(store.GetMessages().size(), 1u);
    EXPECT_NE(store.GetMessages()[0].find("could not be written"), std::string::npos);
    PlayersFile::Contents read;
    ASSERT_TRUE(PlayersFile::Open(store, kEntry, WriteEmpty(store), WriteEmpty(store), read));
    ExpectSame(read, TwoPlayers());
  }
}

TEST(PlayersFile, SlotTextsThatAreNoSlotElementAreDropped) {
  PlayersFile::Contents contents;
  contents.mPlayers.push_back({"Ann", {"<Slot id=\"1\" />", "<Slot", "<Other />"}});
  PlayersFile::Contents read;
  // Print then Parse: only the complete Slot element survives, while the unclosed "<Slot" and the
  // "<Other />" element are dropped.
  ASSERT_TRUE(PlayersFile::Parse(PlayersFile::Print(contents, false), read));
  ASSERT_EQ(read.mPlayers.size(), 1u);
  EXPECT_EQ(read.mPlayers[0].mSlotXml, std::vector<std::string>{"<Slot id=\"1\" />"});
}
