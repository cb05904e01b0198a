// Stands in for a music library's channel playing a stream or a module.
#include "platform/music/StreamVoice.h"

#include <algorithm>

namespace platform {

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
// Frames the decoder is asked for on each Refill.
constexpr int kChunkFrames = 2048;
} // namespace

StreamVoice::StreamVoice(std::unique_ptr<StreamDecoder> decoder) : mDecoder(std::move(decoder)) {}

StreamVoice::~StreamVoice() { GetMixer().RemoveVoice(this); }

// Without restart, a voice already playing continues where it is; a stopped voice is rewound
// either way.
void StreamVoice::Play(bool loop, bool restart) {
  Mixer& mixer = GetMixer();
  Guard lock(mixer.Lock());
  if (restart || !mPlaying)
    Rewind();
  mLooping = loop;
  mDecoder->SetRepeat(loop);
  mPlaying = true;
  mPaused = false;
  mixer.AddVoice(this);
}

void StreamVoice::Stop() {
  Mixer& mixer = GetMixer();
  Guard lock(mixer.Lock());
  mixer.RemoveVoice(this);
  mPlaying = false;
  mPaused = false;
  Rewind();
}

void StreamVoice::SetPaused(bool paused) {
  Guard lock(GetMixer().Lock());
  // A stopped voice cannot be paused: mPaused stays false.
  mPaused = paused && mPlaying;
}

void StreamVoice::SetLooping(bool loop) {
  Guard lock(GetMixer().Lock());
  mLooping = loop;
  mDecoder->SetRepeat(loop);
}

// Buffered frames are dropped even when the seek fails, so mixing continues from wherever the
// decoder stands.
bool StreamVoice::Seek(uint64_t position) {
  Guard lock(GetMixer().Lock());
  mBuffer.clear();
  mPosition = 0;
  mEnded = false;
  return mDecoder->Seek(position);
}

bool StreamVoice::IsPlaying() {
  Guard lock(GetMixer().Lock());
  return mPlaying && !mPaused;
}

bool StreamVoice::IsPaused() {
  Guard lock(GetMixer().Lock());
  return mPlaying && mPaused;
}

void StreamVoice::SetGain(float gain) {
  Guard lock(GetMixer().Lock());
  mGain = std::max(0.0f, gain);
}

void StreamVoice::Rewind() {
  mDecoder->Seek(0);
  mBuffer.clear();
  mPosition = 0;
  mEnded = false;
}

// Drops the frames before keepFrom and decodes one more piece; false at the end.
bool StreamVoice::Refill(uint64_t keepFrom) {
  const size_t channels = size_t(mDecoder->Channels());
  keepFrom = std::min<uint64_t>(keepFrom, mBuffer.size() / channels);
  mBuffer.erase(mBuffer.begin(), mBuffer.begin() + long(keepFrom * channels));
  // Removing keepFrom whole frames from the front shifts the 32.32 position down by the same
  // amount and keeps its fraction. With 2 channels and keepFrom 10, 20 samples are erased and
  // 10<<32 is subtracted.
  mPosition -= keepFrom << 32;
  const size_t had = mBuffer.size();
  mBuffer.resize(had + kChunkFrames * channels);
  int got = mDecoder->Read(mBuffer.data() + had, kChunkFrames);
  mBuffer.resize(had + size_t(std::max(got, 0)) * channels);
  if (got <= 0)
    mEnded = true;
  return got > 0;
}

// Returns false once the voice has finished. step is the decoder's frames per mix frame in 32.32:
// a 22050 Hz decoder at a 44100 Hz mix gives 2^31, which is half a frame.
bool StreamVoice::MixInto(float* mix, int frames) {
  if (!mPlaying)
    return false;
  if (mPaused)
    return true;
  const int channels = mDecoder->Channels();
  const uint64_t step = (uint64_t(mDecoder->Rate()) << 32) / kMixRate;
  for (int f = 0; f < frames; ++f) {
    uint64_t index = mPosition >> 32;
    uint64_t have = mBuffer.size() / size_t(channels);
    // Interpolation reads frames index and index+1, so refilling goes on until both are buffered
    // or the decoder has ended.
    while (index + 1 >= have && !mEnded) {
      Refill(index);
      index = mPosition >> 32;
      have = mBuffer.size() / size_t(channels);
    }
    if (index >= have) {
      // The end: a looping stream starts again, anything else has finished.
      if (!mLooping || mDecoder->LoopsByItself()) {
        mPlaying = false;
        Rewind();
        return false;
      }
      Rewind();
      if (!Refill(0)) {
        mPlaying = false;
        return false;
      }
      index = 0;
      have = mBuffer.size() / size_t(channels);
    }
    if (mGain == 0.0f) {
      // Turned all the way down: decoded and moved on in time, nothing added.
      mPosition += step;
      continue;
    }
    // At the last buffered frame, next equals index, so nothing past the buffer is read.
    const uint64_t next = index + 1 < have ? index + 1 : index;
    const float t = float(mPosition & 0xFFFFFFFFu) / 4294967296.0f;
    const int16_t* a = &mBuffer[index * channels];
    const int16_t* b = &mBuffer[next * channels];
    float l = a[0] + (b[0] - a[0]) * t;
    // Mono is copied into both sides of the stereo mix.
    float r = channels > 1 ? a[1] + (b[1] - a[1]) * t : l;
    mix[2 * f] += l * mGain;
    mix[2 * f + 1] += r * mGain;
    mPosition += step;
  }
  return true;
}

} // namespace platform
