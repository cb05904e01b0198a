// The game's sounds and music as the build made them: each loads through the framework's
// own loaders, from loose files and from packs as the game reads them, and each is clean:
// no clipping, no silence, levels near each other, no click where a loop joins.
#include "lark/base/SFOperator.h"
#include "lark/sound/BassMusicInterface.h"
#include "lark/sound/DSoundManager.h"
#include "platform/music/Decoders.h"
#include "platform/null/FakeClock.h"
#include "tests/lark/sound/SoundTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tools/packer/PackBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace Lark;
namespace fs = std::filesystem;

namespace {

int gWindow;

constexpr int kClipLevel = 29491;      // 90 % of full scale: no sound may reach it
constexpr int kMaxPackEntry = 1024000; // what one pack entry may hold
const std::string kDataDir = LARK_AUDIO_DATA_DIR;

struct SoundEntry {
  int id;
  std::string idText;
  std::string name; // file name without ".ogg"
};

std::vector<SoundEntry> ReadSoundList() {
  std::ifstream in(LARK_AUDIO_SOUND_LIST);
  std::vector<SoundEntry> list;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream fields(line);
    SoundEntry e;
    fields >> e.id >> e.idText;
    e.name = e.idText.substr(6);
    std::transform(e.name.begin(), e.name.end(), e.name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    list.push_back(e);
  }
  return list;
}

std::vector<std::string> ReadTrackList() {
  std::ifstream in(LARK_AUDIO_TRACK_LIST);
  std::vector<std::string> list;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#')
      list.push_back(line);
  return list;
}

std::vector<int16_t> Samples(DSoundManager& m, unsigned id) {
  platform::SoundBuffer* b = m.GetSourceSound(id);
  if (!b)
    return {};
  void* p = nullptr;
  uint32_t n = 0;
  b->Lock(0, 0, &p, &n, nullptr, nullptr, platform::DSBLOCK_ENTIREBUFFER);
  std::vector<int16_t> out(static_cast<int16_t*>(p), static_cast<int16_t*>(p) + n / 2);
  b->Unlock(p, n, nullptr, 0);
  return out;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s)
    peak = std::max(peak, std::abs(int(v)));
  return peak;
}

double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9) / 32768.0); }

// RMS of the loudest 50 ms of one channel: how loud the sound feels.
double LoudestDb(const std::vector<int16_t>& s, int channels) {
  const size_t window = 2205, frames = s.size() / size_t(channels);
  double best = 0.0;
  for (size_t start = 0; start + window <= std::max(frames, window); start += 256) {
    double sum = 0.0;
    size_t n = std::min(window, frames - start);
    for (size_t i = start; i < start + n; ++i)
      sum += double(s[i * size_t(channels)]) * s[i * size_t(channels)];
    best = std::max(best, sum / double(std::max<size_t>(n, 1)));
  }
  return Db(std::sqrt(best));
}

double RmsDb(const std::vector<int16_t>& s) {
  double sum = 0.0;
  for (int16_t v : s)
    sum += double(v) * v;
  return Db(std::sqrt(sum / double(std::max<size_t>(s.size(), 1))));
}

// The jump from the last frame back to the first, against the largest jump within the
// 50 ms on either side of the seam: a click stands out of the music around it.
void ExpectSeamless(const std::vector<int16_t>& s, int channels, const std::string& what) {
  const size_t frames = s.size() / size_t(channels), near = 2205;
  ASSERT_GT(frames, 2 * near) << what;
  for (int c = 0; c < channels; ++c) {
    auto at = [&](size_t f) { return int(s[f * size_t(channels) + size_t(c)]); };
    int largest = 0;
    for (size_t f = 0; f + 1 < near; ++f) {
      largest = std::max(largest, std::abs(at(f + 1) - at(f)));
      largest = std::max(largest, std::abs(at(frames - 1 - f) - at(frames - 2 - f)));
    }
    int seam = std::abs(at(0) - at(frames - 1));
    EXPECT_LE(seam, largest + 64) << what << " channel " << c << " clicks where it loops";
  }
}

