#include "lark/app/DemoDialogs.h"
#include "lark/base/MersenneTwister.h"
#include "lark/widgets/DialogButton.h"
#include "lark/widgets/EditWidget.h"
#include "platform/Keys.h"
#include "platform/Termination.h"
#include "tests/lark/app/AppFixture.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

using namespace larktest;

namespace {

// Logs every input it gets plus random draws and a registry read taken during updates, so a
// replay that drifts in time or in data shows up as a different log.
class GameWidgets : public RecordingWidgets {
public:
  void UpdateFrame() override {
    ++updates;
    Lark::LarkAppBase* app = Lark::LarkAppBase::Get();
    if (app->IsMuted())
      ++mutedUpdates;
    if (updates % 7 == 0)
      events.push_back("rand " + std::to_string(Lark::Rand()) + " " + std::to_string(std::rand()));
    if (updates == 30) {
      uint8_t bytes[8] = {};
      uint32_t type = 0, length = sizeof(bytes);
      const bool read = app->RegistryRead("Level", &type, bytes, &length);
      events.push_back("level " + std::to_string(read) + " " + std::to_string(bytes[0]));
    }
    if (updates == 40) {
      std::string text = "live " + std::to_string(platform::GetClock().TickCount());
      app->DemoSyncString(&text);
      events.push_back("sync " + text);
    }
  }
  // Like the widget manager, a move to where the pointer already is changes nothing.
  void MouseMove(int x, int y) override {
    if (x == mLastX && y == mLastY)
      return;
    mLastX = x;
    mLastY = y;
    RecordingWidgets::MouseMove(x, y);
  }
  void KeyDown(int key) override {
    RecordingWidgets::KeyDown(key);
    events.push_back("at " + std::to_string(updates));
  }
  int mLastX = 0, mLastY = 0;
  int mutedUpdates = 0;
};

class DemoTest : public AppFixture {
protected:
  void MakeApp(bool record) {
    app.reset();
    AppFixture::SetUp();
    auto game = std::make_unique<GameWidgets>();
    widgets = game.get();
    app->mWidgetManager = std::move(game);
    app->mRegKey = "Maker\\Game";
    // As a player starts it: "-record" or "-play" with the file named.
    const std::string file = "-demofile=" + folder.File("run.dmo");
    const char* argv[] = {"game", record ? "-record" : "-play", file.c_str()};
    app->SetCommandLine(3, argv);
    app->ParseCommandLine();
  }
  void Start() {
    app->Init();
    app->mInMainLoop = true;
    app->StartLoadingThread();
    // The loops below count steps, not time: let the loading thread finish first, so a
    // machine too busy to schedule it soon does not end a run before its replay starts.
    for (int i = 0; i < 30000 && !app->mLoadingThreadDone; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Runs loop steps; script(update) may post input once per update.
  template <class Script> void Run(int steps, Script script) {
    int lastScripted = -1;
    for (int i = 0; i < steps && !app->mShutdown; ++i) {
      if (app->mUpdateCount != lastScripted) {
        lastScripted = app->mUpdateCount;
        script(app->mUpdateCount);
      }
      bool updated;
      app->ProcessStep(&updated);
    }
  }
  // Runs until the window is closed at the given update.
  void RunUntilClosedAt(int closeAt) {
    Run(100000, [&](int update) {
      if (update == closeAt)
        Post(platform::WM_CLOSE);
    });
  }
  uint32_t Level(uint8_t value) {
    const uint8_t bytes[4] = {value, 0, 0, 0};
    return registry.Write("SOFTWARE\\Maker\\Game", "Level", platform::REG_DWORD, bytes, 4);
  }

  TempFolder folder;
};

int32_t Pos(int x, int y) { return int32_t(uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16); }

} // namespace

TEST_F(DemoTest, RecordedRunReplaysToTheSameEventsDrawsAndEnd) {
  MakeApp(true);
  Level(7);
  Start();
  Run(100000, [&](int update) {
    switch (update) {
    case 5:
      Post(platform::WM_KEYDOWN, 'A');
      break;
    case 10:
      Post(platform::WM_MOUSEMOVE, 0, Pos(40, 20));
      Post(platform::WM_MOUSEMOVE, 0, Pos(71, -11)); // (31,-31): short record
      break;
    case 12:
      Post(platform::WM_LBUTTONDOWN, 0, Pos(103, -11)); // (32,0): long record
      break;
    case 15:
      Post(platform::WM_MOUSEMOVE, 0, Pos(-300, -40)); // dragged off the window's corner
      break;
    case 16:
      Post(platform::WM_LBUTTONUP, 0, Pos(-300, -40));
      Post(platform::WM_RBUTTONDBLCLK, 0, Pos(-300, -40));
      break;
    case 35: // a gap of more than 15 updates before it
      Post(platform::WM_MOUSEWHEEL, uint32_t(-240) << 16, Pos(5, 5));
      Post(platform::WM_CHAR, 'z');
      break;
    case 60:
      Post(platform::WM_KEYUP, 'A');
      break;
    case 120:
      Post(platform::WM_CLOSE);
      break;
    }
  });
  ASSERT_TRUE(app->mShutdown);
  const std::vector<std::string> recorded = widgets->events;
  const int recordedUpdates = app->mUpdateCount;
  const uint32_t recordedSeed = app->mRandSeed;
  ASSERT_GE(recordedUpdates, 120);

  MakeApp(false);
  Level(3); // this machine's store holds another value: the replay must not look at it
  fake.clock.AdvanceMs(12345); // and a live seed would differ
  Start();
  EXPECT_EQ(app->mRandSeed, recordedSeed);
  EXPECT_EQ(app->mDemoTotalUpdates, recordedUpdates);
  Run(100000, [&](int update) {
    if (update == 20) // live input is not handled during playback
      Post(platform::WM_KEYDOWN, 'Q');
  });
  EXPECT_TRUE(app->mShutdown);
  EXPECT_EQ(app->mUpdateCount, recordedUpdates);
  EXPECT_EQ(widgets->events, recorded);
  EXPECT_NE(std::find(recorded.begin(), recorded.end(), "move -300,-40"), recorded.end());
  EXPECT_NE(std::find(recorded.begin(), recorded.end(), "level 1 7"), recorded.end());
}

TEST_F(DemoTest, APressAndReleaseWhereThePointerStandsMoveItInTheReplayAsTheyDidLive) {
  // Live, every mouse message moves the pointer first, which finds the widget under it anew
  // even where it has not moved; the replay must make the same moves.
  std::vector<std::string> recorded;
  for (const bool record : {true, false}) {
    MakeApp(record);
    auto pointer = std::make_unique<RecordingWidgets>();
    RecordingWidgets* seen = pointer.get();
    app->mWidgetManager = std::move(pointer);
    Start();
    Run(100000, [&](int update) {
      if (!record)
        return;
      if (update == 5) {
        Post(platform::WM_MOUSEMOVE, 0, Pos(40, 20));
        Post(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, Pos(40, 20));
      } else if (update == 9) {
        Post(platform::WM_LBUTTONUP, 0, Pos(40, 20));
      } else if (update == 12) {
        Post(platform::WM_CLOSE);
      }
    });
    ASSERT_TRUE(app->mShutdown);
    if (record)
      recorded = seen->events;
    else
      EXPECT_EQ(seen->events, recorded);
  }
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "move 40,20"), 3);
}

