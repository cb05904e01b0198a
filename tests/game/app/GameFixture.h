// A headless game application on a fixture data folder made by the test: a manifest that
// declares every resource id in its group (all images one small picture, one image font the
// other fonts refer to, sounds that load silently without a sound device), optionally
// packed into "data/images.dat" with the configuration and music packs beside it.
#pragma once

#include "game/app/GameApp.h"
#include "platform/Registry.h"
#include "platform/null/FakeClock.h"
#include "platform/null/NullBackend.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gametest {

class TestGameApp : public GameApp {
public:
  bool KeepCurrentDir(const std::string&) override { return true; }
  bool InstallKeyPresent() override { return mKeyPresent; }
  void SwitchScreenMode(bool windowed, bool is3D, bool force) override {
    mModeSwitches.push_back(std::string(windowed ? "windowed" : "full") + (is3D ? " 3d" : "") +
                            (force ? " force" : ""));
  }
  // Recorded instead of ending the test: the fixture's data folder holds no usable catalogue.
  void DataUnusable(const std::string& text) override { mDataProblems.push_back(text); }
  bool mKeyPresent = true;
  std::vector<std::string> mModeSwitches;
  std::vector<std::string> mDataProblems;
};

// Writes the data folder; ids in omit are left out of the manifest.
void WriteDataFolder(const larktest::TempFolder& folder, const std::set<std::string>& omit = {});
// Moves the manifest and the pictures into "data/images.dat" and writes the configuration and
// music packs from the given loose files.
void PackDataFolder(const larktest::TempFolder& folder);

class GameFixture : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // A new application, set up to run headless in the data folder (not yet initialised).
  void MakeApp();
  // Runs the loading thread's work to its end, then the main thread's acknowledgement.
  void LoadGame();

  platform::ScopedFakeClock fake{100000};
  platform::NullWindowSystem windows;
  platform::NullCursors cursors;
  platform::RecordingMessageBoxes boxes;
  platform::NullClipboard clipboard;
  platform::MemoryRegistry registry;
  larktest::TempFolder data;
  larktest::TempFolder userData;
  std::string oldFolder;
  std::unique_ptr<TestGameApp> app;
};

} // namespace gametest
