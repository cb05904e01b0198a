/*
 * Reads and writes stream files whose blocks are zlib-compressed and then RC4-enciphered with a
 * key derived from one fixed pass phrase. A pack begins with a 4-byte little-endian length and an
 * index block. The index is an XML list of file entries whose positions count from the end of that
 * block, followed by the entries as raw, headerless blocks. LoadIndex turns the index into
 * mEntries, and ReadEntry or ReadEntryText seek to one entry's offset and decode it; WritePack
 * writes to a temporary file that is synced and then renamed over the target. Failures return
 * false and leave a message in mLastError.
 */
#include "lark/base/SFOperator.h"

#include "lark/base/SysInfo.h"
#include "lark/base/XmlDepth.h"
#include "platform/Files.h"
#include "platform/crypto/Crypto.h"

#include <tinyxml.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// The pass phrase of every pack and save file.
const char kPassPhrase[] = "Wmxpxsb lvwzvfsk httaun qpuobq fGh";

const char kCannotOpen[] = "Cannot open stream file for operations";

// Releases blocks obtained with malloc or realloc, which is how decoded blocks are handed to
// callers.
struct FreeDeleter {
  void operator()(void* p) const { free(p); }
};
using MallocBuffer = std::unique_ptr<uint8_t, FreeDeleter>;

// RC4 is symmetric, so this one routine both enciphers and deciphers. Each call starts a fresh key
// stream, so each block is ciphered on its own.
void EncipherInPlace(uint8_t* data, size_t length, const std::string& passPhrase) {
  auto key = platform::DeriveExportableRc4Key(passPhrase);
  platform::Rc4 rc4(key.data(), key.size());
  rc4.Crypt(data, length);
}

// Clears a read-only file's read-only state, as far as this process may.
void ClearReadOnly(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  // Only owner write is added, and only for a regular file; errors are ignored, leaving the
  // following open to fail.
  if (!ec && fs::is_regular_file(status) &&
      (status.permissions() & fs::perms::owner_write) == fs::perms::none)
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
}

// Compresses length bytes. Z_OK on success, with destinationLength set.
int CompressBlock(uint8_t* destination, uLongf* destinationLength, const uint8_t* source,
                  uLong length) {
  return compress(destination, destinationLength, source, length);
}

// Byte-wise case-insensitive equality; the lengths must match first.
bool NameEqualsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (std::tolower(x) != std::tolower(y))
      return false;
  }
  return true;
}

} // namespace

SFOperator::SFOperator() = default;

SFOperator::~SFOperator() {
  // Both close functions accept an already closed stream, so destruction after an explicit close
  // is harmless.
  CloseRead();
  CloseWrite();
}

bool SFOperator::Error(const char* message) {
  mLastError = message;
  return false;
}

bool SFOperator::CloseRead() {
  if (mReadStream)
    std::fclose(mReadStream);
  mReadStream = nullptr;
  mReadSize = 0;
  return true;
}

bool SFOperator::CloseWrite() {
  if (mWriteStream)
    std::fclose(mWriteStream);
  mWriteStream = nullptr;
  return true;
}

bool SFOperator::OpenStreamForRead(const std::string& szName) {
  CloseRead();
  // Any earlier read stream is closed first; one SFOperator reads one file at a time.
  mReadStream = std::fopen(platform::NativePath(szName).c_str(), "rb");
  if (!mReadStream)
    return Error(kCannotOpen);
  // The file's size bounds every block read from it.
  if (std::fseek(mReadStream, 0, SEEK_END) == 0)
    mReadSize = std::ftell(mReadStream);
  std::fseek(mReadStream, 0, SEEK_SET);
  // If ftell fails (-1), or the seek fails and the size stays 0, every later block read is refused
  // by the bounds check.
  if (mReadSize < 0)
    mReadSize = 0;
  return true;
}

bool SFOperator::OpenStreamForWrite(const std::string& szName) {
  CloseWrite();
  std::string path = platform::NativePath(szName);
  ClearReadOnly(path);
  // The file is created (or truncated) and closed so that permissions can be changed, then
  // reopened for writing.
  std::FILE* created = std::fopen(path.c_str(), "wb");
  if (!created)
    return Error(kCannotOpen);
  std::fclose(created);
  // On Windows Vista written stream files grant everyone full access.
  if (Lark::ClassifyWindowsVersion() == 8) {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::all,
                                 std::filesystem::perm_options::add, ec);
    if (ec)
      std::printf("SetNamedSecurityInfo Error %u\n", static_cast<unsigned>(ec.value()));
  }
  // Reopening with "wb" truncates again; the stream stays open until CloseWrite or WritePack
  // closes it.
  mWriteStream = std::fopen(path.c_str(), "wb");
  if (!mWriteStream)
    return Error(kCannotOpen);
  return true;
}

