// The demo file: a header (magic, format version, random seed, product version, markers,
// total update count) followed by the bytes of the record stream. All numbers little-endian.
#pragma once

#include "lark/base/Buffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Lark {

constexpr uint32_t DEMO_FILE_MAGIC = 0x42BEEF78;
constexpr uint32_t DEMO_FILE_VERSION = 2;

struct DemoMarker {
  std::string name;
  int update = 0;
};

struct DemoHeader {
  uint32_t version = DEMO_FILE_VERSION;
  uint32_t seed = 0;
  std::string productVersion;
  std::vector<DemoMarker> markers;
  int totalUpdates = 0;
};

// The whole file: the header as given (the marker block only for versions above 1), then the
// stream's bytes.
std::vector<uint8_t> BuildDemoFile(const DemoHeader& header, const Buffer& stream);

// Reads a whole file. Every length is checked against the bytes present, so a damaged file
// is refused with "Invalid demo file." and never read past its end; a file of another
// product version is refused naming that version. On success the stream holds the recorded
// bytes, rewound.
bool ParseDemoFile(const std::vector<uint8_t>& file, const std::string& productVersion,
                   DemoHeader* header, Buffer* stream, std::string* error);

} // namespace Lark
