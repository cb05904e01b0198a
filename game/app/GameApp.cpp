#include "game/app/GameApp.h"

#include "game/app/BuiltScreens.h"
#include "game/app/MissingScreen.h"
#include "game/app/TitleScreen.h"
#include "game/app/UserDataFolder.h"
#include "game/base/GameHelpers.h"
#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/DataError.h"
#include "game/data/HighScores.h"
#include "game/data/PlayerProfile.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/HighScoresScreen.h"
#include "game/screens/SlotsDialog.h"
#include "game/vizare/CareerBoard.h"
#include "lark/base/SFOperator.h"
#include "lark/fonts/ImageFont.h"
#include "lark/resources/ResourceManager.h"
#include "lark/resources/XMLParser.h"
#include "lark/sound/SoundManager.h"
#include "lark/widgets/Dialog.h"
#include "lark/widgets/WidgetManager.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

#include <algorithm>

namespace {

const char* const kHighScoresDefinition = "HighScoresScreen/hscores_screen.xml";

// Deletes a widget at the end of the framework's current step.
class DeferredWidget : public Lark::DeferredDeletable {
public:
  explicit DeferredWidget(Lark::Widget* widget) : mWidget(widget) {}
  ~DeferredWidget() override { delete mWidget; }

private:
  Lark::Widget* mWidget;
};

void ScaleFont(Lark::Font* font, float scale) {
  if (auto* imageFont = dynamic_cast<Lark::ImageFont*>(font))
    imageFont->SetScale(double(scale));
}

// An open pack, or null when its index does not load; then problem tells why when the pack
// is there but cannot be read.
std::unique_ptr<SFOperator> OpenPack(const std::string& fileName, std::string* problem = nullptr) {
  auto pack = std::make_unique<SFOperator>();
  if (!pack->LoadIndex(fileName)) {
    if (problem && platform::FileExists(fileName))
      *problem = pack->GetLastError().empty() ? "its index cannot be read" : pack->GetLastError();
    pack.reset();
  }
  return pack;
}

} // namespace

GameApp::GameApp() : mScreens(std::make_unique<BuiltScreens>()) {
  mProdName = "Sugarloft Hearthside";
  mTitle = "Sugarloft Hearthside";
  mRegKey = "Brindle Games\\Sugarloft Hearthside";
  mProductVersion = "v_1.5.2_Vista";
  mWidth = 800;
  mHeight = 600;
  mWaitForVSync = true;
  mAutoD3DTest = true;
  mGameData.mApp = this;
  SetGameHost(this);
  // A file the running game needs and cannot use ends it the way a start-up file does.
  SetUnusableFileHandler([this](const std::string& file, const std::string& problem) {
    DataUnusable(UnusableFileText(file, problem, false));
  });
}

std::string GameApp::UnusableFileText(const std::string& file, const std::string& problem,
                                      bool starting) {
  return "The game's data file " + mGameData.GetConfig().Describe(file) + " cannot be used" +
         (starting ? ", so the game cannot start" : "") + ".\n\n" + problem +
         "\n\nInstalling the game again restores its files.";
}

GameApp::~GameApp() {
  SetUnusableFileHandler(nullptr);
  // The loading thread may still be loading "Game": it ends before anything goes.
  Shutdown();
  WaitForLoadingThread();
  Lark::WidgetManager* tree = GetWidgetTree();
  Lark::Widget* title = mTitleScreen;
  mTitleScreen = nullptr;
  std::vector<Lark::Widget**> held = {&title};
  for (Lark::Widget** member : HeldScreens())
    held.push_back(member);
  for (Lark::Widget** member : held) {
    if (!*member)
      continue;
    if (tree)
      tree->RemoveWidget(*member);
    // A screen queued for deletion is no longer held here (SafeDeleteWidget lets go of
    // it); one still held, such as the menu on the screen, is deleted by nothing else.
    delete *member;
    *member = nullptr;
  }
  ProcessSafeDeleteList();
  for (const char* group : {"Init", "TitleScreen", "MainMenu", "Game"})
    mResourceManager->UnloadGroup(group);
  ForgetNamedPictures();
  mMusicPack.reset();
  mConfigPack.reset();
  if (GetGameHost() == this)
    SetGameHost(nullptr);
}

