#include "game/data/SavePack.h"

#include "lark/base/SFOperator.h"

#include <tinyxml.h>

namespace {

// The game's documents are a few levels deep; anything much deeper is not one of ours.
constexpr int kMaxSaveDepth = 32;

// The deepest element nesting of the text, counted from its tags alone.
int TagDepth(const std::string& text) {
  int depth = 0;
  int deepest = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<' || i + 1 >= text.size())
      continue;
    const char next = text[i + 1];
    if (next == '/') {
      --depth;
    } else if (next != '!' && next != '?') {
      ++depth;
      deepest = std::max(deepest, depth);
      const size_t close = text.find('>', i);
      if (close == std::string::npos)
        break;
      if (close > i && text[close - 1] == '/')
        --depth;
      i = close;
    }
  }
  return deepest;
}

} // namespace

bool WriteSavePack(const std::string& packPath, const std::string& entryName,
                   const std::string& entryPath, const std::string& text) {
  SFOperator pack;
  TiXmlDocument index;
  index.Parse(EmptySaveDocument("root").c_str());
  TiXmlElement file("file");
  file.SetAttribute("name", entryName);
  file.SetAttribute("real_size", 0);
  file.SetAttribute("size", pack.CompressedSize(text));
  file.SetAttribute("position", 0);
  file.SetAttribute("path", entryPath);
  index.RootElement()->InsertEndChild(file);
  SFOperator::PackContents contents;
  contents.index = SFOperator::XmlNodeToString(&index);
  contents.entries.push_back(text);
  contents.fileName = packPath;
  return pack.WritePack(std::move(contents));
}

std::string EmptySaveDocument(const std::string& rootName) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + rootName + "></" + rootName + ">";
}

bool ParseXmlDocument(const std::string& text, TiXmlDocument& document) {
  document.Clear();
  if (TagDepth(text) > kMaxSaveDepth)
    return false;
  document.Parse(text.c_str());
  return !document.Error();
}

bool ParseSaveDocument(const std::string& text, const std::string& rootName,
                       TiXmlDocument& document) {
  if (!ParseXmlDocument(text, document))
    return false;
  const TiXmlElement* root = document.RootElement();
  return root && root->ValueStr() == rootName;
}

std::string PrintCompact(const TiXmlDocument& document) {
  return SFOperator::XmlNodeToString(&document);
}

std::string PrintIndented(const TiXmlDocument& document) {
  TiXmlPrinter printer;
  printer.SetIndent("    ");
  document.Accept(&printer);
  return printer.Str();
}
