// A music channel pulled by the mixer, which the test drives itself.
#include "platform/audio/Mixer.h"
#include "platform/music/StreamVoice.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// A mono ramp of `frames` frames at 22050 Hz, decoded in small uneven pieces.
class RampDecoder final : public StreamDecoder {
public:
  explicit RampDecoder(int frames) : mFrames(frames) {
    mChannels = 1;
    mRate = 22050;
  }
  int Read(int16_t* out, int frames) override {
    int n = 0;
    for (; n < frames && n < 37 && mAt < mFrames; ++n, ++mAt)
      out[n] = int16_t((mAt * 53) % 20000 - 10000);
    return n;
  }
  bool Seek(uint64_t frame) override {
    mAt = int(frame);
    return true;
  }

private:
  int mFrames;
  int mAt = 0;
};

std::vector<int16_t> Render(int frames) {
  std::vector<int16_t> out(size_t(frames) * kMixChannels);
  GetMixer().Render(out.data(), frames);
  return out;
}

} // namespace

TEST(StreamVoice, MusicTurnedDownKeepsItsPlaceAndComesBackWhereHeardMusicIs) {
  // The same looping stream twice: once heard throughout, once turned down for a while and
  // then up again. From then on both sound alike, and both go on past the loop.
  GetMixer().SetMasterLevel(65535);
  std::vector<std::vector<int16_t>> heard;
  for (bool turnedDown : {false, true}) {
    SCOPED_TRACE(turnedDown);
    StreamVoice voice(std::make_unique<RampDecoder>(1500));
    voice.Play(true, true);
    if (turnedDown)
      voice.SetGain(0);
    const int pieces[] = {1, 700, 333, 1024, 2048, 64, 900};
    for (size_t i = 0; i < std::size(pieces); ++i) {
      if (i == 4)
        voice.SetGain(1);
      const std::vector<int16_t> out = Render(pieces[i]);
      if (!turnedDown) {
        heard.push_back(out);
      } else if (i < 4) {
        EXPECT_EQ(out, std::vector<int16_t>(out.size(), 0)) << i;
      } else {
        EXPECT_EQ(out, heard[i]) << i;
      }
      EXPECT_TRUE(voice.IsPlaying());
    }
    voice.Stop();
  }
}