std::array<Lark::Widget**, 10> GameApp::HeldScreens() {
  return {&mBoard,         &mTutorialBoard,    &mMainMenu,       &mCareerShop,   &mHelpScreen,
          &mCreditsScreen, &mHighScoresScreen, &mGameOverScreen, &mComicsScreen, &mShopTutorial};
}

bool GameApp::InstallKeyPresent() { return true; }

bool GameApp::SetupUserDataFolder(bool installKeyMissing) {
  std::string base = CommonDataFolder();
  if (base.empty())
    base = mExeFolder;
  if (base.empty()) {
    platform::GetMessageBoxes().Show("Fatal Error", "Cannot create special folder",
                                     platform::BoxButtons::Ok, platform::BoxIcon::Error);
    return false;
  }
  std::string path = JoinUserDataPath(base);
  if (!CreateDirectoryPath(path)) {
    path = JoinUserDataPath(mExeFolder);
    CreateDirectoryPath(path);
  }
  mUserDataFolder = path;
  mInstallKeyMissing = installKeyMissing;
  return true;
}

void GameApp::ResourceErrorExit() {
  mShutdownRequested = true;
  ShowResourceError(true);
}

void GameApp::Init() {
  const bool keyMissing = !InstallKeyPresent();
  SetupUserDataFolder(keyMissing);
  Lark::LarkAppBase::Init();
  if (mShutdown)
    return;
  mResourceManager->OpenImagesPack();
  if (!mResourceManager->IsPackMode())
    mPacksPresent = false;
  LoadResourceManifest();
  if (!mResourceManager->LoadGroup("Init") || !FetchInitGroup(mResourceManager.get()))
    return ResourceErrorExit();
  if (!mResourceManager->LoadGroup("TitleScreen"))
    return ResourceErrorExit();
  SetCursorImage(0, Res::IMAGE_CUSTOM_POINTER);
  SetCursorImage(1, Res::IMAGE_CUSTOM_HAND);
  SetCursorImage(2, Res::IMAGE_CUSTOM_DRAGGING);
  SetCursorImage(3, Res::IMAGE_CUSTOM_TEXT);
  SetCursorImage(6, Res::IMAGE_CUSTOM_CLICK);
  ScaleFont(Res::FONT_DEFAULT, 0.95f);
  ScaleFont(Res::FONT_CREAMPUFF12, 0.85f);
  ScaleFont(Res::FONT_DIALOG14, 0.5833333f);
  ScaleFont(Res::FONT_DIALOG16, 0.6666667f);
  SetCustomCursorsEnabled(true);
  if (!FetchTitleScreenGroup(mResourceManager.get()))
    return ResourceErrorExit();
  if (mPacksPresent) {
    std::string packProblem;
    mConfigPack = OpenPack("data\\config_eng.dat", &packProblem);
    // A damaged pack is no reason to look for loose files that were never installed.
    if (!packProblem.empty())
      return DataUnusable("The game's data pack data/config_eng.dat cannot be read: " +
                          packProblem + ".\n\nInstalling the game again restores its files.");
    mMusicPack = OpenPack("data\\music.dat");
  }
  mGameData.SetConfigPack(mConfigPack.get());
  mTitleScreen = new TitleScreen(this);
  ShowScreen(mTitleScreen);
  mNumLoadingSteps = mResourceManager->CountGroup("Game");
}

void GameApp::LoadingThreadProc() {
  mResourceManager->BeginGroupLoad("Game");
  while (mResourceManager->LoadNextInGroup()) {
    ++mLoadingStepsDone;
    // A shutdown during loading ends the thread after the current resource. The loading
    // screen redraws itself every update, so the thread touches no widget.
    if (mShutdown)
      return;
  }
  if (mResourceManager->HasError() || !FetchGameGroup(mResourceManager.get())) {
    ShowResourceError(false);
    mShutdownRequested = true;
    Shutdown();
  }
}