TEST_F(DemoTest, ReaderRefusesMissingAndForeignFiles) {
  MakeApp(false);
  std::string error;
  EXPECT_FALSE(app->ReadDemoFile(&error));
  EXPECT_EQ(error, "Demo file not found: " + folder.File("run.dmo"));

  Lark::DemoHeader header;
  header.productVersion = "9.9";
  Lark::Buffer stream;
  stream.WriteLong(0);
  const std::vector<uint8_t> bytes = Lark::BuildDemoFile(header, stream);
  folder.Write("run.dmo", std::string(bytes.begin(), bytes.end()));
  app->mProductVersion = "1.0";
  EXPECT_FALSE(app->ReadDemoFile(&error));
  EXPECT_EQ(error, "This demo file appears to be for '9.9'");
}

TEST_F(DemoTest, SynchronousRecordWaitsForItsReaderAndTheStreamStaysInStep) {
  // At update 3: a synchronised text, then a key press, then a file read that found nothing.
  MakeApp(true);
  app->mUpdateCount = 3;
  std::string text = "abc";
  app->DemoSyncString(&text);
  ASSERT_TRUE(app->DemoBeginRecord(false, Lark::DEMO_KEY_DOWN));
  app->mDemo.mBuffer.WriteNumBits('K', 8);
  Lark::Buffer file;
  EXPECT_FALSE(app->ReadBufferFromFile(folder.File("missing.txt"), &file));
  const Lark::Buffer recorded = app->mDemo.mBuffer;

  MakeApp(false);
  app->mDemo.Load(recorded);
  app->mUpdateCount = 3;
  app->PlayDemoCommands();
  EXPECT_TRUE(widgets->events.empty()); // the text's record is first: it waits
  EXPECT_FALSE(app->DoUpdateFrames());  // and holds the update back
  std::string replayed = "live";
  app->DemoSyncString(&replayed);
  EXPECT_EQ(replayed, "abc");
  app->PlayDemoCommands();
  EXPECT_EQ(widgets->events, (std::vector<std::string>{"keydown 75", "at 0"}));
  folder.Write("missing.txt", "now present");
  EXPECT_FALSE(app->ReadBufferFromFile(folder.File("missing.txt"), &file));
  EXPECT_TRUE(app->mDemo.AtEnd());
  app->mUpdateCount = 3;
  EXPECT_TRUE(app->DoUpdateFrames());
}

