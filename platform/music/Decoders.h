// Stands in for the music libraries' decoders: WAV, Ogg Vorbis (libvorbisidec),
// MP3 (libmpg123) and tracker modules (libopenmpt), all read from memory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using FileData = std::shared_ptr<const std::vector<uint8_t>>;

// Interleaved signed 16-bit PCM, produced a piece at a time.
class StreamDecoder {
public:
  virtual ~StreamDecoder() = default;
  int Channels() const { return mChannels; }
  int Rate() const { return mRate; }
  // Decodes up to `frames` frames into out; returns the frames written, 0 at the end.
  virtual int Read(int16_t* out, int frames) = 0;
  // Moves to a frame from the start (for modules: an order position); false when it cannot.
  virtual bool Seek(uint64_t frame) = 0;
  // Whether the decoder loops by itself at its end (modules told to repeat).
  virtual bool LoopsByItself() const { return false; }
  // Asks a decoder that can loop by itself (a module) to do so.
  virtual void SetRepeat(bool) {}

protected:
  int mChannels = 0;
  int mRate = 0;
};

// The whole file, or nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

// Each returns null when the data is not of its kind or is damaged.
std::unique_ptr<StreamDecoder> OpenWavDecoder(FileData data);
std::unique_ptr<StreamDecoder> OpenOggDecoder(FileData data);
std::unique_ptr<StreamDecoder> OpenMp3Decoder(FileData data);
// A module renders at 44100 Hz stereo; `repeat` makes it loop for ever.
std::unique_ptr<StreamDecoder> OpenModuleDecoder(FileData data, bool repeat);

// WAV, Ogg Vorbis or MP3, told apart by their first bytes (MP3 is the fallback).
std::unique_ptr<StreamDecoder> OpenSampleDecoder(FileData data);

// Everything a decoder produces, as 16-bit PCM; nullopt past maxBytes of output.
std::optional<std::vector<int16_t>> DecodeAll(StreamDecoder& decoder, size_t maxBytes);

} // namespace platform
