// Loading WAV, AU, Ogg Vorbis and MP3 sounds, the cached WAV copies and hostile files.
#include "lark/base/SFOperator.h"
#include "lark/sound/DSoundManager.h"
#include "platform/null/FakeClock.h"
#include "tests/lark/sound/SoundTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tools/packer/PackBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

using namespace Lark;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Only the address is passed as a window handle.
int gWindow;

std::string Le16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(uint16_t(v)) + Le16(uint16_t(v >> 16)); }
// AU headers are big-endian: 0x01020304 becomes the bytes 01 02 03 04.
std::string Be32(uint32_t v) {
  return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// No pad byte is added after an odd-sized body. The padded case adds its own.
std::string Chunk(const std::string& id, const std::string& body) {
  return id + Le32(uint32_t(body.size())) + body;
}
// Block align is channels × bits / 8 and byte rate is rate × align. Two channels of 16 bits at
// 44100 Hz give align 4 and 176400 bytes per second.
std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  uint16_t align = uint16_t(channels * bits / 8);
  return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) +
                           Le16(bits));
}
// The RIFF size counts the four bytes of "WAVE" as well as the chunks.
std::string Riff(const std::string& chunks) {
  return "RIFF" + Le32(uint32_t(chunks.size() + 4)) + "WAVE" + chunks;
}
std::string Pcm16(std::initializer_list<int16_t> samples) {
  std::string s;
  for (int16_t v : samples)
    s += Le16(uint16_t(v));
  return s;
}
// A 24-byte header of magic plus five big-endian fields, zero-filled up to the data offset, so a
// 32 offset puts the data at byte 32. Offsets below 24 still leave a 24-byte header.
std::string Au(uint32_t offset, uint32_t size, uint32_t encoding, uint32_t rate, uint32_t channels,
               const std::string& data) {
  std::string h = ".snd" + Be32(offset) + Be32(size) + Be32(encoding) + Be32(rate) + Be32(channels);
  h.resize(std::max<size_t>(offset, 24), '\0');
  return h + data;
}

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(LARK_TEST_DATA_DIR) + "/fixtures/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The 16-bit samples of a loaded sound.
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

platform::WaveFormat Format(DSoundManager& m, unsigned id) {
  platform::WaveFormat f;
  m.GetSourceSound(id)->GetFormat(&f);
  return f;
}

class SoundLoaderTest : public testing::Test {
protected:
  void SetUp() override {
    platform::SelectAudioOutput(platform::AudioOutputKind::None);
    mOldDir = fs::current_path();
    fs::current_path(temp.Path());
  }
  void TearDown() override { fs::current_path(mOldDir); }

  // A bare name gets "." as its folder, which always exists.
  void WriteBinary(const std::string& name, const std::string& bytes) {
    fs::create_directories(fs::path(name).parent_path().empty() ? "."
                                                                : fs::path(name).parent_path());
    std::ofstream(name, std::ios::binary) << bytes;
  }

  larktest::TempFolder temp;
  fs::path mOldDir;
  platform::ScopedFakeClock clock;
};

