#include "tools/balance/BalanceSim.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/GameData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/UpgradesFile.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/Equipment.h"
#include "game/vizare/MoneyCounter.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/Graphics.h"
#include "lark/imagelib/ImageLib.h"
#include "lark/resources/ResourceHost.h"
#include "lark/resources/ResourceManager.h"
#include "lark/sound/DSoundManager.h"
#include "platform/audio/AudioOutput.h"
#include "tools/balance/GoodPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace balance {

namespace {

const char* const kGroups[] = {"Init", "Game"};
constexpr uint32_t kStepMs = 10;
constexpr float kStepSeconds = 0.01f;
// The kinds of upgrades that speed up what the scripted player does.
const char* const kUsefulKinds[] = {"ZeriOven", "Froster", "Decoration", "Avatar"};
const char* const kPlayerName = "Balance";

int gWindow; // any non-null window handle: the sound manager decodes into silent buffers

// The resources without a display: images stay in memory.
class SimResourceHost : public Lark::ResourceHost {
public:
  SimResourceHost() : mSounds(&gWindow, false) {}
  Lark::MemoryImage* LoadImage(const std::string& fileName) override {
    std::unique_ptr<ImageLib::Image> picture(ImageLib::LoadImageWithPack(nullptr, fileName, true));
    if (!picture)
      return nullptr;
    auto* image = new Lark::DDImage(nullptr, nullptr);
    image->SetBits(picture->GetBits(), picture->GetWidth(), picture->GetHeight());
    return image;
  }
  Lark::MemoryImage* CopyImage(Lark::MemoryImage* image) override {
    auto* copy = new Lark::DDImage(nullptr, nullptr);
    copy->SetBits(image->GetBits(), image->GetWidth(), image->GetHeight());
    copy->CopyAttributes(*image);
    return copy;
  }
  Lark::ImageHost* GetImageHost() override { return nullptr; }
  void FatalMessage(const std::string& text) override { mMessages += text + "\n"; }
  Lark::DDInterface* GetDisplay() override { return nullptr; }
  bool Is3DAccelerated() override { return false; }
  Lark::SoundManager* GetSoundManager() override { return &mSounds; }

  Lark::DSoundManager mSounds;
  std::string mMessages;
};

// The application as the board sees it: a clock the simulation advances, no sound, no
// music, no screens.
class SimHost : public GameHost {
public:
  SimHost() { SetGameHost(this); }
  ~SimHost() override { SetGameHost(nullptr); }
  SimHost(const SimHost&) = delete;
  SimHost& operator=(const SimHost&) = delete;

  uint32_t GetUpdateTime() const override { return mTime; }
  bool IsWindowActive() const override { return true; }
  void PlaySample(int) override {}
  void PlaySamplePan(int, int) override {}
  Lark::SoundInstance* CreateSoundInstance(int) override { return nullptr; }
  Lark::MemoryImage* CopyMemoryImage(Lark::MemoryImage*) override { return nullptr; }
  Lark::MusicInterface* GetMusic() override { return nullptr; }
  std::string GetUserDataFolder() const override { return ""; }
  SFOperator* GetConfigPack() override { return nullptr; }
  SFOperator* GetMusicPack() override { return nullptr; }
  bool ArePacksPresent() const override { return false; }
  GameData* GetGameData() override { return mData; }
  CareerBoard* GetCurrentBoard() override { return mBoard; }
  void FocusBoard() override {}
  Lark::LarkAppBase* GetApp() override { return nullptr; }
  Lark::Widget* GetMainMenu() override { return nullptr; }
  void BackToMainMenu() override {}
  void OnMainMenuChoice(int) override {}
  void ComicsDone() override {}
  void ShopTutorialDone() override {}
  void StartCareerLevel() override {}
  void OnTutorialDone() override {}
  void OnLevelEnded() override {}
  void ShowGameOver(bool) override {}
  void ShowHighScoresAfterGame() override {}

  uint32_t mTime = 100000;
  GameData* mData = nullptr;
  CareerBoard* mBoard = nullptr;
};

std::string UpgradeList(const std::vector<OwnedUpgrade>& upgrades) {
  std::string text;
  for (const OwnedUpgrade& upgrade : upgrades)
    text += (text.empty() ? "" : " ") + upgrade.mGuid + ":" + std::to_string(upgrade.mStep);
  return text.empty() ? "-" : text;
}

} // namespace

struct Simulation::Impl {
  ~Impl() {
    if (mResources)
      for (const char* group : kGroups)
        mResources->UnloadGroup(group);
    if (!mOldDir.empty())
      fs::current_path(mOldDir);
  }

  PlayerProfile& Player() { return mData.GetCurrentPlayer(); }
  const CareerLevel* Level(int level) const {
    return level >= 0 && size_t(level) < mData.mCareerLevels.size()
               ? &mData.mCareerLevels[size_t(level)]
               : nullptr;
  }
  std::string Shop(int level, int subLevel);

