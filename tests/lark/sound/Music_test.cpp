// The music interfaces over the two built-in libraries, heard through the mixer.
#include "lark/base/SFOperator.h"
#include "lark/sound/BassBinding.h"
#include "lark/sound/BassMusicInterface.h"
#include "lark/sound/FModMusicInterface.h"
#include "lark/sound/FmodBinding.h"
#include "platform/music/Library.h"
#include "tests/lark/sound/SoundTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tools/packer/PackBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Lark;
using larktest::ExitCalled;
using larktest::RecordingSoundHost;
namespace fs = std::filesystem;

namespace {

// Only the address is passed to the interfaces as a window handle.
int gWindow;

// A missing fixture leaves the stream failed and gives an empty string. Callers that need data
// check for that.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(LARK_TEST_DATA_DIR) + "/fixtures/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Relative names land inside the temporary folder that the fixture has made the working directory.
void WriteBinary(const std::string& name, const std::string& bytes) {
  fs::path parent = fs::path(name).parent_path();
  if (!parent.empty())
    fs::create_directories(parent);
  std::ofstream(name, std::ios::binary) << bytes;
}

// Little-endian: 0x1234 becomes the bytes 0x34 then 0x12. Le32 writes the low half first in the
// same way.
std::string Le16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(uint16_t(v)) + Le16(uint16_t(v >> 16)); }

// Builds a 44-byte PCM header: format tag 1, one channel, a byte rate of rate × 2, block align 2
// and 16 bits. The RIFF size is 36 plus the data, which is the 44 header bytes less the 8 for
// "RIFF" and the size itself. Three samples give 6 data bytes, a RIFF size of 42 and a 50-byte
// file.
std::string MonoWav(const std::vector<int16_t>& samples, uint32_t rate) {
  std::string data;
  for (int16_t s : samples)
    data += Le16(uint16_t(s));
  return "RIFF" + Le32(uint32_t(36 + data.size())) + "WAVEfmt " + Le32(16) + Le16(1) + Le16(1) +
         Le32(rate) + Le32(rate * 2) + Le16(2) + Le16(16) + "data" + Le32(uint32_t(data.size())) +
         data;
}

// A four-channel module: one looped square-wave sample, struck on row 0 at speed 1, and
// a pattern break on row 1, so the song lasts two rows (40 ms).
std::string TinyModule() {
  // A 20-byte title comes first, followed by 31 sample headers of 30 bytes each.
  std::string mod(20, '\0');
  for (int s = 0; s < 31; ++s) {
    std::string header(30, '\0');
    if (s == 0) {
      header[23] = 16; // length in words
      header[25] = 64; // volume
      header[29] = 16; // loop length in words
    } else {
      header[29] = 1;
    }
    mod += header;
  }
  mod += char(1); // song length
  mod += char(127);
  // The 128-byte order table is all zero, so the one-position song plays pattern 0.
  mod += std::string(128, '\0');
  mod += "M.K.";
  // One pattern is 64 rows × 4 channels × 4 bytes = 1024 bytes.
  std::string pattern(64 * 4 * 4, '\0');
  const char row0[4] = {0x01, char(0xAC), 0x1F, 0x01}; // sample 1, period 428, speed 1
  const char row1[4] = {0x00, 0x00, 0x0D, 0x00};       // pattern break
  pattern.replace(0, 4, row0, 4);
  // One row is 4 channels × 4 bytes, so row 1's first channel starts at byte 16.
  pattern.replace(16, 4, row1, 4);
  mod += pattern;
  // The sample data is 32 bytes, matching the 16-word length. Sixteen bytes of +100 then sixteen
  // of -100 make one square-wave period, which the loop repeats.
  for (int i = 0; i < 32; ++i)
    mod += char(i < 16 ? 100 : -100);
  return mod;
}

