// Loading sound files into the manager's table: the cached WAV copy, WAV, MP3 (through
// the FMOD binding), Ogg Vorbis from a file or a pack, and Sun AU.
#include "lark/sound/DSoundManager.h"

#include "lark/base/SFOperator.h"
#include "lark/sound/FmodBinding.h"
#include "platform/Files.h"

#include <tremor/ivorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Lark {

using namespace platform;

namespace {

// Owns a FILE opened through NativePath and closes it on destruction unless Release or Close has
// already handed it off.
class File {
public:
  File(const std::string& name, const char* mode)
      : mFile(std::fopen(NativePath(name).c_str(), mode)) {}
  ~File() {
    if (mFile)
      std::fclose(mFile);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  explicit operator bool() const { return mFile != nullptr; }
  FILE* Get() { return mFile; }
  FILE* Release() {
    FILE* f = mFile;
    mFile = nullptr;
    return f;
  }
  // Restores the read position, so it can be called before a header is parsed.
  long Size() {
    long here = std::ftell(mFile);
    std::fseek(mFile, 0, SEEK_END);
    long size = std::ftell(mFile);
    std::fseek(mFile, here, SEEK_SET);
    return size;
  }
  // Succeeds only when all n bytes arrive, so a short file fails each header check that uses it.
  bool Read(void* p, size_t n) { return std::fread(p, 1, n, mFile) == n; }
  bool ReadU16(uint16_t& v) {
    uint8_t b[2];
    if (!Read(b, 2))
      return false;
    // Little-endian, as in RIFF files.
    v = uint16_t(b[0] | b[1] << 8);
    return true;
  }
  bool ReadU32(uint32_t& v) {
    uint8_t b[4];
    if (!Read(b, 4))
      return false;
    v = b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24;
    return true;
  }
  bool ReadBE32(uint32_t& v) {
    uint8_t b[4];
    if (!Read(b, 4))
      return false;
    // Big-endian, as in AU headers.
    v = uint32_t(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
    return true;
  }
  bool Write(const void* p, size_t n) { return std::fwrite(p, 1, n, mFile) == n; }
  bool WriteU16(uint16_t v) {
    uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    return Write(b, 2);
  }
  bool WriteU32(uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return Write(b, 4);
  }
  // The handle is nulled so that the destructor cannot close it a second time. The fclose result
  // is returned so that errors when buffered writes are flushed still show.
  bool Close() {
    bool ok = std::fclose(mFile) == 0;
    mFile = nullptr;
    return ok;
  }

private:
  FILE* mFile;
};

// Locks a whole buffer for writing and unlocks it when done.
struct BufferLock {
  // If the lock fails, data is left null; each user tests lock.data before writing.
  explicit BufferLock(SoundBuffer* buffer) : buffer(buffer) {
    if (buffer &&
        buffer->Lock(0, 0, &data, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) != DS_OK)
      data = nullptr;
  }
  ~BufferLock() { Unlock(); }
  // Safe to call twice: the first call nulls data, so a later call or the destructor does nothing.
  bool Unlock() {
    if (!data)
      return false;
    bool ok = buffer->Unlock(data, bytes, nullptr, 0) == DS_OK;
    data = nullptr;
    return ok;
  }
  SoundBuffer* buffer;
  void* data = nullptr;
  uint32_t bytes = 0;
};

// Seconds between 1601-01-01 (Windows file times) and 1970-01-01.
constexpr uint64_t kFileTimeEpochSeconds = 11644473600ull;

// The top bit gives the sign, and c has bit 7 forced on, so one range test serves both halves.
// Example: 0x80 gives c=0x80 and m=0x9EE0-0x8000=7904, returned as 31616; 0xFF and 0x7F both give
// 0.
int16_t MuLawToLinear(uint8_t b) {
  int sign = b >= 0x80 ? 1 : -1;
  int c = b | 0x80;
  int m;
  if (c >= 0xF0)
    m = (0xFF - c) * 2;
  else if (c >= 0xE0)
    m = (0xF7 - c) * 4;
  else if (c >= 0xD0)
    m = (0xEB - c) * 8;
  else if (c >= 0xC0)
    m = (0xDD - c) * 16;
  else if (c >= 0xB0)
    m = (0xCE - c) * 32;
  else if (c >= 0xA0)
    m = 0x2FA0 - c * 64;
  else if (c >= 0x90)
    m = 0x5760 - c * 128;
  else
    m = 0x9EE0 - c * 256;
  return int16_t(sign * m * 4);
}

struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemorySource*>(source);
  if (size == 0)
    return 0;
  // Only whole items are copied. Example: size 4 with 10 bytes left copies 2 items (8 bytes) and
  // leaves 2 bytes.
  size_t n = std::min(count, (m->size - m->pos) / size);
  std::memcpy(ptr, m->data + m->pos, n * size);
  m->pos += n * size;
  return n;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemorySource*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? ogg_int64_t(m->pos)
                                          : ogg_int64_t(m->size);
  ogg_int64_t to = base + offset;
  // A position exactly at the end is allowed; anything past the end or before the start returns -1
  // and leaves pos unchanged.
  if (to < 0 || to > ogg_int64_t(m->size))
    return -1;
  m->pos = size_t(to);
  return 0;
}

long MemTell(void* source) { return long(static_cast<MemorySource*>(source)->pos); }

// Steps 2 to 5 of both Ogg readers: decode the whole stream into the id's buffer.
bool DecodeOgg(DSoundManager& manager, unsigned int id, OggVorbis_File& vf) {
  vorbis_info* info = ov_info(&vf, -1);
  ogg_int64_t frames = ov_pcm_total(&vf, -1);
  // The byte count is checked in 64 bits before the 32-bit product below is formed. Example:
  // 1,000,000 stereo frames need 4,000,000 bytes.
  if (!info || info->channels < 1 || info->channels > 2 || frames <= 0 ||
      uint64_t(frames) * info->channels * 2 > DSBSIZE_MAX) {
    ov_clear(&vf);
    return false;
  }
  uint32_t size = uint32_t(frames) * uint32_t(info->channels) * 2;
  if (!manager.CreateBuffer(id, uint16_t(info->channels), uint32_t(info->rate), 16, size)) {
    ov_clear(&vf);
    return false;
  }
  BufferLock lock(manager.GetSourceSound(id));
  if (!lock.data) {
    ov_clear(&vf);
    manager.ReleaseSound(id);
    return false;
  }
  uint32_t done = 0;
  // Decodes in pieces of at most 65536 bytes until the buffer is full or the decoder stops
  // returning data.
  while (done < size) {
    int bitstream = 0;
    long got = ov_read(&vf, static_cast<char*>(lock.data) + done,
                       int(std::min<uint32_t>(size - done, 65536)), &bitstream);
    if (got <= 0)
      break;
    done += uint32_t(got);
  }
  lock.Unlock();
  ov_clear(&vf);
  // A short decode releases the slot, so no partly filled sound stays behind.
  if (done < size) {
    manager.ReleaseSound(id);
    return false;
  }
  return true;
}

} // namespace

// The file is opened first so that an unreadable name fails. The time is given in 100-nanosecond
// ticks from 1601: 0 seconds since 1970 gives 116444736000000000.
bool DSoundManager::GetFileWriteTime(const std::string& fileName, uint64_t& fileTime) {
  fileTime = 0;
  File f(fileName, "rb");
  if (!f)
    return false;
  auto seconds = FileModificationTime(NativePath(fileName));
  if (!seconds)
    return false;
  fileTime = (uint64_t(*seconds) + kFileTimeEpochSeconds) * 10000000ull;
  return true;
}

bool DSoundManager::LoadSoundStart(unsigned int id) {
  if (id >= kMaxSourceSounds)
    return false;
  // Any sound already in the slot is released before the new load, even if that load then fails.
  ReleaseSound(id);
  return true;
}

int DSoundManager::LoadSound(const std::string& fileName) {
  // Takes the highest free slot and tries only that one; a failed load returns -1 without trying
  // another slot.
  for (int id = kMaxSourceSounds - 1; id >= 0; --id) {
    if (!mSourceSounds[id])
      return LoadSound(unsigned(id), fileName) ? id : -1;
  }
  return -1;
}

static std::string CacheNameFor(const std::string& name) {
  // Only relative names longer than two characters get a cache name: "sfx/boom" becomes
  // "cached\sfx/boom.wav", and "C:x" or "/a/b" give an empty name.
  if (name.size() > 2 && name[0] != '\\' && name[0] != '/' && name[1] != ':')
    return "cached\\" + name + ".wav";
  return "";
}

bool DSoundManager::LoadSound(unsigned int id, const std::string& fileName) {
  if (!LoadSoundStart(id))
    return false;
  // With no device, loading counts as success and the slot stays empty.
  if (!mDirectSound)
    return true;
  std::string cacheName = CacheNameFor(fileName);
  // The cached copy is tried first; LoadWavFile rejects it when its source file's time has
  // changed.
  if (!cacheName.empty() && LoadWavFile(id, cacheName))
    return true;
  if (LoadWavFile(id, fileName + ".wav"))
    return true;
  // Decoded MP3 and AU data is cached as WAV; Ogg data is not.
  if (mHaveFMod && LoadFModSample(id, fileName + ".mp3")) {
    WriteWavCache(id, cacheName, fileName + ".mp3");
    return true;
  }
  if (LoadOggFile(id, fileName + ".ogg"))
    return true;
  if (!LoadAUFile(id, fileName + ".au"))
    return false;
  WriteWavCache(id, cacheName, fileName + ".au");
  return true;
}

bool DSoundManager::LoadSound(unsigned int id, const std::string& fileName, SFOperator* pack) {
  if (!LoadSoundStart(id))
    return false;
  if (!mDirectSound)
    return true;
  std::string cacheName = CacheNameFor(fileName);
  if (!cacheName.empty() && LoadWavFile(id, cacheName))
    return true;
  if (LoadWavFile(id, fileName + ".wav"))
    return true;
  if (mHaveFMod && LoadFModSample(id, fileName + ".mp3")) {
    WriteWavCache(id, cacheName, fileName + ".mp3");
    return true;
  }
  if (!pack)
    return false;
  // A pack without the entry ends the search, and the .au file is then never tried.
  const std::optional<std::string> data = pack->ReadEntry(fileName + ".ogg");
  if (!data)
    return false;
  // An empty entry, or one that fails to decode, falls through to the .au file.
  if (!data->empty() && LoadOggFromMemory(id, data->data(), uint32_t(data->size())))
    return true;
  if (!LoadAUFile(id, fileName + ".au"))
    return false;
  WriteWavCache(id, cacheName, fileName + ".au");
  return true;
}

bool DSoundManager::LoadWavFile(unsigned int id, const std::string& fileName) {
  File f(fileName, "rb");
  if (!f)
    return false;
  const long fileSize = f.Size();
  char tag[4];
  uint32_t riffSize;
  if (!f.Read(tag, 4) || std::memcmp(tag, "RIFF", 4) != 0 || !f.ReadU32(riffSize) ||
      !f.Read(tag, 4) || std::memcmp(tag, "WAVE", 4) != 0)
    return false;
  // These values are used when the data chunk comes before any fmt chunk.
  uint16_t channels = 1, bits = 16;
  uint32_t rate = 22050;
  for (;;) {
    uint32_t size;
    if (!f.Read(tag, 4) || !f.ReadU32(size))
      return false;
    const long start = std::ftell(f.Get());
    // Measured from just after the chunk header, so a chunk size is checked against the bytes that
    // really follow it.
    const uint64_t remaining = uint64_t(fileSize - start);
    if (std::memcmp(tag, "fmt ", 4) == 0) {
      uint16_t format, align;
      uint32_t bytesPerSecond;
      if (!f.ReadU16(format) || !f.ReadU16(channels) || !f.ReadU32(rate) ||
          !f.ReadU32(bytesPerSecond) || !f.ReadU16(align) || !f.ReadU16(bits) || format != 1)
        return false;
    } else if (std::memcmp(tag, "dep ", 4) == 0) {
      uint16_t length;
      if (!f.ReadU16(length))
        return false;
      // The 255 cap matches the cap that WriteWavCache uses when it writes the name.
      length = std::min<uint16_t>(length, 255);
      std::string source(length, '\0');
      uint32_t low, high;
      if (!f.Read(source.data(), length) || !f.ReadU32(low) || !f.ReadU32(high))
        return false;
      uint64_t now;
      GetFileWriteTime(source, now);
      // A cache copy whose recorded time differs from the source file's current time is rejected,
      // so a changed source is decoded again.
      if (now != (uint64_t(high) << 32 | low))
        return false;
    } else if (std::memcmp(tag, "data", 4) == 0) {
      // The size is checked against the file before any memory is set aside.
      if (size > remaining)
        return false;
      if (!CreateBuffer(id, channels, rate, bits, size))
        return false;
      BufferLock lock(mSourceSounds[id].get());
      bool read = lock.data && f.Read(lock.data, size);
      // The file is closed before the buffer is unlocked; a failed read releases the slot.
      f.Close();
      lock.Unlock();
      if (!read)
        ReleaseSound(id);
      return read;
    }
    // Chunks that are not recognised, and fmt or dep chunks once read, are skipped by seeking to
    // the end of their declared size.
    long next = start + long(size);
    if (size > remaining || std::fseek(f.Get(), next, SEEK_SET) != 0)
      return false;
    // An odd-sized chunk may be followed by a pad byte; a chunk id never starts with 0.
    if (size & 1) {
      // WriteWavCache writes no pad byte after its odd-sized dep chunk. The byte read here is then
      // the first letter of the next chunk id, which is nonzero, so the position is restored.
      int c = std::fgetc(f.Get());
      if (c != 0 && c != EOF)
        std::fseek(f.Get(), next, SEEK_SET);
    }
  }
}

bool DSoundManager::LoadFModSample(unsigned int id, const std::string& fileName) {
  if (!gFMod)
    return false;
  fmod::FSOUND_SAMPLE* sample = gFMod->FSOUND_Sample_Load(-1, NativePath(fileName).c_str(), 0, 0);
  if (!sample)
    return false;
  unsigned mode = gFMod->FSOUND_Sample_GetMode(sample);
  // The channel count and sample width come from the sample's mode flags.
  uint16_t channels = (mode & fmod::FSOUND_MONO) ? 1 : 2;
  uint16_t bits = (mode & fmod::FSOUND_8BITS) ? 8 : 16;
  int rate = 0;
  gFMod->FSOUND_Sample_GetDefaults(sample, &rate, nullptr, nullptr, nullptr);
  // The length is multiplied by channels and bytes per sample; for example, 1000 stereo 16-bit
  // samples make 4000 bytes.
  uint64_t size = uint64_t(gFMod->FSOUND_Sample_GetLength(sample)) * channels * bits / 8;
  if (size > DSBSIZE_MAX || !CreateBuffer(id, channels, uint32_t(rate), bits, uint32_t(size))) {
    gFMod->FSOUND_Sample_Free(sample);
    return false;
  }
  BufferLock lock(mSourceSounds[id].get());
  void *part1 = nullptr, *part2 = nullptr;
  unsigned bytes1 = 0, bytes2 = 0;
  if (lock.data &&
      gFMod->FSOUND_Sample_Lock(sample, 0, int(size), &part1, &part2, &bytes1, &bytes2)) {
    // Only the first locked region is copied, and never more than the buffer holds.
    std::memcpy(lock.data, part1, std::min<size_t>(bytes1, lock.bytes));
    gFMod->FSOUND_Sample_Unlock(sample, part1, part2, bytes1, bytes2);
  }
  lock.Unlock();
  gFMod->FSOUND_Sample_Free(sample);
  return true;
}

bool DSoundManager::LoadOggFile(unsigned int id, const std::string& fileName) {
  File f(fileName, "rb");
  if (!f)
    return false;
  OggVorbis_File vf;
  if (ov_open(f.Get(), &vf, nullptr, 0) != 0)
    return false;
  // Once ov_open succeeds, the decoder owns the FILE. If ov_open fails, File still owns it and
  // closes it.
  f.Release(); // the decoder closes the file from now on
  return DecodeOgg(*this, id, vf);
}

bool DSoundManager::LoadOggFromMemory(unsigned int id, const void* data, uint32_t size) {
  if (size == 0 || !data)
    return false;
  // The source lives on this stack frame, which is enough because DecodeOgg finishes before the
  // return. The close callback is null, so ov_clear frees nothing of the caller's data.
  MemorySource source{static_cast<const uint8_t*>(data), size, 0};
  ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0)
    return false;
  return DecodeOgg(*this, id, vf);
}

