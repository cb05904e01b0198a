// Stands in for the music libraries' decoders, over libvorbisidec, libmpg123 and libopenmpt.
#include "platform/music/Decoders.h"

#include <libopenmpt/libopenmpt.h>
#include <mpg123.h>
#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/Files.h"

namespace platform {

namespace {

// Builds the value byte by byte, low byte first, whatever the host order or alignment. p[3] is
// widened before the shift so that bit 31 stays unsigned.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// PCM WAV: 8-bit (made 16-bit here) or 16-bit, mono or stereo.
class WavDecoder final : public StreamDecoder {
public:
  // Walks the chunks after the 12-byte RIFF header. A "fmt " chunk needs at least 16 bytes and
  // format tag 1, or the file is refused. The first "data" chunk ends the walk.
  static std::unique_ptr<StreamDecoder> Open(FileData data) {
    const std::vector<uint8_t>& d = *data;
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
        std::memcmp(d.data() + 8, "WAVE", 4) != 0)
      return nullptr;
    int channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
      uint32_t size = Le32(&d[pos + 4]);
      size_t body = pos + 8;
      size_t available = d.size() - body;
      if (std::memcmp(&d[pos], "fmt ", 4) == 0 && size >= 16 && available >= 16) {
        if (Le16(&d[body]) != 1)
          return nullptr;
        channels = Le16(&d[body + 2]);
        rate = Le32(&d[body + 4]);
        bits = Le16(&d[body + 14]);
      } else if (std::memcmp(&d[pos], "data", 4) == 0) {
        // "fmt " must come before "data", or channels is still 0 and the file is refused.
        if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate == 0 || rate > 192000)
          return nullptr;
        auto dec = std::unique_ptr<WavDecoder>(new WavDecoder);
        dec->mData = data;
        dec->mStart = body;
        // A data chunk longer than the bytes left is cut to what is there. Any other oversized
        // chunk fails below.
        dec->mBytes = std::min<size_t>(size, available);
        dec->mChannels = channels;
        dec->mRate = int(rate);
        dec->mBits = bits;
        return dec;
      }
      if (size > available)
        return nullptr;
      // Chunks are padded to even length: a 7-byte chunk advances pos by 8 + 7 + 1 = 16.
      pos = body + size + (size & 1);
    }
    return nullptr;
  }

  // Only whole frames are read, so a trailing partial frame is never returned. Unsigned 8-bit
  // samples are centred on 128 and scaled: 0 gives -32768 and 255 gives 32512.
  int Read(int16_t* out, int frames) override {
    const size_t frameBytes = size_t(mChannels) * (mBits / 8);
    size_t left = (mBytes - mOffset) / frameBytes;
    size_t n = std::min<size_t>(size_t(frames), left);
    const uint8_t* p = mData->data() + mStart + mOffset;
    for (size_t i = 0; i < n * mChannels; ++i) {
      out[i] = mBits == 8 ? int16_t((p[i] - 128) * 256) : int16_t(Le16(p + 2 * i));
    }
    mOffset += n * frameBytes;
    return int(n);
  }

  bool Seek(uint64_t frame) override {
    const uint64_t frameBytes = uint64_t(mChannels) * (mBits / 8);
    // Seeking exactly to the end succeeds, after which Read returns 0. Beyond the end fails and
    // keeps the position.
    if (frame * frameBytes > mBytes)
      return false;
    mOffset = size_t(frame * frameBytes);
    return true;
  }

private:
  FileData mData;
  size_t mStart = 0, mBytes = 0, mOffset = 0;
  int mBits = 16;
};

// Ogg Vorbis through the integer decoder, over the bytes in memory.
class OggDecoder final : public StreamDecoder {
public:
  // The decoder itself is the callback source; it lives on the heap, so its address stays fixed.
  // There is no close callback because mData owns the bytes.
  static std::unique_ptr<StreamDecoder> Open(FileData data) {
    auto dec = std::unique_ptr<OggDecoder>(new OggDecoder);
    dec->mData = std::move(data);
    ov_callbacks callbacks{&OggDecoder::ReadCb, &OggDecoder::SeekCb, nullptr, &OggDecoder::TellCb};
    if (ov_open_callbacks(dec.get(), &dec->mFile, nullptr, 0, callbacks) != 0)
      return nullptr;
    // mOpen is set only after a successful open, so the destructor clears only an opened file,
    // including when the info check below fails.
    dec->mOpen = true;
    vorbis_info* info = ov_info(&dec->mFile, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0)
      return nullptr;
    dec->mChannels = info->channels;
    dec->mRate = int(info->rate);
    return dec;
  }
  ~OggDecoder() override {
    if (mOpen)
      ov_clear(&mFile);
  }