// Works in int, so a sample of -32768 gives 32768 without overflow. An empty vector gives 0.
int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t v : samples)
    peak = std::max(peak, std::abs(int(v)));
  return peak;
}

// Each test runs with a fresh temporary folder as its working directory, so files it writes and
// cached copies made beside them stay inside that folder. XDG_CACHE_HOME also points inside it, so
// the user-cache fallback stays there too. TearDown restores the old directory before the folder
// member is destroyed.
class MusicTest : public testing::Test {
protected:
  void SetUp() override {
    platform::SelectAudioOutput(platform::AudioOutputKind::None);
    platform::GetMixer().SetMasterLevel(65535);
    mOldDir = fs::current_path();
    fs::current_path(temp.Path());
    setenv("XDG_CACHE_HOME", temp.File("usercache").c_str(), 1);
  }
  void TearDown() override {
    fs::current_path(mOldDir);
    unsetenv("XDG_CACHE_HOME");
  }
  larktest::TempFolder temp;
  fs::path mOldDir;
};

// Fades in over 143 updates and out over 50, 10 ms of output per update.
void CheckFades(MusicInterface& music, int id) {
  // A step of 0.007 per update reaches 143 × 0.007 = 1.001 on the last update, so the volume is at
  // its cap only after all 143. RenderLeft(441) is 10 ms at 44100 Hz.
  music.FadeIn(id, 0, 0.007, false);
  std::vector<int> peaks;
  for (int update = 1; update <= 143; ++update) {
    music.Update();
    peaks.push_back(Peak(larktest::RenderLeft(441)));
  }
  // After one step the volume is 0.007, so the output is still nearly silent.
  EXPECT_LT(peaks[0], 500);
  EXPECT_LT(peaks[70], peaks[140]);
  const int full = peaks[142];
  EXPECT_GT(full, 12000); // a half-scale sine at full volume
  music.Update();
  EXPECT_NEAR(Peak(larktest::RenderLeft(441)), full, full / 50) << "volume stays at the cap";

  // A step of 0.02 needs exactly 50 updates to reach zero. After 49 the volume is 0.02, still
  // playing but below a twentieth of full. The 50th update stops the track, because the stop flag
  // was passed.
  music.FadeOut(id, true, 0.02);
  for (int update = 1; update <= 49; ++update)
    music.Update();
  EXPECT_TRUE(music.IsPlaying(id));
  EXPECT_LT(Peak(larktest::RenderLeft(441)), full / 20);
  music.Update();
  EXPECT_FALSE(music.IsPlaying(id));
  EXPECT_EQ(Peak(larktest::RenderLeft(441)), 0);
}

TEST_F(MusicTest, OggStreamFromFileFadesInAndOut) {
  WriteBinary("music/theme.ogg", ReadFixture("tone.ogg"));
  BassMusicInterface music(&gWindow);
  ASSERT_TRUE(music.LoadMusic(1, "music/theme.ogg"));
  // A file load makes a stream handle, and a loaded track starts at volume 0.0 until it is played
  // or faded in.
  EXPECT_NE(music.GetTrack(1)->mHStream, 0u);
  EXPECT_EQ(music.GetTrack(1)->mVolume, 0.0);
  CheckFades(music, 1);
}

TEST_F(MusicTest, OggStreamFromMemoryIsCopiedAndFadesInAndOut) {
  BassMusicInterface music(&gWindow);
  {
    std::string ogg = ReadFixture("tone.ogg");
    ASSERT_TRUE(music.LoadMusicFromMemory(1, ogg.data(), uint32_t(ogg.size())));
    // The caller's bytes are zeroed and then destroyed before the fades are heard, so the
    // interface must keep its own copy.
    std::fill(ogg.begin(), ogg.end(), '\0'); // the caller's copy is gone
  }
  CheckFades(music, 1);
  // Four bytes of junk fail to load and leave no track under id 2.
  EXPECT_FALSE(music.LoadMusicFromMemory(2, "junk", 4));
  EXPECT_EQ(music.GetTrack(2), nullptr);
}