  Options mOptions;
  std::string mOldDir;
  SimHost mHost;
  GameData mData;
  std::unique_ptr<SimResourceHost> mResourceHost;
  std::unique_ptr<Lark::ResourceManager> mResources;
};

Simulation::Simulation() : mImpl(std::make_unique<Impl>()) {}
Simulation::~Simulation() = default;

GameData& Simulation::Data() { return mImpl->mData; }

bool Simulation::Load(const Options& options, std::string& error) {
  Impl& s = *mImpl;
  s.mOptions = options;
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(options.mDataDir) / "properties/resources.xml", ec)) {
    error = "no data folder at " + options.mDataDir + " (properties/resources.xml is missing)";
    return false;
  }
  platform::SelectAudioOutput(platform::AudioOutputKind::None);
  // The game reads its files relative to the data folder.
  if (s.mOldDir.empty())
    s.mOldDir = fs::current_path().string();
  fs::current_path(options.mDataDir);
  s.mResourceHost = std::make_unique<SimResourceHost>();
  s.mResources = std::make_unique<Lark::ResourceManager>(s.mResourceHost.get());
  if (!s.mResources->ReadManifestFile("properties/resources.xml")) {
    error = "resource manifest: " + s.mResources->GetErrorMessage();
    return false;
  }
  for (const char* group : kGroups)
    if (!s.mResources->LoadGroup(group)) {
      error = std::string("resource group ") + group + ": " + s.mResources->GetErrorMessage() +
              s.mResourceHost->mMessages;
      return false;
    }
  if (!FetchInitGroup(s.mResources.get()) || !FetchGameGroup(s.mResources.get())) {
    error = "the game's resources are incomplete";
    return false;
  }
  s.mHost.mData = &s.mData;
  if (!s.mData.LoadCakes("MainConfig/cakes.xml") ||
      !s.mData.LoadCustomers("MainConfig/customers.xml") ||
      !s.mData.LoadCareerLevels("MainConfig/levels_career.xml") || s.mData.mCareerLevels.empty()) {
    error = "the career data did not load (MainConfig/cakes.xml, customers.xml, "
            "levels_career.xml)";
    return false;
  }
  s.mData.AddPlayer(kPlayerName);
  s.mData.mCurrentPlayerName = kPlayerName;
  return true;
}

DayResult Simulation::PlayDay(int level, int subLevel) {
  Impl& s = *mImpl;
  GameData& data = s.mData;
  data.mMode = 0;
  data.mLevel = level;
  data.mSubLevel = subLevel;
  PlayerProfile& player = s.Player();
  // Lives are not at stake here: a missed goal only shows in the report.
  player.mLives = 4;
  const SubLevel day = data.GetCurrentSubLevel();
  const CareerLevel* careerLevel = s.Level(level);

  DayResult result;
  result.mLevel = level;
  result.mSubLevel = subLevel;
  result.mName = (careerLevel ? careerLevel->mName + " " : "") + day.mName;
  result.mBakerGoal = day.mBakerGoal;
  result.mMasterGoal = day.mMasterGoal;
  result.mOwned = UpgradeList(player.mUpgrades);

  std::srand(s.mOptions.mSeed + unsigned(level * 12 + subLevel));
  auto board = std::make_unique<CareerBoard>();
  s.mHost.mBoard = board.get();
  board->SetUpDay(data, nullptr);
  // The intro and the start panel only show the day: play begins at once.
  board->mIntroTimer = 0;
  board->StartPlay();
  GoodPlayer good(*board, s.mOptions.mReaction);
  Lark::Graphics nowhere; // draws nothing, but the board's drawing places the customers
  const int cashBefore = player.mCash;
  // The day's length, the last customers and the settling, with room to spare.
  const long maxSteps = long(day.mEndTime + 600) * long(1000 / kStepMs);
  for (long step = 0; step < maxSteps; ++step) {
    s.mHost.mTime += kStepMs;
    board->Update();
    if (board->mEndPanel || board->mDayClosed)
      break;
    board->Draw(&nowhere);
    good.Step(kStepSeconds);
  }
  result.mCash = board->mDayStats.mDayCash;
  result.mCustomersLost = board->mDayStats.mCustomersLost;
  result.mSales = board->mDayStats.mSales;
  result.mTips = board->mDayStats.mTips;
  result.mEnded = board->mEndPanel || board->mDayClosed;
  // The end panel's button books the day as the game does (a missed goal books nothing).
  if (board->mEndPanel)
    board->CloseEndPanel(0);
  else
    player.mCash = cashBefore;
  s.mHost.mBoard = nullptr;
  board.reset();
  return result;
}

