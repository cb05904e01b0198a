/*
 * Loads the game without a window. Resources decodes each picture into a DDImage built for the
 * display and image host it was given, and Host registers itself as the game host for as long as
 * it lives. Game::Load first runs LoadResources, which moves the working folder into the data
 * folder and loads the Init and Game groups through a ResourceManager. It then runs
 * LoadCareerData, which reads the cakes, customers and career levels and adds the named player.
 */
#include "tools/headless/HeadlessGame.h"

#include "game/base/ResourceIds.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/DDInterface.h"
#include "lark/imagelib/ImageLib.h"
#include "lark/resources/ResourceManager.h"
#include "platform/audio/AudioOutput.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace headless {

namespace {

const char* const kGroups[] = {"Init", "Game"};
int gWindow; // any non-null window handle: the sound manager decodes into silent buffers

} // namespace

Resources::Resources() : mSounds(&gWindow, false) {}

Lark::MemoryImage* Resources::LoadImage(const std::string& fileName) {
  std::unique_ptr<ImageLib::Image> picture(ImageLib::LoadImageWithPack(nullptr, fileName, true));
  if (!picture)
    return nullptr;
  // Returns null when decoding fails; otherwise the pixels are copied into a new image for the
  // stored display.
  auto* image = new Lark::DDImage(mDisplay, mImageHost);
  image->SetBits(picture->GetBits(), picture->GetWidth(), picture->GetHeight());
  return image;
}

bool Resources::Is3DAccelerated() { return mDisplay && mDisplay->mIs3D; }

Lark::MemoryImage* Resources::CopyImage(Lark::MemoryImage* image) {
  auto* copy = new Lark::DDImage(mDisplay, mImageHost);
  copy->SetBits(image->GetBits(), image->GetWidth(), image->GetHeight());
  // Besides the pixels, the copy takes over the source image's attributes.
  copy->CopyAttributes(*image);
  return copy;
}

Host::Host() { SetGameHost(this); }
Host::~Host() { SetGameHost(nullptr); }

Game::Game() { mHost.mData = &mData; }

Game::~Game() {
  UnloadResources();
  if (!mOldDir.empty())
    fs::current_path(mOldDir);
}

void Game::UnloadResources() {
  // Groups are unloaded while the manager still exists, and the manager, which was built with a
  // raw pointer to the resources, is reset before them.
  if (mManager)
    for (const char* group : kGroups)
      mManager->UnloadGroup(group);
  mManager.reset();
  mResources.reset();
  ForgetNamedPictures();
}

bool Game::Load(const std::string& dataDir, const std::string& playerName, std::string& error) {
  return LoadResources(dataDir, error) && LoadCareerData(playerName, error);
}

bool Game::LoadResources(const std::string& dataDir, std::string& error) {
  std::error_code ec;
  // Checked before anything is unloaded, so a wrong folder leaves the current resources in place.
  if (!fs::is_regular_file(fs::path(dataDir) / "properties/resources.xml", ec)) {
    error = "no data folder at " + dataDir + " (properties/resources.xml is missing)";
    return false;
  }
  UnloadResources();
  platform::SelectAudioOutput(platform::AudioOutputKind::None);
  // Only the first load records the folder, so the destructor returns to the starting folder even
  // after several loads.
  if (mOldDir.empty())
    mOldDir = fs::current_path().string();
  fs::current_path(dataDir);
  mResources = std::make_unique<Resources>();
  mResources->mDisplay = mDisplay;
  mResources->mImageHost = mImageHost;
  mManager = std::make_unique<Lark::ResourceManager>(mResources.get());
  if (!mManager->ReadManifestFile("properties/resources.xml")) {
    error = "resource manifest: " + mManager->GetErrorMessage();
    return false;
  }
  for (const char* group : kGroups)
    if (!mManager->LoadGroup(group)) {
      // Any text gathered by FatalMessage during loading is added to the manager's message.
      error = std::string("resource group ") + group + ": " + mManager->GetErrorMessage() +
              mResources->mMessages;
      return false;
    }
  if (!FetchInitGroup(mManager.get()) || !FetchGameGroup(mManager.get())) {
    error = "the game's resources are incomplete";
    return false;
  }
  return true;
}

bool Game::LoadCareerData(const std::string& playerName, std::string& error) {
  // A file with no career levels counts as a failure too.
  if (!mData.LoadCakes("MainConfig/cakes.xml") ||
      !mData.LoadCustomers("MainConfig/customers.xml") ||
      !mData.LoadCareerLevels("MainConfig/levels_career.xml") || mData.mCareerLevels.empty()) {
    error = "the career data did not load (MainConfig/cakes.xml, customers.xml, "
            "levels_career.xml)";
    return false;
  }
  mData.AddPlayer(playerName);
  mData.mCurrentPlayerName = playerName;
  return true;
}

} // namespace headless