bool SFOperator::CanWriteFile(const std::string& szName) {
  std::string path = platform::NativePath(szName);
  ClearReadOnly(path);
  // "r+b" tests an existing file without truncating it; only when that fails is the file created,
  // or truncated, with "wb".
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f)
    f = std::fopen(path.c_str(), "wb");
  if (!f)
    return Error(kCannotOpen);
  std::fclose(f);
  return true;
}

bool SFOperator::CompressAndEncipher(const uint8_t* source, uint8_t* destination,
                                     const std::string& passPhrase, int& length, int capacity) {
  // length counts the data without its terminating zero byte; one byte more is compressed so that
  // the reader gets the zero back.
  if (length < 0 || capacity < 0)
    return Error("Error writing data");
  // What the reader could not take back is not written.
  if (mKeepReadable && int64_t(length) + 1 > kMaxBlockSize)
    return Error("Error writing data");
  uLongf compressedLength = static_cast<uLongf>(capacity);
  // compressedLength enters as the destination's room and leaves as the number of bytes produced;
  // compression fails if the room is too small.
  if (CompressBlock(destination, &compressedLength, source, static_cast<uLong>(length) + 1) != Z_OK)
    return Error("Error writing data");
  // The pass phrase is checked only after compressing, so an empty one still costs a compression.
  if (passPhrase.empty())
    return Error("No password was given.");
  // On success, length becomes the enciphered size, which is exactly what gets written.
  length = static_cast<int>(compressedLength);
  EncipherInPlace(destination, compressedLength, passPhrase);
  return true;
}

bool SFOperator::DecipherAndDecompress(const uint8_t* source, uint8_t* destination,
                                       const std::string& passPhrase, int& length, int capacity) {
  if (passPhrase.empty())
    return Error("Password was not given for decryption");
  if (length <= 0 || capacity < 0)
    return Error("Error reading data");
  // The source is copied so that deciphering never changes the caller's data.
  MallocBuffer work(static_cast<uint8_t*>(malloc(static_cast<size_t>(length))));
  if (!work)
    return Error("Memory allocation error");
  memcpy(work.get(), source, static_cast<size_t>(length));
  EncipherInPlace(work.get(), static_cast<size_t>(length), passPhrase);
  uLongf outLength = static_cast<uLongf>(capacity);
  // capacity bounds the output; a block that inflates beyond it fails here instead of writing past
  // destination.
  if (uncompress(destination, &outLength, work.get(), static_cast<uLong>(length)) != Z_OK)
    return Error("Error reading data");
  length = static_cast<int>(outLength);
  return true;
}

bool SFOperator::WriteBlockWithHeader(const char* data, int length, bool header) {
  if (!mWriteStream)
    return false;
  if (length < 0)
    return Error("Error writing data");
  // Room for the worst case, so short texts compress too.
  uLong bound = compressBound(static_cast<uLong>(length) + 1);
  // Blocks whose compression bound exceeds an int are refused, since sizes travel as signed 32-bit
  // values.
  if (bound > static_cast<uLong>(INT32_MAX))
    return Error("Memory allocation error");
  MallocBuffer scratch(static_cast<uint8_t*>(malloc(bound)));
  if (!scratch)
    return Error("Memory allocation error");
  // The compressor reads the zero byte after the data; copy when the caller's data
  // does not end in one.
  std::string copy(data, static_cast<size_t>(length));
  int stored = length;
  if (!CompressAndEncipher(reinterpret_cast<const uint8_t*>(copy.c_str()), scratch.get(),
                           kPassPhrase, stored, static_cast<int>(bound)))
    return false;
  if (header) {
    // The header is the stored (compressed) size, low byte first; ReadBlock reads it back the same
    // way.
    uint8_t word[4] = {uint8_t(stored), uint8_t(stored >> 8), uint8_t(stored >> 16),
                       uint8_t(stored >> 24)};
    if (std::fwrite(word, 1, 4, mWriteStream) != 4 || std::ferror(mWriteStream))
      return Error("Error writing header data");
  }
  if (std::fwrite(scratch.get(), 1, static_cast<size_t>(stored), mWriteStream) !=
          static_cast<size_t>(stored) ||
      std::ferror(mWriteStream))
    return Error("Error writing data");
  return true;
}

