// The DirectSound stand-in, heard through the mixer pulled by the test itself.
#include "platform/audio/AudioOutput.h"
#include "platform/audio/DirectSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace platform;

namespace {

class SoundBufferTest : public testing::Test {
protected:
  void SetUp() override {
    // With no output pulling the global mixer, Render below is the only thing that advances the
    // buffers.
    SelectAudioOutput(AudioOutputKind::None);
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds), DS_OK);
    ASSERT_EQ(ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    // 65535 is full scale: a sample of 10000 at volume 0 comes out as 10000.
    GetMixer().SetMasterLevel(65535);
  }

  // A buffer holding the given 16-bit samples (interleaved when stereo).
  std::unique_ptr<SoundBuffer> Make16(const std::vector<int16_t>& samples, uint16_t channels,
                                      uint32_t rate) {
    // The fourth field, the byte rate, is left 0 and creation still succeeds; block alignment is
    // two bytes per channel.
    WaveFormat f{WAVE_FORMAT_PCM, channels, rate, 0, uint16_t(channels * 2), 16};
    BufferDesc desc{20, 0x80EA, uint32_t(samples.size() * 2), &f};
    std::unique_ptr<SoundBuffer> b;
    EXPECT_EQ(ds->CreateSoundBuffer(desc, &b), DS_OK);
    void* p = nullptr;
    uint32_t n = 0;
    // With DSBLOCK_ENTIREBUFFER the zero size is not used; n comes back as the whole buffer,
    // samples.size() * 2 bytes, which the copy fills.
    EXPECT_EQ(b->Lock(0, 0, &p, &n, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    std::memcpy(p, samples.data(), n);
    EXPECT_EQ(b->Unlock(p, n, nullptr, 0), DS_OK);
    return b;
  }

  // Render writes interleaved stereo, two int16 per frame; a mono buffer is heard on both sides.
  static std::vector<int16_t> Render(int frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    GetMixer().Render(out.data(), frames);
    return out;
  }

  std::unique_ptr<DirectSound> ds;
};

TEST_F(SoundBufferTest, VolumeIsHundredthsOfADecibel) {
  struct Case {
    int32_t volume;
    double expected;
  } cases[] = {{0, 10000}, {-600, 5011.9}, {-2000, 1000}, {-4000, 100}, {-10000, 0}};
  for (const Case& c : cases) {
    auto b = Make16(std::vector<int16_t>(64, 10000), 1, 44100);
    ASSERT_EQ(b->SetVolume(c.volume), DS_OK);
    int32_t back = 1;
    b->GetVolume(&back);
    EXPECT_EQ(back, c.volume);
    b->Play(0, 0, DSBPLAY_LOOPING);
    auto out = Render(16);
    EXPECT_NEAR(out[10], c.expected, 1.0) << c.volume;
    EXPECT_NEAR(out[11], c.expected, 1.0) << c.volume;
  }
}

TEST_F(SoundBufferTest, PanAttenuatesTheOppositeSide) {
  struct Case {
    int32_t pan;
    double left, right;
  } cases[] = {{0, 10000, 10000},
               {-2000, 10000, 1000},
               {2000, 1000, 10000},
               {-10000, 10000, 0},
               {10000, 0, 10000}};
  for (const Case& c : cases) {
    auto b = Make16(std::vector<int16_t>(64, 10000), 1, 44100);
    ASSERT_EQ(b->SetPan(c.pan), DS_OK);
    b->Play(0, 0, DSBPLAY_LOOPING);
    auto out = Render(8);
    EXPECT_NEAR(out[4], c.left, 1.0) << c.pan;
    EXPECT_NEAR(out[5], c.right, 1.0) << c.pan;
  }
}

TEST_F(SoundBufferTest, FrequencyResamplesLinearly) {
  // A ramp at 22050 Hz is heard at 44100 Hz with a midpoint between every pair.
  std::vector<int16_t> ramp;
  for (int i = 0; i < 32; ++i)
    ramp.push_back(int16_t(i * 1000));
  auto b = Make16(ramp, 1, 22050);
  uint32_t freq = 0;
  b->GetFrequency(&freq);
  EXPECT_EQ(freq, 22050u);
  b->Play(0, 0, 0);
  // The mixer runs at 44100, so each output frame moves half an input sample: frame 3 lies between
  // 1000 and 2000 and is 1500, which is f * 500.
  auto out = Render(8);
  for (int f = 0; f < 8; ++f)
    EXPECT_EQ(out[2 * f], f * 500) << f;

  // Twice the rate skips every other sample.
  auto fast = Make16(ramp, 1, 22050);
  ASSERT_EQ(fast->SetFrequency(44100), DS_OK);
  // Stopping the first buffer leaves only the fast one in the mix.
  b->Stop();
  fast->Play(0, 0, 0);
  out = Render(8);
  for (int f = 0; f < 8; ++f)
    EXPECT_EQ(out[2 * f], f * 1000) << f;
  // DSBFREQUENCY_ORIGINAL returns to the rate in the buffer's format.
  ASSERT_EQ(fast->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
  fast->GetFrequency(&freq);
  EXPECT_EQ(freq, 22050u);
}

TEST_F(SoundBufferTest, LoopingRepeatsAndOneShotStopsAtTheEnd) {
  auto once = Make16({100, 200, 300, 400}, 1, 44100);
  once->Play(0, 0, 0);
  auto out = Render(6);
  std::vector<int16_t> left;
  for (int f = 0; f < 6; ++f)
    left.push_back(out[2 * f]);
  // Four samples then silence: a one-shot is not repeated, and its status reads 0 once it has
  // ended.
  EXPECT_EQ(left, (std::vector<int16_t>{100, 200, 300, 400, 0, 0}));
  uint32_t status = 99;
  once->GetStatus(&status);
  EXPECT_EQ(status, 0u);

  auto loop = Make16({100, 200, 300, 400}, 1, 44100);
  loop->Play(0, 0, DSBPLAY_LOOPING);
  out = Render(10);
  left.clear();
  for (int f = 0; f < 10; ++f)
    left.push_back(out[2 * f]);
  EXPECT_EQ(left, (std::vector<int16_t>{100, 200, 300, 400, 100, 200, 300, 400, 100, 200}));
  loop->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

  // A loop region repeats only its part after one pass through the introduction.
  auto joined = Make16({1, 2, 3, 4, 5}, 1, 44100);
  // Start 2 and end 5 are frame indices with the end excluded: after 1 to 5 once, only 3, 4, 5
  // repeat.
  joined->SetLoopRegion(2, 5);
  joined->Play(0, 0, DSBPLAY_LOOPING);
  loop->Stop();
  out = Render(9);
  left.clear();
  for (int f = 0; f < 9; ++f)
    left.push_back(out[2 * f]);
  EXPECT_EQ(left, (std::vector<int16_t>{1, 2, 3, 4, 5, 3, 4, 5, 3}));
}

TEST_F(SoundBufferTest, StopKeepsThePositionAndSetCurrentPositionMovesIt) {
  auto b = Make16({10, 20, 30, 40, 50, 60}, 1, 44100);
  b->Play(0, 0, 0);
  Render(2);
  b->Stop();
  uint32_t play = 0;
  b->GetCurrentPosition(&play, nullptr);
  // The position is in bytes: two 16-bit mono frames played make 4.
  EXPECT_EQ(play, 4u);
  b->Play(0, 0, 0);
  auto out = Render(1);
  EXPECT_EQ(out[0], 30);
  EXPECT_EQ(b->SetCurrentPosition(0), DS_OK);
  out = Render(1);
  EXPECT_EQ(out[0], 10);
  // 12 is the buffer's size in bytes, past its last valid position.
  EXPECT_EQ(b->SetCurrentPosition(12), DSERR_INVALIDPARAM);
}

TEST_F(SoundBufferTest, DuplicatesShareSamplesButNotState) {
  auto original = Make16(std::vector<int16_t>(16, 0), 1, 44100);
  original->SetVolume(-2000);
  std::unique_ptr<SoundBuffer> copy;
  // The copy starts with the original's volume, but later volume changes stay with the buffer they
  // were made on.
  ASSERT_EQ(ds->DuplicateSoundBuffer(*original, &copy), DS_OK);
  int32_t volume = 0;
  copy->GetVolume(&volume);
  EXPECT_EQ(volume, -2000);
  copy->SetVolume(0);
  original->GetVolume(&volume);
  EXPECT_EQ(volume, -2000);

  void* p = nullptr;
  uint32_t n = 0;
  // 32 bytes is the whole 16-sample buffer; what is written through the original after duplicating
  // is heard through the copy, so the two share samples.
  ASSERT_EQ(original->Lock(0, 32, &p, &n, nullptr, nullptr, 0), DS_OK);
  std::vector<int16_t> loud(16, 7000);
  std::memcpy(p, loud.data(), n);
  original->Unlock(p, n, nullptr, 0);
  original.reset(); // the copy keeps the samples alive
  copy->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(Render(4)[2], 7000);
}

TEST_F(SoundBufferTest, EightBitStereoAndVoicesSumWithClipping) {
  WaveFormat f{WAVE_FORMAT_PCM, 2, 44100, 0, 2, 8};
  BufferDesc desc{20, 0x80EA, 8, &f};
  std::unique_ptr<SoundBuffer> b8;
  ASSERT_EQ(ds->CreateSoundBuffer(desc, &b8), DS_OK);
  void* p = nullptr;
  uint32_t n = 0;
  b8->Lock(0, 8, &p, &n, nullptr, nullptr, 0);
  // 8-bit samples are unsigned around 0x80: 0x90 is +16 and 0x70 is -16, which scaled to 16 bits
  // are 4096 and -4096, left and right.
  const uint8_t bytes[8] = {0x90, 0x70, 0x90, 0x70, 0x90, 0x70, 0x90, 0x70};
  std::memcpy(p, bytes, 8);
  b8->Unlock(p, n, nullptr, 0);
  b8->Play(0, 0, DSBPLAY_LOOPING);
  auto out = Render(2);
  EXPECT_EQ(out[0], 4096);
  EXPECT_EQ(out[1], -4096);

  auto loud = Make16(std::vector<int16_t>(8, 30000), 1, 44100);
  loud->Play(0, 0, DSBPLAY_LOOPING);
  out = Render(2);
  // Left: 30000 + 4096 = 34096 clips to 32767; right: 30000 - 4096 = 25904 fits.
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], 30000 - 4096);
}

TEST_F(SoundBufferTest, MasterLevelScalesTheOutputAndReadsBack) {
  auto b = Make16(std::vector<int16_t>(8, 20000), 1, 44100);
  b->Play(0, 0, DSBPLAY_LOOPING);
  // 32767 of 65535 is about one half, so 20000 comes out near 10000.
  GetMixer().SetMasterLevel(32767);
  EXPECT_EQ(GetMixer().GetMasterLevel(), 32767u);
  EXPECT_NEAR(Render(2)[0], 10000, 1);
  GetMixer().SetMasterLevel(65535);
}

TEST_F(SoundBufferTest, ABufferTurnedAllTheWayDownAddsNothingButKeepsTime) {
  // Beside one that is heard, a silent twin must be at the same place after every pull and
  // end with it; the output is the heard one's alone.
  struct Case {
    const char* name;
    uint32_t frequency;
    uint32_t loopStart, loopEnd; // loop region (0, 0: none)
    bool looping;
  } cases[] = {{"one-shot", 44100, 0, 0, false},
               {"one-shot, resampled", 30000, 0, 0, false},
               {"looping, resampled", 61000, 0, 0, true},
               {"loop region", 44100, 3, 7, true}};
  std::vector<int16_t> samples;
  // Eleven samples from -4000 to 6000; the pulls below total 1 + 3 + ... + 11 = 36 frames, past
  // the end of a one-shot and through several loops.
  for (int i = 0; i < 11; ++i)
    samples.push_back(int16_t(1000 * i - 4000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<int16_t>> heardAlone;
    for (bool withTwin : {false, true}) {
      auto heard = Make16(samples, 1, 44100);
      auto twin = Make16(samples, 1, 44100);
      ASSERT_EQ(twin->SetVolume(DSBVOLUME_MIN), DS_OK);
      for (SoundBuffer* b : {heard.get(), twin.get()}) {
        ASSERT_EQ(b->SetFrequency(c.frequency), DS_OK);
        if (c.loopEnd)
          b->SetLoopRegion(c.loopStart, c.loopEnd);
        b->Play(0, 0, c.looping ? DSBPLAY_LOOPING : 0);
      }
      // The first pass stops the twin, recording what the heard buffer gives alone for each pull.
      if (!withTwin)
        twin->Stop();
      for (int pull = 0; pull < 6; ++pull) {
        const std::vector<int16_t> out = Render(1 + pull * 2);
        if (!withTwin) {
          heardAlone.push_back(out);
          continue;
        }
        // With the twin playing, the mix must match that record, and the twin's position and
        // status must match the heard buffer's after each pull.
        EXPECT_EQ(out, heardAlone[size_t(pull)]) << pull;
        uint32_t heardAt = 0, twinAt = 0, heardStatus = 0, twinStatus = 0;
        heard->GetCurrentPosition(&heardAt, nullptr);
        twin->GetCurrentPosition(&twinAt, nullptr);
        heard->GetStatus(&heardStatus);
        twin->GetStatus(&twinStatus);
        EXPECT_EQ(twinAt, heardAt) << pull;
        EXPECT_EQ(twinStatus, heardStatus) << pull;
      }
    }
  }
}

TEST_F(SoundBufferTest, BadRequestsAreRefusedAndChangeNothing) {
  WaveFormat good{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16};
  // Refused formats: a tag other than PCM, zero channels, three channels, 24 bits, a zero rate,
  // and two 16-bit channels with a two-byte block.
  WaveFormat bad[] = {{3, 1, 22050, 0, 4, 32},
                      {WAVE_FORMAT_PCM, 0, 22050, 0, 0, 16},
                      {WAVE_FORMAT_PCM, 3, 22050, 0, 6, 16},
                      {WAVE_FORMAT_PCM, 1, 22050, 0, 3, 24},
                      {WAVE_FORMAT_PCM, 1, 0, 0, 2, 16},
                      {WAVE_FORMAT_PCM, 2, 22050, 0, 2, 16}};
  std::unique_ptr<SoundBuffer> b;
  for (const WaveFormat& f : bad) {
    BufferDesc desc{20, 0x80EA, 64, &f};
    EXPECT_EQ(ds->CreateSoundBuffer(desc, &b), DSERR_BADFORMAT);
  }
  // Sizes refused even with a good format: zero, a single frame, the largest uint32_t and one past
  // DSBSIZE_MAX; none of these refusals sets b.
  for (uint32_t size : {0u, 2u, 0xFFFFFFFFu, DSBSIZE_MAX + 1}) {
    BufferDesc desc{20, 0x80EA, size, &good};
    EXPECT_EQ(ds->CreateSoundBuffer(desc, &b), DSERR_INVALIDPARAM) << size;
  }
  EXPECT_EQ(b, nullptr);

  auto s = Make16(std::vector<int16_t>(8, 1), 1, 22050);
  s->SetVolume(-100);
  s->SetPan(300);
  // Values just outside the accepted ranges are refused: volume above 0 or below -10000, pan above
  // 10000, frequency 99 and 100001; the reads below show each refusal kept -100, 300 and 22050.
  EXPECT_EQ(s->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(s->SetVolume(-10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(s->SetPan(10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(s->SetFrequency(99), DSERR_INVALIDPARAM);
  EXPECT_EQ(s->SetFrequency(100001), DSERR_INVALIDPARAM);
  int32_t v = 0, pan = 0;
  uint32_t freq = 0;
  s->GetVolume(&v);
  s->GetPan(&pan);
  s->GetFrequency(&freq);
  EXPECT_EQ(v, -100);
  EXPECT_EQ(pan, 300);
  EXPECT_EQ(freq, 22050u);

  void* p = nullptr;
  uint32_t n = 0;
  // Offset 8 plus 16 bytes passes the end of the 16-byte buffer.
  EXPECT_EQ(s->Lock(8, 16, &p, &n, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
  ASSERT_EQ(s->Lock(0, 16, &p, &n, nullptr, nullptr, 0), DS_OK);
  // A buffer already locked cannot be locked again until Unlock.
  EXPECT_EQ(s->Lock(0, 16, &p, &n, nullptr, nullptr, 0), DSERR_INVALIDCALL);
  s->Unlock(p, n, nullptr, 0);

  // The primary buffer holds a format only.
  BufferDesc primaryDesc{20, DSBCAPS_PRIMARYBUFFER, 0, nullptr};
  std::unique_ptr<SoundBuffer> primary;
  // A primary buffer is created with no size and no format; only it accepts SetFormat, and it
  // cannot be duplicated.
  ASSERT_EQ(ds->CreateSoundBuffer(primaryDesc, &primary), DS_OK);
  WaveFormat out{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16};
  EXPECT_EQ(primary->SetFormat(&out), DS_OK);
  EXPECT_EQ(s->SetFormat(&out), DSERR_INVALIDCALL);
  std::unique_ptr<SoundBuffer> dup;
  EXPECT_EQ(ds->DuplicateSoundBuffer(*primary, &dup), DSERR_INVALIDCALL);
}

} // namespace