bool DSoundManager::LoadAUFile(unsigned int id, const std::string& fileName) {
  File f(fileName, "rb");
  if (!f)
    return false;
  const long fileSize = f.Size();
  char magic[4];
  uint32_t offset, size, encoding, rate, channels;
  if (!f.Read(magic, 4) || std::memcmp(magic, ".snd", 4) != 0 || !f.ReadBE32(offset) ||
      !f.ReadBE32(size) || !f.ReadBE32(encoding) || !f.ReadBE32(rate) || !f.ReadBE32(channels))
    return false;
  // The header has six 4-byte fields, so data cannot start before byte 24.
  if (offset < 24 || offset > uint64_t(fileSize) ||
      std::fseek(f.Get(), long(offset), SEEK_SET) != 0)
    return false;
  const uint32_t available = uint32_t(fileSize - long(offset));
  // 0xFFFFFFFF means "size unknown": the data runs to the end of the file. Any other
  // size must fit in the file before memory is set aside for it.
  if (size == 0xFFFFFFFFu)
    size = available;
  if (size > available || channels < 1 || channels > 2 || rate > DSBFREQUENCY_MAX)
    return false;
  uint16_t bits;
  if (encoding == 1)
    bits = 16;
  else if (encoding == 2)
    bits = 8;
  else
    return false;
  // Encoding 1 is expanded to 16 bits, so 1000 bytes of file data fill a 2000-byte buffer holding
  // 1000 samples.
  if (!CreateBuffer(id, uint16_t(channels), rate, bits, size * (bits / 8)))
    return false;
  BufferLock lock(mSourceSounds[id].get());
  if (!lock.data) {
    ReleaseSound(id);
    return false;
  }
  std::vector<uint8_t> raw(size);
  // A failed read is acted on only after conversion and unlocking, and it then releases the slot.
  bool read = f.Read(raw.data(), size);
  f.Close();
  if (encoding == 1) {
    int16_t* out = static_cast<int16_t*>(lock.data);
    for (uint32_t i = 0; i < size; ++i)
      out[i] = MuLawToLinear(raw[i]);
  } else {
    // AU stores signed 8-bit samples; sound buffers hold them unsigned.
    uint8_t* out = static_cast<uint8_t*>(lock.data);
    for (uint32_t i = 0; i < size; ++i)
      out[i] = uint8_t(raw[i] ^ 0x80);
  }
  lock.Unlock();
  if (!read)
    ReleaseSound(id);
  return read;
}