void GameApp::LoadingCompleted() {
  Lark::LarkAppBase::LoadingCompleted();
  LoadMainMenuGroup();
  if (!mShutdownRequested && !mShutdown && mTitleScreen)
    mTitleScreen->MarkLoaded();
}

void GameApp::LoadMainMenuGroup() {
  if (mMainMenuLoaded)
    return;
  mResourceGroup = "MainMenu";
  if (mResourceManager->LoadGroup(mResourceGroup) && FetchMainMenuGroup(mResourceManager.get())) {
    mMainMenuLoaded = true;
    return;
  }
  ResourceErrorExit();
}

void GameApp::FinishStartup() {
  mTitleScreen = nullptr;
  mResourceManager->UnloadGroup("TitleScreen");
  // The loaders report what they refuse; the first report of a file the game cannot do
  // without is what the player is told, rather than running on with an empty table.
  std::string unusable;
  auto require = [&](const char* file, bool (GameData::*load)(const std::string&)) {
    DataErrorCapture capture;
    if (!(mGameData.*load)(file) && unusable.empty())
      unusable = UnusableFileText(file, capture.First(), true);
  };
  require("MainConfig/cakes.xml", &GameData::LoadCakes);
  require("MainConfig/customers.xml", &GameData::LoadCustomers);
  require("MainConfig/levels_career.xml", &GameData::LoadCareerLevels);
  if (!unusable.empty())
    DataUnusable(unusable);
  mGameData.GetSaves().RemoveTemporaries({PlayersFile::kSharedPack, PlayersFile::kLimitedPack,
                                          HighScores::kSharedPack, HighScores::kLimitedPack},
                                         {PlayersFile::kEntryName, HighScores::kEntryName});
  mGameData.LoadSavedProfiles();
  // The scores file is read now too, so that a damaged one is told of at start-up rather
  // than found silently when the high scores are next shown.
  {
    HighScores scores;
    scores.SetStore(&mGameData.GetSaves());
    scores.FetchScores(HighScores::kLocal);
  }
  if (mBoard) {
    RemoveScreen(mBoard);
    delete mBoard;
    mBoard = nullptr;
  }
  if (!LoadDebugStart("MainConfig/debug_level.xml"))
    ShowMainMenu();
  if (mInstallKeyMissing)
    SwitchScreenMode(false, true, false);
  mSaveNoticesPending = true;
}

void GameApp::ShowSaveNotices() {
  for (std::string& notice : mGameData.GetSaves().TakeDamageNotices())
    mSaveNotices.push_back(std::move(notice));
  ShowNextSaveNotice();
}

void GameApp::ShowNextSaveNotice() {
  if (mSaveNotices.empty())
    return;
  const std::string text = mSaveNotices.front();
  mSaveNotices.erase(mSaveNotices.begin());
  Lark::Dialog* dialog = ShowDialog(kSaveNoticeDialog, true, "Saved Games Damaged", text, "OK", 3);
  if (!dialog)
    return;
  // Wide enough for the file paths it names, as tall as its text; a text too long for the
  // screen gets its lines closer together rather than hidden behind the button.
  const int width = 640;
  int height = dialog->GetPreferredHeight(width);
  while (height > mHeight - 20 && dialog->mExtraLineSpacing > 0) {
    dialog->mExtraLineSpacing = std::max(0, dialog->mExtraLineSpacing - 5);
    height = dialog->GetPreferredHeight(width);
  }
  height = std::min(height, mHeight - 20);
  dialog->SetBounds((mWidth - width) / 2, std::max(10, (mHeight - height) / 2), width, height);
}

void GameApp::DataUnusable(const std::string& text) {
  FatalMessage(text);
  DoExit(1);
}