TEST_F(DemoTest, JumpTextsCountBackFromTheEnd) {
  MakeApp(false);
  app->mDemoTotalUpdates = 100000;
  const std::pair<const char*, int> cases[] = {
      {"1:30", 100000 - 9100}, {"1:00:00", 100000 - 360100}, {"5", 100000 - 600},
      {"0", 100000 - 100},     {"", 100000 - 100},
  };
  for (const auto& [text, target] : cases)
    EXPECT_EQ(app->DemoJumpTargetFor(text), target) << text;
}

TEST_F(DemoTest, JumpToTheEndRunsMutedToTheSameEnd) {
  MakeApp(true);
  Start();
  RunUntilClosedAt(300);
  const std::vector<std::string> recorded = widgets->events;
  const int total = app->mUpdateCount;

  // "0" jumps to the recorded end, "M" runs on as fast as it can: both stop at the recorded
  // close, not one update after it.
  for (const char key : {'0', 'M'}) {
    SCOPED_TRACE(std::string("key ") + key);
    MakeApp(false);
    Start();
    Post(platform::WM_CHAR, key);
    Run(100000, [](int) {});
    EXPECT_GT(static_cast<GameWidgets*>(widgets)->mutedUpdates, total - 20);
    EXPECT_EQ(app->mUpdateCount, total);
    EXPECT_EQ(widgets->events, recorded);
    EXPECT_EQ(app->DemoOutcome(),
              "Demo playback reached its recorded end at update " + std::to_string(total) + ".");
  }
}

