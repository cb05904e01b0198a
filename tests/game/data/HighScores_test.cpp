/*
 * Tests HighScores: ordering and paging of entries, the page of the last submitted score, saving
 * and rereading the local list through a SaveTestStore in pack and plain forms, recovery from
 * read-only, damaged, emptied and interrupted files, period filtering driven by an injected clock,
 * and online lists read through an injected service factory. Every FakeService and the lists it
 * hands out write into one ServiceRecord owned by the test, so the test scripts answers there and
 * reads back what was asked. WorkingFolder switches the process's current folder for one scope,
 * which the online test needs in order to find its data file.
 */
#include "game/data/HighScores.h"

#include "SaveTestStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Keeps the entries' order, so comparisons check ordering as well as content.
std::vector<std::string> Names(const std::vector<ScoreEntry>& entries) {
  std::vector<std::string> names;
  for (const ScoreEntry& entry : entries)
    names.push_back(entry.mName);
  return names;
}

// Entries are named p0, p1 and so on, all dated 1.1.2026, with counts taken in order; the fields
// go name, day, month, year, count.
HighScores WithCounts(std::vector<int> counts) {
  HighScores scores;
  for (size_t i = 0; i < counts.size(); ++i)
    scores.mEntries.push_back({"p" + std::to_string(i), 1, 1, 2026, counts[i]});
  return scores;
}

// What the fake services were told and asked, shared by every one a factory makes.
struct ServiceRecord {
  // 0 is read as a working service; the test at the end sets 1 to make fetching fail.
  int status = 0;
  // The scripted online list, returned in this order.
  std::vector<std::pair<std::string, int64_t>> items;
  // Every index GetItem was called with; the service counts from 1.
  std::vector<int> askedItems;
  std::vector<int64_t> submitted;
  OnlineScoreService::Text certificate;
  // Stays -1 until Connect is called.
  int gameId = -1;
};

// A service that answers from the record's script and notes what it was asked.
struct FakeService : OnlineScoreService {
  struct List : OnlineScoreList {
    ServiceRecord* record;
    bool GetCount(int& count) override {
      count = static_cast<int>(record->items.size());
      return true;
    }
    bool GetItem(int index, std::string& name, int64_t& score) override {
      record->askedItems.push_back(index);
      // Indexes are 1-based, so index 1 reads items[0]; at() throws for an index past the script,
      // failing the test instead of reading past the vector.
      name = record->items.at(static_cast<size_t>(index - 1)).first;
      score = record->items.at(static_cast<size_t>(index - 1)).second;
      return true;
    }
  };
  ServiceRecord* record;

  explicit FakeService(ServiceRecord* r) : record(r) {}
  bool SetGameFolder(const Text&) override { return true; }
  bool SetCompanyName(const Text&) override { return true; }
  // Only the certificate and game id are recorded; the other arguments are ignored.
  bool Connect(const Text& c, int game, int, const Text&, const Text&) override {
    record->certificate = c;
    record->gameId = game;
    return true;
  }
  bool GetStatus(int& s) override {
    s = record->status;
    return true;
  }
  bool GetErrorText(std::string& text) override {
    text = "down";
    return true;
  }
  bool GetScores(int, std::unique_ptr<OnlineScoreList>& list) override {
    // Each list points at the shared record, so its answers follow any later change to the script.
    auto made = std::make_unique<List>();
    made->record = record;
    list = std::move(made);
    return true;
  }
  bool SubmitScore(const Text&, int, int, const Text&, int64_t score, const Text&, const Text&,
                   const Text&) override {
    record->submitted.push_back(score);
    return true;
  }
};

// Runs the test in another working folder, and returns to the old one afterwards.
class WorkingFolder {
public:
  // mOld is read in the initializer list, before the body changes folder, so the destructor
  // returns to the folder that was current.
  explicit WorkingFolder(const std::string& folder) : mOld(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(mOld); }

private:
  std::filesystem::path mOld;
};

} // namespace