bool GameApp::LoadDebugStart(const std::string& fileName) {
  if (mConfigPack)
    return false;
  Lark::XMLParser parser;
  if (!parser.OpenFile(fileName))
    return false;
  int tutorial = -1;
  int level = -1;
  int sublevel = -1;
  Lark::XMLItem item;
  while (parser.ReadElement(&item)) {
    if (item.type != Lark::XMLItem::TagStart || item.value != "Level")
      continue;
    // A developer's file: a missing number reads as 0; a bad one is logged with its line
    // and the file starts nothing.
    AttributeReader reader(fileName, parser.line, item);
    sublevel = reader.Int("sublevel", 0, -1, 11);
    level = reader.Int("level", 0, -1, kMaxDataCount);
    tutorial = reader.Int("tutorial", 0, -1, kMaxDataCount);
    if (!reader.Ok()) {
      ReportDataError(reader.Error());
      return false;
    }
  }
  if (tutorial != -1) {
    StartTutorialBoard(0);
    return true;
  }
  if (sublevel != -1 && level != -1) {
    // The file counts sub-levels from 0. The player "New Player" is added once profiles are
    // part of the build.
    mGameData.mSubLevel = sublevel + 1;
    mGameData.mLevel = level;
    mGameData.mCurrentPlayerName = "New Player";
    StartCareerLevel();
    return true;
  }
  return false;
}

void GameApp::UpdateFrames() {
  Lark::LarkAppBase::UpdateFrames();
  if (mSaveNoticesPending) {
    mSaveNoticesPending = false;
    ShowSaveNotices();
  }
  // A recorded or replayed run counts its time in updates, so the replay sees the same time
  // at every update as the recording did, however fast either ran.
  const bool demo = mRecordingDemo || mPlayingDemo;
  const uint32_t now = demo ? mDemoClock : platform::GetClock().TickCount();
  if (demo)
    mDemoClock += uint32_t(std::max(mUpdateInterval, 1));
  // The clock starts at the first update, so time before it is not counted as paused.
  if (!mActiveClockStarted) {
    mActiveClockStarted = true;
    mLastActiveTick = now;
    mPausedTotal = now - mAppClock;
  }
  if (mMinimized || !mActive)
    mPausedTotal += now - mLastActiveTick;
  mLastActiveTick = now;
  mAppClock = now - mPausedTotal;
}

Lark::Dialog* GameApp::NewDialog(int id, bool modal, const std::string& header,
                                 const std::string& lines, const std::string& footer,
                                 int buttonMode) {
  auto* dialog = new Lark::Dialog(this, Res::IMAGE_DIALOG_BOX, Res::IMAGE_DIALOG_BUTTON, id, modal,
                                  header, lines, footer, buttonMode);
  if (Res::FONT_DEFAULT) {
    dialog->SetButtonFont(Res::FONT_DEFAULT);
    dialog->SetLinesFont(Res::FONT_DEFAULT);
    dialog->SetHeaderFont(Res::FONT_DEFAULT);
  }
  dialog->SetColor(0, Lark::Color(0, 0, 0, 255));
  dialog->SetColor(1, Lark::Color(0, 0, 0, 255));
  // Lines 30 pixels apart where the framework's dialog puts them 10 apart.
  dialog->mExtraLineSpacing = 20;
  dialog->SetBounds(100, 100, 300, 250);
  return dialog;
}

void GameApp::ButtonPress(int id) {
  if (id == 2008)
    RemoveDialog(8);
  else if (id == 2000 + kSaveNoticeDialog) {
    RemoveDialog(kSaveNoticeDialog);
    ShowNextSaveNotice();
  }
}

Lark::SoundInstance* GameApp::CreateSoundInstance(int soundId) {
  Lark::SoundManager* sounds = GetSoundManager();
  return sounds && soundId >= 0 ? sounds->CreateInstance(static_cast<unsigned int>(soundId))
                                : nullptr;
}

CareerBoard* GameApp::GetCurrentBoard() {
  if (auto* board = dynamic_cast<CareerBoard*>(mTutorialBoard); board && board->mManager)
    return board;
  return dynamic_cast<CareerBoard*>(mBoard);
}

