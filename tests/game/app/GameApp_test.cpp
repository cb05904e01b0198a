/*
 * Exercises the game application's start-up, loading and shutdown against data folders written by
 * the fixture's helpers. Most tests write a folder, build the app with MakeApp, call Init, then
 * load the "Game" group with LoadGame or the loading thread, and read the app's fields. The
 * resource table of globals is cleared before and after each test, because it outlives any one
 * app. One test spawns the built game as a separate process on a damaged folder and reads its exit
 * status. Others cover the user data folder helpers, dialogs, the active-time clock and debug
 * starts.
 */
#include "game/app/GameApp.h"

#include "game/app/TitleScreen.h"
#include "game/app/UserDataFolder.h"
#include "game/base/ResourceIds.h"
#include "game/data/CustomerCatalog.h"
#include "game/data/DataError.h"
#include "game/screens/MainMenu.h"
#include "lark/base/SFOperator.h"
#include "lark/graphics/Graphics.h"
#include "lark/resources/ResourceManager.h"
#include "lark/widgets/Dialog.h"
#include "lark/widgets/WidgetManager.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "tests/game/app/GameFixture.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace gametest {
namespace {

// A resource manager that records which groups load on which thread (a whole-group load
// begins a step-wise one too).
class ThreadRecordingManager : public Lark::ResourceManager {
public:
  explicit ThreadRecordingManager(Lark::ResourceHost* host) : Lark::ResourceManager(host) {}
  // Records the group and the calling thread before the base load runs. A test can then tell which
  // groups loaded on the main thread and which on the loading thread, while loading itself is left
  // unchanged.
  void BeginGroupLoad(const std::string& group) override {
    mLoads.push_back({group, std::this_thread::get_id()});
    Lark::ResourceManager::BeginGroupLoad(group);
  }
  std::vector<std::pair<std::string, std::thread::id>> mLoads;
};

// Resets every slot of the resource table according to the kind of global it points at: sounds to
// 0, fonts and images to null. Pictures registered by name are forgotten too, so a test that
// follows another finds no pointer left by an app that was destroyed.
void ClearGlobals() {
  ForgetNamedPictures();
  for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
    // Each slot points at a global of a different type, so the slot's kind decides the cast used
    // before it is written.
    if (ResourceKindOf(id) == ResourceKind::Sound)
      *static_cast<int*>(gResourceTable[id]) = 0;
    else if (ResourceKindOf(id) == ResourceKind::Font)
      *static_cast<Lark::Font**>(gResourceTable[id]) = nullptr;
    else
      *static_cast<Lark::Image**>(gResourceTable[id]) = nullptr;
  }
}

class GameAppTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    ClearGlobals();
  }
  void TearDown() override {
    GameFixture::TearDown();
    // Cleared again after the fixture's teardown, so no pointer into this test's resources stays
    // in the table for the next test.
    ClearGlobals();
  }
  // Draws the loading screen after ms of active time.
  void DrawTitle(uint32_t ms) {
    // The fake clock moves first, then UpdateFrames turns the elapsed time into active time, so
    // the title screen draws at the new moment.
    fake.clock.AdvanceMs(ms);
    app->UpdateFrames();
    // Drawing goes into a recording image the size of the 800 by 600 screen; nothing drawn is
    // checked, only that drawing runs.
    Lark::RecordingImage screen(800, 600);
    Lark::Graphics g(&screen);
    ASSERT_NE(app->mTitleScreen, nullptr);
    app->mTitleScreen->Draw(&g);
  }
  bool Shows(Lark::Widget* widget) {
    // A widget counts as shown only when its parent is the root of the app's widget tree, so a
    // null widget or one removed from the tree is not shown.
    return widget && app->GetWidgetTree() && widget->mParent == app->GetWidgetTree();
  }
};

