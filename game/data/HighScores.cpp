/*
 * Keeps the high-score list in mEntries. Local entries are read from and written to the save store
 * as an XML "Scores" document. Online lists come through a service built by the factory on each
 * call. SubmitScore reloads the local file, appends the new score, rewrites the file and then
 * offers the score online. FetchScores tries online first and falls back to the local file
 * filtered by period. GetRange, GetPageCount and FindLastScorePage work on sorted copies. Every
 * local load and save answers false until SetStore has been given a store.
 */
#include "game/data/HighScores.h"

#include "game/data/ConfigSource.h"
#include "game/data/SaveFormats.h"
#include "game/data/SavePack.h"
#include "game/data/SaveStore.h"
#include "lark/base/SFOperator.h"
#include "platform/Files.h"

#include <algorithm>
#include <chrono>

#include <tinyxml.h>

namespace {

// A missing attribute reads as an empty string.
std::string AttributeText(const TiXmlElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

// With null entries it only tests that the text parses, which is how LoadScores accepts a read. On
// a parse failure the entries are left as they were.
bool ParseScores(const std::string& text, std::vector<ScoreEntry>* entries) {
  TiXmlDocument document;
  if (!ParseSaveDocument(text, "Scores", document))
    return false;
  if (!entries)
    return true;
  entries->clear();
  for (const TiXmlElement* score = document.RootElement()->FirstChildElement("Score"); score;
       score = score->NextSiblingElement("Score")) {
    ScoreEntry entry;
    entry.mName = AttributeText(*score, "name");
    entry.mCount = ReadSaveInt(AttributeText(*score, "count"));
    entry.mDay = ReadSaveInt(AttributeText(*score, "day"));
    entry.mMonth = ReadSaveInt(AttributeText(*score, "month"));
    entry.mYear = ReadSaveInt(AttributeText(*score, "year"));
    entries->push_back(std::move(entry));
  }
  return true;
}

// Days since 1970-01-01 of a valid date.
std::optional<int> DayNumber(int year, int month, int day) {
  using namespace std::chrono;
  // The bounds keep the values inside what the chrono types take; ok() then refuses dates such as
  // 31 April or 29 February of a common year.
  if (year < -30000 || year > 30000 || month < 1 || month > 12 || day < 1 || day > 31)
    return std::nullopt;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                            std::chrono::day{unsigned(day)}};
  if (!date.ok())
    return std::nullopt;
  // For example 1970-01-02 gives 1 and 1969-12-31 gives -1.
  return static_cast<int>(sys_days(date).time_since_epoch().count());
}

} // namespace

UtcDate CurrentUtcDate() {
  using namespace std::chrono;
  const year_month_day date{floor<days>(system_clock::now())};
  return {static_cast<int>(unsigned(date.day())), static_cast<int>(unsigned(date.month())),
          static_cast<int>(date.year())};
}

// Sorts ascending, then reverses the whole vector, which makes the order descending and puts equal
// counts later in the list first: counts 5a, 7, 5b become 7, 5b, 5a. The callers here always pass
// the full size.
void SortScores(std::vector<ScoreEntry>& entries, size_t count) {
  count = std::min(count, entries.size());
  std::stable_sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.mCount < b.mCount; });
  std::reverse(entries.begin(), entries.end());
}

// By default no online service is available and dates come from the system clock in UTC.
HighScores::HighScores() : mServiceFactory(CreateUnavailableScoreService), mClock(CurrentUtcDate) {}

void HighScores::SubmitScore(const std::string& name, int score) {
  const UtcDate today = mClock();
  mLast = {name, today.mDay, today.mMonth, today.mYear, score};
  // The list is emptied first, so a failed load leaves only the new score to be written.
  mEntries.clear();
  LoadScores(kEntryName);
  mEntries.push_back(mLast);
  SaveScores(kEntryName);
  SubmitOnline(name, score);
}

bool HighScores::FetchScores(int period) {
  mEntries.clear();
  bool fetched = false;
  if (period != kLocal)
    fetched = FetchOnline(period);
  // The local list is read only when the online fetch did not succeed; if that read fails too,
  // mEntries stays empty.
  if (!fetched && LoadScores(kEntryName))
    mEntries = EntriesOfPeriod(mEntries, period, mClock());
  return fetched;
}