void GameApp::FocusBoard() {
  // The board in play: a running tutorial, else the career day.
  if (mTutorialBoard && mTutorialBoard->mManager) {
    if (Lark::WidgetManager* tree = GetWidgetTree())
      tree->SetFocus(mTutorialBoard);
    return;
  }
  if (mBoard)
    if (Lark::WidgetManager* tree = GetWidgetTree())
      tree->SetFocus(mBoard);
}

bool GameApp::OpenOptionsDialog(int x, int y, int width, int height, PausableBoard* board) {
  Lark::Dialog* dialog = mScreens->NewOptionsDialog(this, board);
  if (!dialog) {
    LogError("Screen not available in this build: Options");
    return false;
  }
  dialog->SetBounds(x, y, width, height);
  AddDialog(9, dialog);
  return true;
}

bool GameApp::OpenSavedSlots(bool store) {
  auto* dialog = new SlotsDialog("Saved slots", "Please select slot", this);
  dialog->mStore = store;
  dialog->SetBounds(136, 5, 528, 590);
  dialog->LoadSlots(PlayersFile::kEntryName);
  AddDialog(SlotsDialog::kDialogId, dialog);
  return true;
}

void GameApp::SafeDeleteWidget(Lark::Widget* widget) {
  if (!widget)
    return;
  // A screen handed over for deletion is no longer held: nothing may reach it, or delete it
  // a second time, through the application's own pointers afterwards.
  if (widget == mTitleScreen)
    mTitleScreen = nullptr;
  for (Lark::Widget** member : HeldScreens())
    if (*member == widget)
      *member = nullptr;
  SafeDelete(new DeferredWidget(widget));
}

void GameApp::ShowScreen(Lark::Widget* screen) {
  screen->SetBounds(0, 0, mWidth, mHeight);
  if (Lark::WidgetManager* tree = GetWidgetTree()) {
    tree->AddWidget(screen);
    tree->SetFocus(screen);
  }
}

Lark::Widget* GameApp::OrMissing(Lark::Widget* screen, const std::string& name) {
  if (screen)
    return screen;
  LogError("Screen not available in this build: " + name);
  return new MissingScreen(name);
}

void GameApp::RemoveScreen(Lark::Widget* screen) {
  if (Lark::WidgetManager* tree = GetWidgetTree())
    tree->RemoveWidget(screen);
}

void GameApp::Replace(Lark::Widget*& member, Lark::Widget* screen) {
  if (member) {
    RemoveScreen(member);
    delete member;
  }
  member = screen;
}

void GameApp::BackToMainMenu() {
  if (mTutorialBoard)
    RemoveScreen(mTutorialBoard);
  ShowMainMenu();
}

void GameApp::ShowMainMenu() {
  LoadMainMenuGroup();
  // A menu that was left has queued its own deletion; one still held is replaced.
  if (mMainMenu) {
    RemoveScreen(mMainMenu);
    SafeDeleteWidget(mMainMenu);
  }
  mMainMenu = OrMissing(
      mScreens->NewMainMenu(this, mGameData.GetPlayerNames(), mGameData.mCurrentPlayerName),
      "Main menu");
  mMainMenu->Invalidate();
  ShowScreen(mMainMenu);
}