TEST(HighScores, SortIsDescendingWithTheLaterOfEqualScoresFirst) {
  HighScores scores;
  scores.mEntries = {{"Ann", 1, 1, 2026, 50}, {"Ben", 1, 1, 2026, 70}, {"Cid", 1, 1, 2026, 50}};
  // Ben's 70 comes first; Ann and Cid tie at 50 and Cid, later in mEntries, comes before Ann.
  // GetRange(1, 2) holds only Cid, so the end index is excluded.
  EXPECT_EQ(Names(scores.GetRange(0, 10)), (std::vector<std::string>{"Ben", "Cid", "Ann"}));
  EXPECT_EQ(Names(scores.GetRange(1, 2)), std::vector<std::string>{"Cid"});
  // A start equal to the entry count gives an empty range.
  EXPECT_TRUE(WithCounts(std::vector<int>(10, 1)).GetRange(10, 20).empty());
}

TEST(HighScores, PagesOfTenAtMostTen) {
  // Pages are entries divided by ten rounded up, capped at ten: 25 gives 3, and both 91 and 150
  // give 10.
  const std::pair<int, int> cases[] = {{0, 0},  {1, 1},   {10, 1},  {11, 2},
                                       {25, 3}, {91, 10}, {150, 10}};
  for (auto [entries, pages] : cases)
    EXPECT_EQ(WithCounts(std::vector<int>(static_cast<size_t>(entries), 5)).GetPageCount(), pages)
        << entries;
}

TEST(HighScores, LastScorePageIsAlwaysAPageThatExists) {
  // 150 entries; the submitted score sorts at position 105, beyond the ten pages shown.
  std::vector<int> counts;
  // Counts run 1000 down to 851, so the sorted order is the order of mEntries.
  for (int i = 0; i < 150; ++i)
    counts.push_back(1000 - i);
  HighScores scores = WithCounts(counts);
  scores.mLast = scores.mEntries[105];
  // Entry 105 would fall on page 10 (counting from 0), past the tenth page, so the last page, 9,
  // is returned.
  EXPECT_EQ(scores.FindLastScorePage(), 9);
  scores.mLast = scores.mEntries[25];
  EXPECT_EQ(scores.FindLastScorePage(), 2);
  scores.mLast = {"nobody", 1, 1, 2026, 3};
  // A score not in the list, and an empty list, both give page 0.
  EXPECT_EQ(scores.FindLastScorePage(), 0);
  EXPECT_EQ(HighScores().FindLastScorePage(), 0);

  // Two identical submissions: the page of the one sorted later.
  HighScores twins = WithCounts(std::vector<int>(10, 9));
  twins.mEntries.push_back({"twin", 1, 1, 2026, 1});
  twins.mEntries.insert(twins.mEntries.begin(), {"twin", 1, 1, 2026, 1});
  twins.mLast = {"twin", 1, 1, 2026, 1};
  EXPECT_EQ(twins.FindLastScorePage(), 1);
}

TEST(HighScores, ScoresSurviveARestartInBothForms) {
  for (bool packs : {true, false}) {
    SCOPED_TRACE(packs ? "pack" : "plain");
    larktest::TempFolder folder;
    SaveTestStore store(folder.Path(), packs);
    {
      HighScores screen;
      screen.SetStore(&store);
      screen.SetClock([] { return UtcDate{31, 1, 2026}; });
      screen.SubmitScore("Ann", 50);
      screen.SetClock([] { return UtcDate{1, 2, 2026}; });
      // A name with XML-special characters has to come back unchanged below.
      screen.SubmitScore("Ben <&>", 70);
    }
    // The pack form writes scores.sav; the plain form writes saved/highscores.xml.
    EXPECT_TRUE(std::filesystem::exists(packs ? folder.File("scores.sav")
                                              : folder.File("saved/highscores.xml")));
    HighScores later;
    later.SetStore(&store);
    // FetchScores answers false for the local list even though it fills mEntries.
    EXPECT_FALSE(later.FetchScores(HighScores::kLocal));
    // The list is read back in submission order, not sorted.
    ASSERT_EQ(later.mEntries.size(), 2u);
    EXPECT_EQ(later.mEntries[0].mName, "Ann");
    EXPECT_EQ(later.mEntries[0].mCount, 50);
    EXPECT_EQ(later.mEntries[0].mDay, 31);
    EXPECT_EQ(later.mEntries[0].mMonth, 1);
    EXPECT_EQ(later.mEntries[1].mName, "Ben <&>");
    EXPECT_EQ(later.mEntries[1].mMonth, 2);
    EXPECT_EQ(later.mEntries[1].mYear, 2026);
    EXPECT_TRUE(store.GetMessages().empty());
  }
}

