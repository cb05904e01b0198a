// The game's application object: identity and screen size, the start-up sequence (resource
// groups, packs, the loading screen, the group "Game" on the loading thread), the
// active-time clock every game timer reads, and the screens and boards it owns.
#pragma once

#include "game/base/GameHost.h"
#include "game/data/GameData.h"
#include "lark/app/LarkAppBase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class GameScreens;
class SFOperator;
class TitleScreen;

namespace Lark {
class Widget;
}

class GameApp : public Lark::LarkAppBase, public GameHost {
public:
  GameApp();
  ~GameApp() override;

  // ---- start-up ----
  void Init() override;
  void LoadingThreadProc() override;
  void LoadingCompleted() override;
  // Loads and fetches the group "MainMenu" once; a failure ends the program.
  void LoadMainMenuGroup();
  // Called by the loading screen once it has faded out and left the manager.
  void FinishStartup();
  // The game cannot run on without a data file it needs (the cakes, the customers, the
  // career): the fatal box names the file and what is wrong in it, and the program ends
  // with a failing status.
  virtual void DataUnusable(const std::string& text);
  // The fatal box's text for a data file that cannot be used: the file (and the pack it came
  // from), the problem with its line, and whether it stops the start.
  std::string UnusableFileText(const std::string& file, const std::string& problem, bool starting);
  // A debug start from the file: only without a configuration pack. True when it started a
  // tutorial or a career day.
  bool LoadDebugStart(const std::string& fileName);
  // Sets the user-data folder (made with its parents) and keeps the missing-key flag; false
  // when no folder can be determined.
  bool SetupUserDataFolder(bool installKeyMissing);
  // Whether the installation key is present. Nothing installs one on this platform, so it
  // counts as present; a missing key would switch the game to full screen after start-up.
  virtual bool InstallKeyPresent();

  // ---- every update ----
  // The framework's update, then the active-time clock: the update time stamp advances only
  // while the window is active and not minimised.
  void UpdateFrames() override;

  // ---- dialogs and buttons ----
  Lark::Dialog* NewDialog(int id, bool modal, const std::string& header, const std::string& lines,
                          const std::string& footer, int buttonMode) override;
  void ButtonPress(int id) override;
  // The box that tells the player about damaged save files found at start-up: which file,
  // what came back from its backup and from when, and where the damaged copy was kept.
  static constexpr int kSaveNoticeDialog = kSaveNoticeDialogId;
  // One box per notice, each as tall as its text; the OK of one brings up the next.
  void ShowSaveNotices();
  void ShowNextSaveNotice();
  std::vector<std::string> mSaveNotices;
  // Set at the end of start-up: the box comes at the next update, above whatever the main
  // menu opens on its first one (the name prompt).
  bool mSaveNoticesPending = false;

  // ---- screen flow ----
  void ShowMainMenu();
  // A tutorial left through its options dialog leaves the widget tree first.
  void BackToMainMenu() override;
  // The main menu's choice: 0 continue, 1 help, 2 credits, 3 high scores, 4 new game.
  void OnMainMenuChoice(int choice) override;
  void ShowComics(int level);
  void ComicsDone() override { ContinueCareer(); }
  // The first open sub-level of the current level, then ContinueToLevel.
  void ContinueCareer();
  // The sub-level's tutorial when there is one not yet seen, else the shop.
  void ContinueToLevel();
  void StartTutorialBoard(int tutorialIndex);
  void OnTutorialDone() override;
  // The career shop; on level 0 day 1 starts at once and day 2 has the shop tutorial first.
  void ShowCareerShop();
  void ShowShopTutorial();
  void ShopTutorialDone() override;
  void StartCareerLevel() override;
  void OnLevelEnded() override;
  void ShowGameOver(bool toMainMenu) override;
  // The game-over pages on the page given: 0 the game is lost, 1 the career is finished (or
  // the variant day's choice).
  void ShowGameOverScreen(int page);
  void ShowHighScoresAfterGame() override;
  bool OpenOptionsDialog(int x, int y, int width, int height, PausableBoard* board) override;
  bool OpenSavedSlots(bool store = false) override;
  // The tutorial index of the current sub-level: level x 12 + sub-level - 1.
  int CurrentTutorialIndex() const { return mGameData.mLevel * 12 + mGameData.mSubLevel - 1; }