TEST_F(SoundLoaderTest, WavFilesOfEveryShapeAndRefusals) {
  DSoundManager m(&gWindow, false);
  WriteBinary("plain.wav", Riff(Fmt(1, 2, 44100, 16) + Chunk("data", Pcm16({1, -2, 3, -4}))));
  // No "fmt " chunk: 1 channel, 22050 Hz, 16 bits.
  WriteBinary("bare.wav", Riff(Chunk("data", Pcm16({7, 8}))));
  // An odd-sized chunk with its pad byte, before the format.
  WriteBinary("padded.wav", Riff(Chunk("junk", "abc") + std::string(1, '\0') + Fmt(1, 1, 8000, 8) +
                                 Chunk("data", "\x80\xff\x00\x10"s)));
  ASSERT_TRUE(m.LoadWavFile(0, "plain.wav"));
  EXPECT_EQ(Samples(m, 0), (std::vector<int16_t>{1, -2, 3, -4}));
  EXPECT_EQ(Format(m, 0).channels, 2);
  // GetSoundSize is in bytes: four 16-bit samples make 8.
  EXPECT_EQ(m.GetSoundSize(0), 8u);
  ASSERT_TRUE(m.LoadWavFile(1, "bare.wav"));
  EXPECT_EQ(Format(m, 1).samplesPerSec, 22050u);
  EXPECT_EQ(Format(m, 1).channels, 1);
  EXPECT_EQ(Format(m, 1).bitsPerSample, 16);
  ASSERT_TRUE(m.LoadWavFile(2, "padded.wav"));
  EXPECT_EQ(Format(m, 2).samplesPerSec, 8000u);

  // Each broken file must fail and leave no sound under id 3.
  struct Bad {
    const char* why;
    std::string bytes;
  } bad[] = {
      {"float samples", Riff(Fmt(3, 1, 44100, 32) + Chunk("data", Le32(0)))},
      {"not RIFF", "RIFX" + Riff("").substr(4)},
      {"no data", Riff(Fmt(1, 1, 44100, 16))},
      {"data larger than the file", Riff(Fmt(1, 1, 44100, 16) + "data" + Le32(0x7FFFFFF0) + "ab")},
      {"chunk larger than the file", Riff("junk" + Le32(0xFFFFFFF0) + "x")},
      {"three channels", Riff(Fmt(1, 3, 44100, 16) + Chunk("data", Pcm16({1, 2, 3})))},
      {"truncated", Riff(Fmt(1, 1, 44100, 16)).substr(0, 20)},
  };
  for (const Bad& b : bad) {
    WriteBinary("bad.wav", b.bytes);
    EXPECT_FALSE(m.LoadWavFile(3, "bad.wav")) << b.why;
    EXPECT_EQ(m.GetSourceSound(3), nullptr) << b.why;
  }
  EXPECT_FALSE(m.LoadWavFile(3, "missing.wav"));
}

TEST_F(SoundLoaderTest, AuMuLawAndLinearAndHostileHeaders) {
  DSoundManager m(&gWindow, false);
  // Five mu-law bytes become five 16-bit samples.
  WriteBinary("mu.au", Au(24, 5, 1, 8000, 1, "\x80\x00\xff\x7f\xf0"s));
  ASSERT_TRUE(m.LoadAUFile(0, "mu.au"));
  EXPECT_EQ(Samples(m, 0), (std::vector<int16_t>{31616, -31616, 0, 0, 120}));
  EXPECT_EQ(Format(m, 0).bitsPerSample, 16);

  // Linear 8-bit AU samples are signed: they become the buffer's unsigned bytes.
  WriteBinary("lin.au", Au(32, 4, 2, 11025, 1, "\x00\x7f\x80\xff"s));
  ASSERT_TRUE(m.LoadAUFile(1, "lin.au"));
  void* p = nullptr;
  uint32_t n = 0;
  // Locks only the first 4 bytes of the buffer.
  m.GetSourceSound(1)->Lock(0, 4, &p, &n, nullptr, nullptr, 0);
  EXPECT_EQ(std::memcmp(p, "\x80\xff\x00\x7f", 4), 0);
  m.GetSourceSound(1)->Unlock(p, n, nullptr, 0);

  // An unknown size runs to the end of the file.
  WriteBinary("open.au", Au(24, 0xFFFFFFFF, 1, 8000, 1, std::string(6, '\xff')));
  ASSERT_TRUE(m.LoadAUFile(2, "open.au"));
  // With the unknown size, six bytes run to the end of the file and give six 16-bit samples, or 12
  // bytes.
  EXPECT_EQ(m.GetSoundSize(2), 12u);

  // 0xFFFFFFF0 is not the unknown-size marker, so it is a real size that the file cannot hold.
  struct Bad {
    const char* why;
    std::string bytes;
  } bad[] = {
      {"size beyond the file", Au(24, 0xFFFFFFF0, 1, 8000, 1, "abcd")},
      {"offset beyond the file", Au(24, 4, 1, 8000, 1, "abcd").replace(4, 4, Be32(0x10000))},
      {"offset inside the header", Au(24, 4, 1, 8000, 1, "abcd").replace(4, 4, Be32(8))},
      {"encoding 3", Au(24, 4, 3, 8000, 1, "abcd")},
      {"no channels", Au(24, 4, 1, 8000, 0, "abcd")},
      {"wrong magic", "snd." + Au(24, 4, 1, 8000, 1, "abcd").substr(4)},
      {"short header", ".snd\0\0\0"s},
  };
  for (const Bad& b : bad) {
    WriteBinary("bad.au", b.bytes);
    EXPECT_FALSE(m.LoadAUFile(3, "bad.au")) << b.why;
  }
}