TEST(HighScores, LocalListsByPeriodAcrossAMonthBoundary) {
  larktest::TempFolder folder;
  SaveTestStore store(folder.Path(), true);
  HighScores scores;
  scores.SetStore(&store);
  // Days around a month end, plus the same day and month one year earlier, to separate month from
  // year.
  const UtcDate dates[] = {{25, 1, 2026}, {26, 1, 2026}, {31, 1, 2026}, {1, 2, 2026}, {1, 2, 2025}};
  for (const UtcDate& date : dates) {
    scores.SetClock([date] { return date; });
    scores.SubmitScore(std::to_string(date.mDay) + "." + std::to_string(date.mMonth) + "." +
                           std::to_string(date.mYear),
                       10);
  }
  // Relative to 1.2.2026: the day list holds only that date, the week list reaches back to 26.1
  // but not 25.1, and the month list excludes 1.2.2025.
  scores.SetClock([] { return UtcDate{1, 2, 2026}; });
  const std::pair<int, std::vector<std::string>> cases[] = {
      {HighScores::kDay, {"1.2.2026"}},
      {HighScores::kWeek, {"26.1.2026", "31.1.2026", "1.2.2026"}},
      {HighScores::kMonth, {"1.2.2026"}},
      {HighScores::kAllTime, {"25.1.2026", "26.1.2026", "31.1.2026", "1.2.2026", "1.2.2025"}},
      {HighScores::kLocal, {"25.1.2026", "26.1.2026", "31.1.2026", "1.2.2026", "1.2.2025"}},
  };
  for (const auto& [period, names] : cases) {
    // The online lists are not to be had: every period shows the local list, false.
    EXPECT_FALSE(scores.FetchScores(period));
    EXPECT_EQ(Names(scores.mEntries), names) << period;
  }
  // On 31.1.2026 the month list is January 2026's three entries.
  scores.SetClock([] { return UtcDate{31, 1, 2026}; });
  EXPECT_FALSE(scores.FetchScores(HighScores::kMonth));
  EXPECT_EQ(Names(scores.mEntries),
            (std::vector<std::string>{"25.1.2026", "26.1.2026", "31.1.2026"}));
}

TEST(HighScores, FirstSubmissionCreatesTheFileThenAddsTheEntry) {
  larktest::TempFolder folder;
  SaveTestStore store(folder.Path(), true);
  HighScores scores;
  scores.SetStore(&store);
  scores.SetClock([] { return UtcDate{12, 12, 2026}; });
  // The first submission creates the file; LoadScores below reads it directly by entry name.
  scores.SubmitScore("Ann", 5);
  EXPECT_EQ(scores.mEntries.size(), 1u);
  HighScores read;
  read.SetStore(&store);
  ASSERT_TRUE(read.LoadScores(HighScores::kEntryName));
  EXPECT_EQ(Names(read.mEntries), std::vector<std::string>{"Ann"});
}