TEST_F(MusicTest, OggFromAPackEntryPlaysAndLoops) {
  WriteBinary("packed/music/theme.ogg", ReadFixture("tone.ogg"));
  std::string error;
  // The pack is built from the "packed" folder, so entry names are relative to it and use
  // backslash separators.
  ASSERT_TRUE(packer::BuildPack("packed", "music.dat", &error)) << error;
  SFOperator pack;
  ASSERT_TRUE(pack.LoadIndex("music.dat"));
  const std::optional<std::string> data = pack.ReadEntry("music\\theme.ogg");
  ASSERT_TRUE(data);
  BassMusicInterface music(&gWindow);
  ASSERT_TRUE(music.LoadMusicFromMemory(1, data->data(), uint32_t(data->size())));
  music.PlayMusic(1);
  larktest::RenderLeft(44100); // ten times the tone's length
  // Still playing after ten lengths of the tone means PlayMusic with its default arguments loops
  // the stream. RenderLeft(2205) is 50 ms.
  EXPECT_TRUE(music.IsPlaying(1));
  EXPECT_GT(Peak(larktest::RenderLeft(2205)), 12000);
}

TEST_F(MusicTest, BassTrackVolumesAndCaps) {
  WriteBinary("a.ogg", ReadFixture("tone.ogg"));
  WriteBinary("b.MP3", ReadFixture("tone.mp3"));
  WriteBinary("c.xm.mod", TinyModule());
  BassMusicInterface music(&gWindow);
  ASSERT_TRUE(music.LoadMusic(1, "a.ogg"));
  ASSERT_TRUE(music.LoadMusic(2, "b.MP3"));
  EXPECT_NE(music.GetTrack(2)->mHStream, 0u);
  // Only the last extension counts: "c.xm.mod" loads as a module with a module handle, and the
  // uppercase ".MP3" still loads as a stream.
  ASSERT_TRUE(music.LoadMusic(3, "c.xm.mod"));
  EXPECT_NE(music.GetTrack(3)->mHMusic, 0u);
  EXPECT_FALSE(music.LoadMusic(4, "missing.ogg"));

  music.SetTrackVolume(1, 0.8);
  music.SetTrackVolumeCap(1, 0.5);
  // A cap below the current volume lowers the volume at once. In the next case, 0.3 is under the
  // cap and stays.
  EXPECT_EQ(music.GetTrack(1)->mVolume, 0.5);
  music.SetTrackVolume(2, 0.3);
  music.SetTrackVolumeCap(2, 0.5);
  EXPECT_EQ(music.GetTrack(2)->mVolume, 0.3);
  music.FadeIn(2, 0, 0.1, false);
  for (int i = 0; i < 10; ++i)
    music.Update();
  // Ten steps of 0.1 would go past 0.5, but the fade stops at the track's cap.
  EXPECT_EQ(music.GetTrack(2)->mVolume, 0.5);

  // A fade-out of a silent track only sets its flag; FadeOutAll fades every track.
  music.StopMusic(1);
  music.FadeOut(1, true, 0.02);
  EXPECT_EQ(music.GetTrack(1)->mVolumeAdd, 0.0);
  EXPECT_TRUE(music.GetTrack(1)->mStopOnFade);
  music.FadeOutAll(false, 0.03);
  // Unlike FadeOut on a silent track, FadeOutAll sets the step on every track, including the
  // stopped track 1.
  for (int id : {1, 2, 3})
    EXPECT_EQ(music.GetTrack(id)->mVolumeAdd, -0.03);

  music.UnloadMusic(1);
  EXPECT_EQ(music.GetTrack(1), nullptr);
  // IsPlaying on an id with no track gives false rather than failing.
  EXPECT_FALSE(music.IsPlaying(1));
}

