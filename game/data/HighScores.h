// The high scores: the local list kept in "scores.sav" (entry "saved/highscores.xml"), or
// the plain "saved/highscores.xml" when the game runs from loose files, with each entry's
// UTC date; its sorting and paging; and the client of the online lists, which fall back to
// the local list whenever the service fails.
#pragma once

#include "game/data/OnlineScoreService.h"

#include <functional>
#include <string>
#include <vector>

class SaveStore;
class SFOperator;

struct ScoreEntry {
  std::string mName;
  // The UTC date of the submission.
  int mDay = 0;
  int mMonth = 0;
  int mYear = 0;
  int mCount = 0;
};

struct UtcDate {
  int mDay = 1;
  int mMonth = 1;
  int mYear = 1970;
};

// Today's date in UTC from the system clock.
UtcDate CurrentUtcDate();

// Descending by count; of equal counts the one later in the list comes first.
void SortScores(std::vector<ScoreEntry>& entries, size_t count);

class HighScores {
public:
  static constexpr const char* kEntryName = "saved/highscores.xml";
  static constexpr const char* kSettingsFile = "HighScoresScreen/highscores_data.xml";
  static constexpr const char* kSharedPack = "scores.sav";
  static constexpr const char* kLimitedPack = "scoreslimited.sav";
  static constexpr int kPageSize = 10;
  static constexpr int kMaxPages = 10;
  enum Period { kLocal = 0, kDay = 1, kWeek = 2, kMonth = 3, kAllTime = 4 };

  HighScores();

  // Where the local list is kept; the screen sets it after construction.
  void SetStore(SaveStore* store) { mStore = store; }
  // The configuration pack the settings file is read from first (null: loose files only).
  void SetConfigPack(SFOperator* pack) { mConfigPack = pack; }
  void SetServiceFactory(OnlineScoreServiceFactory factory) {
    mServiceFactory = std::move(factory);
  }
  void SetClock(std::function<UtcDate()> clock) { mClock = std::move(clock); }

  // Records a finished game's score with today's UTC date in the local file, then offers
  // it to the online service (whose failure changes nothing).
  void SubmitScore(const std::string& name, int score);
  // Period 1..4: the online day, week, month or all-time list, true when it was fetched.
  // Period 0, and every failure: the local list, false; the local list of a day, week
  // (today and the six days before) or month holds only the entries of that period.
  bool FetchScores(int period);

  bool LoadScores(const std::string& entryName);
  bool SaveScores(const std::string& plainPath);
  // Reads the online service's settings; always true.
  bool LoadServiceData(const std::string& path);

  // The sorted entries first .. last - 1 (fewer at the end of the list).
  std::vector<ScoreEntry> GetRange(int first, int last) const;
  // Pages of ten, at most ten.
  int GetPageCount() const;
  // The page holding the last submitted score; always a page that exists (0 when none
  // does or the score is not on any), the last page when the score sorts beyond it.
  int FindLastScorePage() const;

  // The local entries of a period relative to today (all of them for other periods).
  static std::vector<ScoreEntry> EntriesOfPeriod(const std::vector<ScoreEntry>& entries, int period,
                                                 const UtcDate& today);

  ScoreEntry mLast;
  // The list on show: the local list in file order, or an online list.
  std::vector<ScoreEntry> mEntries;

  // The online service's settings, absent until the settings file gives them.
  OnlineScoreService::Text mCertificate;
  OnlineScoreService::Text mLogin;
  OnlineScoreService::Text mPassword;
  OnlineScoreService::Text mSubmitName;
  OnlineScoreService::Text mSubmitText;
  int mSubmitScore = 0;
  int mGameId = 0;
  int mSubmitFlags = 0;
  OnlineScoreService::Text mGameFolder;
  OnlineScoreService::Text mCompanyName;

private:
  bool FetchOnline(int period);
  void SubmitOnline(const std::string& name, int score);
  std::string ScoresText(bool indented) const;

  SaveStore* mStore = nullptr;
  SFOperator* mConfigPack = nullptr;
  OnlineScoreServiceFactory mServiceFactory;
  std::function<UtcDate()> mClock;
};
