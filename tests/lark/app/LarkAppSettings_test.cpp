/*
 * Tests command-line parsing, demo-file options, saved settings and the single-instance check.
 * RecordingOptionsApp overrides HandleOption to record each name and value pair, so parsing can be
 * checked without acting on options. Demo tests run in a temporary working folder, because the
 * options delete and number files there. Settings tests give a TestApp a FileRegistry or
 * MemoryRegistry and a key, then read what was stored under "SOFTWARE\" plus the key. Fatal paths
 * are checked in a child process with EXPECT_EXIT and their exit status.
 */
#include "tests/lark/app/AppFixture.h"

#include "platform/Files.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"
#include "tests/support/TempFolder.h"

using namespace larktest;
using namespace platform;

namespace {

// The path under which values for mRegKey "Maker\Game" are found. A trailing backslash on the key
// reaches the same path, as the round-trip test shows.
const std::string kKey = "SOFTWARE\\Maker\\Game";

class RecordingOptionsApp : public TestApp {
public:
  void HandleOption(const std::string& name, const std::string& value) override {
    options.push_back({name, value});
  }
  std::vector<std::pair<std::string, std::string>> options;
};

using Options = std::vector<std::pair<std::string, std::string>>;

Options Tokenize(const std::string& text) {
  RecordingOptionsApp app;
  app.ParseCommandLineText(text);
  return app.options;
}

} // namespace

