// The decoders behind the music stand-ins, on small fixtures and hostile input.
#include "platform/music/Decoders.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;

namespace {

FileData Bytes(const std::string& s) {
  return std::make_shared<const std::vector<uint8_t>>(s.begin(), s.end());
}

FileData Fixture(const std::string& name) {
  std::ifstream in(std::string(LARK_TEST_DATA_DIR) + "/../../lark/sound/fixtures/" + name,
                   std::ios::binary);
  return Bytes(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::string Le16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(uint16_t(v)) + Le16(uint16_t(v >> 16)); }

} // namespace

TEST(Decoders, WavEightBitStereoAndSeek) {
  std::string data = "\x80\x90\x70\xff";
  std::string wav = "RIFF" + Le32(40) + "WAVEfmt " + Le32(16) + Le16(1) + Le16(2) + Le32(8000) +
                    Le32(16000) + Le16(2) + Le16(8) + "data" + Le32(4) + data;
  auto dec = OpenWavDecoder(Bytes(wav));
  ASSERT_NE(dec, nullptr);
  EXPECT_EQ(dec->Channels(), 2);
  EXPECT_EQ(dec->Rate(), 8000);
  int16_t out[8] = {};
  EXPECT_EQ(dec->Read(out, 4), 2);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 4096);
  EXPECT_EQ(out[2], -4096);
  EXPECT_EQ(out[3], 127 * 256);
  EXPECT_EQ(dec->Read(out, 4), 0);
  ASSERT_TRUE(dec->Seek(1));
  EXPECT_EQ(dec->Read(out, 4), 1);
  EXPECT_FALSE(dec->Seek(3));
}

TEST(Decoders, OggAndMp3FixturesDecodeWholly) {
  auto ogg = OpenSampleDecoder(Fixture("tone.ogg"));
  ASSERT_NE(ogg, nullptr);
  EXPECT_EQ(ogg->Rate(), 22050);
  auto pcm = DecodeAll(*ogg, 1 << 20);
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->size(), 2205u);
  ASSERT_TRUE(ogg->Seek(0));
  EXPECT_EQ(DecodeAll(*ogg, 1 << 20), pcm);
  EXPECT_FALSE(DecodeAll(*OpenSampleDecoder(Fixture("tone.ogg")), 100)) << "past the limit";

  auto mp3 = OpenSampleDecoder(Fixture("tone.mp3"));
  ASSERT_NE(mp3, nullptr);
  EXPECT_EQ(mp3->Channels(), 2);
  EXPECT_EQ(mp3->Rate(), 44100);
  auto mp3pcm = DecodeAll(*mp3, 1 << 20);
  ASSERT_TRUE(mp3pcm);
  EXPECT_GT(mp3pcm->size(), 4000u * 2);
}

TEST(Decoders, RefuseWhatTheyCannotRead) {
  for (const std::string& junk :
       {std::string(), std::string("RIFF"), std::string("OggS...."), std::string(300, '\x17')}) {
    EXPECT_EQ(OpenSampleDecoder(Bytes(junk)), nullptr) << junk.size();
    EXPECT_EQ(OpenModuleDecoder(Bytes(junk), false), nullptr) << junk.size();
  }
  std::string huge = "RIFF" + Le32(40) + "WAVE" + "junk" + Le32(0xFFFFFF00) + "x";
  EXPECT_EQ(OpenWavDecoder(Bytes(huge)), nullptr);
  EXPECT_FALSE(ReadWholeFile("/no/such/file"));
}