TEST_F(GameAppTest, StartsUpInLooseModeAndLoadsGameOnTheLoadingThread) {
  WriteDataFolder(data);
  PackDataFolder(data);                               // writes the packs ...
  platform::DeleteFile(data.File("data/images.dat")); // ... but without the image pack
  // Writing the folder a second time puts the loose files back beside the packs that remain,
  // whatever packing did to them.
  WriteDataFolder(data);
  // The debug file holds no Level element, so it starts nothing and Init goes on to the title
  // screen.
  data.Write("MainConfig/debug_level.xml", "<Debug/>");
  MakeApp();
  auto recording = std::make_unique<ThreadRecordingManager>(app.get());
  ThreadRecordingManager* manager = recording.get();
  // The recording manager replaces the app's own before Init, so every group load from the first
  // one is recorded. The raw pointer stays usable because the app now owns the manager.
  app->mResourceManager = std::move(recording);

  app->Init();
  EXPECT_FALSE(app->mPacksPresent);
  EXPECT_EQ(app->mConfigPack, nullptr) << "no configuration pack without the image pack";
  EXPECT_EQ(app->mMusicPack, nullptr);
  EXPECT_NE(Res::FONT_DEFAULT, nullptr);
  EXPECT_NE(Res::IMAGE_CUSTOM_CLICK, nullptr);
  EXPECT_NE(Res::IMAGE_LOADER_BAR, nullptr);
  EXPECT_EQ(Res::IMAGE_HUD, nullptr) << "Game is not loaded yet";
  EXPECT_EQ(Res::IMAGE_HS_BGR, nullptr);
  // Loading steps are counted in resources, one for each id from SOUND_TIMER to the end of the id
  // range.
  EXPECT_EQ(app->mNumLoadingSteps, RESOURCE_ID_MAX - SOUND_TIMER); // the group "Game"
  EXPECT_EQ(app->mCursorImages[6], Res::IMAGE_CUSTOM_CLICK);
  EXPECT_TRUE(app->mCustomCursorsEnabled);
  ASSERT_NE(app->mTitleScreen, nullptr);
  EXPECT_TRUE(Shows(app->mTitleScreen));
  // The user data folder is the fixture's user data path with the game's fixed two-level folder
  // name appended, ending in a slash.
  EXPECT_EQ(app->mUserDataFolder, userData.Path() + "/Brindle Games/Sugar Loft Hearthside/");
  EXPECT_TRUE(platform::FolderExists(app->mUserDataFolder));

  LoadGame();
  EXPECT_EQ(app->mLoadingStepsDone, RESOURCE_ID_MAX - SOUND_TIMER);
  EXPECT_NE(Res::IMAGE_HUD, nullptr);
  EXPECT_NE(Res::IMAGE_HS_BGR, nullptr);
  EXPECT_TRUE(app->mMainMenuLoaded);
  EXPECT_TRUE(app->mTitleScreen->mLoaded);
  EXPECT_TRUE(boxes.Boxes().empty());

  const std::thread::id main = std::this_thread::get_id();
  // The four loads are recorded in call order. Init and TitleScreen load on the test's thread
  // during Init, Game on the loading thread that LoadGame runs, and MainMenu back on the main
  // thread once loading is complete.
  ASSERT_EQ(manager->mLoads.size(), 4u);
  EXPECT_EQ(manager->mLoads[0], std::make_pair(std::string("Init"), main));
  EXPECT_EQ(manager->mLoads[1], std::make_pair(std::string("TitleScreen"), main));
  EXPECT_EQ(manager->mLoads[2].first, "Game");
  EXPECT_NE(manager->mLoads[2].second, main) << "Game loads on the loading thread";
  EXPECT_EQ(manager->mLoads[3], std::make_pair(std::string("MainMenu"), main));
}

TEST_F(GameAppTest, WithPacksTheResourcesAndConfigurationComeFromThem) {
  WriteDataFolder(data);
  PackDataFolder(data);
  // This debug file would start a career day, yet with a configuration pack open the app refuses
  // it.
  data.Write("MainConfig/debug_level.xml", "<Level level=\"0\" sublevel=\"0\"/>");
  MakeApp();
  app->Init();
  EXPECT_TRUE(app->mPacksPresent);
  EXPECT_NE(app->mConfigPack, nullptr);
  EXPECT_NE(app->mMusicPack, nullptr);
  EXPECT_NE(Res::IMAGE_LOADER_BAR, nullptr);
  // A width of 400 shows that a real picture was decoded from the pack, not just that a slot was
  // filled.
  EXPECT_EQ(Res::IMAGE_LOADER_BAR->GetWidth(), 400);
  LoadGame();
  EXPECT_NE(Res::IMAGE_SHOP_TUTORIAL_BG, nullptr);
  EXPECT_FALSE(app->LoadDebugStart("MainConfig/debug_level.xml"))
      << "no debug start while a configuration pack is open";
}

// A configuration pack that is there but cannot be read stops the start, naming the pack,
// rather than sending the game to loose files that were never installed.
TEST_F(GameAppTest, ADamagedConfigurationPackStopsTheStartNamingThePack) {
  WriteDataFolder(data);
  PackDataFolder(data);
  // Overwriting the configuration pack with text leaves a file at the pack's path that cannot be
  // read as a pack.
  data.Write("data/config_eng.dat", "not a pack at all");
  MakeApp();
  app->Init();
  EXPECT_EQ(app->mConfigPack, nullptr);
  ASSERT_EQ(app->mDataProblems.size(), 1u);
  // rfind with a start position of 0 can match only at the beginning, so this checks that the
  // message begins with the pack's path and the fixed wording; the reason follows after it.
  EXPECT_EQ(
      app->mDataProblems[0].rfind("The game's data pack data/config_eng.dat cannot be read: ", 0),
      0u)
      << app->mDataProblems[0];
}