TEST_F(SoundLoaderTest, AuSoundIsCachedAndTheCopyGoesStaleWithItsSource) {
  DSoundManager m(&gWindow, false);
  fs::create_directories("cached/sounds");
  WriteBinary("sounds/click.au", Au(24, 2, 1, 8000, 1, "\x80\x00"s));
  // The "cached/sounds" folder exists, so this load writes a WAV copy there.
  ASSERT_TRUE(m.LoadSound(0, "sounds\\click"));
  ASSERT_TRUE(fs::exists("cached/sounds/click.wav"));
  EXPECT_FALSE(fs::exists("cached/sounds/click.wav.tmp"));
  std::string cache = larktest::ReadFileText("cached/sounds/click.wav");
  const std::string source = "sounds\\click.au";
  // The dependency chunk starts at byte 36, after the 12-byte RIFF header and the 24-byte fmt
  // chunk. Its size is the name length plus 10.
  EXPECT_EQ(cache.substr(36, 10),
            "dep " + Le32(uint32_t(source.size()) + 10) + Le16(uint16_t(source.size())));
  EXPECT_EQ(cache.substr(46, source.size()), source);
  // For the 15-character name: 36 + 8 + 25 for the dependency chunk, then an 8-byte data header
  // and 4 sample bytes, 81 in all.
  EXPECT_EQ(cache.size(), 62 + source.size() + 4);

  // Same write time, different content: the copy is used.
  auto when = fs::last_write_time("sounds/click.au");
  WriteBinary("sounds/click.au", Au(24, 2, 1, 8000, 1, "\xff\xff"s));
  fs::last_write_time("sounds/click.au", when);
  ASSERT_TRUE(m.LoadSound(1, "sounds\\click"));
  EXPECT_EQ(Samples(m, 1), (std::vector<int16_t>{31616, -31616}));

  // A newer source makes the copy stale: the AU file is decoded again.
  fs::last_write_time("sounds/click.au", when + std::chrono::seconds(10));
  ASSERT_TRUE(m.LoadSound(2, "sounds\\click"));
  // The decoded source now gives 0, 0 instead of the copy's first samples.
  EXPECT_EQ(Samples(m, 2), (std::vector<int16_t>{0, 0}));
}

// A name with no folder, and an absolute path, never write a copy, even though "cached" exists.
TEST_F(SoundLoaderTest, AbsoluteAndShortNamesNeverUseTheCache) {
  DSoundManager m(&gWindow, false);
  fs::create_directories("cached");
  WriteBinary("ab.au", Au(24, 2, 1, 8000, 1, "\x80\x00"s));
  ASSERT_TRUE(m.LoadSound(0, "ab"));
  std::string absolute = (fs::current_path() / "ab").string();
  ASSERT_TRUE(m.LoadSound(1, absolute));
  size_t files = 0;
  for (auto& e : fs::recursive_directory_iterator("cached"))
    files += e.is_regular_file();
  EXPECT_EQ(files, 0u);
}

TEST_F(SoundLoaderTest, OggFromFileAndFromMemoryDecodeAlike) {
  DSoundManager m(&gWindow, false);
  std::string ogg = ReadFixture("tone.ogg");
  ASSERT_FALSE(ogg.empty());
  WriteBinary("tone.ogg", ogg);
  ASSERT_TRUE(m.LoadSound(0, "tone"));
  EXPECT_EQ(Format(m, 0).samplesPerSec, 22050u);
  EXPECT_EQ(Format(m, 0).channels, 1);
  // 2205 mono frames at 22050 Hz is a tenth of a second, at 2 bytes each.
  EXPECT_EQ(m.GetSoundSize(0), 2205u * 2);
  std::vector<int16_t> s = Samples(m, 0);
  int16_t peak = 0;
  for (int16_t v : s)
    peak = std::max<int16_t>(peak, int16_t(std::abs(v)));
  EXPECT_GT(peak, 12000); // a half-scale sine survives the round trip
  EXPECT_LT(peak, 20000);

  ASSERT_TRUE(m.LoadOggFromMemory(1, ogg.data(), uint32_t(ogg.size())));
  EXPECT_EQ(Samples(m, 1), s);
  // A zero length, a stream cut to 100 bytes, and junk behind an Ogg magic all fail.
  EXPECT_FALSE(m.LoadOggFromMemory(2, ogg.data(), 0));
  EXPECT_FALSE(m.LoadOggFromMemory(2, ogg.data(), 100)); // cut short
  WriteBinary("junk.ogg", "OggS but not really");
  EXPECT_FALSE(m.LoadOggFile(2, "junk.ogg"));
}