// A second load under an id in use keeps the first track, playing or not; a failed one too.
TEST_F(MusicTest, BassLoadUnderAUsedIdKeepsTheFirstTrack) {
  WriteBinary("a.ogg", ReadFixture("tone.ogg"));
  WriteBinary("b.MP3", ReadFixture("tone.mp3"));
  BassMusicInterface music(&gWindow);
  ASSERT_TRUE(music.LoadMusic(1, "a.ogg"));
  // The first handle is kept so the later loads can be shown to leave it in place.
  const uintptr_t first = music.GetTrack(1)->mHStream;
  music.PlayMusic(1);
  EXPECT_TRUE(music.LoadMusic(1, "b.MP3"));
  EXPECT_EQ(music.GetTrack(1)->mHStream, first);
  EXPECT_TRUE(music.IsPlaying(1));
  EXPECT_FALSE(music.LoadMusic(1, "missing.ogg"));
  const std::string ogg = ReadFixture("tone.ogg");
  // A memory load under the used id also reports success, but it neither replaces the stream nor
  // interrupts playback.
  EXPECT_TRUE(music.LoadMusicFromMemory(1, ogg.data(), uint32_t(ogg.size())));
  ASSERT_NE(music.GetTrack(1), nullptr);
  EXPECT_EQ(music.GetTrack(1)->mHStream, first);
  EXPECT_TRUE(music.IsPlaying(1));
  EXPECT_GT(Peak(larktest::RenderLeft(2205)), 12000);
}

TEST_F(MusicTest, BassGlobalVolumeScalesTheOutput) {
  WriteBinary("a.ogg", ReadFixture("tone.ogg"));
  BassMusicInterface music(&gWindow);
  ASSERT_TRUE(music.LoadMusic(1, "a.ogg"));
  music.PlayMusic(1);
  int full = Peak(larktest::RenderLeft(2205));
  music.SetVolume(0.5);
  music.PlayMusic(1);
  // The global volume scales the track's output linearly, so half volume gives half the peak,
  // within 2.
  EXPECT_NEAR(Peak(larktest::RenderLeft(2205)), full / 2, 2);
  music.SetVolume(1.0);
  music.PauseMusic(1);
  EXPECT_FALSE(music.IsPlaying(1));
  // A paused track reports not playing and adds nothing to the mix, while ResumeMusic picks it up
  // again.
  EXPECT_EQ(Peak(larktest::RenderLeft(100)), 0);
  music.ResumeMusic(1);
  EXPECT_TRUE(music.IsPlaying(1));
}

TEST_F(MusicTest, ModulesLoopUnlessToldNotTo) {
  WriteBinary("tiny.mod", TinyModule());
  for (int library = 0; library < 2; ++library) {
    // Both libraries are driven through the base-class pointer. Each interface is destroyed at the
    // end of its pass, before the next one is made.
    std::unique_ptr<MusicInterface> music;
    if (library == 0)
      music = std::make_unique<BassMusicInterface>(&gWindow);
    else
      music = std::make_unique<FModMusicInterface>(&gWindow);
    ASSERT_TRUE(music->LoadMusic(1, "tiny.mod")) << library;
    // The third argument false lets the module loop, so it is still sounding a second later. true,
    // two lines on, plays it once, and it is silent after half a second.
    music->PlayMusic(1, 0, false);
    larktest::RenderLeft(44100); // 25 times the song's length
    EXPECT_TRUE(music->IsPlaying(1)) << library;
    EXPECT_GT(Peak(larktest::RenderLeft(4410)), 1000) << library;

    music->PlayMusic(1, 0, true);
    larktest::RenderLeft(22050);
    EXPECT_FALSE(music->IsPlaying(1)) << library;
    EXPECT_EQ(Peak(larktest::RenderLeft(441)), 0) << library;
  }
}