void GameApp::OnMainMenuChoice(int choice) {
  if (mMainMenu && !dynamic_cast<MissingScreen*>(mMainMenu))
    mGameData.mCurrentPlayerName = mScreens->MainMenuCurrentName(mMainMenu);
  mMainMenu = nullptr;
  switch (choice) {
  case 1:
    Replace(mHelpScreen,
            OrMissing(mScreens->NewHelpScreen(this, "HelpScreen/help_screen.xml"), "Help"));
    ShowScreen(mHelpScreen);
    break;
  case 2:
    Replace(
        mCreditsScreen,
        OrMissing(mScreens->NewCreditsScreen(this, "CreditsScreen/credits_screen.xml"), "Credits"));
    ShowScreen(mCreditsScreen);
    break;
  case 3: {
    auto* screen = new HighScoresScreen(this);
    Replace(mHighScoresScreen, screen);
    RequireDataFile(kHighScoresDefinition,
                    [&] { return screen->LoadDefinition(kHighScoresDefinition); });
    ShowScreen(screen);
    break;
  }
  case 4:
    mGameData.mSubLevel = 1;
    mGameData.mLevel = 0;
    [[fallthrough]];
  case 0:
    if (mGameData.mMode == 0) {
      const int subLevel = mGameData.mSubLevel - (choice == 4 ? 1 : 0);
      if (subLevel == 0 && mGameData.mLevel == 0)
        ShowComics(0);
      else
        ContinueCareer();
    }
    // The variant day of mode 1 starts here once the boards are part of the build.
    break;
  default:
    break;
  }
}

void GameApp::ShowComics(int level) {
  Replace(mComicsScreen, OrMissing(mScreens->NewComicsScreen(this, level), "Comics"));
  ShowScreen(mComicsScreen);
}

void GameApp::MoveToOpenSubLevel() {
  if (!mGameData.mProgressCells)
    return;
  const GameData::ProgressCells cells = mGameData.mProgressCells(mGameData.mLevel);
  for (size_t cell = 0; cell < cells.size(); ++cell) {
    if (cells[cell] == 0) {
      mGameData.mSubLevel = int(cell) + 1;
      return;
    }
  }
}

void GameApp::ContinueCareer() {
  MoveToOpenSubLevel();
  ContinueToLevel();
}

void GameApp::ContinueToLevel() {
  const int tutorial = CurrentTutorialIndex();
  const std::vector<int>& seenList = mGameData.GetCurrentPlayer().mTutorialsSeen;
  const bool seen = std::find(seenList.begin(), seenList.end(), tutorial) != seenList.end();
  if (mScreens->HasTutorial(tutorial) && !seen)
    StartTutorialBoard(tutorial);
  else
    ShowCareerShop();
}

void GameApp::OnTutorialDone() {
  // The tutorial board stays until the next tutorial replaces it or the application goes.
  if (mTutorialBoard)
    RemoveScreen(mTutorialBoard);
  PlayerProfile& player = mGameData.GetCurrentPlayer();
  // The first day of a level is open once its tutorial is done, so a day saved from its end
  // continues with the next one.
  if (mGameData.mSubLevel == 1 && mGameData.mLevel >= 0)
    player.ProgressCell(mGameData.mLevel, 0) = 0;
  // Kept with the player, so it goes into the saved slots with the rest of the career.
  player.mTutorialsSeen.push_back(CurrentTutorialIndex());
  ShowCareerShop();
}

void GameApp::ShowCareerShop() {
  if (mGameData.mLevel == 0 && mGameData.mSubLevel == 1)
    return StartCareerLevel();
  if (mGameData.mLevel == 0 && mGameData.mSubLevel == 2)
    return ShowShopTutorial();
  OpenCareerShop();
}

void GameApp::OpenCareerShop() {
  // The shop shows the bakery of the day to be played.
  MoveToOpenSubLevel();
  Replace(mCareerShop, OrMissing(mScreens->NewCareerShop(this), "Career shop"));
  ShowScreen(mCareerShop);
}

void GameApp::ShowShopTutorial() {
  Replace(mShopTutorial, OrMissing(mScreens->NewShopTutorial(this), "Shop tutorial"));
  ShowScreen(mShopTutorial);
}

void GameApp::ShopTutorialDone() {
  if (mShopTutorial)
    RemoveScreen(mShopTutorial);
  OpenCareerShop();
}

void GameApp::StartTutorialBoard(int tutorialIndex) {
  Replace(mTutorialBoard, OrMissing(mScreens->NewTutorialBoard(this, tutorialIndex), "Tutorial"));
  ShowScreen(mTutorialBoard);
}