TEST_F(SoundLoaderTest, PackAwareLoadReadsOggFromThePackAndNeverFallsBackToAuWithoutIt) {
  DSoundManager m(&gWindow, false);
  WriteBinary("packed/sounds/tone.ogg", ReadFixture("tone.ogg"));
  WriteBinary("packed/sounds/beep.ogg", "not an Ogg stream");
  std::string error;
  ASSERT_TRUE(packer::BuildPack("packed", "music.dat", &error)) << error;
  SFOperator pack;
  ASSERT_TRUE(pack.LoadIndex("music.dat"));
  ASSERT_TRUE(m.LoadSound(0, "sounds\\tone", &pack));
  EXPECT_EQ(m.GetSoundSize(0), 2205u * 2);

  // The entry is missing: false, although an AU file is there.
  WriteBinary("sounds/click.au", Au(24, 2, 1, 8000, 1, "\x80\x00"s));
  // With the pack, or with a null pack through the same overload, a missing entry gives false even
  // though an AU file is on disk.
  EXPECT_FALSE(m.LoadSound(1, "sounds\\click", &pack));
  EXPECT_FALSE(m.LoadSound(1, "sounds\\click", nullptr));
  // An entry that is no Ogg stream lets the AU file in.
  WriteBinary("sounds/beep.au", Au(24, 2, 1, 8000, 1, "\x80\x00"s));
  // An entry that exists but fails to decode lets the AU file load instead.
  EXPECT_TRUE(m.LoadSound(1, "sounds\\beep", &pack));
  EXPECT_EQ(Samples(m, 1), (std::vector<int16_t>{31616, -31616}));
}

TEST_F(SoundLoaderTest, Mp3LoadsThroughTheFmodDecoderOnlyAndIsCached) {
  WriteBinary("tone.mp3", ReadFixture("tone.mp3"));
  fs::create_directories("cached");
  {
    DSoundManager plain(&gWindow, false);
    // A manager made with false as its second argument cannot load the MP3.
    EXPECT_FALSE(plain.LoadSound(0, "tone"));
  }
  DSoundManager m(&gWindow, true);
  ASSERT_TRUE(m.LoadSound(0, "tone"));
  EXPECT_EQ(Format(m, 0).channels, 2);
  EXPECT_EQ(Format(m, 0).samplesPerSec, 44100u);
  // About a tenth of a second, give or take the encoder's padding.
  EXPECT_GT(m.GetSoundSize(0), 4000u * 4);
  EXPECT_LT(m.GetSoundSize(0), 6500u * 4);
  EXPECT_TRUE(fs::exists("cached/tone.wav"));
  std::vector<int16_t> first = Samples(m, 0);
  fs::remove("tone.mp3"); // the copy is now stale: its source is gone
  // Once the source is removed, the copy is stale and the load fails.
  EXPECT_FALSE(m.LoadSound(1, "tone"));
}

TEST_F(SoundLoaderTest, LoadByNameTakesTheHighestFreeIdOrMinusOne) {
  DSoundManager m(&gWindow, false);
  WriteBinary("s.wav", Riff(Chunk("data", Pcm16({1, 2}))));
  // Each load by name takes the highest free id.
  EXPECT_EQ(m.LoadSound("s"), 255);
  EXPECT_EQ(m.LoadSound("s"), 254);
  for (unsigned id = 0; id < 254; ++id)
    ASSERT_TRUE(m.LoadSound(id, "s"));
  // With all 256 ids taken, the load gives -1.
  EXPECT_EQ(m.LoadSound("s"), -1);
  EXPECT_FALSE(m.LoadSound(3, "nothing"));
  // A failed load under id 3 leaves that id empty, even though it held a sound before.
  EXPECT_EQ(m.GetSourceSound(3), nullptr);
}

} // namespace
