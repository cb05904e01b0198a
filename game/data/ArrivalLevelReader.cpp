/*
 * Reads a day's arrival levels and seats from XML text supplied by the ConfigSource, parsed with
 * tinyxml. Each element's attributes go through an AttributeReader, which records failures and
 * range errors. At the first failure the error is reported through ReportDataRefusal and the read
 * returns false. ReadLevels and ReadSeats build into a local vector and touch the caller's vector
 * only after every element passes. CheckSeats then compares the two results.
 */
#include "game/data/ArrivalLevelReader.h"

#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/CustomerCatalog.h"
#include "game/data/DataError.h"
#include "game/data/SavePack.h"

#include <tinyxml.h>

#include <algorithm>
#include <set>

namespace {

// Reads the file into document; reports a missing file or a syntax error.
bool ParseFile(const ConfigSource& config, const std::string& fileName, TiXmlDocument& document) {
  std::string text;
  if (!config.ReadText(fileName, text)) {
    // A missing file is reported with row 0 and no element name.
    ReportDataRefusal(DataErrorText(fileName, 0, "", config.MissingText(fileName)));
    return false;
  }
  return ParseDataDocument(fileName, text, document);
}

// Times are seconds of one day; no day lasts this long.
constexpr int kMaxSeconds = 86400;

bool IsGnomeTarget(const std::string& guid) {
  return guid == "froster" || guid == "decorator" || guid == "cakeoven";
}

// A weight list ("kind,weight;" entries): when given it must hold an entry, no negative
// weight, and weights that sum to more than 0.
void ReadWeights(AttributeReader& reader, const char* name, PointList& weights) {
  // An absent list leaves the spec's list empty. A reader that has already failed is not checked
  // further.
  if (!reader.Has(name) || !reader.Ok())
    return;
  std::string problem;
  PointList read;
  if (!ReadPointList(reader.Text(name), read, problem)) {
    reader.Fail(std::string("\"") + name + "\": " + problem);
    return;
  }
  float sum = 0;
  // Each entry is checked on its own and the weights are summed as a float. "1,0;2,0" passes the
  // per-entry check but sums to 0 and fails.
  for (const auto& [id, weight] : read) {
    if (id < 0 || weight < 0) {
      reader.Fail(std::string("\"") + name + "\" has a negative kind or weight");
      return;
    }
    sum += weight;
  }
  if (read.empty())
    reader.Fail(std::string("\"") + name + "\" lists no kind");
  else if (sum <= 0)
    reader.Fail(std::string("\"") + name + "\" has weights that sum to 0");
  // The list is stored even after a failure; the failed reader makes the caller refuse the whole
  // file, so the value is then unused.
  weights = read;
}

} // namespace