  // ov_read may return fewer bytes than asked, so it loops until the frames are filled or it
  // returns zero or less. Byte counts become frames by dividing by 2 × channels.
  int Read(int16_t* out, int frames) override {
    const int frameBytes = 2 * mChannels;
    int done = 0;
    while (done < frames) {
      int bitstream = 0;
      long got = ov_read(&mFile, reinterpret_cast<char*>(out + done * mChannels),
                         (frames - done) * frameBytes, &bitstream);
      if (got <= 0)
        break;
      done += int(got / frameBytes);
    }
    return done;
  }

  bool Seek(uint64_t frame) override { return ov_pcm_seek(&mFile, ogg_int64_t(frame)) == 0; }

private:
  // Returns whole elements, not bytes. At the end of the data it returns 0, which reads as end of
  // file.
  static size_t ReadCb(void* ptr, size_t size, size_t count, void* source) {
    auto* self = static_cast<OggDecoder*>(source);
    if (size == 0)
      return 0;
    size_t left = self->mData->size() - self->mPos;
    size_t n = std::min(count, left / size);
    std::memcpy(ptr, self->mData->data() + self->mPos, n * size);
    self->mPos += n * size;
    return n;
  }
  // Any whence other than SEEK_SET or SEEK_CUR counts from the end. Targets outside 0..size fail
  // and keep mPos.
  static int SeekCb(void* source, ogg_int64_t offset, int whence) {
    auto* self = static_cast<OggDecoder*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(self->mPos)
                                            : ogg_int64_t(self->mData->size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(self->mData->size()))
      return -1;
    self->mPos = size_t(to);
    return 0;
  }
  static long TellCb(void* source) { return long(static_cast<OggDecoder*>(source)->mPos); }

  FileData mData;
  size_t mPos = 0;
  OggVorbis_File mFile{};
  bool mOpen = false;
};

// MP3 through libmpg123 in feed mode, always decoded to 16-bit at the file's own rate.
class Mp3Decoder final : public StreamDecoder {
public:
  static std::unique_ptr<StreamDecoder> Open(FileData data) {
    static std::once_flag once;
    // mpg123_init runs once per process, even if decoders open on several threads.
    std::call_once(once, [] { mpg123_init(); });
    auto dec = std::unique_ptr<Mp3Decoder>(new Mp3Decoder);
    dec->mData = std::move(data);
    if (!dec->Start())
      return nullptr;
    return dec;
  }
  ~Mp3Decoder() override { Close(); }

  int Read(int16_t* out, int frames) override {
    int done = 0;
    while (done < frames) {
      size_t got = 0;
      int rc = mpg123_read(mHandle, reinterpret_cast<unsigned char*>(out + done * mChannels),
                           size_t(frames - done) * 2 * mChannels, &got);
      done += int(got / (2 * mChannels));
      // Frames decoded before a format notice are already counted. The same format simply
      // continues.
      if (rc == MPG123_NEW_FORMAT) {
        long rate;
        int channels, encoding;
        mpg123_getformat(mHandle, &rate, &channels, &encoding);
        // A format change inside the stream is not followed; the rest is dropped.
        if (channels != mChannels || rate != mRate)
          break;
        continue;
      }
      if (rc != MPG123_OK || got == 0)
        break;
    }
    return done;
  }

  // Restarts from the beginning and decodes and discards frames 4096 at a time, so cost grows with
  // the target frame. The buffer holds 4096 stereo frames. Reaching the end first fails.
  bool Seek(uint64_t frame) override {
    Close();
    if (!Start())
      return false;
    std::vector<int16_t> skip(4096 * 2);
    while (frame > 0) {
      int n = Read(skip.data(), int(std::min<uint64_t>(frame, 4096)));
      if (n == 0)
        return false;
      frame -= uint64_t(n);
    }
    return true;
  }

private:
  // Only signed 16-bit output is enabled, at every rate the library lists, mono or stereo. The
  // whole file is fed at once, and the format must be known after that feed.
  bool Start() {
    mHandle = mpg123_new(nullptr, nullptr);
    if (!mHandle)
      return false;
    mpg123_param(mHandle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(mHandle);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
      mpg123_format(mHandle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(mHandle) != MPG123_OK ||
        mpg123_feed(mHandle, mData->data(), mData->size()) != MPG123_OK)
      return false;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mHandle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        channels < 1 || channels > 2)
      return false;
    mRate = int(rate);
    mChannels = channels;
    return true;
  }
  void Close() {
    if (mHandle)
      mpg123_delete(mHandle);
    // Nulling the handle makes a second Close, such as the destructor's after Seek, do nothing.
    mHandle = nullptr;
  }