// Names split from values at the first '=' sign. In the whole quoted argument, the later '=' is
// dropped, giving "x yz.dmo". A leading '=' gives an empty name.
TEST(CommandLineTest, TokenizerTable) {
  struct Case {
    const char* text;
    Options expected;
  } cases[] = {
      {"-play", {{"-play", ""}}},
      {"-recnum=3 -record", {{"-recnum", "3"}, {"-record", ""}}},
      {"-demofile=\"a b.dmo\"", {{"-demofile", "a b.dmo"}}},
      // Mended: a quoted value followed by more options, and runs of blanks.
      {"-demofile=\"a b.dmo\" -play", {{"-demofile", "a b.dmo"}, {"-play", ""}}},
      {"-play  -record ", {{"-play", ""}, {"-record", ""}}},
      // A whole quoted argument, as rebuilt from the arguments a shell passes.
      {"\"-demofile=x y=z.dmo\"", {{"-demofile", "x yz.dmo"}}},
      {"=x", {{"", "x"}}},
      {"-demofile=", {{"-demofile", ""}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tokenize(c.text), c.expected) << c.text;
}

// Arguments containing blanks are quoted and all are joined with single blanks. Parsing skips the
// program name, so a command line of only that name yields no options.
TEST(CommandLineTest, ArgumentsAreRebuiltIntoOneCommandLine) {
  RecordingOptionsApp app;
  const char* argv[] = {"/opt/sugar loft/sugarloft", "-demofile=my demo.dmo", "-play"};
  app.SetCommandLine(3, argv);
  EXPECT_EQ(app.mCommandLine, "\"/opt/sugar loft/sugarloft\" \"-demofile=my demo.dmo\" -play");
  app.ParseCommandLine();
  EXPECT_TRUE(app.mCommandLineParsed);
  EXPECT_EQ(app.options, (Options{{"-demofile", "my demo.dmo"}, {"-play", ""}}));

  RecordingOptionsApp bare;
  const char* only[] = {"sugarloft"};
  bare.SetCommandLine(1, only);
  bare.ParseCommandLine();
  EXPECT_TRUE(bare.options.empty());
}

class DemoFileOptionsTest : public AppFixture {
protected:
  void SetUp() override {
    AppFixture::SetUp();
    mOldFolder = GetWorkingFolder();
    ASSERT_TRUE(SetWorkingFolder(temp.Path()));
  }
  void TearDown() override {
    // The application writes its demo file when it goes: into the test's folder.
    app.reset();
    SetWorkingFolder(mOldFolder);
    AppFixture::TearDown();
  }
  TempFolder temp;
  std::string mOldFolder;
};

// With demos 1 to 3 present, -recnum=3 deletes demo 1, keeps 2 and 3, and records into 4, one past
// the highest. larkappx.dmo is not numbered and is ignored. Demo 4 is not written yet, so
// -playnum=1 picks demo 3 and 2 picks demo 2. Values 0 and -2 also pick the newest, demo 3.
TEST_F(DemoFileOptionsTest, NumberedDemoFiles) {
  for (const char* name : {"larkapp1.dmo", "larkapp2.dmo", "larkapp3.dmo", "larkappx.dmo"})
    temp.Write(name, "");
  app->HandleOption("-recnum", "3");
  EXPECT_FALSE(FileExists(temp.File("larkapp1.dmo")));
  EXPECT_TRUE(FileExists(temp.File("larkapp2.dmo")));
  EXPECT_EQ(app->mDemoFileName, "larkapp4.dmo");
  EXPECT_TRUE(app->mRecordingDemo);
  EXPECT_FALSE(app->mPlayingDemo);

  app->HandleOption("-playnum", "1");
  EXPECT_EQ(app->mDemoFileName, "larkapp3.dmo");
  EXPECT_TRUE(app->mPlayingDemo);
  EXPECT_FALSE(app->mRecordingDemo);
  app->HandleOption("-playnum", "2");
  EXPECT_EQ(app->mDemoFileName, "larkapp2.dmo");
  app->HandleOption("-playnum", "0");
  EXPECT_EQ(app->mDemoFileName, "larkapp3.dmo");
  app->HandleOption("-playnum", "-2");
  EXPECT_EQ(app->mDemoFileName, "larkapp3.dmo");

  // A count that is not positive keeps the newest five: with five numbered demos present,
  // the oldest goes.
  const struct {
    const char* value;
    const char* added;
    const char* deleted;
    const char* recorded;
  } notPositive[] = {{"-5", "larkapp6.dmo", "larkapp2.dmo", "larkapp7.dmo"},
                     {"0", "larkapp7.dmo", "larkapp3.dmo", "larkapp8.dmo"}};
  // With 2 to 5 present, adding 6 makes five numbered demos: -5 deletes 2 and records 7. Adding 7
  // leaves 3 to 7: 0 deletes 3 and records 8.
  for (const char* name : {"larkapp4.dmo", "larkapp5.dmo"})
    temp.Write(name, "");
  for (const auto& c : notPositive) {
    temp.Write(c.added, "");
    app->HandleOption("-recnum", c.value);
    EXPECT_FALSE(FileExists(temp.File(c.deleted))) << c.value;
    EXPECT_EQ(app->mDemoFileName, c.recorded) << c.value;
    EXPECT_TRUE(app->mRecordingDemo) << c.value;
  }

  app->HandleOption("-demofile", "mine.dmo");
  EXPECT_EQ(app->mDemoFileName, "mine.dmo");
  app->HandleOption("-screensaver", "");
  EXPECT_TRUE(app->mScreenSaverMode);
}

// The anchors require stderr to hold exactly that one line.
TEST_F(AppFixture, UnknownOptionIsFatalWithAFailingStatusAndALineOnStderr) {
  // The box itself (recorded here) says nothing on stderr; the line there is the option's.
  EXPECT_EXIT(app->HandleOption("-bogus", ""), testing::ExitedWithCode(2),
              "^Invalid Command Line Param: -bogus\n$");
}

// Values an option cannot take are refused like an unknown option: the reason on stderr
// and in the box, status 2.
TEST_F(DemoFileOptionsTest, BadOptionValuesAreRefusedWithStatusTwo) {
  temp.Write("larkapp1.dmo", "");
  const struct {
    const char* name;
    const char* value;
    const char* said;
  } cases[] = {
      {"-recnum", "abc", "-recnum needs a whole number: -recnum=abc"},
      {"-recnum", "5x", "-recnum needs a whole number"},
      {"-record", "yes", "-record takes no value: -record=yes"},
      {"-play", "1", "-play takes no value"},
      {"-demofile", "", "-demofile needs a file name"},
      {"-playnum", "99999999999", "-playnum needs a whole number"},
      {"-playnum", "2147483647", "there is no demo 2147483647 back; the newest is larkapp1.dmo"},
      {"-playnum", "2", "there is no demo 2 back"},
  };
  // 99999999999 does not fit and reads as no whole number. 2147483647 and 2 parse, but only
  // larkapp1.dmo exists.
  for (const auto& c : cases)
    EXPECT_EXIT(app->HandleOption(c.name, c.value), testing::ExitedWithCode(2), c.said)
        << c.name << "=" << c.value;
}

// Init parses the command line itself because mCommandLineParsed is cleared. While runs/ is
// missing, Init exits the child with status 1. Once the folder exists, the demo name becomes a
// path in the starting folder, and it stays so after the working folder is restored.
TEST_F(AppFixture, DemoNamesFollowTheStartingFolderAndAMissingFolderIsRefused) {
  TempFolder start;
  const std::string before = GetWorkingFolder();
  ASSERT_TRUE(SetWorkingFolder(start.Path()));
  const char* argv[] = {"game", "-record", "-demofile=runs/one.dmo"};
  app->SetCommandLine(3, argv);
  app->mCommandLineParsed = false;
  EXPECT_EXIT(app->Init(), testing::ExitedWithCode(1), "");
  ASSERT_TRUE(boxes.Boxes().empty()); // the box came up in the child that exited
  MakeFolders(start.File("runs"));
  app->Init();
  SetWorkingFolder(before);
  EXPECT_EQ(app->mDemoFileName, start.File("runs/one.dmo"));
  EXPECT_TRUE(app->mRecordingDemo);
}

// LoadSettings marks the run as in progress by storing 1 under InProgress. Volumes are stored as
// whole percentages, so 0.855 is written as 85 and reads back as 0.85. The user's mute count of 1
// survives, while the focus mute added by Mute(true) does not.
TEST(SettingsTest, RoundTripAcrossTwoRunsThroughTheStoreFile) {
  ScopedFakeClock fake(5000);
  TempFolder temp;
  const std::string path = temp.File("cfg/registry.txt");
  {
    FileRegistry store(path);
    TestApp first;
    first.mRegKey = "Maker\\Game\\";
    first.SetRegistry(&store);
    first.LoadSettings();
    EXPECT_EQ(first.mMusicVolume, 0.85); // defaults when nothing is stored
    EXPECT_EQ(first.mPreferredX, -1);
    uint32_t inProgress = 0;
    EXPECT_EQ(ReadDword(store, kKey, "InProgress", &inProgress), RegStatus::Ok);
    EXPECT_EQ(inProgress, 1u);
    first.mMusicVolume = 0.855;
    first.mSfxVolume = 0.3;
    first.mPreferredX = 120;
    first.mPreferredY = -7;
    first.mWindowedRequested = false;
    first.mWaitForVSync = true;
    first.mMuteCount = 1; // muted by the user, then by losing focus
    first.mAutoMuteCount = 0;
    first.Mute(true);
    first.SaveSettings();
  }
  FileRegistry store(path);
  uint32_t value = 0;
  ASSERT_EQ(ReadDword(store, kKey, "MusicVolume", &value), RegStatus::Ok);
  EXPECT_EQ(value, 85u); // truncated
  TestApp second;
  second.mRegKey = "Maker\\Game";
  second.SetRegistry(&store);
  second.LoadSettings();
  EXPECT_DOUBLE_EQ(second.mMusicVolume, 0.85);
  EXPECT_DOUBLE_EQ(second.mSfxVolume, 0.3);
  EXPECT_EQ(second.mPreferredX, 120);
  EXPECT_EQ(second.mPreferredY, -7);
  EXPECT_FALSE(second.mWindowedRequested);
  EXPECT_TRUE(second.mWaitForVSync);
  EXPECT_EQ(second.mMuteCount, 1);
}

// The initial 9 shows that Muted was actually written, as 0.
TEST(SettingsTest, FocusMuteAloneIsNotSavedAsMuted) {
  MemoryRegistry store;
  TestApp app;
  app.mRegKey = "Maker\\Game";
  app.SetRegistry(&store);
  app.Mute(true);
  app.SaveSettings();
  uint32_t muted = 9;
  ReadDword(store, kKey, "Muted", &muted);
  EXPECT_EQ(muted, 0u);
}

// 250 loads as 1.0, and the value written as uint32_t(-5) loads as 0.0. ScreenMode stored as a
// string is ignored, so windowed stays requested.
TEST(SettingsTest, StoredVolumesAreClampedAndWrongTypesIgnored) {
  MemoryRegistry store;
  WriteDword(store, kKey, "MusicVolume", 250);
  WriteDword(store, kKey, "SfxVolume", uint32_t(-5));
  WriteString(store, kKey, "ScreenMode", "1");
  WriteDword(store, kKey, "Muted", uint32_t(-1));
  TestApp app;
  app.mRegKey = "Maker\\Game";
  app.SetRegistry(&store);
  app.LoadSettings();
  EXPECT_EQ(app.mMusicVolume, 1.0);
  EXPECT_EQ(app.mSfxVolume, 0.0);
  EXPECT_TRUE(app.mWindowedRequested);
  // A damaged mute count is a plain mute: one unmute ends it.
  EXPECT_EQ(app.mMuteCount, 1);
  app.Unmute(false);
  EXPECT_EQ(app.mMuteCount, 0);
}

// Without mRegKey every read and write fails, and SaveSettings creates not even the SOFTWARE key.
TEST(SettingsTest, WithoutAKeyNothingIsReadOrWritten) {
  MemoryRegistry store;
  TestApp app;
  app.SetRegistry(&store);
  uint32_t type = 0, length = 4;
  uint8_t data[4];
  EXPECT_FALSE(app.RegistryWrite("X", REG_DWORD, data, 4));
  EXPECT_FALSE(app.RegistryRead("X", &type, data, &length));
  app.SaveSettings();
  EXPECT_FALSE(store.KeyExists("SOFTWARE"));
}

TEST(SettingsTest, ValueNamesWithABackslashNameASubkey) {
  MemoryRegistry store;
  TestApp app;
  app.mRegKey = "Maker\\Game";
  app.SetRegistry(&store);
  EXPECT_TRUE(app.RegistryWriteString("Test3D\\RuntimeError", "lost"));
  std::string text;
  EXPECT_EQ(ReadString(store, kKey + "\\Test3D", "RuntimeError", &text), RegStatus::Ok);
  EXPECT_EQ(text, "lost");
  uint32_t type = 0, length = 16;
  char buffer[16];
  EXPECT_TRUE(app.RegistryRead("Test3D\\RuntimeError", &type, buffer, &length));
  // The length reported for the four-character text "lost" is 5.
  EXPECT_EQ(length, 5u);
  app.RegistryErase("Test3D\\RuntimeError");
  EXPECT_FALSE(app.RegistryRead("Test3D\\RuntimeError", &type, buffer, &length));
}

// XDG_RUNTIME_DIR points at a temporary folder, so the test's claim and Init's claim meet there.
// Init finds the name already claimed, exits with status 0 and notifies the first holder. The
// variable is restored or removed afterwards.
TEST_F(AppFixture, ASecondCopySaysTheGameIsAlreadyRunningAndLeaves) {
  TempFolder runtime;
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = old ? old : "";
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  std::unique_ptr<platform::SingleInstance> first;
  ASSERT_EQ(platform::SingleInstance::Claim(app->mProdName, &first),
            platform::SingleInstance::Outcome::First);
  app->mSingleInstanceCheck = true;
  app->mTitle = "Sugarloft Hearthside";
  EXPECT_EXIT(app->Init(), testing::ExitedWithCode(0),
              "Sugarloft Hearthside is already running. Its window has been brought to the front");
  EXPECT_TRUE(first->TakeNotification());
  if (old)
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}