std::vector<int16_t> DecodeTrack(const std::string& track) {
  std::ifstream in(kDataDir + "/music/" + track + ".ogg", std::ios::binary);
  auto bytes = std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                            std::istreambuf_iterator<char>());
  std::unique_ptr<platform::StreamDecoder> decoder = platform::OpenOggDecoder(bytes);
  if (!decoder)
    return {};
  return platform::DecodeAll(*decoder, 64u << 20).value_or(std::vector<int16_t>());
}

class AudioContentTest : public testing::Test {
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
  platform::ScopedFakeClock clock;
};

TEST_F(AudioContentTest, EverySoundLoadsFromItsFileAndFromAPackAndIsClean) {
  const std::vector<SoundEntry> sounds = ReadSoundList();
  ASSERT_EQ(sounds.size(), 46u);
  EXPECT_EQ(sounds.front().id, 20);
  EXPECT_EQ(sounds.front().idText, "SOUND_CAKEREADY");
  EXPECT_EQ(sounds.back().id, 92);

  fs::create_directories("packed/sounds");
  for (const SoundEntry& e : sounds)
    fs::copy_file(kDataDir + "/sounds/" + e.name + ".ogg", "packed/sounds/" + e.name + ".ogg");
  std::string error;
  ASSERT_TRUE(packer::BuildPack("packed", "images.dat", &error)) << error;
  SFOperator pack;
  ASSERT_TRUE(pack.LoadIndex("images.dat"));

  DSoundManager manager(&gWindow, false);
  double quietest = 0.0, loudest = -100.0;
  for (const SoundEntry& e : sounds) {
    SCOPED_TRACE(e.idText);
    ASSERT_TRUE(manager.LoadSound(0, kDataDir + "/sounds/" + e.name));
    const std::vector<int16_t> fromFile = Samples(manager, 0);
    ASSERT_TRUE(manager.LoadSound(1, "sounds/" + e.name, &pack));
    EXPECT_EQ(Samples(manager, 1), fromFile) << "the pack holds another sound";

    platform::WaveFormat format;
    manager.GetSourceSound(0)->GetFormat(&format);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samplesPerSec, 44100u);
    const double seconds = double(fromFile.size()) / 44100.0;
    EXPECT_GE(seconds, 0.03);
    EXPECT_LE(seconds, 3.0) << "sound effects stay short";

    EXPECT_LT(Peak(fromFile), kClipLevel) << "clips";
    const double level = LoudestDb(fromFile, 1);
    EXPECT_GT(level, -26.0) << "too quiet or silent";
    EXPECT_LT(level, -11.0) << "louder than the other sounds";
    quietest = std::min(quietest, level);
    loudest = std::max(loudest, level);
    if (e.name == "cakeoven_work") {
      // The oven plays this one in a loop while it bakes.
      ExpectSeamless(fromFile, 1, e.idText);
    } else {
      // The others start and end at rest: no click when they start or finish.
      EXPECT_LT(std::abs(int(fromFile.front())), 200);
      EXPECT_LT(std::abs(int(fromFile.back())), 200);
    }
  }
  EXPECT_LT(loudest - quietest, 12.0) << "levels are not matched";
}