bool SFOperator::WriteBlock(const char* data, int length) {
  // Index blocks carry a length header.
  return WriteBlockWithHeader(data, length, true);
}

bool SFOperator::WriteRawBlock(const char* data, int length) {
  // Entry blocks have no header; their sizes come from the index.
  return WriteBlockWithHeader(data, length, false);
}

bool SFOperator::ReadBlockAt(char*& buffer, int storedSize, int64_t offset, int& realLength) {
  if (!mReadStream)
    return Error(kCannotOpen);
  // A block must lie wholly inside the file before anything is allocated for it.
  if (storedSize <= 0 || offset < 0 || offset > mReadSize || storedSize > mReadSize - offset)
    return Error("Error reading data");
  // Bounded by size alone: however well a block compresses, it may fill the whole room.
  const int capacity = kMaxBlockSize;
  MallocBuffer input(static_cast<uint8_t*>(malloc(static_cast<size_t>(storedSize))));
  // The one byte past capacity holds the terminator added after decompressing.
  MallocBuffer output(static_cast<uint8_t*>(malloc(static_cast<size_t>(capacity) + 1)));
  if (!input || !output)
    return Error("Memory allocation error");
  if (std::fseek(mReadStream, static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fread(input.get(), 1, static_cast<size_t>(storedSize), mReadStream) !=
          static_cast<size_t>(storedSize) ||
      std::ferror(mReadStream))
    return Error("Error reading data");
  int length = storedSize;
  if (!DecipherAndDecompress(input.get(), output.get(), kPassPhrase, length, capacity))
    return false;
  // Always zero-terminated, whatever the block held; the room not used is given back.
  output.get()[length] = 0;
  // If realloc fails, the full-size buffer is kept. If it succeeds, the old pointer is released
  // without being freed, because realloc already took it.
  if (void* fitted = realloc(output.get(), static_cast<size_t>(length) + 1)) {
    output.release();
    output.reset(static_cast<uint8_t*>(fitted));
  }
  realLength = length;
  // Ownership passes to the caller, who must free the buffer with free.
  buffer = reinterpret_cast<char*>(output.release());
  return true;
}

bool SFOperator::ReadBlock(char*& buffer, int& storedLength, int& realLength) {
  if (!mReadStream)
    return Error(kCannotOpen);
  uint8_t word[4];
  if (std::fread(word, 1, 4, mReadStream) != 4 || std::ferror(mReadStream))
    return Error("Error reading data header");
  uint32_t n = uint32_t(word[0]) | uint32_t(word[1]) << 8 | uint32_t(word[2]) << 16 |
               uint32_t(word[3]) << 24;
  // Header values above INT32_MAX would turn negative as an int, so they are refused.
  if (n > static_cast<uint32_t>(INT32_MAX))
    return Error("Error reading data");
  // The block starts right after its header, so the current position is its offset.
  long position = std::ftell(mReadStream);
  if (position < 0)
    return Error("Error reading data");
  if (!ReadBlockAt(buffer, static_cast<int>(n), position, realLength))
    return false;
  storedLength = static_cast<int>(n);
  return true;
}

bool SFOperator::LoadIndex(const std::string& szName) {
  // Any exception from parsing or allocation turns into a plain false.
  try {
    // Old entries are dropped first, so a failed load leaves an empty index.
    mEntries.clear();
    if (!OpenStreamForRead(szName))
      return false;
    char* text = nullptr;
    int storedLength = 0, realLength = 0;
    if (!ReadBlock(text, storedLength, realLength))
      return false;
    // Takes ownership of the malloc'd block so that it is freed on every way out.
    MallocBuffer owner(reinterpret_cast<uint8_t*>(text));
    // A damaged or hostile index must not reach the recursive parser.
    std::string problem = Lark::XmlDepthProblem(text);
    if (!problem.empty()) {
      mLastError = "The index of " + szName + " is damaged: " + problem;
      // Closes the stream so that nothing more is read from the damaged file.
      CloseRead();
      return false;
    }
    TiXmlDocument document;
    document.Parse(text);
    const TiXmlElement* root = document.FirstChildElement("root");
    // A document without a root element loads as an empty index and still counts as success.
    if (!root)
      return true;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
      if (e->ValueStr() != "file")
        continue;
      auto number = [e](const char* name) {
        const char* v = e->Attribute(name);
        // A missing attribute counts as 0, and a missing text attribute as an empty string.
        return v ? std::atoi(v) : 0;
      };
      auto text = [e](const char* name) {
        const char* v = e->Attribute(name);
        return std::string(v ? v : "");
      };
      FileEntry entry;
      entry.storedSize = number("size");
      entry.realSize = number("real_size");
      // Positions count from the end of the index block, that is 4 header bytes plus its stored
      // size. For example, position 0 after a 120-byte index is offset 124.
      entry.offset = int64_t(number("position")) + storedLength + 4;
      // The path and name attributes are joined with no separator added.
      entry.name = text("path") + text("name");
      mEntries.push_back(std::move(entry));
    }
    return true;
  } catch (...) {
    return false;
  }
}

