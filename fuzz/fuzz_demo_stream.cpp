// Reads arbitrary bytes as a demo file: the header, then every record of the stream, as the
// player checks them before a replay; the records that pass are then read field by field.
#include "lark/app/DemoFile.h"
#include "lark/app/DemoStream.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  Lark::DemoHeader header;
  Lark::Buffer bytes;
  std::string error;
  // Any product version: the seeds carry "1.0.0", the fuzzer finds the rest.
  if (!Lark::ParseDemoFile(file, "1.0.0", &header, &bytes, &error))
    return 0;
  Lark::DemoStream stream;
  stream.Load(bytes);
  std::string problem;
  if (!stream.Scan(header.totalUpdates, &problem))
    return 0;
  // A sound stream's prefixes are read to its end within its length.
  int records = 0;
  while (!stream.AtEnd() && records < 1 << 20) {
    stream.ReadPrefix(-1);
    stream.TakeRecord();
    ++records;
    if (stream.mShortForm)
      stream.mBuffer.ReadNumBits(stream.mCommand == Lark::DEMO_SHORT_MOUSE_MOVE ? 12 : 4, false);
    else
      break; // long records' fields are walked by Scan itself
  }
  return 0;
}