TEST_F(DemoTest, RegistrySizeQueryReplaysTheSizeAndTheFollowingRead) {
  // The usual two-step read of a value of unknown size: ask for the size, then read.
  auto readName = [&](std::string* name) {
    uint32_t type = 0, length = 0;
    if (!app->RegistryRead("Name", &type, nullptr, &length) || length == 0)
      return -1;
    std::vector<char> bytes(length);
    if (!app->RegistryRead("Name", &type, bytes.data(), &length) || type != platform::REG_SZ)
      return -2;
    name->assign(bytes.data(), length > 0 ? length - 1 : 0);
    return int(length);
  };
  MakeApp(true);
  ASSERT_TRUE(platform::WriteString(registry, "SOFTWARE\\Maker\\Game", "Name", "Baker Bea"));
  std::string recordedName;
  EXPECT_EQ(readName(&recordedName), 10);
  const Lark::Buffer recorded = app->mDemo.mBuffer;

  MakeApp(false);
  ASSERT_TRUE(platform::WriteString(registry, "SOFTWARE\\Maker\\Game", "Name", "x"));
  app->mDemo.Load(recorded);
  std::string replayedName;
  EXPECT_EQ(readName(&replayedName), 10);
  EXPECT_EQ(replayedName, "Baker Bea");
  EXPECT_TRUE(app->mDemo.AtEnd());
}

namespace {

// A demo file for this program: the records written by fill, the recorded total.
template <class Fill>
void WriteDemo(Lark::LarkAppBase& app, const TempFolder& folder, int total, Fill fill) {
  Lark::DemoStream stream;
  fill(stream);
  Lark::DemoHeader header;
  header.productVersion = app.mProductVersion;
  header.totalUpdates = total;
  const std::vector<uint8_t> bytes = Lark::BuildDemoFile(header, stream.mBuffer);
  folder.Write("run.dmo", std::string(bytes.begin(), bytes.end()));
}

} // namespace

TEST_F(DemoTest, StreamsThatCannotBeFollowedEndTheReplayAndACloseAlwaysEndsIt) {
  // A recorded read at update 2 that the game never makes holds every update back: before,
  // the loop then stopped pumping messages and only SIGKILL ended the program.
  auto orphanRead = [](Lark::DemoStream& s) {
    s.BeginRecord(2, false, Lark::DEMO_SYNC);
    s.mBuffer.WriteLong(0);
    s.BeginRecord(10, false, Lark::DEMO_CLOSE);
  };
  MakeApp(false);
  WriteDemo(*app, folder, 10, orphanRead);
  Start();
  app->WaitForLoadingThread(); // while it runs, it might still make the read
  Run(5000, [](int) {});
  ASSERT_TRUE(app->mShutdown);
  EXPECT_EQ(app->mUpdateCount, 2);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].title, "FATAL ERROR");
  EXPECT_EQ(boxes.Boxes()[0].text.rfind("Invalid demo file.\r\n\r\nA recorded read", 0), 0u)
      << boxes.Boxes()[0].text;

  // Held back the same way, a close request and a SIGTERM are each seen at once.
  for (const bool signal : {false, true}) {
    SCOPED_TRACE(signal ? "SIGTERM" : "close");
    MakeApp(false);
    Start();
    platform::InstallTerminationHandler();
    Run(5000, [&](int update) {
      if (update == 2 && signal)
        std::raise(SIGTERM);
      else if (update == 2)
        Post(platform::WM_CLOSE);
    });
    EXPECT_TRUE(app->mShutdown);
    EXPECT_EQ(app->mUpdateCount, 2);
    EXPECT_EQ(boxes.Boxes().size(), 1u); // nothing new
  }
  EXPECT_FALSE(platform::TerminationRequested());
}