  FileData mData;
  mpg123_handle* mHandle = nullptr;
};

// Tracker modules through libopenmpt, rendered at 44100 Hz stereo.
class ModuleDecoder final : public StreamDecoder {
public:
  static std::unique_ptr<StreamDecoder> Open(FileData data, bool repeat) {
    openmpt_module* mod = openmpt_module_create_from_memory2(
        data->data(), data->size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, nullptr, nullptr, nullptr);
    if (!mod)
      return nullptr;
    auto dec = std::unique_ptr<ModuleDecoder>(new ModuleDecoder);
    dec->mModule = mod;
    dec->mChannels = 2;
    dec->mRate = 44100;
    // Repeat count -1 repeats forever and 0 plays once.
    dec->SetRepeat(repeat);
    return dec;
  }
  ~ModuleDecoder() override { openmpt_module_destroy(mModule); }

  int Read(int16_t* out, int frames) override {
    // Always renders 44100 Hz stereo and returns the frames rendered, 0 at the end.
    return int(openmpt_module_read_interleaved_stereo(mModule, mRate, size_t(frames), out));
  }
  // For modules the position is an order number.
  bool Seek(uint64_t order) override {
    // An order past the last fails, and the row is set to 0.
    if (order >= uint64_t(openmpt_module_get_num_orders(mModule)))
      return false;
    openmpt_module_set_position_order_row(mModule, int32_t(order), 0);
    return true;
  }
  bool LoopsByItself() const override { return mRepeat; }
  void SetRepeat(bool repeat) override {
    mRepeat = repeat;
    openmpt_module_set_repeat_count(mModule, repeat ? -1 : 0);
  }

private:
  openmpt_module* mModule = nullptr;
  bool mRepeat = false;
};

} // namespace

// Reads 64 KiB chunks until fread returns 0. Any read error discards everything. An empty file
// gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  FILE* f = std::fopen(NativePath(path).c_str(), "rb");
  if (!f)
    return std::nullopt;
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
    data.insert(data.end(), chunk, chunk + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok)
    return std::nullopt;
  return data;
}

std::unique_ptr<StreamDecoder> OpenWavDecoder(FileData data) {
  return data ? WavDecoder::Open(std::move(data)) : nullptr;
}
std::unique_ptr<StreamDecoder> OpenOggDecoder(FileData data) {
  return data ? OggDecoder::Open(std::move(data)) : nullptr;
}
std::unique_ptr<StreamDecoder> OpenMp3Decoder(FileData data) {
  // Empty data is refused before any library object is made.
  return data && !data->empty() ? Mp3Decoder::Open(std::move(data)) : nullptr;
}
std::unique_ptr<StreamDecoder> OpenModuleDecoder(FileData data, bool repeat) {
  return data && !data->empty() ? ModuleDecoder::Open(std::move(data), repeat) : nullptr;
}

// The decoder is chosen by the first four bytes: RIFF means WAV, OggS means Vorbis, anything else
// is tried as MP3. A RIFF file that is not valid WAV is not tried elsewhere.
std::unique_ptr<StreamDecoder> OpenSampleDecoder(FileData data) {
  if (!data || data->size() < 4)
    return nullptr;
  if (std::memcmp(data->data(), "RIFF", 4) == 0)
    return OpenWavDecoder(std::move(data));
  if (std::memcmp(data->data(), "OggS", 4) == 0)
    return OpenOggDecoder(std::move(data));
  return OpenMp3Decoder(std::move(data));
}

// Reads 4096-frame chunks until Read returns 0 or less. The size check comes after each append, so
// with maxBytes 1000, 501 samples fail. A decoder that loops by itself ends here only through
// maxBytes.
std::optional<std::vector<int16_t>> DecodeAll(StreamDecoder& decoder, size_t maxBytes) {
  std::vector<int16_t> pcm;
  const int chunk = 4096;
  std::vector<int16_t> piece(size_t(chunk) * decoder.Channels());
  for (;;) {
    int n = decoder.Read(piece.data(), chunk);
    if (n <= 0)
      break;
    pcm.insert(pcm.end(), piece.begin(), piece.begin() + n * decoder.Channels());
    if (pcm.size() * 2 > maxBytes)
      return std::nullopt;
  }
  return pcm;
}

} // namespace platform
