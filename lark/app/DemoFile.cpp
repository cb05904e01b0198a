/*
 * Converts a demo between its header plus input stream and one little-endian byte layout. The
 * layout is: magic, version, seed, a 16-bit length and the product version text, then for versions
 * above 1 a length-prefixed marker block, then the 32-bit total update count and the raw stream
 * bytes. BuildDemoFile writes it with PutU32, and ParseDemoFile walks it with the bounds-checked
 * Reader, rejecting short, mismatched or unknown-version input with a message in error.
 */
#include "lark/app/DemoFile.h"

namespace Lark {

namespace {

// Least significant byte first: 0x01020304 is written as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out.push_back(uint8_t(value >> (8 * i)));
}

// A bounds-checked little-endian reader over the file's bytes.
class Reader {
public:
  Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
  // U32, U16 and Bytes never move mPos past mSize; Skip has no check of its own, so callers must
  // first confirm that count is at most Left().
  size_t Left() const { return mSize - mPos; }
  bool U32(uint32_t* value) {
    if (Left() < 4)
      return false;
    *value = uint32_t(mData[mPos]) | uint32_t(mData[mPos + 1]) << 8 |
             uint32_t(mData[mPos + 2]) << 16 | uint32_t(mData[mPos + 3]) << 24;
    mPos += 4;
    return true;
  }
  // Reads two bytes into a 32-bit value so the result can be passed straight to Bytes as a length.
  bool U16(uint32_t* value) {
    if (Left() < 2)
      return false;
    *value = uint32_t(mData[mPos]) | uint32_t(mData[mPos + 1]) << 8;
    mPos += 2;
    return true;
  }
  bool Bytes(size_t count, std::string* text) {
    if (Left() < count)
      return false;
    text->assign(reinterpret_cast<const char*>(mData + mPos), count);
    mPos += count;
    return true;
  }
  const uint8_t* Here() const { return mData + mPos; }
  void Skip(size_t count) { mPos += count; }

private:
  const uint8_t* mData;
  size_t mSize;
  size_t mPos = 0;
};

} // namespace

std::vector<uint8_t> BuildDemoFile(const DemoHeader& header, const Buffer& stream) {
  std::vector<uint8_t> out;
  PutU32(out, DEMO_FILE_MAGIC);
  PutU32(out, header.version);
  PutU32(out, header.seed);
  // The version text is cut at 65535 bytes so its length fits the 16-bit field.
  const size_t length =
      header.productVersion.size() > 0xFFFF ? 0xFFFF : header.productVersion.size();
  out.push_back(uint8_t(length));
  out.push_back(uint8_t(length >> 8));
  out.insert(out.end(), header.productVersion.begin(),
             header.productVersion.begin() + long(length));
  if (header.version > 1) {
    Buffer block;
    // The markers are built in a Buffer of their own so the block's length can be written ahead of
    // it.
    block.WriteLong(int(header.markers.size()));
    for (const DemoMarker& marker : header.markers) {
      block.WriteString(marker.name);
      block.WriteLong(marker.update);
    }
    PutU32(out, uint32_t(block.GetDataLen()));
    if (block.GetDataLen() > 0)
      out.insert(out.end(), block.GetDataPtr(), block.GetDataPtr() + block.GetDataLen());
  }
  PutU32(out, uint32_t(header.totalUpdates));
  if (stream.GetDataLen() > 0)
    out.insert(out.end(), stream.GetDataPtr(), stream.GetDataPtr() + stream.GetDataLen());
  return out;
}

bool ParseDemoFile(const std::vector<uint8_t>& file, const std::string& productVersion,
                   DemoHeader* header, Buffer* stream, std::string* error) {
  const std::string invalid = "Invalid demo file.";
  Reader in(file.data(), file.size());
  uint32_t magic = 0, textLength = 0;
  // A wrong magic and a file too short for these fields both give the same generic error.
  if (!in.U32(&magic) || magic != DEMO_FILE_MAGIC) {
    *error = invalid;
    return false;
  }
  if (!in.U32(&header->version) || !in.U32(&header->seed) || !in.U16(&textLength) ||
      !in.Bytes(textLength, &header->productVersion)) {
    *error = invalid;
    return false;
  }
  // Only the formats this program writes can be played; a later or damaged version
  // number would be read with the wrong layout.
  if (header->version < 1 || header->version > DEMO_FILE_VERSION) {
    *error = "This demo file has format version " + std::to_string(header->version) +
             ", which this program cannot play.";
    return false;
  }
  // The stored text must equal the running program's product version exactly.
  if (header->productVersion != productVersion) {
    *error = "This demo file appears to be for '" + header->productVersion + "'";
    return false;
  }
  // Markers from an earlier parse are dropped even for version 1 files, which carry none.
  header->markers.clear();
  if (header->version > 1) {
    uint32_t blockLength = 0;
    // The block must leave room for the total count and at least one stream byte.
    if (!in.U32(&blockLength) || blockLength >= in.Left()) {
      *error = invalid;
      return false;
    }
    // A sub-reader limited to blockLength keeps marker reads inside the block; any bytes left over
    // in the block are skipped along with it.
    Reader block(in.Here(), blockLength);
    in.Skip(blockLength);
    uint32_t count = 0;
    if (!block.U32(&count)) {
      *error = invalid;
      return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
      DemoMarker marker;
      uint32_t nameLength = 0, update = 0;
      if (!block.U16(&nameLength) || !block.Bytes(nameLength, &marker.name) ||
          !block.U32(&update)) {
        *error = invalid;
        return false;
      }
      marker.update = int32_t(update);
      header->markers.push_back(marker);
    }
  }
  uint32_t total = 0;
  // At least 5 bytes must remain: 4 for the total and at least 1 of stream. A total with the top
  // bit set would be negative as int32_t and is rejected.
  if (in.Left() < 5 || !in.U32(&total) || int32_t(total) < 0) {
    *error = invalid;
    return false;
  }
  header->totalUpdates = int32_t(total);
  // The stream is changed only here, after every check has passed, so a failed parse leaves it as
  // it was, though header fields may already be partly filled.
  stream->Clear();
  stream->WriteBytes(in.Here(), int(in.Left()));
  stream->SeekFront();
  return true;
}

} // namespace Lark