TEST_F(DemoTest, ReplaysThatEndEarlyAreReported) {
  struct Case {
    const char* what;
    int lastUpdate;
    bool close;
    const char* report;
    bool endsThere;
    const char* outcome; // the line printed when the replay is over
  };
  const Case cases[] = {
      {"records end early", 3, false,
       "The demo's records end at update 3, before its recorded end at update 20", false,
       "Demo playback ran to update 40, past its recorded end at update 20."},
      {"closed early", 5, true, "The demo ended at update 5, before its recorded end at update 20",
       true, "Demo playback ended at update 5, before its recorded end at update 20."},
      {"closed at its end", 20, true, "", true,
       "Demo playback reached its recorded end at update 20."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeApp(false);
    const size_t boxesBefore = boxes.Boxes().size();
    WriteDemo(*app, folder, 20, [&](Lark::DemoStream& s) {
      s.BeginRecord(c.lastUpdate, false, c.close ? Lark::DEMO_CLOSE : Lark::DEMO_KEY_DOWN);
      if (!c.close)
        s.mBuffer.WriteNumBits('K', 8);
    });
    Start();
    RunUntilClosedAt(40);
    EXPECT_EQ(app->mUpdateCount, c.endsThere ? c.lastUpdate : 40);
    EXPECT_EQ(app->DemoOutcome(), c.outcome);
    if (*c.report == '\0') {
      EXPECT_EQ(boxes.Boxes().size(), boxesBefore);
      continue;
    }
    ASSERT_EQ(boxes.Boxes().size(), boxesBefore + 1);
    EXPECT_EQ(boxes.Boxes().back().title, "Demo Playback");
    EXPECT_EQ(boxes.Boxes().back().text.rfind(c.report, 0), 0u) << boxes.Boxes().back().text;
  }
}

namespace {

// A registry write the game makes at update 25 fails in the recording; a replay that handed
// its record to anyone else would see it succeed.
class WritingWidgets : public GameWidgets {
public:
  void UpdateFrame() override {
    GameWidgets::UpdateFrame();
    if (updates == 25)
      events.push_back("best " +
                       std::to_string(Lark::LarkAppBase::Get()->RegistryWriteString("Best", "12")));
  }
};

class RefusingRegistry : public platform::MemoryRegistry {
public:
  bool Write(const std::string& key, const std::string& name, uint32_t type, const void* data,
             uint32_t length) override {
    return name != "Best" && MemoryRegistry::Write(key, name, type, data, length);
  }
};

class DemoDialogTest : public DemoTest {
protected:
  void MakeGame(bool record) {
    MakeApp(record);
    auto game = std::make_unique<WritingWidgets>();
    widgets = game.get();
    app->mWidgetManager = std::move(game);
    app->SetRegistry(&refusing);
  }
  void Type(const std::string& text) {
    for (char c : text)
      Post(platform::WM_CHAR, uint8_t(c));
  }
  void Click(int x, int y, uint32_t down = platform::WM_LBUTTONDOWN) {
    Post(down, 0, Pos(x, y));
    Post(platform::WM_LBUTTONUP, 0, Pos(x, y));
  }
  template <class T> T* Open() {
    return app->mDemoDialogs ? dynamic_cast<T*>(app->mDemoDialogs->GetOpenDialog()) : nullptr;
  }
  RefusingRegistry refusing;
};

} // namespace

TEST_F(DemoDialogTest, DialogsTakeLiveInputAndJumpWithoutChangingTheReplay) {
  MakeGame(true);
  Start();
  RunUntilClosedAt(300);
  const std::vector<std::string> recorded = widgets->events;
  const int total = app->mUpdateCount;
  ASSERT_NE(std::find(recorded.begin(), recorded.end(), "best 0"), recorded.end());
  app->mDemoMarkers = {{"Early", 10}, {"Oven fire", 150}}; // written with the demo

  MakeGame(false);
  Start();
  int stage = 0, pausedAt = -1, drawsAtOpen = 0;
  for (int i = 0; i < 100000 && !app->mShutdown; ++i) {
    const int update = app->mUpdateCount;
    if (stage == 0 && update >= 20) {
      Click(300, 300); // no dialog yet: the replay ignores it
      Post(platform::WM_CHAR, 'j');
      Type("0:01"); // into the field, not the playback keys ("0" would jump to the end)
      Post(platform::WM_KEYDOWN, platform::VK_RETURN);
      stage = 1;
    } else if (stage == 1 && app->IsDemoDialogOpen()) {
      pausedAt = update;
      stage = 2;
    } else if (stage == 2 && !app->IsDemoDialogOpen()) {
      EXPECT_EQ(update, pausedAt); // the replay stood still under the dialog
      EXPECT_EQ(app->mDemoJumpTarget, total - 200);
      stage = 3;
    } else if (stage == 3 && update >= total - 200) {
      // The fast-forward ran muted to the target.
      EXPECT_GE(static_cast<GameWidgets*>(widgets)->mutedUpdates, total - 200 - pausedAt - 1);
      Post(platform::WM_CHAR, 'L');
      stage = 4;
    } else if (stage == 4 && Open<Lark::MarkerListDialog>()) {
      pausedAt = update;
      drawsAtOpen = widgets->drawCalls;
      stage = 41;
    } else if (stage == 41 && widgets->drawCalls > drawsAtOpen + 3) {
      // Drawn over the stopped replay while it waits for the viewer.
      EXPECT_FALSE(app->mDemoDialogs->mNeedsDraw);
      EXPECT_EQ(update, pausedAt);
      auto* list = Open<Lark::MarkerListDialog>();
      ASSERT_EQ(list->mEntries.size(), 1u); // "Early" is behind
      EXPECT_EQ(list->mEntries[0].text, "Oven fire (00:00:01)");
      const Lark::Rect rows = list->ListRect();
      const int x = list->mX + rows.mX + 5, y = list->mY + rows.mY + 2;
      Click(700, 500); // off the dialog
      Click(x, y);
      Click(x, y, platform::WM_LBUTTONDBLCLK);
      stage = 5;
    } else if (stage == 5 && !app->IsDemoDialogOpen()) {
      EXPECT_EQ(app->mDemoJumpTarget, 150);
      stage = 6;
    } else if (stage == 6 && update >= 160) {
      Post(platform::WM_CHAR, 'J');
      stage = 7;
    } else if (stage == 7 && Open<Lark::JumpToTimeDialog>()) {
      auto* jump = Open<Lark::JumpToTimeDialog>();
      EXPECT_EQ(jump->mEdit->mText, "0:01"); // the last time asked for
      const Lark::Widget* ok = jump->mYesButton.get();
      Click(ok->mX + ok->mWidth / 2, ok->mY + ok->mHeight / 2); // already past: no jump
      Post(platform::WM_CHAR, 'l');
      Post(platform::WM_KEYDOWN, platform::VK_ESCAPE);
      stage = 8;
    }
    bool updated;
    app->ProcessStep(&updated);
  }
  EXPECT_EQ(stage, 8);
  EXPECT_FALSE(app->IsDemoDialogOpen());
  EXPECT_TRUE(app->mShutdown);
  EXPECT_EQ(app->mUpdateCount, total);
  EXPECT_EQ(widgets->events, recorded);
  std::string stored;
  EXPECT_EQ(platform::ReadString(refusing, "SOFTWARE\\Maker\\Game", "DemoJumpTime", &stored),
            platform::RegStatus::Ok);
  EXPECT_EQ(stored, "0:01");
}

TEST_F(DemoDialogTest, MarkerListShowsTheTimeFromEachMarkerToTheEnd) {
  MakeGame(false);
  app->mPlayingDemo = true;
  app->mDemoTotalUpdates = 400000;
  app->mUpdateCount = 20;
  app->mDemoMarkers = {{"Early", 20}, {"Oven fire", 40000}, {"Rush", 393850}};
  app->DemoKeyChar('l');
  auto* list = Open<Lark::MarkerListDialog>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->mEntries.size(), 2u);
  EXPECT_EQ(list->mEntries[0].text, "Oven fire (01:00:00)");
  EXPECT_EQ(list->mEntries[1].text, "Rush (00:01:01)");
  EXPECT_TRUE(app->mPaused);
  // While it is open the playback keys type nothing and jump nowhere.
  EXPECT_FALSE(app->DemoKeyChar('0'));
  EXPECT_EQ(app->mDemoJumpTarget, 0);
  const Lark::Rect rows = list->ListRect();
  app->DemoDialogInput({0, platform::WM_LBUTTONDBLCLK, 0,
                        Pos(list->mX + rows.mX + 5, list->mY + rows.mY + list->RowHeight() + 2)});
  EXPECT_EQ(app->mDemoJumpTarget, 393850);
  EXPECT_FALSE(app->IsDemoDialogOpen());
  EXPECT_FALSE(app->mPaused);
}
