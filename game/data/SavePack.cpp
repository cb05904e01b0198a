/*
 * Writes one-entry save packs and parses or prints the XML that save files hold. Every parser here
 * clears the target document and runs the nesting check before TinyXML sees the text.
 * ParseSaveDocument adds a root-name check on top of ParseXmlDocument. ParseDataDocument reports
 * what it refuses instead of staying silent.
 */
#include "game/data/SavePack.h"

#include "game/data/DataError.h"
#include "lark/base/SFOperator.h"
#include "lark/base/XmlDepth.h"

#include <tinyxml.h>

bool WriteSavePack(const std::string& packPath, const std::string& entryName,
                   const std::string& entryPath, const std::string& text) {
  SFOperator pack;
  // Whatever the game writes it must read back, however well the text compresses.
  pack.KeepBlocksReadable();
  // The pack index is itself an XML document. It holds one "file" element naming the entry, its
  // compressed size and the path it lives under, at position 0 since it is the only entry.
  TiXmlDocument index;
  index.Parse(EmptySaveDocument("root").c_str());
  TiXmlElement file("file");
  file.SetAttribute("name", entryName);
  file.SetAttribute("real_size", 0);
  // The size is measured by the same pack object that writes the entry, after KeepBlocksReadable
  // has been set on it.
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
  // Cleared first, so a refused text never leaves a previous document's nodes behind.
  document.Clear();
  if (!Lark::XmlDepthProblem(text).empty())
    return false;
  document.Parse(text.c_str());
  return !document.Error();
}

bool ParseDataDocument(const std::string& fileName, const std::string& text,
                       TiXmlDocument& document) {
  document.Clear();
  std::string problem = Lark::XmlDepthProblem(text);
  // A file that does not parse cannot be used, whatever its reader goes on to do.
  if (!problem.empty()) {
    // A nesting problem is found before parsing, so it has no line to name and 0 is passed.
    ReportDataRefusal(DataErrorText(fileName, 0, "", problem));
    return false;
  }
  document.Parse(text.c_str());
  if (document.Error()) {
    ReportDataRefusal(DataErrorText(fileName, document.ErrorRow(), "", document.ErrorDesc()));
    return false;
  }
  return true;
}

bool ParseSaveDocument(const std::string& text, const std::string& rootName,
                       TiXmlDocument& document) {
  if (!ParseXmlDocument(text, document))
    return false;
  const TiXmlElement* root = document.RootElement();
  // A document without a root element is refused, as is one whose root has another name.
  return root && root->ValueStr() == rootName;
}

std::string PrintCompact(const TiXmlDocument& document) {
  return SFOperator::XmlNodeToString(&document);
}

std::string PrintIndented(const TiXmlDocument& document) {
  TiXmlPrinter printer;
  // Plain save files are indented with four spaces per level.
  printer.SetIndent("    ");
  document.Accept(&printer);
  return printer.Str();
}