bool HighScores::FetchOnline(int period) {
  std::unique_ptr<OnlineScoreService> service = mServiceFactory ? mServiceFactory() : nullptr;
  if (!service)
    return false;
  // The settings are read again on every fetch, so changes to the file take effect without a
  // restart.
  LoadServiceData(kSettingsFile);
  service->SetGameFolder(mGameFolder);
  service->SetCompanyName(mCompanyName);
  if (!service->Connect(mCertificate, mGameId, 100, mLogin, mPassword))
    return false;
  int status = 0;
  if (!service->GetStatus(status))
    return false;
  // A positive status counts as failure; the error text is fetched and dropped.
  if (status > 0) {
    std::string dropped;
    service->GetErrorText(dropped);
    return false;
  }
  std::unique_ptr<OnlineScoreList> list;
  // A period outside day..all-time is refused before the service is asked.
  if (period < kDay || period > kAllTime || !service->GetScores(period, list) || !list)
    return false;
  // Items are numbered from 1, and the count is asked again on each pass, so the loop stops once i
  // passes it.
  for (int i = 1;; ++i) {
    int count = 0;
    if (!list->GetCount(count))
      return false;
    if (i > count)
      break;
    ScoreEntry entry;
    int64_t score = 0;
    if (!list->GetItem(i, entry.mName, score))
      return false;
    // The list's entries count by the score's low 32 bits.
    entry.mCount = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(score)));
    mEntries.push_back(std::move(entry));
  }
  return true;
}

void HighScores::SubmitOnline(const std::string& name, int score) {
  std::unique_ptr<OnlineScoreService> service = mServiceFactory ? mServiceFactory() : nullptr;
  if (!service)
    return;
  LoadServiceData(kSettingsFile);
  service->SetGameFolder(mGameFolder);
  service->SetCompanyName(mCompanyName);
  // The submitted values are kept in members before the call, so they stay readable afterwards.
  mSubmitText = std::string();
  mSubmitFlags = 0;
  mSubmitName = name;
  mSubmitScore = score;
  service->SubmitScore(mCertificate, mGameId, mSubmitFlags, mSubmitName,
                       static_cast<int64_t>(mSubmitScore), mSubmitText, mLogin, mPassword);
}

std::string HighScores::ScoresText(bool indented) const {
  TiXmlDocument document;
  // Entries are written in mEntries order, each with its fields as attributes.
  document.Parse(EmptySaveDocument("Scores").c_str());
  for (const ScoreEntry& entry : mEntries) {
    TiXmlElement score("Score");
    score.SetAttribute("name", entry.mName);
    score.SetAttribute("count", entry.mCount);
    score.SetAttribute("day", entry.mDay);
    score.SetAttribute("month", entry.mMonth);
    score.SetAttribute("year", entry.mYear);
    document.RootElement()->InsertEndChild(score);
  }
  return indented ? PrintIndented(document) : PrintCompact(document);
}

bool HighScores::LoadScores(const std::string& entryName) {
  if (!mStore)
    return false;
  // Given the pack's path, or without packs the plain file's own name.
  const auto create = [this](const std::string& path) {
    // The same callback answers a missing shared file and a missing limited one.
    if (mStore->PacksPresent())
      mStore->WriteDocument(path, "highscores.xml", "saved/", ScoresText(false));
    else
      SaveScores(path);
  };
  const auto accept = [](const std::string& text) { return ParseScores(text, nullptr); };
  std::string text;
  if (!mStore->ReadSave(kSharedPack, kLimitedPack, entryName, create, create, accept, text))
    return false;
  // mEntries is replaced only after ReadSave has accepted the text.
  return ParseScores(text, &mEntries);
}