bool DSoundManager::WriteWavCache(unsigned int id, const std::string& cacheName,
                                  const std::string& sourceName) {
  // Writes nothing for an empty cache name or an empty slot.
  if (cacheName.empty() || id >= kMaxSourceSounds || !mSourceSounds[id])
    return false;
  SoundBuffer* buffer = mSourceSounds[id].get();
  const uint32_t dataSize = mSourceDataSizes[id];
  void* data = nullptr;
  uint32_t locked = 0;
  // Locks the data size recorded for the slot, which becomes the size of the written data chunk.
  if (buffer->Lock(0, dataSize, &data, &locked, nullptr, nullptr, 0) != DS_OK)
    return false;
  // Written beside the final name and renamed into place, so a reader never sees a
  // half-written copy.
  const std::string temporary = cacheName + ".tmp";
  File f(temporary, "wb");
  if (!f) {
    buffer->Unlock(data, locked, nullptr, 0);
    return false;
  }
  WaveFormat format;
  buffer->GetFormat(&format);
  uint64_t fileTime = 0;
  GetFileWriteTime(sourceName, fileTime);
  const uint16_t n = uint16_t(std::min<size_t>(sourceName.size(), 255));
  // The RIFF size counts WAVE, the fmt chunk and the data header (36), the dep chunk with its
  // header (18 + n), and the data. Example: a 20-character source name and 1000 data bytes give
  // 1074.
  bool ok = f.Write("RIFF", 4) && f.WriteU32(36 + (18 + n) + dataSize) && f.Write("WAVE", 4) &&
            f.Write("fmt ", 4) && f.WriteU32(16) && f.WriteU16(1) && f.WriteU16(format.channels) &&
            f.WriteU32(format.samplesPerSec) &&
            f.WriteU32(format.samplesPerSec * format.blockAlign) && f.WriteU16(format.blockAlign) &&
            f.WriteU16(format.bitsPerSample) && f.Write("dep ", 4) && f.WriteU32(n + 10u) &&
            f.WriteU16(n) && f.Write(sourceName.data(), n) && f.WriteU32(uint32_t(fileTime)) &&
            f.WriteU32(uint32_t(fileTime >> 32)) && f.Write("data", 4) && f.WriteU32(dataSize) &&
            f.Write(data, dataSize);
  // The file is closed before the rename, and a failed close counts as a failed write.
  ok = f.Close() && ok;
  if (ok)
    ok = std::rename(NativePath(temporary).c_str(), NativePath(cacheName).c_str()) == 0;
  if (!ok)
    std::remove(NativePath(temporary).c_str());
  // The buffer is unlocked on every path past the lock, and the result is true only if both the
  // unlock and the write succeeded.
  return buffer->Unlock(data, locked, nullptr, 0) == DS_OK && ok;
}

} // namespace Lark