TEST_F(MusicTest, BassModuleAmplificationScalesItsOutput) {
  WriteBinary("tiny.mod", TinyModule());
  BassMusicInterface music(&gWindow);
  ASSERT_TRUE(music.LoadMusic(1, "tiny.mod"));
  music.PlayMusic(1);
  larktest::RenderLeft(4410);
  // Measuring only the second 100 ms block skips the start of the song.
  const int asMade = Peak(larktest::RenderLeft(4410)); // amplification 0.5: as made
  ASSERT_GT(asMade, 1000);
  music.SetAmplify(1, 0.25);
  // The short render after each change is thrown away before measuring. A quarter is half of the
  // default 0.5, and 1.0 is twice it, so the peaks halve and double within 2% and 4%.
  larktest::RenderLeft(441);
  EXPECT_NEAR(Peak(larktest::RenderLeft(4410)), asMade / 2, asMade / 50);
  music.SetAmplify(1, 1.0);
  larktest::RenderLeft(441);
  EXPECT_NEAR(Peak(larktest::RenderLeft(4410)), asMade * 2, asMade / 25);
}

TEST_F(MusicTest, JoinedSamplePlaysItsIntroductionOnceThenLoopsTheSecondPart) {
  // The converted copies stand in for the Ogg files.
  WriteBinary("music/cached_intro.wav", MonoWav({100, 200}, 44100));
  WriteBinary("music/cached_loop.wav", MonoWav({300, 400, 500}, 44100));
  WriteBinary("music/cached_slow.wav", MonoWav({1, 2}, 22050));
  FModMusicInterface music(&gWindow);
  // The intro is 44100 Hz and the slow copy 22050 Hz. A join of different rates is refused and
  // leaves no track.
  EXPECT_FALSE(music.LoadJoinedSample(1, "music\\intro", "music\\slow", true));
  EXPECT_EQ(music.GetTrack(1), nullptr);
  ASSERT_TRUE(music.LoadJoinedSample(1, "music\\intro", "music\\loop", true));
  music.PlayMusic(1);
  EXPECT_TRUE(music.IsPlaying(1));
  EXPECT_EQ(larktest::RenderLeft(11),
            (std::vector<int16_t>{100, 200, 300, 400, 500, 300, 400, 500, 300, 400, 500}));

  // Half the music volume is half the output; pausing one channel silences only it.
  music.SetVolume(0.5);
  // Frame 11 is loop position (11 − 2) mod 3 = 0, the sample 300, so half volume gives 150.
  EXPECT_NEAR(larktest::RenderLeft(1)[0], 150, 1);
  ASSERT_TRUE(music.LoadJoinedSample(2, "music\\intro", "music\\loop", false));
  music.PlayMusic(2);
  music.PauseMusic(1);
  // Track 2 starts at its intro at half volume, giving 50 and 100. Paused track 1 adds nothing.
  EXPECT_EQ(larktest::RenderLeft(2), (std::vector<int16_t>{50, 100}));
  larktest::RenderLeft(10); // the one without the loop flag has ended
  EXPECT_FALSE(music.IsPlaying(2));
  EXPECT_TRUE(music.IsPlaying(1)); // paused, not stopped
  music.ResumeMusic(1);
  EXPECT_NE(larktest::RenderLeft(1)[0], 0);
  music.FadeOutAll(true, 0.25);
  for (int i = 0; i < 5; ++i)
    music.Update();
  EXPECT_FALSE(music.IsPlaying(1));
}

