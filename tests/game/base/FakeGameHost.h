// A game host for tests of the lower game folders: a clock set by hand, the active flag,
// and a record of the sounds played. It registers itself while it exists.
#pragma once

#include "game/base/GameHost.h"
#include "lark/sound/SoundInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace gametest {

// A sound instance that records what was asked of it.
class FakeSoundInstance : public Lark::SoundInstance {
public:
  explicit FakeSoundInstance(int soundId) : mSoundId(soundId) {}
  void Discard() override { mDiscarded = true; }
  void SetBaseVolume(double) override {}
  void SetBasePan(int) override {}
  void ShiftPitch(double) override {}
  void SetVolume(double) override {}
  void SetPan(int) override {}
  bool Play(bool looping, bool autoDiscard) override {
    mPlaying = true;
    mLooping = looping;
    mAutoDiscard = autoDiscard;
    ++mPlays;
    return true;
  }
  void Stop() override { mPlaying = false; }
  bool IsPlaying() override { return mPlaying; }
  bool IsDiscarded() override { return mDiscarded; }
  double GetVolume() override { return 1.0; }

  int mSoundId;
  bool mPlaying = false;
  bool mLooping = false;
  bool mAutoDiscard = false;
  bool mDiscarded = false;
  int mPlays = 0;
};

class FakeGameHost : public GameHost {
public:
  FakeGameHost() { SetGameHost(this); }
  ~FakeGameHost() override { SetGameHost(nullptr); }
  FakeGameHost(const FakeGameHost&) = delete;
  FakeGameHost& operator=(const FakeGameHost&) = delete;

  uint32_t GetUpdateTime() const override { return mTime; }
  bool IsWindowActive() const override { return mActive; }
  void PlaySample(int soundId) override { mSounds.push_back(soundId); }
  void PlaySamplePan(int soundId, int) override { mSounds.push_back(soundId); }
  // Every instance made is kept (the host owns them, as a sound manager does); none when
  // mNoSoundInstances is set.
  Lark::SoundInstance* CreateSoundInstance(int soundId) override {
    if (mNoSoundInstances)
      return nullptr;
    mInstances.push_back(std::make_unique<FakeSoundInstance>(soundId));
    return mInstances.back().get();
  }
  // No copies: tests of the lower folders have no display to make images for.
  Lark::MemoryImage* CopyMemoryImage(Lark::MemoryImage*) override { return nullptr; }
  Lark::MusicInterface* GetMusic() override { return mMusic; }
  std::string GetUserDataFolder() const override { return mUserDataFolder; }
  SFOperator* GetConfigPack() override { return mConfigPack; }
  SFOperator* GetMusicPack() override { return mMusicPack; }
  bool ArePacksPresent() const override { return mPacksPresent; }
  GameData* GetGameData() override { return mGameData; }
  CareerBoard* GetCurrentBoard() override { return mBoard; }
  void FocusBoard() override { ++mFocusBoardCalls; }
  void SetMouseBlocked(bool blocked) override { mMouseBlocked = blocked; }
  // Deletes at once, as without an application; with mKeepHandedOver the widget is only
  // recorded (the test owns it).
  void SafeDeleteWidget(Lark::Widget* widget) override {
    if (mKeepHandedOver)
      mHandedOver.push_back(widget);
    else
      GameHost::SafeDeleteWidget(widget);
  }
  Lark::LarkAppBase* GetApp() override { return mApp; }
  Lark::Widget* GetMainMenu() override { return mMainMenu; }
  // The flow calls are recorded by name ("OnMainMenuChoice 4", "ShowGameOver 0"...).
  void BackToMainMenu() override { mFlow.push_back("BackToMainMenu"); }
  void OnMainMenuChoice(int choice) override {
    mFlow.push_back("OnMainMenuChoice " + std::to_string(choice));
  }
  void ComicsDone() override { mFlow.push_back("ComicsDone"); }
  void ShopTutorialDone() override { mFlow.push_back("ShopTutorialDone"); }
  void StartCareerLevel() override { mFlow.push_back("StartCareerLevel"); }
  void OnTutorialDone() override { mFlow.push_back("OnTutorialDone"); }
  void OnLevelEnded() override { mFlow.push_back("OnLevelEnded"); }
  void ShowGameOver(bool toMainMenu) override {
    mFlow.push_back(std::string("ShowGameOver ") + (toMainMenu ? "1" : "0"));
  }
  void ShowHighScoresAfterGame() override { mFlow.push_back("ShowHighScoresAfterGame"); }
  // Records each opening of the saved slots with its store flag.
  bool OpenSavedSlots(bool store) override {
    mSlotsOpened.push_back(store);
    return true;
  }
  // Records the board; opens a dialog only when mOptionsDialogAvailable is set.
  bool OpenOptionsDialog(int, int, int, int, PausableBoard* board) override {
    mOptionsBoard = board;
    return mOptionsDialogAvailable;
  }

  uint32_t mTime = 0;
  bool mActive = true;
  std::vector<int> mSounds;
  std::vector<std::unique_ptr<FakeSoundInstance>> mInstances;
  bool mNoSoundInstances = false;
  Lark::MusicInterface* mMusic = nullptr;
  std::string mUserDataFolder;
  SFOperator* mConfigPack = nullptr;
  SFOperator* mMusicPack = nullptr;
  bool mPacksPresent = false;
  GameData* mGameData = nullptr;
  CareerBoard* mBoard = nullptr;
  int mFocusBoardCalls = 0;
  bool mMouseBlocked = false;
  bool mKeepHandedOver = false;
  std::vector<Lark::Widget*> mHandedOver;
  Lark::LarkAppBase* mApp = nullptr;
  Lark::Widget* mMainMenu = nullptr;
  std::vector<std::string> mFlow;
  std::vector<bool> mSlotsOpened;
  bool mOptionsDialogAvailable = true;
  PausableBoard* mOptionsBoard = nullptr;
};

} // namespace gametest