std::optional<std::string> SFOperator::ReadEntry(const std::string& name) {
  return ReadNamedEntry(name, false);
}

bool SFOperator::HasEntry(const std::string& name) const {
  std::string wanted = name;
  // Only the wanted name has its backslashes turned into slashes; index names are compared as
  // stored.
  std::replace(wanted.begin(), wanted.end(), '\\', '/');
  return std::any_of(mEntries.begin(), mEntries.end(),
                     [&](const FileEntry& entry) { return NameEqualsNoCase(entry.name, wanted); });
}

std::optional<std::string> SFOperator::ReadEntryText(const std::string& name) {
  return ReadNamedEntry(name, true);
}

std::optional<std::string> SFOperator::ReadNamedEntry(const std::string& name, bool asText) {
  // mReadLock serialises lookups, because each read seeks the single shared stream.
  std::lock_guard<std::mutex> lock(mReadLock);
  std::string wanted = name;
  std::replace(wanted.begin(), wanted.end(), '\\', '/');
  // Searched from the back, so when names repeat, the last entry in the index wins.
  for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it) {
    if (!NameEqualsNoCase(it->name, wanted))
      continue;
    char* data = nullptr;
    int length = 0;
    if (!ReadBlockAt(data, it->storedSize, it->offset, length))
      return std::nullopt;
    std::unique_ptr<char, decltype(&free)> block(data, &free);
    // The index's real size is only believed when the block really holds that much.
    if (it->realSize < 0 || it->realSize > length) {
      Error("Error reading data");
      return std::nullopt;
    }
    // The block is zero-terminated.
    return asText ? std::string(data) : std::string(data, size_t(it->realSize));
  }
  return std::nullopt;
}

bool SFOperator::WritePack(PackContents contents) {
  // The temporary file sits beside the target, so the rename stays within one folder.
  std::string target = platform::NativePath(contents.fileName);
  std::string temporary = target + ".tmp";
  if (!OpenStreamForWrite(temporary))
    return false;
  // The index goes first with a length header, then each entry in order as a raw block; the first
  // failure skips the rest.
  bool ok = WriteBlock(contents.index.data(), static_cast<int>(contents.index.size()));
  for (size_t i = 0; ok && i < contents.entries.size(); ++i)
    ok = WriteRawBlock(contents.entries[i].data(), static_cast<int>(contents.entries[i].size()));
  // On the disk before the rename, so a crash leaves the old pack or the whole new one.
  if (ok && !platform::SyncToDisk(mWriteStream))
    ok = Error("Error writing data");
  // fclose runs even after a failure, but its own error is reported only when nothing failed
  // before it.
  if (std::fclose(mWriteStream) != 0 && ok)
    ok = Error("Error writing data");
  mWriteStream = nullptr;
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(temporary, target, ec);
    if (ec)
      ok = Error(kCannotOpen);
  }
  // On any failure the temporary file is removed and the existing target is left as it was.
  if (!ok)
    std::filesystem::remove(temporary, ec);
  return ok;
}

int SFOperator::CompressedSize(const std::string& text) {
  // The copy provides a zero-terminated buffer, and the terminator is compressed too, just as
  // WriteBlock does. Ciphering keeps the length, so the result equals the stored size of the
  // block, or 0 when compression fails.
  std::string copy = text;
  uLongf length = compressBound(static_cast<uLong>(copy.size()) + 1);
  std::vector<uint8_t> out(length);
  if (CompressBlock(out.data(), &length, reinterpret_cast<const uint8_t*>(copy.c_str()),
                    static_cast<uLong>(copy.size()) + 1) != Z_OK)
    return 0;
  return static_cast<int>(length);
}

std::string SFOperator::XmlNodeToString(const TiXmlNode* node) {
  if (!node)
    return std::string();
  TiXmlPrinter printer;
  // Stream printing writes the node with no indentation or line breaks.
  printer.SetStreamPrinting();
  node->Accept(&printer);
  return printer.Str();
}
