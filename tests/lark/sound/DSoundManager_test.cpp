// The sound manager's table, channels, volume model and instances, heard through the mixer.
#include "lark/sound/DSoundInstance.h"
#include "lark/sound/DSoundManager.h"
#include "lark/sound/FmodBinding.h"
#include "platform/Services.h"
#include "platform/music/Library.h"
#include "platform/null/FakeClock.h"
#include "platform/null/NullBackend.h"
#include "tests/lark/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace Lark;
using larktest::ExitCalled;
using larktest::RecordingSoundHost;
using larktest::RenderLeft;

namespace {

// Only the address is ever passed on; the tests never read or write the int itself.
int gWindow; // any non-null window handle

// Each test starts with no audio device selected and the mixer's master level at its full 65535,
// so nothing left by an earlier test changes what Render returns. The fake clock is held for the
// whole of each test.
class DSoundManagerTest : public testing::Test {
protected:
  void SetUp() override {
    // With no device, samples come out only when a test pulls them from the mixer through Render
    // or RenderLeft.
    platform::SelectAudioOutput(platform::AudioOutputKind::None);
    // The master level lives in the shared mixer and MasterVolumeRoundTrip lowers it, so every
    // test resets it here first.
    platform::GetMixer().SetMasterLevel(65535);
  }

  // Puts a looping-friendly constant 16-bit mono sound of the given value under id.
  static void LoadConstant(DSoundManager& m, unsigned id, int16_t value, uint32_t rate = 44100,
                           uint32_t frames = 64) {
    // The size is in bytes, at two per 16-bit mono frame, so the default 64 frames make a 128-byte
    // buffer. A failing ASSERT in this void helper returns only from the helper, and the calling
    // test carries on.
    ASSERT_TRUE(m.CreateBuffer(id, 1, rate, 16, frames * 2));
    void* p = nullptr;
    uint32_t n = 0;
    auto* b = m.GetSourceSound(id);
    // DSBLOCK_ENTIREBUFFER locks the whole buffer whatever the offset and size arguments say, so n
    // comes back as the full byte length.
    ASSERT_EQ(b->Lock(0, 0, &p, &n, nullptr, nullptr, platform::DSBLOCK_ENTIREBUFFER),
              platform::DS_OK);
    // Every frame holds the same value, so any play position gives that value, and rendered
    // samples can be compared with it directly.
    for (uint32_t i = 0; i < frames; ++i)
      static_cast<int16_t*>(p)[i] = value;
    b->Unlock(p, n, nullptr, 0);
  }

