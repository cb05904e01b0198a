// Reader and writer of stream files: packs of entries whose index and data blocks are
// each compressed with zlib and enciphered with RC4.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class TiXmlNode;

class SFOperator {
public:
  struct FileEntry {
    int storedSize = 0;
    int realSize = 0;
    // Absolute file offset of the data block.
    int64_t offset = 0;
    // The index's "path" followed by its "name".
    std::string name;
  };

  // What a writer hands to WritePack: the index text and the entry data in index order.
  struct PackContents {
    std::string index;
    std::vector<std::string> entries;
    std::string fileName;
  };

  // A block may decompress to at most this many bytes, however small it is stored.
  static constexpr int kMaxBlockSize = 1024000;

  SFOperator();
  ~SFOperator();
  SFOperator(const SFOperator&) = delete;
  SFOperator& operator=(const SFOperator&) = delete;

  // Opens a pack and reads its index; the pack stays open for ReadEntry.
  bool LoadIndex(const std::string& szName);
  // Looks an entry up by name, without regard to case and with '\' read as '/'; the last
  // match wins. The entry's realSize bytes, or nothing when the pack has no such entry or
  // its block cannot be read (GetLastError tells which). Reads from several threads take
  // turns, since each is a seek and a read on the one open file.
  std::optional<std::string> ReadEntry(const std::string& name);
  // Whether the index names the entry (looked up as ReadEntry does), readable or not.
  bool HasEntry(const std::string& name) const;
  // The same entry read as text: its block up to the first zero byte, whatever size the
  // index gives (save packs index their one entry with real_size 0).
  std::optional<std::string> ReadEntryText(const std::string& name);
  // Whether the file can be written; creates it empty when it did not exist.
  bool CanWriteFile(const std::string& szName);
  // Writes a whole pack. The pack is written beside the target and renamed over it, so a
  // failure leaves the previous file as it was; false (with the last error) on failure.
  bool WritePack(PackContents contents);
  // From now on every block this object writes is one the reader takes back: a text that
  // cannot fit kMaxBlockSize is not written at all ("Error writing data"). The save writers
  // use it.
  void KeepBlocksReadable() { mKeepReadable = true; }

  bool OpenStreamForWrite(const std::string& szName);
  bool OpenStreamForRead(const std::string& szName);
  // Compress and encipher length bytes and the byte after them (a text's zero byte).
  bool WriteBlock(const char* data, int length);
  bool WriteRawBlock(const char* data, int length);
  // On success buffer receives a new zero-terminated buffer (released with free).
  bool ReadBlock(char*& buffer, int& storedLength, int& realLength);
  bool ReadBlockAt(char*& buffer, int storedSize, int64_t offset, int& realLength);
  bool CloseRead();
  bool CloseWrite();

  // The block transforms. length is the source length in and the result length out;
  // capacity is the room at destination.
  bool CompressAndEncipher(const uint8_t* source, uint8_t* destination,
                           const std::string& passPhrase, int& length, int capacity);
  bool DecipherAndDecompress(const uint8_t* source, uint8_t* destination,
                             const std::string& passPhrase, int& length, int capacity);

  // The stored length that WriteRawBlock produces for text (and its zero byte); 0 when
  // compression fails.
  int CompressedSize(const std::string& text);
  // The node in TinyXML's compact form: no indentation, no line breaks.
  static std::string XmlNodeToString(const TiXmlNode* node);

  const std::string& GetLastError() const { return mLastError; }
  const std::vector<FileEntry>& GetEntries() const { return mEntries; }

private:
  bool WriteBlockWithHeader(const char* data, int length, bool header);
  std::optional<std::string> ReadNamedEntry(const std::string& name, bool asText);
  bool Error(const char* message);

  std::FILE* mWriteStream = nullptr;
  std::FILE* mReadStream = nullptr;
  int64_t mReadSize = 0;
  std::string mLastError;
  std::vector<FileEntry> mEntries;
  std::mutex mReadLock; // held by ReadEntry
  bool mKeepReadable = false;
};
