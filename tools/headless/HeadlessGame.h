// The game without a window: the resources and the career data loaded from a staged data
// folder, images kept in memory, sounds decoded into silent buffers, and an application host
// whose clock the caller advances. The balance simulation and the benchmarks set up and run
// the real boards on it.
#pragma once

#include "game/base/GameHost.h"
#include "game/data/GameData.h"
#include "lark/resources/ResourceHost.h"
#include "lark/sound/DSoundManager.h"

#include <cstdint>
#include <memory>
#include <string>

class CareerBoard;
namespace Lark {
class ResourceManager;
}

namespace headless {

// Images decoded into memory images of no display; sounds into the silent sound manager.
class Resources : public Lark::ResourceHost {
public:
  Resources();
  Lark::MemoryImage* LoadImage(const std::string& fileName) override;
  Lark::MemoryImage* CopyImage(Lark::MemoryImage* image) override;
  Lark::ImageHost* GetImageHost() override { return mImageHost; }
  void FatalMessage(const std::string& text) override { mMessages += text + "\n"; }
  Lark::DDInterface* GetDisplay() override { return nullptr; }
  // As the display runs, for the manifest's "nobits3d".
  bool Is3DAccelerated() override;
  Lark::SoundManager* GetSoundManager() override { return &mSounds; }

  Lark::DSoundManager mSounds;
  std::string mMessages;
  // The display and image host the pictures are made for, as the application makes them;
  // none: pictures of no display.
  Lark::DDInterface* mDisplay = nullptr;
  Lark::ImageHost* mImageHost = nullptr;
};

// The application as a board sees it: a clock the caller advances, no sound, no music, no
// screens. Installs itself as the game host while it lives.
class Host : public GameHost {
public:
  Host();
  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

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

// The resources the boards draw with and the career data, loaded from a data folder. The
// working folder is the data folder while the game lives (the game reads its files relative
// to it) and is restored afterwards.
class Game {
public:
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The resources and the career data with one player, "playerName", current. False, with
  // the reason in error, when something is missing.
  bool Load(const std::string& dataDir, const std::string& playerName, std::string& error);
  // Only the resources of the boards (the "Init" and "Game" groups), freeing those loaded
  // before.
  bool LoadResources(const std::string& dataDir, std::string& error);
  // Only the career data: cakes, customers, the career levels.
  bool LoadCareerData(const std::string& playerName, std::string& error);
  void UnloadResources();

  Host mHost;
  GameData mData;
  // Handed to the resources of the next load (see Resources); must outlive the pictures.
  Lark::DDInterface* mDisplay = nullptr;
  Lark::ImageHost* mImageHost = nullptr;
  std::unique_ptr<Resources> mResources;
  std::unique_ptr<Lark::ResourceManager> mManager;

private:
  std::string mOldDir;
};

} // namespace headless