std::string Simulation::Impl::Shop(int level, int subLevel) {
  const CareerLevel* careerLevel = Level(level);
  if (!careerLevel || careerLevel->mUpgradesFile.empty())
    return "";
  mData.mLevel = level;
  mData.mSubLevel = subLevel;
  PlayerProfile& player = Player();
  // What the day's room holds now: each object's step.
  std::map<std::string, int> owned;
  {
    CareerBoard room;
    mHost.mBoard = &room;
    room.SetUpDay(mData, nullptr);
    for (const Equipment* machine : room.mEnvironment.mObjects)
      owned[machine->mGuid] = std::max(owned[machine->mGuid], machine->mUpgradeStep);
    owned[room.mHeroine->mGuid] = room.mHeroine->mUpgradeStep;
    mHost.mBoard = nullptr;
  }
  UpgradesFile file;
  file.Load(careerLevel->mUpgradesFile, mData.GetConfig());
  std::string bought;
  for (;;) {
    const UpgradeEntry* cheapest = nullptr;
    int cheapestPrice = 0;
    for (const UpgradeEntry& entry : file.mEntries) {
      if (std::find(std::begin(kUsefulKinds), std::end(kUsefulKinds), entry.mKind) ==
          std::end(kUsefulKinds))
        continue;
      if (entry.mStep != owned[entry.mGuid] + 1)
        continue;
      const auto price = entry.mAttributes.find("purchase_points");
      const int points = price != entry.mAttributes.end() ? std::atoi(price->second.c_str()) : 0;
      if (points > player.mCash || (cheapest && points >= cheapestPrice))
        continue;
      cheapest = &entry;
      cheapestPrice = points;
    }
    if (!cheapest)
      break;
    player.mCash -= cheapestPrice;
    owned[cheapest->mGuid] = cheapest->mStep;
    bool recorded = false;
    for (OwnedUpgrade& upgrade : player.mUpgrades)
      if (upgrade.mGuid == cheapest->mGuid) {
        upgrade.mStep = cheapest->mStep;
        recorded = true;
      }
    if (!recorded)
      player.mUpgrades.push_back(OwnedUpgrade{cheapest->mGuid, cheapest->mStep, false});
    bought += (bought.empty() ? "" : " ") + cheapest->mGuid + ":" +
              std::to_string(cheapest->mStep);
  }
  return bought;
}

std::vector<DayResult> Simulation::PlayCareer() {
  Impl& s = *mImpl;
  PlayerProfile& player = s.Player();
  player.mCash = 0;
  player.mUpgrades.clear();
  std::vector<DayResult> results;
  for (size_t level = 0; level < s.mData.mCareerLevels.size(); ++level) {
    const size_t days = s.mData.mCareerLevels[level].mSubLevels.size();
    for (size_t day = 1; day <= days; ++day) {
      // The first day of the career opens without the shop.
      const std::string bought = level == 0 && day == 1 ? "" : s.Shop(int(level), int(day));
      DayResult result = PlayDay(int(level), int(day));
      result.mBought = bought.empty() ? "-" : bought;
      if (s.mOptions.mVerbose)
        std::fprintf(stderr, "%s\n", FormatReport({result}).c_str());
      results.push_back(result);
    }
  }
  return results;
}

std::string FormatReport(const std::vector<DayResult>& days) {
  std::string out;
  char line[512];
  if (days.size() > 1) {
    std::snprintf(line, sizeof line, "%-5s %-24s %5s %6s %5s %7s %5s %5s %4s  %s\n", "Day", "Name",
                  "Goal", "Master", "Cash", "Margin", "Sales", "Tips", "Lost",
                  "Bought before the day");
    out += line;
  }
  int won = 0;
  const DayResult* tightest = nullptr;
  for (const DayResult& day : days) {
    std::snprintf(line, sizeof line, "%d-%-3d %-24s %5d %6d %5d %+6.0f%% %5d %5d %4d  %s%s\n",
                  day.mLevel + 1, day.mSubLevel, day.mName.c_str(), day.mBakerGoal,
                  day.mMasterGoal, day.mCash, day.Margin() * 100, day.mSales, day.mTips,
                  day.mCustomersLost, day.mBought.c_str(),
                  day.Won() ? "" : (day.mEnded ? "  MISSED" : "  NEVER ENDED"));
    out += line;
    won += day.Won() ? 1 : 0;
    if (!tightest || day.Margin() < tightest->Margin())
      tightest = &day;
  }
  if (days.size() > 1 && tightest) {
    std::snprintf(line, sizeof line,
                  "%d of %zu days reach the baker goal; the tightest is %d-%d at %+.0f%%.\n", won,
                  days.size(), tightest->mLevel + 1, tightest->mSubLevel,
                  tightest->Margin() * 100);
    out += line;
  }
  return out;
}

} // namespace balance