void GameApp::StartCareerLevel() {
  if (mBoard) {
    RemoveScreen(mBoard);
    delete mBoard;
    mBoard = nullptr;
  }
  auto* board = new CareerBoard;
  mBoard = board;
  board->SetUpDay(mGameData, this);
  ShowScreen(board);
}

void GameApp::OnLevelEnded() {
  if (mGameData.mMode != 0)
    return;
  // The ended board is the caller and is still running its update: it leaves the screen
  // now and is deleted at the end of this step. It is no longer held, so a day started by
  // the flow below (a lost first day plays again at once) does not delete it under its own
  // feet, and the new day's board is not the one queued for deletion.
  Lark::Widget* ended = mBoard;
  mBoard = nullptr;
  auto* board = dynamic_cast<CareerBoard*>(ended);
  const int levelAtEntry = mGameData.mLevel;
  PlayerProfile& player = mGameData.GetCurrentPlayer();
  const std::vector<OwnedUpgrade> upgradesAtEntry = player.mUpgrades;
  const SubLevel day = mGameData.GetCurrentSubLevel();
  const bool failed = !board || board->mMoney->mCash < day.mBakerGoal;
  bool won = false;
  if (failed) {
    if (mGameData.mSubLevel >= 1 && mGameData.mSubLevel <= kProgressCells)
      player.ProgressCell(mGameData.mLevel, mGameData.mSubLevel - 1) = 0;
    player.mLives -= 1;
  } else if (mGameData.mLevel == 2 && mGameData.mSubLevel == 12) {
    won = true;
  } else {
    if (mGameData.mSubLevel == 12)
      player.ProgressCell(mGameData.mLevel, 11) = 1;
    mGameData.AdvanceSubLevel();
    const int sub = mGameData.mSubLevel;
    if (sub >= 2 && sub <= kProgressCells)
      player.ProgressCell(mGameData.mLevel, sub - 2) = 1;
    if (sub >= 1 && sub <= kProgressCells)
      player.ProgressCell(mGameData.mLevel, sub - 1) = 0;
  }
  if (ended)
    RemoveScreen(ended);
  mGameData.StoreCurrentLevel();
  if (player.mLives <= 0 || won) {
    LoadMainMenuGroup();
    ShowGameOverScreen(won ? 1 : 0);
  } else {
    ContinueCareer();
    if (mGameData.mLevel != levelAtEntry)
      player.mUpgrades = upgradesAtEntry;
  }
  SafeDeleteWidget(ended);
}

void GameApp::ShowGameOverScreen(int page) {
  LoadMainMenuGroup();
  auto* screen = new GameOverScreen(this);
  Replace(mGameOverScreen, screen);
  // The page is chosen before loading, so the button takes the look of the page shown.
  screen->mPageIndex = page;
  const std::string file = "GameOverScreen/gameover_screen.xml";
  RequireDataFile(file, [&] { return screen->LoadDefinition(file); });
  ShowScreen(mGameOverScreen);
}

void GameApp::ShowGameOver(bool toMainMenu) {
  if (mBoard)
    RemoveScreen(mBoard);
  if (toMainMenu)
    return ShowMainMenu();
  int outcome = 0;
  if (mGameData.mLevel >= 0 && size_t(mGameData.mLevel) < mGameData.mVariantLevels.size())
    outcome = mGameData.mVariantLevels[size_t(mGameData.mLevel)].mChoice;
  ShowGameOverScreen(outcome);
}

void GameApp::ShowHighScoresAfterGame() {
  if (mGameData.mMode != 0)
    return ShowMainMenu();
  auto* screen = new HighScoresScreen(this);
  Replace(mHighScoresScreen, screen);
  RequireDataFile(kHighScoresDefinition,
                  [&] { return screen->LoadDefinition(kHighScoresDefinition); });
  screen->SetBounds(0, 0, mWidth, mHeight);
  screen->ShowGameResult(mGameData.GetCurrentPlayer());
  ShowScreen(screen);
}