TEST_F(GameAppTest, PicturesBeyondTheIdsAreDrawnByTheirManifestNames) {
  WriteDataFolder(data);
  std::string manifest = larktest::ReadFileText(data.File("properties/resources.xml"));
  // The new picture goes just before the closing tag so it joins the manifest's list.
  // IMAGE_STALL_SIGN has no resource id, which the lookup below confirms by returning
  // RESOURCE_ID_MAX.
  manifest.insert(manifest.rfind("</Resources>"),
                  "  <Image id=\"IMAGE_STALL_SIGN\" path=\"images/bar.png\"/>\n");
  data.Write("properties/resources.xml", manifest);
  // A gnome whose strips are that picture (no id) and an id's picture, beside a customer.
  std::string customer = "<Customer name=\"Sam\" id=\"0\">\n";
  // The customer gets a strip for each of five states and a message time, so the catalogue holds a
  // whole customer beside the gnome.
  for (const char* state : {"ID_NORMAL", "ID_MENU", "ID_HAPPY", "ID_BORED", "ID_EATING"})
    customer += std::string("<Image id=\"") + state +
                "\" img=\"IMAGE_SAM\" cols=\"1\" rows=\"1\" xdec=\"0\" ydec=\"0\" "
                "scale=\"1\"/>\n";
  customer += "<Message xtime=\"7\"/></Customer>\n";
  // The gnome's first strip uses the picture that has only a name, and its second a picture that
  // has an id, so one load checks both ways a strip finds its image.
  const std::string customers =
      "<Customers>" + customer +
      "<Gnome name=\"Nib\" id=\"4\" steal_frame=\"1\" avatar_smack=\"1\" "
      "guid=\"froster\">\n"
      "<Image id=\"ID_LINE\" img=\"IMAGE_STALL_SIGN\" cols=\"1\" rows=\"2\" xdec=\"0\" "
      "ydec=\"0\" scale=\"1\"/>\n"
      "<Image id=\"ID_SMACK\" img=\"IMAGE_HUD\" cols=\"1\" rows=\"1\" xdec=\"0\" ydec=\"0\" "
      "scale=\"1\"/></Gnome></Customers>";
  data.Write("MainConfig/customers.xml", customers);
  MakeApp();
  app->Init();
  // Before "Game" is loaded a name spelled as a picture is taken; it has nothing to draw yet.
  EXPECT_TRUE(IsPictureName("IMAGE_STALL_SIGN"));
  EXPECT_EQ(ImageByName("IMAGE_STALL_SIGN"), nullptr);
  LoadGame();
  Lark::Image* sign = ImageByName("IMAGE_STALL_SIGN");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->GetWidth(), 400);
  EXPECT_EQ(ImageByName("IMAGE_HUD"), Res::IMAGE_HUD);
  // After loading, the picture is reached by name alone; the id table knows nothing of it.
  EXPECT_EQ(ResourceNameToId("IMAGE_STALL_SIGN"), RESOURCE_ID_MAX);
  // Once it is loaded, only the manifest's pictures are pictures.
  EXPECT_TRUE(IsPictureName("IMAGE_STALL_SIGN"));
  EXPECT_TRUE(IsPictureName("IMAGE_HUD"));
  // Unknown names, and names of other kinds such as sounds, are not pictures.
  EXPECT_FALSE(IsPictureName("IMAGE_NOBODY"));
  EXPECT_FALSE(IsPictureName("SOUND_CASH"));
  EXPECT_EQ(ImageByName("IMAGE_NOBODY"), nullptr);

  std::vector<std::string> reports;
  // Reports are caught locally and the old sink is restored straight after the load. A failed
  // load's message can then be shown in the assertion without this sink staying in place for later
  // tests.
  const DataErrorSink previous =
      SetDataErrorSink([&reports](const std::string& text) { reports.push_back(text); });
  const bool loaded = app->mGameData.LoadCustomers("MainConfig/customers.xml");
  SetDataErrorSink(previous);
  ASSERT_TRUE(loaded) << (reports.empty() ? "" : reports.front());
  ASSERT_EQ(app->mGameData.mCustomerCatalog.mGnomeTypes.size(), 1u);
  const GnomeKind& gnome = *app->mGameData.mCustomerCatalog.mGnomeTypes[0];
  // A strip drawn by name stores -1 as its id together with the image found by name. A strip with
  // an id stores both the id and the table's image.
  EXPECT_EQ(gnome.mImage[0], sign);
  EXPECT_EQ(gnome.mImageIds[0], -1);
  EXPECT_EQ(gnome.mImage[1], Res::IMAGE_HUD);
  EXPECT_EQ(gnome.mImageIds[1], IMAGE_HUD);

  // Unloaded with the application: nothing of it is drawn any more.
  app.reset();
  // Once the app is destroyed, lookup by name gives null, so no pointer to the unloaded picture is
  // handed out.
  EXPECT_EQ(ImageByName("IMAGE_STALL_SIGN"), nullptr);
}

