// Stands in for a music library's channel: a decoder pulled by the mixer, resampled to
// the mixer's rate, with a linear gain, pause and looping.
#pragma once

#include "platform/audio/Mixer.h"
#include "platform/music/Decoders.h"

#include <memory>
#include <vector>

namespace platform {

class StreamVoice final : public MixerVoice {
public:
  explicit StreamVoice(std::unique_ptr<StreamDecoder> decoder);
  ~StreamVoice() override;
  StreamVoice(const StreamVoice&) = delete;
  StreamVoice& operator=(const StreamVoice&) = delete;

  // Starts (again from the start when `restart`); `loop` rewinds at the end.
  void Play(bool loop, bool restart);
  // Stops and rewinds.
  void Stop();
  void SetPaused(bool paused);
  void SetLooping(bool loop);
  // Moves to a frame (for modules an order); false when the decoder cannot.
  bool Seek(uint64_t position);
  bool IsPlaying();
  bool IsPaused();
  // Linear gain, 1 = as decoded.
  void SetGain(float gain);
  StreamDecoder& Decoder() { return *mDecoder; }

  bool MixInto(float* mix, int frames) override;

private:
  bool Refill(uint64_t keepFrom);
  void Rewind();

  std::unique_ptr<StreamDecoder> mDecoder;
  std::vector<int16_t> mBuffer;
  uint64_t mPosition = 0; // 32.32 frames into mBuffer
  bool mEnded = false;
  bool mPlaying = false;
  bool mPaused = false;
  bool mLooping = false;
  float mGain = 1.0f;
};

} // namespace platform
