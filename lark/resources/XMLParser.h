// A small pull tokenizer for the framework's XML files: one token per ReadElement call,
// each carrying the path of the elements that enclose it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CxMemFile;

namespace Lark {

// One token. The caller keeps one item and hands it to ReadElement again and again.
class XMLItem {
public:
  enum Type { None = 0, TagStart = 1, TagEnd = 2, Text = 3, Instruction = 4, Comment = 5 };
  using AttributeMap = std::map<std::string, std::string>;

  int type = None;
  // The open elements joined by "/" when the token began.
  std::string section;
  // Tag name, text, or the target of an instruction; entity-decoded.
  std::string value;
  // The body of an instruction or comment, not decoded.
  std::string instruction;
  AttributeMap attributes;
  // One entry per attribute set (a name set twice appears twice), in the order read.
  std::vector<AttributeMap::value_type*> attributeOrder;
};

class XMLParser {
public:
  XMLParser();
  virtual ~XMLParser();
  XMLParser(const XMLParser&) = delete;
  XMLParser& operator=(const XMLParser&) = delete;

  bool OpenFile(const std::string& name);
  // Reads length bytes at data, which the caller keeps alive until parsing ends.
  bool OpenBuffer(const uint8_t* data, int length, const std::string& name);
  void OpenString(const std::string& text);

  // True with a complete token; false at the end of the input (failed unchanged) or on a
  // parse error (failed set, the error text stored).
  bool ReadElement(XMLItem* item);

  std::string GetFileName() const { return fileName; }
  std::string GetErrorMessage() const { return errorText; }
  // Sets name to value; true when the name was new.
  static bool AddAttribute(XMLItem* item, const std::string& name, const std::string& value);

  // Callers read these two directly to place and detect errors.
  int line = 0;
  bool failed = false;

private:
  int ReadByte();
  bool Fail(const std::string& message);
  void StartInput(const std::string& name, bool setName);

  std::string fileName;
  std::string errorText;
  std::FILE* file = nullptr;
  // Bytes to read before the input, taken from the back.
  std::vector<char> pushBack;
  std::string sectionPath;
  // Elements open at the current point.
  int depth = 0;
  std::unique_ptr<CxMemFile> memoryStream;
};

} // namespace Lark