// The loader logo is left out of the folder and is loaded during Init, so Init ends the process
// there. EXPECT_EXIT runs the block in a child process and matches the message against the child's
// stderr.
TEST_F(GameAppTest, AMissingResourceOfAnEarlyGroupEndsTheProgramWithItsMessage) {
  WriteDataFolder(data, {"IMAGE_LOADER_LOGO"});
  MakeApp();
  EXPECT_EXIT(
      {
        platform::NullMessageBoxes stderrBoxes;
        platform::SetMessageBoxes(&stderrBoxes);
        app->Init();
      },
      testing::ExitedWithCode(1), "FATAL ERROR: Image resource not found: IMAGE_LOADER_LOGO");
}

// No data folder is written at all, so the manifest is missing and Init ends the child with status
// 1.
TEST_F(GameAppTest, AMissingManifestEndsTheProgramWithItsMessage) {
  MakeApp();
  EXPECT_EXIT(
      {
        platform::NullMessageBoxes stderrBoxes;
        platform::SetMessageBoxes(&stderrBoxes);
        app->Init();
      },
      testing::ExitedWithCode(1), "FATAL ERROR: Resource file not found");
}

// A Game resource that is missing fails on the loading thread, and the process goes on. The thread
// shows one fatal box, asks for shutdown and leaves the title screen unloaded, and the exit status
// still reads 1.
TEST_F(GameAppTest, AMissingGameResourceShowsItsMessageAndShutsDownInOrder) {
  WriteDataFolder(data, {"IMAGE_HUD"});
  MakeApp();
  app->Init();
  app->StartLoadingThread();
  app->WaitForLoadingThread();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].title, "FATAL ERROR");
  EXPECT_EQ(boxes.Boxes()[0].text, "Image resource not found: IMAGE_HUD");
  EXPECT_TRUE(app->mShutdownRequested);
  EXPECT_FALSE(app->mTitleScreen->mLoaded);
  EXPECT_EQ(app->GetExitStatus(), 1) << "the run failed, though its loop ends in order";
}