  platform::ScopedFakeClock clock{5000};
};

// The results are in hundredths of a decibel. 1.0 gives 0 and 0.5 gives -605. Values above 1 are
// held at 0. The table also shows a floor: 0.044 still maps to -1994, while 0.043, zero and
// negative values all drop straight to -10000.
TEST(SoundVolumeFormula, HundredthsOfADecibelFromLinearVolume) {
  struct Case {
    double p;
    int32_t expected;
  } cases[] = {{1.0, 0},        {0.5, -605},   {0.25, -1138},  {0.1, -1682}, {0.044, -1994},
               {0.043, -10000}, {0.0, -10000}, {-0.5, -10000}, {2.0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(VolumeToDSVolume(c.p), c.expected) << c.p;
}

// The manager has 32 channels, so the 33rd request, made[32], comes back null.
TEST_F(DSoundManagerTest, ThirtyTwoChannelsThenNull) {
  DSoundManager m(&gWindow, false);
  ASSERT_TRUE(m.IsReady());
  LoadConstant(m, 0, 100);
  std::vector<SoundInstance*> made;
  for (int i = 0; i < 33; ++i)
    made.push_back(m.CreateInstance(0));
  for (int i = 0; i < 32; ++i)
    EXPECT_NE(made[size_t(i)], nullptr) << i;
  EXPECT_EQ(made[32], nullptr);

  // A discarded instance frees its channel at the next search.
  made[5]->Discard();
  // This request takes the channel freed by made[5], which fills the pool again, so the next
  // request gets null.
  EXPECT_NE(m.CreateInstance(0), nullptr);
  EXPECT_EQ(m.CreateInstance(0), nullptr);
}

TEST_F(DSoundManagerTest, FinishedAutoDiscardInstancesAreCollected) {
  DSoundManager m(&gWindow, false);
  LoadConstant(m, 1, 100, 44100, 8);
  SoundInstance* oneShot = m.CreateInstance(1);
  ASSERT_TRUE(oneShot->Play(false, true));
  // Filling the other 31 channels means the request on the last line can only succeed by
  // reclaiming the finished one-shot's channel.
  for (int i = 0; i < 31; ++i)
    ASSERT_NE(m.CreateInstance(1), nullptr);
  EXPECT_EQ(m.CreateInstance(1), nullptr);
  RenderLeft(16); // the one-shot plays to its end
  EXPECT_FALSE(oneShot->IsPlaying());
  EXPECT_NE(m.CreateInstance(1), nullptr); // its channel is reused
}

// The second argument of Play marks the instance for automatic discard. StopAllSounds silences
// both instances but does not discard either one at once.
TEST_F(DSoundManagerTest, StopAllSoundsKeepsAutoDiscardForTheNextCleanUp) {
  DSoundManager m(&gWindow, false);
  LoadConstant(m, 2, 100);
  SoundInstance* automatic = m.CreateInstance(2);
  SoundInstance* kept = m.CreateInstance(2);
  automatic->Play(true, true);
  kept->Play(true, false);
  m.StopAllSounds();
  EXPECT_FALSE(automatic->IsPlaying());
  EXPECT_FALSE(kept->IsPlaying());
  // Both instances are stopped, so the first rendered sample is 0. The discard of the automatic
  // instance is only seen after this render.
  EXPECT_EQ(RenderLeft(4)[0], 0);
  EXPECT_TRUE(automatic->IsDiscarded());
  EXPECT_FALSE(kept->IsDiscarded());
}

// The base volume of 0.5 and base pan of -2000 set on id 3 are copied into each new instance's
// buffer. 0.5 becomes -605 through VolumeToDSVolume.
TEST_F(DSoundManagerTest, InstanceVolumePanAndPitchReachTheOutput) {
  DSoundManager m(&gWindow, false);
  LoadConstant(m, 3, 10000, 22050);
  ASSERT_TRUE(m.SetBaseVolume(3, 0.5));
  ASSERT_TRUE(m.SetBasePan(3, -2000));
  auto* inst = static_cast<DSoundInstance*>(m.CreateInstance(3));
  ASSERT_NE(inst, nullptr);
  int32_t volume = 0, pan = 0;
  inst->PlayingBuffer()->GetVolume(&volume);
  inst->PlayingBuffer()->GetPan(&pan);
  EXPECT_EQ(volume, -605);
  EXPECT_EQ(pan, -2000);

  ASSERT_TRUE(inst->Play(true, false));
  std::vector<int16_t> out(4);
  platform::GetMixer().Render(out.data(), 2);
  // The volume in hundredths of a decibel, turned back into amplitude: 10^(-605/2000) ≈ 0.498, so
  // the left sample is about 4983.
  const double gain = std::pow(10.0, -605 / 2000.0);
  EXPECT_NEAR(out[0], 10000 * gain, 1);
  // Render writes interleaved left and right samples, so out[1] is the first right sample. A pan
  // of -2000 leaves the right side at a tenth of the left, about 498.
  EXPECT_NEAR(out[1], 1000 * gain, 1);

  // Pans add up and are held inside the range; master and instance volumes multiply.
  inst->SetPan(-9000);
  inst->PlayingBuffer()->GetPan(&pan);
  // The instance pan of -9000 is added to the base -2000, making -11000, which is held at -10000.
  EXPECT_EQ(pan, -10000);
  m.SetVolume(0.5);
  inst->SetVolume(0.5);
  inst->PlayingBuffer()->GetVolume(&volume);
  // Master 0.5 × base 0.5 × instance 0.5 = 0.125. GetVolume still reports only the instance's own
  // 0.5.
  EXPECT_EQ(volume, VolumeToDSVolume(0.125));
  EXPECT_EQ(inst->GetVolume(), 0.5);
  m.SetVolume(0.0);
  inst->PlayingBuffer()->GetVolume(&volume);
  // A master volume of zero silences the buffer whatever the base and instance volumes are.
  EXPECT_EQ(volume, -10000);

  // Frequencies are truncated: 2^-1 computed as a power of the twelfth root lands just below.
  struct Pitch {
    double semitones;
    uint32_t hz;
  } pitches[] = {{0, 22050}, {12, 44100}, {-12, 11024}, {-200, 100}, {80, 100000}};
  for (const Pitch& p : pitches) {
    inst->ShiftPitch(p.semitones);
    uint32_t hz = 0;
    inst->PlayingBuffer()->GetFrequency(&hz);
    EXPECT_EQ(hz, p.hz) << p.semitones;
  }
}

// Ids run from 0 to 255, so 256 and 300 are refused.
TEST_F(DSoundManagerTest, IdsOutOfRangeAreRefused) {
  DSoundManager m(&gWindow, false);
  EXPECT_FALSE(m.SetBaseVolume(300, 0.5));
  EXPECT_FALSE(m.SetBasePan(256, 10));
  EXPECT_EQ(m.CreateInstance(256), nullptr);
  EXPECT_EQ(m.CreateInstance(7), nullptr); // nothing loaded there
  EXPECT_FALSE(m.LoadSound(256, "x"));
}

// With no window the device is not ready, but loading still reports success and an instance is
// still handed out. Play fails, and setters on that instance do nothing harmful. LoadSound by name
// still returns the highest id, 255.
TEST_F(DSoundManagerTest, WithoutASoundDeviceEverythingIsSilent) {
  DSoundManager m(nullptr, false);
  EXPECT_FALSE(m.IsReady());
  EXPECT_TRUE(m.LoadSound(4, "no/such/sound"));
  SoundInstance* inst = m.CreateInstance(4);
  ASSERT_NE(inst, nullptr);
  EXPECT_FALSE(inst->Play(false, false));
  EXPECT_FALSE(inst->IsPlaying());
  inst->SetVolume(0.3);
  inst->ShiftPitch(3);
  EXPECT_EQ(m.LoadSound("any"), 255);
}

TEST_F(DSoundManagerTest, AFailedDuplicationGivesNoInstanceAndNoExit) {
  RecordingSoundHost host;
  DSoundManager m(&gWindow, false);
  LoadConstant(m, 0, 1);
  // FailDuplicate makes instance creation fail with the given error. Setting DS_OK again lets the
  // next CreateInstance succeed.
  m.GetDirectSound()->FailDuplicate(platform::DSERR_OUTOFMEMORY);
  EXPECT_EQ(m.CreateInstance(0), nullptr);
  m.GetDirectSound()->FailDuplicate(platform::DS_OK);
  EXPECT_NE(m.CreateInstance(0), nullptr);
  // The recording host saw no message, so a failed duplication neither shows a box nor exits.
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(DSoundManagerTest, MasterVolumeRoundTrip) {
  DSoundManager m(&gWindow, false);
  m.SetMasterVolume(0.5);
  // 0.5 × 65535 = 32767.5, which is truncated to 32767. That is why GetMasterVolume reads back
  // 32767/65535 and not exactly 0.5.
  EXPECT_EQ(platform::GetMixer().GetMasterLevel(), 32767u);
  EXPECT_DOUBLE_EQ(m.GetMasterVolume(), 32767.0 / 65535.0);
  m.SetMasterVolume(1.0);
}

// Each case takes away either the whole library or one export. The recording host turns the host's
// exit into an ExitCalled exception, so the loop can go on and check the single message box that
// was shown.
TEST(FmodBinding, MissingLibraryAndMissingExportAreFatal) {
  RecordingSoundHost host;
  struct Case {
    const char* removeExport; // null: the whole library
    const char* message;
  } cases[] = {
      {nullptr, "Can't find fmod.dll."},
      {"_FSOUND_Sample_Lock@28", "\"_FSOUND_Sample_Lock@28\" function not found in fmod.dll"},
      {"_FMUSIC_IsPlaying@4", "\"_FMUSIC_IsPlaying@4\" function not found in fmod.dll"},
  };
  for (const Case& c : cases) {
    host.messages.clear();
    if (c.removeExport)
      platform::RemoveLibraryExport("fmod.dll", c.removeExport);
    else
      platform::RemoveLibrary("fmod.dll");
    try {
      LoadFmodDLL();
      ADD_FAILURE() << "no exit";
    } catch (const ExitCalled& e) {
      EXPECT_EQ(e.code, 1); // a failure, not a normal end
    }
    // The partly loaded binding is freed and the libraries are restored, so each case, and the
    // full load after the loop, starts from a complete fmod.dll.
    FreeFmodDLL();
    platform::RestoreLibraries();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], c.message);
    EXPECT_EQ(host.captions[0], "Error");
    EXPECT_EQ(host.styles[0], kMessageBoxIconError);
  }
  LoadFmodDLL();
  ASSERT_NE(gFMod, nullptr);
  EXPECT_NE(gFMod->FMUSIC_IsPlaying, nullptr);
  FreeFmodDLL();
  // FreeFmodDLL resets the global pointer to null, so a later load starts afresh.
  EXPECT_EQ(gFMod, nullptr);
}

TEST(FmodBinding, DefaultHostShowsTheMessageAndExitsWithAFailingStatus) {
  platform::RemoveLibrary("fmod.dll");
  // EXPECT_EXIT runs the load in a child process. Its standard error must match the default host's
  // "Error: " line, and its exit status must be 1.
  EXPECT_EXIT(LoadFmodDLL(), testing::ExitedWithCode(1), "Error: Can't find fmod.dll.");
  platform::RestoreLibraries();

  // The message is the platform's message box, with the error icon.
  platform::RecordingMessageBoxes boxes;
  platform::SetMessageBoxes(&boxes);
  SoundHost().ShowMessageBox("Can't find fmod.dll.", "Error", kMessageBoxIconError);
  // The recorder is detached before it goes out of scope.
  platform::SetMessageBoxes(nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].title, "Error");
  EXPECT_EQ(boxes.Boxes()[0].text, "Can't find fmod.dll.");
  EXPECT_EQ(boxes.Boxes()[0].buttons, platform::BoxButtons::Ok);
  EXPECT_EQ(boxes.Boxes()[0].icon, platform::BoxIcon::Error);
}

} // namespace