// As with BASS: a second load under an id in use, of any kind, keeps the first track.
TEST_F(MusicTest, FModLoadUnderAUsedIdKeepsTheFirstTrack) {
  WriteBinary("tiny.mod", TinyModule());
  WriteBinary("music/cached_intro.wav", MonoWav({100, 200}, 44100));
  WriteBinary("music/cached_loop.wav", MonoWav({300, 400, 500}, 44100));
  FModMusicInterface music(&gWindow);
  ASSERT_TRUE(music.LoadMusic(1, "tiny.mod"));
  const uintptr_t first = music.GetTrack(1)->mHStream;
  music.PlayMusic(1);
  // A module, a sample and a joined sample under the used id all report success. None of them
  // replaces the first track, which is still the playing module.
  EXPECT_TRUE(music.LoadMusic(1, "tiny.mod"));
  EXPECT_TRUE(music.LoadSample(1, "music\\loop", true));
  EXPECT_TRUE(music.LoadJoinedSample(1, "music\\intro", "music\\loop", true));
  EXPECT_FALSE(music.LoadMusic(1, "missing.mod"));
  ASSERT_NE(music.GetTrack(1), nullptr);
  EXPECT_EQ(music.GetTrack(1)->mHStream, first);
  EXPECT_EQ(music.GetTrack(1)->mHMusic, 0u);
  EXPECT_TRUE(music.IsPlaying(1));
  EXPECT_GT(Peak(larktest::RenderLeft(4410)), 1000);
}

TEST_F(MusicTest, SampleCopyIsWrittenOnceAndMadeAgainWhenStale) {
  WriteBinary("music/theme.ogg", ReadFixture("tone.ogg"));
  FModMusicInterface music(&gWindow);
  ASSERT_TRUE(music.LoadSample(3, "music\\theme", true));
  ASSERT_TRUE(fs::exists("music/cached_theme.wav"));
  // The copy has a 44-byte header plus 2205 mono 16-bit samples: 44 + 4410 = 4454 bytes. No
  // temporary file is left beside it.
  EXPECT_EQ(fs::file_size("music/cached_theme.wav"), 44u + 2205 * 2);
  EXPECT_FALSE(fs::exists("music/cached_theme.wav.tmp"));

  // The copy serves without the Ogg file.
  fs::rename("music/theme.ogg", "music/theme.keep");
  ASSERT_TRUE(music.LoadSample(4, "music\\theme", true));
  // A newer Ogg file makes the copy stale.
  fs::rename("music/theme.keep", "music/theme.ogg");
  auto copyTime = fs::last_write_time("music/cached_theme.wav");
  fs::last_write_time("music/theme.ogg", copyTime + std::chrono::seconds(5));
  WriteBinary("music/cached_theme.wav", "not a wav");
  // The source is now five seconds newer than the copy. The copy is replaced by junk, but its old
  // time is kept.
  fs::last_write_time("music/cached_theme.wav", copyTime);
  ASSERT_TRUE(music.LoadSample(5, "music\\theme", true));
  // The load succeeds and the file is back to 4454 bytes, so the stale copy was made again from
  // the Ogg file rather than read.
  EXPECT_EQ(fs::file_size("music/cached_theme.wav"), 44u + 2205 * 2);

  // No separator: the copy goes in the working folder.
  WriteBinary("bare.ogg", ReadFixture("tone.ogg"));
  ASSERT_TRUE(music.LoadSample(6, "bare", false));
  EXPECT_TRUE(fs::exists("cached_bare.wav"));
  // With neither an Ogg file nor a copy, the load fails.
  EXPECT_FALSE(music.LoadSample(7, "nothing", false));
}

TEST_F(MusicTest, SampleCopyGoesToTheUserCacheWhenTheDataFolderCannotBeWritten) {
  WriteBinary("ro/theme.ogg", ReadFixture("tone.ogg"));
  // The temporary copy's name is taken, so nothing can be written beside the source.
  fs::create_directories("ro/cached_theme.wav.tmp");
  FModMusicInterface music(&gWindow);
  ASSERT_TRUE(music.LoadSample(1, "ro/theme", true));
  EXPECT_FALSE(fs::exists("ro/cached_theme.wav"));
  // The fallback copy sits under XDG_CACHE_HOME and two fixed folder names, then mirrors the
  // source's relative folder, here "ro".
  const std::string userCopy =
      temp.File("usercache/Brindle Games/Sugarloft Hearthside/ro/cached_theme.wav");
  ASSERT_TRUE(fs::exists(userCopy));
  fs::remove("ro/theme.ogg");
  // With the Ogg file removed, only the copy in the user cache can serve this load.
  EXPECT_TRUE(music.LoadSample(2, "ro/theme", true)); // from the user's copy
}