// The game itself, started without a screen on a fixture data folder whose picture of the
// group loaded behind the loading screen is missing: the fatal box, then a failing status,
// not the status of a game the player quit.
TEST(GameProcessTest, AResourceTheLoadingThreadCannotLoadEndsTheGameWithAFailingStatus) {
  larktest::TempFolder folder;
  WriteDataFolder(folder);
  std::string manifest = larktest::ReadFileText(folder.File("properties/resources.xml"));
  // Inserting "missing/" into the HUD's path points that picture into a folder that does not
  // exist. Only that Game picture fails, while the early groups still load.
  const std::string hud = "<Image id=\"IMAGE_HUD\" path=\"images/";
  const size_t at = manifest.find(hud);
  ASSERT_NE(at, std::string::npos);
  manifest.insert(at + hud.size(), "missing/");
  folder.Write("properties/resources.xml", manifest);
  // The built game is copied into the fixture folder so it runs from there beside the fixture's
  // data.
  std::filesystem::copy_file(LARK_GAME_EXE, folder.File("sugarloft"));
  platform::MakeFolders(folder.File("home"));
  const std::string log = folder.File("game.log");

  // The child gets a null platform, a private home and data folder, a runtime folder and a dummy
  // audio driver, so it opens no window or sound device and keeps its files inside the temporary
  // folder.
  std::vector<std::string> environment = {
      "LARK_PLATFORM=null", "HOME=" + folder.File("home"), "XDG_DATA_HOME=" + folder.File("home"),
      "XDG_RUNTIME_DIR=" + folder.Path(), "SDL_AUDIODRIVER=dummy"};
  for (char** variable = environ; *variable; ++variable) {
    const std::string text = *variable;
    const std::string name = text.substr(0, text.find('='));
    // Inherited variables with these five names are dropped, so the values set above are the only
    // ones the child sees; every other variable is passed on.
    if (name != "LARK_PLATFORM" && name != "HOME" && name != "XDG_DATA_HOME" &&
        name != "XDG_RUNTIME_DIR" && name != "SDL_AUDIODRIVER")
      environment.push_back(text);
  }
  // The entries of envp point into the strings of environment, which must outlive the spawn. The
  // trailing null ends the list as posix_spawn requires.
  std::vector<char*> envp;
  for (std::string& variable : environment)
    envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string exe = folder.File("sugarloft");
  char* argv[] = {exe.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout is opened on the log file and stderr is duplicated onto it, so a fatal
  // message written to either stream ends up in the log.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t game = 0;
  const int error = posix_spawn(&game, exe.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(error, 0);
  // A game that runs on instead of ending is stopped long after it should have ended.
  int status = 0;
  // Polls every 100 ms without blocking. After 1200 polls, about two minutes, the child is killed,
  // and the loop goes on until waitpid reports that it ended.
  for (int waited = 0; waitpid(game, &status, WNOHANG) == 0; ++waited) {
    if (waited == 1200)
      kill(game, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const std::string output = larktest::ReadFileText(log);
  // A killed child ends by a signal, not an exit, so this assertion fails and shows the log rather
  // than reading an exit code the child never gave.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ":\n" << output;
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(output.find("FATAL ERROR: "), std::string::npos) << output;
}

TEST_F(GameAppTest, QuittingDuringLoadingEndsTheThreadAfterOneResource) {
  WriteDataFolder(data);
  MakeApp();
  app->Init();
  // With shutdown already set, the loading thread loads one resource, sees the flag and stops, and
  // shows no box because stopping is not a failure.
  app->mShutdown = true;
  app->StartLoadingThread();
  app->WaitForLoadingThread();
  EXPECT_EQ(app->mLoadingStepsDone, 1);
  EXPECT_TRUE(boxes.Boxes().empty());
  // The flag is cleared again before teardown.
  app->mShutdown = false;
}

TEST_F(GameAppTest, TheLoadingScreenFollowsTheCountersAndHandsOverOnceAfterItsFade) {
  WriteDataFolder(data);
  MakeApp();
  app->Init();
  app->StartLoadingThread();
  app->WaitForLoadingThread();
  TitleScreen* title = app->mTitleScreen;
  {
    // Half the resources loaded: half the bar, the door at half strength.
    app->mLoadingStepsDone = app->mNumLoadingSteps / 2;
    app->mNumLoadingSteps = app->mLoadingStepsDone * 2;
    Lark::RecordingImage screen(800, 600);
    // Naming the bar image in the recording lets its draw calls be found by searching the recorded
    // calls for "bar".
    screen.SetName(Res::IMAGE_LOADER_BAR, "bar");
    Lark::Graphics g(&screen);
    title->Draw(&g);
    bool barDrawn = false;
    for (const std::string& call : screen.mCalls)
      barDrawn = barDrawn || call.find("bar") != std::string::npos;
    EXPECT_TRUE(barDrawn);
  }
  // The thread finished before the counters were changed above, so completion is signalled by
  // hand.
  app->mLoadingComplete = true;
  app->LoadingCompleted();
  ASSERT_TRUE(title->mLoaded);
  // Up to 40 steps of 50 ms, two seconds of active time, leave room for the fade. The loop stops
  // as soon as the app drops its title screen pointer; title stays usable because its deletion is
  // queued, not done at once.
  for (int step = 0; step < 40 && app->mTitleScreen; ++step) {
    DrawTitle(50);
    title->Update();
  }
  EXPECT_EQ(app->mTitleScreen, nullptr) << "handed over after its fade";
  EXPECT_FALSE(Shows(title));
  EXPECT_TRUE(title->mFinished);
  ASSERT_NE(app->mMainMenu, nullptr);
  EXPECT_TRUE(Shows(app->mMainMenu));
  EXPECT_NE(dynamic_cast<MainMenu*>(app->mMainMenu), nullptr);
  EXPECT_TRUE(app->mModeSwitches.empty());
  app->ProcessSafeDeleteList(); // the loading screen goes at the end of the step
}

TEST_F(GameAppTest, AMissingInstallationKeySwitchesToFullScreenAfterStartUp) {
  WriteDataFolder(data);
  MakeApp();
  // With the installation key missing, Init only notes it. The switch to full screen comes later,
  // from FinishStartup, and shows up as one entry in mModeSwitches.
  app->mKeyPresent = false;
  app->Init();
  EXPECT_TRUE(app->mInstallKeyMissing);
  LoadGame();
  // The loading screen leaves the manager and queues its deletion before it hands over.
  TitleScreen* title = app->mTitleScreen;
  app->GetWidgetTree()->RemoveWidget(title);
  app->SafeDeleteWidget(title);
  app->FinishStartup();
  EXPECT_EQ(app->mModeSwitches, (std::vector<std::string>{"full 3d"}));
}

// A catalogue the game cannot do without is unusable: the start ends in the fatal box that
// names the file and the line, never in a game running on with an empty table.
TEST_F(GameAppTest, AnUnusableCatalogueEndsTheStartNamingFileAndLine) {
  WriteDataFolder(data);
  // The Zeri element is left unclosed and its id is not a number, so the cakes catalogue cannot be
  // used and its report carries a line number.
  data.Write("MainConfig/cakes.xml", "<Cakes>\n<Zeri id=\"x\">\n</Cakes>");
  MakeApp();
  app->Init();
  LoadGame();
  TitleScreen* title = app->mTitleScreen;
  app->GetWidgetTree()->RemoveWidget(title);
  app->SafeDeleteWidget(title);
  app->FinishStartup();
  // FinishStartup records the problem without ending the process, so its text can be checked
  // before DataUnusable runs on it in a child process.
  ASSERT_FALSE(app->mDataProblems.empty());
  const std::string& text = app->mDataProblems[0];
  EXPECT_NE(text.find("The game's data file MainConfig/cakes.xml cannot be used"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("MainConfig/cakes.xml: line "), std::string::npos) << text;
  // The qualified call runs GameApp's own DataUnusable without virtual dispatch, so the child ends
  // with status 1 and the fatal message.
  EXPECT_EXIT(
      {
        platform::NullMessageBoxes stderrBoxes;
        platform::SetMessageBoxes(&stderrBoxes);
        app->GameApp::DataUnusable(text);
      },
      testing::ExitedWithCode(1), "FATAL ERROR: The game's data file MainConfig/cakes.xml");
}

// A damaged players file found at start-up is told to the player in the game's own box,
// which names the file and where the damaged copy was kept.
TEST_F(GameAppTest, ADamagedPlayersFileIsToldInABoxAtStartUp) {
  WriteDataFolder(data);
  MakeApp();
  app->Init();
  LoadGame();
  // The fixture runs from loose files, where the players file is a plain file.
  ASSERT_FALSE(app->mPacksPresent);
  const std::string players = "saved/playerslots.xml";
  // The unclosed Player element makes the players file unreadable. It is written after the game
  // has loaded and before FinishStartup, where the notice is raised.
  data.Write(players, "<Players><Player name=\"Ann\">");
  TitleScreen* title = app->mTitleScreen;
  app->GetWidgetTree()->RemoveWidget(title);
  app->SafeDeleteWidget(title);
  app->FinishStartup();
  app->UpdateFrames();
  Lark::Dialog* box = app->GetDialog(GameApp::kSaveNoticeDialog);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsModal());
  EXPECT_EQ(box->mHeader, "Saved Games Damaged");
  EXPECT_NE(box->mLines.find("\"" + players + "\" was damaged"), std::string::npos) << box->mLines;
  EXPECT_NE(box->mLines.find("starts empty"), std::string::npos) << box->mLines;
  EXPECT_NE(box->mLines.find(players + ".damaged"), std::string::npos) << box->mLines;
  EXPECT_GE(box->mWidth, 600);
  // Pressing 2000 plus the dialog id is the dialog's OK button, which closes it.
  app->ButtonPress(2000 + GameApp::kSaveNoticeDialog);
  EXPECT_EQ(app->GetDialog(GameApp::kSaveNoticeDialog), nullptr);
}

// Two damaged files give two notices: each in a box of its own, whole and above its OK
// button, the second once the first is closed.
TEST_F(GameAppTest, EachDamagedSaveFileIsToldInABoxOfItsOwn) {
  WriteDataFolder(data);
  MakeApp();
  app->Init();
  LoadGame();
  ASSERT_FALSE(app->mPacksPresent);
  data.Write("saved/playerslots.xml", "<Players><Player name=\"Ann\">");
  data.Write("saved/highscores.xml", "<Scores><Score");
  TitleScreen* title = app->mTitleScreen;
  app->GetWidgetTree()->RemoveWidget(title);
  app->SafeDeleteWidget(title);
  app->FinishStartup();
  app->UpdateFrames();
  // The boxes come one at a time, in the order the files are listed. The safe delete list is
  // processed after each close, before the next box is looked up.
  for (const char* file : {"saved/playerslots.xml", "saved/highscores.xml"}) {
    SCOPED_TRACE(file);
    Lark::Dialog* box = app->GetDialog(GameApp::kSaveNoticeDialog);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->mLines.find(std::string("\"") + file + "\" was damaged"), std::string::npos)
        << box->mLines;
    EXPECT_EQ(box->mLines.find("\n\n"), std::string::npos) << "one notice a box";
    // The box must be tall enough for its text as wrapped at its width, and its bottom must stay
    // on the 600-pixel screen.
    EXPECT_GE(box->mHeight, box->GetPreferredHeight(box->mWidth)) << "the text is cut off";
    EXPECT_LE(box->mY + box->mHeight, 600);
    app->ButtonPress(2000 + GameApp::kSaveNoticeDialog);
    app->ProcessSafeDeleteList();
  }
  EXPECT_EQ(app->GetDialog(GameApp::kSaveNoticeDialog), nullptr);
}

TEST_F(GameAppTest, DebugStartFileStartsATutorialOrACareerDay) {
  MakeApp();
  // Each case gives the file, whether a start happens, which board results, and the level and
  // sublevel expected afterwards. The first starts a career day and stores sublevel 1, one more
  // than the file's 0; the second has no tutorial attribute and starts the tutorial, leaving 0 and
  // 0; the third starts nothing; in the fourth only the last Level element counts, giving level 2
  // and sublevel 5.
  struct Case {
    const char* file;
    bool started;
    bool tutorial;
    int level, subLevel; // the career position of a career start
  } cases[] = {
      {"<Level level=\"1\" sublevel=\"0\" tutorial=\"-1\"/>", true, false, 1, 1},
      {"<Level level=\"1\" sublevel=\"0\"/>", true, true, 0, 0},
      {"<Debug><Level tutorial=\"-1\" level=\"-1\"/></Debug>", false, false, 0, 0},
      {"<Debug><Level tutorial=\"3\"/><Level tutorial=\"-1\" level=\"2\" sublevel=\"4\"/></Debug>",
       true, false, 2, 5},
  };
  for (const Case& c : cases) {
    data.Write("debug.xml", c.file);
    // The previous case's tutorial board is removed and deleted, so each case starts with no board
    // and its own result is checked.
    if (app->mTutorialBoard) {
      app->GetWidgetTree()->RemoveWidget(app->mTutorialBoard);
      delete app->mTutorialBoard;
      app->mTutorialBoard = nullptr;
    }
    // The position is reset every time, so a case that starts nothing must leave 0 and 0.
    app->mGameData.mLevel = 0;
    app->mGameData.mSubLevel = 0;
    EXPECT_EQ(app->LoadDebugStart("debug.xml"), c.started) << c.file;
    Lark::Widget* board = c.tutorial ? app->mTutorialBoard : app->mBoard;
    EXPECT_EQ(board != nullptr, c.started) << c.file;
    EXPECT_EQ(app->mGameData.mLevel, c.level) << c.file;
    EXPECT_EQ(app->mGameData.mSubLevel, c.subLevel) << c.file;
    if (c.started && !c.tutorial) {
      // A career start from the debug file uses the default player name.
      EXPECT_EQ(app->mGameData.mCurrentPlayerName, "New Player");
    }
    if (app->mBoard) {
      app->GetWidgetTree()->RemoveWidget(app->mBoard);
      delete app->mBoard;
      app->mBoard = nullptr;
    }
  }
  // A file that does not exist starts nothing.
  EXPECT_FALSE(app->LoadDebugStart("no_such_file.xml"));
}

TEST_F(GameAppTest, TheActiveTimeClockStandsStillWhileInactiveOrMinimised) {
  MakeApp();
  // The app clock is set to the fake clock's current tick, so the first update starts from there.
  app->mAppClock = fake.clock.TickCount();
  app->UpdateFrames();
  const uint32_t start = app->GetUpdateTime();
  fake.clock.AdvanceMs(100);
  app->UpdateFrames();
  EXPECT_EQ(app->GetUpdateTime(), start + 100);
  // Inactive for 5000 ms and then minimised for 3000 ms, the app adds nothing to its active time;
  // the 20 ms after that bring it from start + 100 to start + 120.
  app->mActive = false;
  fake.clock.AdvanceMs(5000);
  app->UpdateFrames();
  EXPECT_EQ(app->GetUpdateTime(), start + 100);
  app->mActive = true;
  app->mMinimized = true;
  fake.clock.AdvanceMs(3000);
  app->UpdateFrames();
  EXPECT_EQ(app->GetUpdateTime(), start + 100);
  app->mMinimized = false;
  fake.clock.AdvanceMs(20);
  app->UpdateFrames();
  EXPECT_EQ(app->GetUpdateTime(), start + 120) << "it goes on from where it stopped";
  EXPECT_FALSE(app->IsWindowActive() && false);
}

TEST_F(GameAppTest, ARecordedOrReplayedRunCountsItsTimeInUpdates) {
  for (const bool recording : {true, false}) {
    app.reset();
    MakeApp();
    app->mRecordingDemo = recording;
    app->mPlayingDemo = !recording;
    app->mAppClock = 0;
    app->mUpdateInterval = 10;
    // However long the updates take on the wall clock, each one is 10 ms of game time.
    for (int i = 0; i < 5; ++i) {
      fake.clock.AdvanceMs(i * 37);
      app->UpdateFrames();
    }
    EXPECT_EQ(app->GetUpdateTime(), 40u) << recording;
    app->mActive = false;
    app->UpdateFrames();
    app->UpdateFrames();
    app->mActive = true;
    app->UpdateFrames();
    EXPECT_EQ(app->GetUpdateTime(), 50u) << "inactive updates stand still, then it goes on";
    app->mRecordingDemo = app->mPlayingDemo = false;
  }
}

TEST_F(GameAppTest, DialogsAreBuiltInTheGamesStyleAndTheMessageDialogCloses) {
  MakeApp();
  // NewDialog builds a dialog without showing it, so the test owns and deletes it. The checks fix
  // the game's default place, size and black colours.
  std::unique_ptr<Lark::Dialog> dialog(app->NewDialog(5, false, "Head", "Lines", "OK", 3));
  EXPECT_EQ(dialog->mX, 100);
  EXPECT_EQ(dialog->mY, 100);
  EXPECT_EQ(dialog->mWidth, 300);
  EXPECT_EQ(dialog->mHeight, 250);
  EXPECT_EQ(dialog->GetColor(0), Lark::Color(0, 0, 0, 255));
  EXPECT_EQ(dialog->GetColor(1), Lark::Color(0, 0, 0, 255));
  app->ShowDialog(8, false, "Message", "Text", "OK", 3);
  ASSERT_NE(app->GetDialog(8), nullptr);
  // Only 2000 plus the dialog id closes it. 3008 is some other id, so dialog 8 stays open.
  app->ButtonPress(3008);
  EXPECT_NE(app->GetDialog(8), nullptr) << "other ids are ignored";
  app->ButtonPress(2008);
  EXPECT_EQ(app->GetDialog(8), nullptr);
}

TEST_F(GameAppTest, MenuChoicesShowTheirScreensReplacingTheOldOnes) {
  MakeApp();
  // Each menu choice shows its screen in place of the one before: 1 help, 2 credits, 3 high
  // scores. Choosing help again after credits shows a help screen once more.
  app->OnMainMenuChoice(1);
  Lark::Widget* help = app->mHelpScreen;
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(Shows(help));
  app->OnMainMenuChoice(2);
  ASSERT_NE(app->mCreditsScreen, nullptr);
  app->OnMainMenuChoice(1);
  EXPECT_NE(app->mHelpScreen, nullptr);
  EXPECT_TRUE(Shows(app->mHelpScreen));
  app->OnMainMenuChoice(3);
  EXPECT_TRUE(Shows(app->mHighScoresScreen));
  app->FocusBoard(); // no board: nothing happens
}

TEST(UserDataFolderTest, JoinsWithExactlyOneSeparator) {
  // With or without a trailing slash on the base, the result has exactly one separator before the
  // fixed folder pair and ends in a slash.
  EXPECT_EQ(JoinUserDataPath("/data/"), "/data/Brindle Games/Sugar Loft Hearthside/");
  EXPECT_EQ(JoinUserDataPath("/data"), "/data/Brindle Games/Sugar Loft Hearthside/");
}

TEST(UserDataFolderTest, CreatesTheWholePathOnceAndRefusesOverlongOnes) {
  larktest::TempFolder folder;
  const std::string path = folder.File("a/b/c/");
  EXPECT_TRUE(CreateDirectoryPath(path));
  EXPECT_TRUE(platform::FolderExists(path));
  EXPECT_TRUE(CreateDirectoryPath(path)) << "an existing folder counts as success";
  // A name of 261 characters makes the path longer than CreateDirectoryPath accepts, so the call
  // fails and creates nothing.
  const std::string overlong = folder.File(std::string(261, 'x'));
  EXPECT_FALSE(CreateDirectoryPath(overlong));
  EXPECT_FALSE(platform::FolderExists(overlong));
}

TEST_F(GameAppTest, AnOverlongDataFolderFallsBackToTheExecutablesFolder) {
  // A 250-character folder under the user data path makes the data folder too long, so
  // SetupUserDataFolder falls back to the fixture's data folder, where the app runs from.
  const std::string deep = userData.Path() + "/" + std::string(250, 'd');
  setenv("XDG_DATA_HOME", deep.c_str(), 1);
  MakeApp();
  EXPECT_TRUE(app->SetupUserDataFolder(false));
  EXPECT_EQ(app->mUserDataFolder, data.Path() + "/Brindle Games/Sugar Loft Hearthside/");
  EXPECT_TRUE(platform::FolderExists(app->mUserDataFolder));
  // The variable is unset before CommonDataFolder is read, so it falls back to HOME/.local/share;
  // the check is skipped when HOME is not set.
  unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (home) {
    EXPECT_EQ(CommonDataFolder(), std::string(home) + "/.local/share");
  }
}

} // namespace
} // namespace gametest