bool ArrivalLevelReader::ReadLevels(const std::string& fileName,
                                    std::vector<ArrivalLevel>& levels) {
  TiXmlDocument document;
  if (!ParseFile(mConfig, fileName, document))
    return false;
  const TiXmlElement* root = document.RootElement();
  if (!root || std::string(root->Value()) != "Levels") {
    ReportDataRefusal(DataErrorText(fileName, root ? root->Row() : 0, root ? root->Value() : "",
                                    "the root element is not Levels"));
    return false;
  }
  std::vector<ArrivalLevel> read;
  std::set<int> ids;
  // Ids are seeded from levels already in the vector, so a second file appended to the same vector
  // cannot reuse an id from the first.
  for (const ArrivalLevel& level : levels)
    ids.insert(level.mId);
  for (const TiXmlElement* element = root->FirstChildElement("Level"); element;
       element = element->NextSiblingElement("Level")) {
    AttributeReader reader(fileName, *element);
    ArrivalLevel level;
    level.mId = reader.RequiredInt("id");
    // Start and delays are bounded to one day; max_on_level must be at least 1, which CheckSeats
    // relies on.
    level.mStartTime = reader.RequiredInt("time", 0, kMaxSeconds);
    level.mMinDelay = reader.RequiredFloat("min_time_toarrive", 0, kMaxSeconds);
    level.mMaxDelay = reader.RequiredFloat("max_time_toarrive", 0, kMaxSeconds);
    level.mMaxOnLevel = reader.RequiredInt("max_on_level", 1, kMaxDataCount);
    // Cross-field checks run only while the reader is still ok, so the first problem found is the
    // one reported.
    if (reader.Ok() && level.mMaxDelay < level.mMinDelay)
      reader.Fail("\"max_time_toarrive\" is below \"min_time_toarrive\"");
    if (reader.Ok() && !ids.insert(level.mId).second)
      reader.Fail("another Level already has the id " + std::to_string(level.mId));
    if (!reader.Ok()) {
      ReportDataRefusal(reader.Error());
      return false;
    }
    // Seconds since the previous gnome visit (or the level's start), counted over every
    // entry in between.
    long long loadTime = 0;
    int percentSum = 0;
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      AttributeReader entry(fileName, *child);
      std::string name = child->Value();
      if (name == "Customer") {
        // An absent id stays -1, meaning a kind drawn at random.
        int id = entry.Int("id", -1, -1);
        // Without a catalogue the guid is ignored and the id attribute stands.
        if (entry.Has("guid") && mCatalog) {
          id = mCatalog->FindByGuid(entry.Text("guid"));
          if (id < 0)
            entry.Fail("\"guid\" \"" + entry.Text("guid") + "\" is no customer of the catalogue");
        }
        // Only a concrete id is checked against the catalogue; -1 is allowed.
        if (entry.Ok() && id >= 0 && mCatalog && !mCatalog->FindById(id))
          entry.Fail("\"id\" " + std::to_string(id) + " is no customer of the catalogue");
        if (entry.Has("percentage")) {
          // A percentage must be 1 to 100 and needs a concrete kind. The sum over the level is
          // checked against 100 after all entries are read.
          int percent = entry.Int("percentage", 0, 1, 100);
          if (entry.Ok() && id < 0)
            entry.Fail("a \"percentage\" needs the customer's \"id\" or \"guid\"");
          percentSum += percent;
          level.mChances.emplace_back(id, percent);
        }
        OrderSpec spec;
        spec.mCustomerId = id;
        ReadWeights(entry, "zeri", spec.mZeriWeights);
        ReadWeights(entry, "frost", spec.mFrostWeights);
        ReadWeights(entry, "decor", spec.mDecorWeights);
        spec.mGetDisplay = entry.Int("get_display", spec.mGetDisplay, 0, 100);
        // An explicit max_layers (2 to 5) wins. Otherwise the catalogue kind's value is used when
        // it finds one, else the default 5.
        if (entry.Has("max_layers")) {
          spec.mMaxLayers = entry.Int("max_layers", spec.mMaxLayers, 2, 5);
        } else if (mCatalog) {
          if (const CustomerKind* kind = mCatalog->FindById(id))
            spec.mMaxLayers = kind->mMaxLayers;
        }
        level.mOrderSpecs.push_back(spec);
        // Only entries that carry a time become scripted arrivals, but every customer's time (0
        // when absent) adds to the gnome counter.
        int time = entry.Int("time", 0, 0, kMaxSeconds);
        if (entry.Has("time"))
          level.mScripted.emplace_back(id, time);
        // Customer times 30 and 20 followed by a Gnome with time 10 give that visit mTime 60, then
        // the counter restarts.
        loadTime += time;
      } else if (name == "Gnome") {
        GnomeVisit visit;
        visit.mGuid = entry.RequiredText("guid");
        if (entry.Ok() && !IsGnomeTarget(visit.mGuid))
          entry.Fail("\"guid\" is \"" + visit.mGuid +
                     "\", not one of froster, decorator, cakeoven");
        loadTime += entry.Int("time", 0, 0, kMaxSeconds);
        // long long keeps the running sum from overflowing over many entries. Anything past one
        // day is refused.
        if (entry.Ok() && loadTime > kMaxSeconds)
          entry.Fail("the gnome comes " + std::to_string(loadTime) +
                     " seconds after the one before, more than a day");
        // The min keeps the value within int before the cast.
        visit.mTime = static_cast<int>(std::min<long long>(loadTime, kMaxSeconds));
        loadTime = 0;
        visit.mNum = entry.RequiredInt("num", 1, kMaxDataCount);
        level.mGnomeVisits.push_back(visit);
      }
      // Elements other than Customer and Gnome are skipped and never fail here.
      if (!entry.Ok()) {
        ReportDataRefusal(entry.Error());
        return false;
      }
    }
    // A level without scripted arrivals would end the day as soon as nobody is in play.
    if (level.mScripted.empty())
      reader.Fail("no Customer with a \"time\": the day would end at once");
    else if (percentSum > 100)
      reader.Fail("the customers' \"percentage\" values sum to " + std::to_string(percentSum) +
                  ", above 100");
    if (!reader.Ok()) {
      ReportDataRefusal(reader.Error());
      return false;
    }
    // Taken from the back, they come in file order.
    std::reverse(level.mScripted.begin(), level.mScripted.end());
    std::reverse(level.mOrderSpecs.begin(), level.mOrderSpecs.end());
    std::reverse(level.mGnomeVisits.begin(), level.mGnomeVisits.end());
    read.push_back(level);
  }
  if (read.empty()) {
    ReportDataRefusal(DataErrorText(fileName, root->Row(), "Levels", "no Level element"));
    return false;
  }
  // Levels are appended only after every level passed, so a refused file leaves the caller's
  // vector as it was.
  levels.insert(levels.end(), read.begin(), read.end());
  return true;
}