TEST(MusicBinding, MissingBassLibraryOrExportIsFatal) {
  platform::SelectAudioOutput(platform::AudioOutputKind::None);
  RecordingSoundHost host;
  struct Case {
    // Exports missing from the bass.dll binding must end the program with status 1 and exactly one
    // message box. Removing both volume exports is fatal, but removing either one alone is not.
    std::vector<const char*> remove; // empty: the whole library
    const char* message;
  } cases[] = {
      {{}, "Can't find bass.dll."},
      {{"BASS_StreamPlay"}, "BASS_StreamPlay function not found in bass.dll"},
      {{"BASS_Init"}, "BASS_Init function not found in bass.dll"},
      {{"BASS_SetGlobalVolumes", "BASS_SetVolume"},
       "Neither BASS_SetGlobalVolumes or BASS_SetVolume found in bass.dll"},
  };
  for (const Case& c : cases) {
    host.messages.clear();
    if (c.remove.empty())
      platform::RemoveLibrary("bass.dll");
    for (const char* name : c.remove)
      platform::RemoveLibraryExport("bass.dll", name);
    try {
      BassMusicInterface music(&gWindow);
      ADD_FAILURE() << "no exit";
    } catch (const ExitCalled& e) {
      EXPECT_EQ(e.code, 1); // a failure, not a normal end
    }
    FreeBassDLL();
    platform::RestoreLibraries();
    ASSERT_EQ(host.messages.size(), 1u) << c.message;
    EXPECT_EQ(host.messages[0], c.message);
    EXPECT_EQ(host.captions[0], "Error");
  }
  // Optional exports may be missing.
  host.messages.clear();
  platform::RemoveLibraryExport("bass.dll", "BASS_SetVolume");
  platform::RemoveLibraryExport("bass.dll", "BASS_ChannelSetPosition");
  {
    BassMusicInterface music(&gWindow);
    // With these two exports gone, the binding still loads. It reports version 2 and resolves
    // BASS_Init2 but not BASS_Init.
    EXPECT_TRUE(gBass->mVersion2);
    EXPECT_NE(gBass->BASS_Init2, nullptr);
    EXPECT_EQ(gBass->BASS_Init, nullptr);
  }
  // Destroying the interface frees the binding and resets the global pointer.
  EXPECT_EQ(gBass, nullptr);
  platform::RestoreLibraries();
  EXPECT_TRUE(host.messages.empty());
}

TEST(MusicBinding, FmodMusicMissingExportIsFatal) {
  platform::SelectAudioOutput(platform::AudioOutputKind::None);
  RecordingSoundHost host;
  platform::RemoveLibraryExport("fmod.dll", "_FMUSIC_SetOrder@8");
  // A missing music export makes the FModMusicInterface constructor exit. The binding is freed and
  // the library restored, so later tests load it whole.
  EXPECT_THROW(FModMusicInterface music(&gWindow), ExitCalled);
  FreeFmodDLL();
  platform::RestoreLibraries();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "\"_FMUSIC_SetOrder@8\" function not found in fmod.dll");
}

TEST(MusicInterfaceBase, DoesNothing) {
  // The base interface refuses every load and does nothing for playback, fades and updates.
  MusicInterface music;
  EXPECT_FALSE(music.LoadMusic(1, "x.ogg"));
  EXPECT_FALSE(music.LoadMusicFromMemory(1, "x", 1));
  music.PlayMusic(1);
  music.FadeIn(1);
  music.Update();
  EXPECT_FALSE(music.IsPlaying(1));
}

} // namespace