TEST_F(AudioContentTest, EveryTrackPlaysFromTheMusicPackAndFromItsFileAndLoopsCleanly) {
  const std::vector<std::string> tracks = ReadTrackList();
  ASSERT_FALSE(tracks.empty());
  fs::create_directories("packed/music");
  for (const std::string& track : tracks)
    fs::copy_file(kDataDir + "/music/" + track + ".ogg", "packed/music/" + track + ".ogg");
  std::string error;
  ASSERT_TRUE(packer::BuildPack("packed", "music.dat", &error)) << error;
  SFOperator pack;
  ASSERT_TRUE(pack.LoadIndex("music.dat"));
  BassMusicInterface music(&gWindow);

  for (const std::string& track : tracks) {
    SCOPED_TRACE(track);
    const std::string entry = "music/" + track + ".ogg";
    // As the screens' fade-in reads it: the entry by name, then the interface from memory.
    const std::optional<std::string> data = pack.ReadEntry(entry);
    ASSERT_TRUE(data) << "no pack entry " << entry;
    EXPECT_LE(data->size(), size_t(kMaxPackEntry));
    const std::string& bytes = *data;
    ASSERT_TRUE(music.LoadMusicFromMemory(1, bytes.data(), uint32_t(bytes.size())));
    music.PlayMusic(1);
    EXPECT_GT(Peak(larktest::RenderLeft(44100)), 1000) << "silent through the mixer";
    EXPECT_TRUE(music.IsPlaying(1));
    music.UnloadMusic(1);
    // Loose-file mode: the entry name is the file's path below the data folder.
    EXPECT_TRUE(music.LoadMusic(1, kDataDir + "/" + entry));
    music.UnloadMusic(1);

    auto shared = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    std::unique_ptr<platform::StreamDecoder> decoder = platform::OpenOggDecoder(shared);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Rate(), 44100);
    EXPECT_EQ(decoder->Channels(), 2);
    std::optional<std::vector<int16_t>> pcm = platform::DecodeAll(*decoder, 64u << 20);
    ASSERT_TRUE(pcm.has_value());
    const double seconds = double(pcm->size()) / 2 / 44100.0;
    EXPECT_GE(seconds, 20.0) << "a loop this short tires quickly";
    EXPECT_LT(Peak(*pcm), kClipLevel) << "clips";
    const double rms = RmsDb(*pcm);
    EXPECT_GT(rms, -24.0) << "too quiet beside the other tracks";
    EXPECT_LT(rms, -16.0) << "too loud beside the other tracks";
    ExpectSeamless(*pcm, 2, track);
    // What a listener compares when the loop comes round: its last second against its
    // first. A loop that fades or thins out at its end jumps in level there.
    const size_t second = 2 * 44100;
    ASSERT_GT(pcm->size(), 2 * second);
    const double first = RmsDb(std::vector<int16_t>(pcm->begin(), pcm->begin() + second));
    const double last = RmsDb(std::vector<int16_t>(pcm->end() - second, pcm->end()));
    EXPECT_NEAR(first, last, 1.0) << "the level jumps where the loop comes round";
  }
}

// In play the effects and the music reach the mixer at the same volume, so the files
// themselves must set the balance: every effect's loudest 50 ms sits above the loudest
// loop's RMS (else it drowns under the music) and not far above the quietest's (else it
// startles).
TEST_F(AudioContentTest, EveryEffectSitsAboveTheMusicWithinAWindow) {
  constexpr double kAtLeastAbove = 1.0, kAtMostAbove = 10.0;
  double quietestTrack = 0.0, loudestTrack = -100.0;
  for (const std::string& track : ReadTrackList()) {
    const std::vector<int16_t> pcm = DecodeTrack(track);
    ASSERT_FALSE(pcm.empty()) << track;
    quietestTrack = std::min(quietestTrack, RmsDb(pcm));
    loudestTrack = std::max(loudestTrack, RmsDb(pcm));
  }
  DSoundManager manager(&gWindow, false);
  for (const SoundEntry& e : ReadSoundList()) {
    ASSERT_TRUE(manager.LoadSound(0, kDataDir + "/sounds/" + e.name)) << e.idText;
    const double level = LoudestDb(Samples(manager, 0), 1);
    EXPECT_GE(level, loudestTrack + kAtLeastAbove)
        << e.idText << " at " << level << " dB is lost under music at " << loudestTrack << " dB";
    EXPECT_LE(level, quietestTrack + kAtMostAbove)
        << e.idText << " at " << level << " dB towers over music at " << quietestTrack << " dB";
  }
}

} // namespace