bool HighScores::SaveScores(const std::string& plainPath) {
  if (!mStore)
    return false;
  // In loose-files mode plainPath is the file written, indented.
  if (!mStore->PacksPresent())
    return mStore->WriteDocument("", plainPath, "", ScoresText(true));
  std::string path = mStore->PackPath(kSharedPack);
  SFOperator pack;
  // A readable shared pack that cannot be written sends the list to the limited pack.
  if (pack.LoadIndex(path)) {
    if (!mStore->CanWriteFile(path))
      path = mStore->PackPath(kLimitedPack);
  } else {
    // A damaged list is kept, not written over.
    if (mStore->IsDamaged(path) && !mStore->SetAsideDamaged(path))
      return false;
  }
  // The read index is closed before the pack is written.
  pack.CloseRead();
  return mStore->WriteDocument(path, "highscores.xml", "saved/", ScoresText(false));
}

bool HighScores::LoadServiceData(const std::string& path) {
  ConfigSource config;
  config.SetPack(mConfigPack);
  std::string text;
  // A missing file or a root other than "Data" keeps the settings already held.
  if (!config.ReadText(path, text))
    return true;
  TiXmlDocument document;
  if (!ParseSaveDocument(text, "Data", document))
    return true;
  for (const TiXmlElement* child = document.RootElement()->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    const std::string& name = child->ValueStr();
    const char* id = child->Attribute("id");
    // A child element without an id clears that setting to absent.
    OnlineScoreService::Text value = id ? OnlineScoreService::Text(id) : std::nullopt;
    if (name == "GameFolder")
      mGameFolder = value;
    else if (name == "CompanyName")
      mCompanyName = value;
    else if (name == "Certificate")
      mCertificate = value;
    else if (name == "Login")
      mLogin = value;
    else if (name == "Password")
      mPassword = value;
    else if (name == "Game")
      mGameId = ReadSaveInt(id ? id : "");
  }
  return true;
}

// The range is clamped, so 15 entries with first 10 and last 20 give five entries.
std::vector<ScoreEntry> HighScores::GetRange(int first, int last) const {
  std::vector<ScoreEntry> sorted = mEntries;
  SortScores(sorted, sorted.size());
  const int size = static_cast<int>(sorted.size());
  first = std::max(first, 0);
  last = std::min(last, size);
  if (first >= last)
    return {};
  return std::vector<ScoreEntry>(sorted.begin() + first, sorted.begin() + last);
}

int HighScores::GetPageCount() const {
  const int n = static_cast<int>(mEntries.size());
  // For example, 23 entries give 3 pages, and 150 give the cap of 10.
  return std::min((n + kPageSize - 1) / kPageSize, kMaxPages);
}

int HighScores::FindLastScorePage() const {
  const int pages = GetPageCount();
  std::vector<ScoreEntry> sorted = mEntries;
  SortScores(sorted, sorted.size());
  int page = 0;
  // If several entries match by name and count, the one sorted furthest down decides the page.
  for (size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i].mCount == mLast.mCount && sorted[i].mName == mLast.mName)
      page = static_cast<int>(i) / kPageSize;
  // A score sorted beyond the last page shown is looked for on the last page.
  return std::clamp(page, 0, std::max(pages - 1, 0));
}

std::vector<ScoreEntry> HighScores::EntriesOfPeriod(const std::vector<ScoreEntry>& entries,
                                                    int period, const UtcDate& today) {
  // The local and all-time periods keep every entry.
  if (period != kDay && period != kWeek && period != kMonth)
    return entries;
  const std::optional<int> todayNumber = DayNumber(today.mYear, today.mMonth, today.mDay);
  std::vector<ScoreEntry> kept;
  for (const ScoreEntry& entry : entries) {
    const std::optional<int> number = DayNumber(entry.mYear, entry.mMonth, entry.mDay);
    // An entry dated invalidly is dropped, as is everything when today's date is invalid.
    if (!number || !todayNumber)
      continue;
    bool inside = false;
    if (period == kDay)
      inside = *number == *todayNumber;
    else if (period == kWeek)
      inside = *number <= *todayNumber && *number > *todayNumber - 7;
    else
      inside = entry.mYear == today.mYear && entry.mMonth == today.mMonth;
    if (inside)
      kept.push_back(entry);
  }
  return kept;
}