TEST(HighScores, AFreshInstallationGetsItsListWhereItIsReadInBothForms) {
  // Every file below the folder, by its path relative to it.
  const auto files = [](const larktest::TempFolder& folder) {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
      if (entry.is_regular_file())
        found.insert(std::filesystem::relative(entry.path(), folder.Path()).generic_string());
    return found;
  };
  const struct {
    bool packs;
    std::set<std::string> created, afterSubmission;
  } cases[] = {
      {true, {"scores.sav"}, {"scores.sav", "scores.sav.bak"}},
      {false, {"saved/highscores.xml"}, {"saved/highscores.xml", "saved/highscores.xml.bak"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.packs ? "pack" : "plain");
    larktest::TempFolder folder;
    SaveTestStore store(folder.Path(), c.packs);
    HighScores first;
    first.SetStore(&store);
    // On a fresh folder LoadScores creates the list file, reads it back and answers true with no
    // entries.
    EXPECT_TRUE(first.LoadScores(HighScores::kEntryName)) << "the list made is read back";
    EXPECT_TRUE(first.mEntries.empty());
    EXPECT_EQ(files(folder), c.created);
    first.SetClock([] { return UtcDate{12, 12, 2026}; });
    // Saving over an existing list leaves a .bak copy beside it.
    first.SubmitScore("Ann", 40);
    EXPECT_EQ(files(folder), c.afterSubmission);
    HighScores later;
    later.SetStore(&store);
    later.FetchScores(HighScores::kLocal);
    EXPECT_EQ(Names(later.mEntries), std::vector<std::string>{"Ann"});
    EXPECT_TRUE(store.GetMessages().empty());
  }
}

TEST(HighScores, LimitedFileWhenTheSharedOneCannotBeUpdated) {
  larktest::TempFolder folder;
  SaveTestStore store(folder.Path(), true);
  HighScores scores;
  scores.SetStore(&store);
  // This submission uses the default clock and goes to scores.sav.
  scores.SubmitScore("Ann", 5);
  // The store now refuses to write scores.sav, so the next submission goes to scoreslimited.sav.
  store.mReadOnly = {"scores.sav"};
  scores.SubmitScore("Ben", 6);
  EXPECT_TRUE(std::filesystem::exists(folder.File("scoreslimited.sav")));
  HighScores read;
  read.SetStore(&store);
  read.FetchScores(HighScores::kLocal);
  // The limited file was started from the list held when it was made: empty, then Ben.
  EXPECT_EQ(Names(read.mEntries), std::vector<std::string>{"Ben"});
  store.mReadOnly.clear();
  read.FetchScores(HighScores::kLocal);
  EXPECT_EQ(Names(read.mEntries), std::vector<std::string>{"Ann"});
}

TEST(HighScores, DamagedScoresFileIsKeptAsideAndTheGameGoesOn) {
  larktest::TempFolder folder;
  SaveTestStore store(folder.Path(), true);
  // Content that is not a pack sits in place of the scores file before the first submission.
  folder.Write("scores.sav", "not a pack at all");
  HighScores scores;
  scores.SetStore(&store);
  scores.SubmitScore("Ann", 5);
  // The damaged file is moved aside byte for byte, the store gets one message, and the new list
  // starts with Ann.
  EXPECT_EQ(larktest::ReadFileText(folder.File("scores.sav.damaged")), "not a pack at all");
  EXPECT_EQ(store.GetMessages().size(), 1u);
  HighScores read;
  read.SetStore(&store);
  read.FetchScores(HighScores::kLocal);
  EXPECT_EQ(Names(read.mEntries), std::vector<std::string>{"Ann"});
}

// An emptied scores file with its backup beside it: the backup's list comes back, the
// player is told, and the next score is added to that list.
TEST(HighScores, AnEmptiedScoresFileWithABackupGivesBackTheList) {
  for (bool packs : {true, false}) {
    SCOPED_TRACE(packs ? "pack" : "plain");
    larktest::TempFolder folder;
    const std::string path =
        packs ? folder.File("scores.sav") : folder.File("saved/highscores.xml");
    {
      SaveTestStore store(folder.Path(), packs);
      HighScores scores;
      scores.SetStore(&store);
      scores.SubmitScore("Ann", 50);
      scores.SubmitScore("Ben", 70);
    }
    // Emptied after Ben's save; the .bak left by that save holds the list from before it, Ann
    // only.
    std::filesystem::resize_file(path, 0);
    SaveTestStore store(folder.Path(), packs);
    HighScores scores;
    scores.SetStore(&store);
    scores.SubmitScore("Cid", 30);
    const std::vector<std::string> notices = store.TakeDamageNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("high scores"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("restored"), std::string::npos) << notices[0];
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    HighScores read;
    read.SetStore(&store);
    read.FetchScores(HighScores::kLocal);
    // The restored backup list plus Cid: Ann and Cid, without Ben.
    EXPECT_EQ(Names(read.mEntries), (std::vector<std::string>{"Ann", "Cid"}));
  }
}

TEST(HighScores, InterruptedWriteKeepsTheOldList) {
  larktest::TempFolder folder;
  SaveTestStore store(folder.Path(), false);
  HighScores scores;
  scores.SetStore(&store);
  scores.SubmitScore("Ann", 5);
  const std::string before = larktest::ReadFileText(folder.File("saved/highscores.xml"));
  // 200 more entries make the new file larger than the old one plus 100 bytes.
  for (int i = 0; i < 200; ++i)
    scores.mEntries.push_back({"filler " + std::to_string(i), 1, 1, 2026, i});
  {
    // FileSizeLimit caps how large a written file may grow while it lives; the block ends it
    // before the old file is read back.
    FileSizeLimit limit(static_cast<long>(before.size()) + 100);
    EXPECT_FALSE(scores.SaveScores(HighScores::kEntryName));
  }
  // The failed save leaves the old file byte for byte.
  EXPECT_EQ(larktest::ReadFileText(folder.File("saved/highscores.xml")), before);
}

TEST(HighScores, OnlineListsAreReadInOrderWithTheLow32BitsOfEachScore) {
  larktest::TempFolder folder;
  SaveTestStore store(folder.Path(), true);
  // Read from HighScoresScreen below the current folder; of the two Game elements the later id,
  // 17, reaches Connect, and the Other element is ignored.
  folder.Write(
      "HighScoresScreen/highscores_data.xml",
      R"(<Data><Certificate id="cert" /><Game id="12" /><Game id="17" /><Other id="x" /></Data>)");
  WorkingFolder working(folder.Path());
  ServiceRecord record;
  // b's score is 2^32 + 5, so only its low 32 bits, 5, survive; c's -2 stays -2.
  record.items = {{"a", 3}, {"b", (int64_t(1) << 32) + 5}, {"c", -2}};
  HighScores scores;
  scores.SetStore(&store);
  scores.SetServiceFactory([&record]() -> std::unique_ptr<OnlineScoreService> {
    return std::make_unique<FakeService>(&record);
  });
  EXPECT_TRUE(scores.FetchScores(HighScores::kAllTime));
  EXPECT_EQ(Names(scores.mEntries), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(scores.mEntries[1].mCount, 5);
  EXPECT_EQ(scores.mEntries[2].mCount, -2);
  // Items are asked one at a time, 1 to 3, in order.
  EXPECT_EQ(record.askedItems, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(record.certificate, std::optional<std::string>("cert"));
  EXPECT_EQ(record.gameId, 17);
  EXPECT_EQ(scores.mLogin, std::nullopt);

  // A service reporting a failing status: the local list, false.
  scores.SubmitScore("Ann", -40);
  EXPECT_EQ(record.submitted, std::vector<int64_t>{-40});
  record.status = 1;
  // With a failing status the fetch answers false and shows the local list, which holds Ann.
  EXPECT_FALSE(scores.FetchScores(HighScores::kAllTime));
  EXPECT_EQ(Names(scores.mEntries), std::vector<std::string>{"Ann"});
  record.status = 0;
  // With the status good again, period 7 still answers false with the local list.
  EXPECT_FALSE(scores.FetchScores(7));
  EXPECT_EQ(Names(scores.mEntries), std::vector<std::string>{"Ann"});
}