bool ArrivalLevelReader::ReadSeats(const std::string& fileName, std::vector<CustomerSeat>& seats) {
  TiXmlDocument document;
  if (!ParseFile(mConfig, fileName, document))
    return false;
  // The paths file holds the walk graph beside the seats, as further top-level elements.
  const TiXmlElement* path = document.FirstChildElement("CustomerPath");
  if (!path) {
    ReportDataRefusal(DataErrorText(fileName, 0, "", "no top-level CustomerPath element"));
    return false;
  }
  std::vector<CustomerSeat> read;
  for (const TiXmlElement* point = path->FirstChildElement("Point"); point;
       point = point->NextSiblingElement("Point")) {
    AttributeReader reader(fileName, *point);
    CustomerSeat seat;
    // Each of the four coordinates is required and bounded by plus or minus kMaxDataCoordinate.
    seat.mX = reader.RequiredInt("x", -kMaxDataCoordinate, kMaxDataCoordinate);
    seat.mY = reader.RequiredInt("y", -kMaxDataCoordinate, kMaxDataCoordinate);
    seat.mMoneyX = reader.RequiredInt("x_money", -kMaxDataCoordinate, kMaxDataCoordinate);
    seat.mMoneyY = reader.RequiredInt("y_money", -kMaxDataCoordinate, kMaxDataCoordinate);
    if (!reader.Ok()) {
      ReportDataRefusal(reader.Error());
      return false;
    }
    read.push_back(seat);
  }
  if (read.empty()) {
    ReportDataRefusal(DataErrorText(fileName, path->Row(), "CustomerPath", "no Point element"));
    return false;
  }
  // Seats are replaced only on success; a refusal leaves them unchanged.
  seats = read;
  return true;
}

bool ArrivalLevelReader::CheckSeats(const std::string& levelsFile,
                                    const std::vector<ArrivalLevel>& levels,
                                    const std::string& seatsFile,
                                    const std::vector<CustomerSeat>& seats) {
  bool sound = true;
  for (const ArrivalLevel& level : levels) {
    // max_on_level is at least 1 after ReadLevels, so the cast cannot wrap. For example, 6 against
    // 5 seats is refused. The loop continues, so every offending level is reported, not just the
    // first.
    if (size_t(level.mMaxOnLevel) > seats.size()) {
      ReportDataRefusal(DataErrorText(levelsFile, 0, "Level " + std::to_string(level.mId),
                                      "\"max_on_level\" " + std::to_string(level.mMaxOnLevel) +
                                          " is above the " + std::to_string(seats.size()) +
                                          " seats of " + seatsFile));
      sound = false;
    }
  }
  return sound;
}
