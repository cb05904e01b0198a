// The scripted tutorial boards of the build.
#include "game/app/BuiltScreens.h"

#include "game/app/GameApp.h"
#include "game/data/DataError.h"
#include "game/vizare/GameConfigSource.h"
#include "game/vizare/TutorialBoard.h"
#include "game/vizare/TutorialScript.h"

namespace {

const char* const kTutorialIndex = "TutorialScreen/levels.xml";

// The paths file of the sub-level the tutorial comes before (its seats and walk graph); the
// current sub-level's when the career has no such sub-level.
std::string TutorialPathsFile(const GameData& data, int tutorialIndex) {
  const int level = tutorialIndex / 12;
  const int subLevel = tutorialIndex % 12;
  if (tutorialIndex >= 0 && size_t(level) < data.mCareerLevels.size()) {
    const auto& subLevels = data.mCareerLevels[size_t(level)].mSubLevels;
    if (size_t(subLevel) < subLevels.size())
      return subLevels[size_t(subLevel)].mPathsFile;
  }
  return data.GetCurrentSubLevel().mPathsFile;
}

} // namespace

bool BuiltScreens::HasTutorial(int tutorialIndex) {
  TutorialScript script;
  return ReadTutorialScript(GameConfigSource(), kTutorialIndex, tutorialIndex, script);
}

Lark::Widget* BuiltScreens::NewTutorialBoard(GameApp* app, int tutorialIndex) {
  auto* board = new TutorialBoard(app);
  // The tutorial's files must all be usable; one that is not ends the game naming it.
  RequireDataFile(kTutorialIndex, [&] { return board->LoadScript(kTutorialIndex, tutorialIndex); });
  GameData& data = app->mGameData;
  board->mCatalog = &data.mZeriCatalog;
  board->mEnvironment.mCatalog = &data.mZeriCatalog;
  board->mCustomers.mCatalog = &data.mCustomerCatalog;
  const std::string paths = TutorialPathsFile(data, tutorialIndex);
  RequireDataFile(paths, [&] { return board->mCustomers.LoadSeats(GameConfigSource(), paths); });
  RequireDataFile("TutorialScreen/level_env.xml",
                  [&] { return board->mEnvironment.Load("TutorialScreen/level_env.xml", true); });
  RequireDataFile("TutorialScreen/avatar.xml",
                  [&] { return board->mHeroine.Load("TutorialScreen/avatar.xml", paths); });
  board->mOpenFade.SetMusic(app, board->mMusic);
  board->mCloseFade.mApp = app;
  return board;
}
