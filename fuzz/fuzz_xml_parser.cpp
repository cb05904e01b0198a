// Feeds arbitrary bytes to the XML parser, as a string and as a memory buffer.
#include "lark/resources/XMLParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Lark::XMLItem item;
  {
    Lark::XMLParser parser;
    parser.OpenString(std::string(reinterpret_cast<const char*>(data), size));
    while (parser.ReadElement(&item)) {
    }
  }
  {
    Lark::XMLParser parser;
    parser.OpenBuffer(data, static_cast<int>(size), "fuzz");
    while (parser.ReadElement(&item)) {
    }
  }
  return 0;
}