  // ---- GameHost ----
  uint32_t GetUpdateTime() const override { return mAppClock; }
  bool IsWindowActive() const override { return mActive; }
  void PlaySample(int soundId) override { Lark::LarkAppBase::PlaySample(soundId); }
  void PlaySamplePan(int soundId, int pan) override {
    Lark::LarkAppBase::PlaySamplePan(soundId, pan);
  }
  Lark::SoundInstance* CreateSoundInstance(int soundId) override;
  Lark::MemoryImage* CopyMemoryImage(Lark::MemoryImage* image) override {
    return Lark::LarkAppBase::CopyImage(image);
  }
  Lark::MusicInterface* GetMusic() override { return mMusicInterface.get(); }
  std::string GetUserDataFolder() const override { return mUserDataFolder; }
  SFOperator* GetConfigPack() override { return mConfigPack.get(); }
  SFOperator* GetMusicPack() override { return mMusicPack.get(); }
  bool ArePacksPresent() const override { return mPacksPresent; }
  GameData* GetGameData() override { return &mGameData; }
  CareerBoard* GetCurrentBoard() override;
  void FocusBoard() override;
  void SetMouseBlocked(bool blocked) override { mBlockMouseButtons = blocked; }
  void SafeDeleteWidget(Lark::Widget* widget) override;
  Lark::LarkAppBase* GetApp() override { return this; }
  Lark::Widget* GetMainMenu() override { return mMainMenu; }

  // Shows a screen: full-screen bounds, added to the manager, focused.
  void ShowScreen(Lark::Widget* screen);
  // The screen, or a MissingScreen naming it when the screen is not part of the build.
  Lark::Widget* OrMissing(Lark::Widget* screen, const std::string& name);

  std::string mExeFolder; // with its trailing '/'
  std::string mUserDataFolder;
  Lark::Widget* mBoard = nullptr;
  Lark::Widget* mTutorialBoard = nullptr;
  Lark::Widget* mMainMenu = nullptr;
  Lark::Widget* mCareerShop = nullptr;
  TitleScreen* mTitleScreen = nullptr;
  Lark::Widget* mHelpScreen = nullptr;
  Lark::Widget* mCreditsScreen = nullptr;
  Lark::Widget* mHighScoresScreen = nullptr;
  Lark::Widget* mGameOverScreen = nullptr;
  Lark::Widget* mComicsScreen = nullptr;
  Lark::Widget* mShopTutorial = nullptr;
  std::unique_ptr<SFOperator> mConfigPack;
  std::unique_ptr<SFOperator> mMusicPack;
  bool mPacksPresent = true;
  bool mInstallKeyMissing = false;
  std::string mResourceGroup = "Game";
  bool mMainMenuLoaded = false;
  // Players, catalogues, level lists and the career position; its back pointer is this.
  GameData mGameData;
  // The screens of the higher game folders; the default one has none.
  std::unique_ptr<GameScreens> mScreens;

  // The active-time clock: time spent inactive or minimised, and the tick of the last update.
  uint32_t mPausedTotal = 0;
  uint32_t mLastActiveTick = 0;
  bool mActiveClockStarted = false;
  // The tick of a recorded or replayed run: one update interval per update.
  uint32_t mDemoClock = 0;

private:
  // A resource failure during start-up: the message, then the end of the program.
  void ResourceErrorExit();
  // Replaces a screen member: deletes what it holds, then takes the new screen.
  void Replace(Lark::Widget*& member, Lark::Widget* screen);
  void RemoveScreen(Lark::Widget* screen);
  // The career shop's own steps after the level-0 shortcuts.
  void OpenCareerShop();
  // The sub-level of the first open cell of the current level's row, when there is one.
  void MoveToOpenSubLevel();
  // The screen members other than the loading screen.
  std::array<Lark::Widget**, 10> HeldScreens();
};
