/*
 * Turns XML text from a file, a memory buffer or a string into one token per ReadElement call: a
 * start tag with its attributes, an end tag, a text run or an instruction, with comments skipped.
 * Every byte goes through ReadByte, which serves the pushBack stack before the input, so the
 * parser can return a '<' or inject a synthesized end tag. sectionPath holds the open element
 * names joined by '/', with depth bounded by kMaxXmlDepth; end tags must match its last name.
 * Errors go through Fail into failed and errorText; one of the Open calls must come first to reset
 * state.
 */
#include "lark/resources/XMLParser.h"

#include "lark/base/Common.h"
#include "lark/base/XmlDepth.h"
#include "lark/imagelib/CxMemFile.h"
#include "platform/Files.h"

namespace Lark {
namespace {

bool IsWhitespace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool EndsWith(const std::string& text, const char* tail, size_t length) {
  return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

} // namespace

XMLParser::XMLParser() = default;

XMLParser::~XMLParser() {
  if (file)
    std::fclose(file);
}

// OpenString passes setName false, so the earlier file name stays for messages.
void XMLParser::StartInput(const std::string& name, bool setName) {
  if (setName)
    fileName = name;
  sectionPath.clear();
  depth = 0;
  line = 1;
  failed = false;
  errorText.clear();
}

bool XMLParser::OpenFile(const std::string& name) {
  if (file)
    std::fclose(file);
  file = std::fopen(platform::NativePath(name).c_str(), "r");
  if (!file) {
    line = 0;
    errorText = "Unable to open file " + name;
    failed = true;
    return false;
  }
  StartInput(name, true);
  return true;
}

bool XMLParser::OpenBuffer(const uint8_t* data, int length, const std::string& name) {
  // The stream only reads; it never writes into or frees the caller's bytes.
  memoryStream = std::make_unique<CxMemFile>(const_cast<uint8_t*>(data), data ? length : 0);
  StartInput(name, true);
  return true;
}

void XMLParser::OpenString(const std::string& text) {
  StartInput(std::string(), false);
  // Stored reversed because ReadByte pops from the back: "ab" is held as "ba" and yields 'a'
  // first.
  pushBack.assign(text.rbegin(), text.rend());
}

int XMLParser::ReadByte() {
  int c = -1;
  // Pushed-back bytes come first, then the file, then the memory stream; -1 when none is left.
  // Lines are counted on every line feed, pushed-back ones included.
  if (!pushBack.empty()) {
    c = static_cast<unsigned char>(pushBack.back());
    pushBack.pop_back();
  } else if (file) {
    c = std::fgetc(file);
    if (c == EOF)
      c = -1;
    // A file is read as text: a carriage return before a line feed is dropped.
    if (c == '\r') {
      const int next = std::fgetc(file);
      if (next == '\n')
        c = '\n';
      else if (next != EOF)
        std::ungetc(next, file);
    }
  } else if (memoryStream) {
    c = static_cast<int>(memoryStream->GetC());
  }
  if (c == '\n')
    ++line;
  return c;
}

bool XMLParser::Fail(const std::string& message) {
  failed = true;
  errorText = message;
  return false;
}

bool XMLParser::AddAttribute(XMLItem* item, const std::string& name, const std::string& value) {
  // A repeated name overwrites the value, is listed again in attributeOrder and returns false; the
  // "/" of <a b="1" /> is stored but kept out of the order.
  auto [it, inserted] = item->attributes.insert_or_assign(name, value);
  if (name != "/")
    item->attributeOrder.push_back(&*it);
  return inserted;
}

// False at a clean end with no token begun, which leaves failed unset, or after Fail.
bool XMLParser::ReadElement(XMLItem* item) {
  for (;;) {
    item->type = XMLItem::None;
    item->section = sectionPath;
    item->value.clear();
    item->attributes.clear();
    item->attributeOrder.clear();
    item->instruction.clear();

    // quoteClosed marks that a quoted value ended, so an empty value like "" still counts as
    // given.
    bool inQuote = false, pendingSpace = false, quoteClosed = false;
    bool inAttributes = false, afterEquals = false;
    std::string attrName, attrValue, lastName;
    std::string& value = item->value;

    auto completeAttribute = [&] {
      AddAttribute(item, XmlDecode(attrName), XmlDecode(attrValue));
      attrName.clear();
      attrValue.clear();
      lastName.clear();
      afterEquals = false;
    };

    // Stores one content byte into the token (the tag name, an attribute or the text).
    auto store = [&](unsigned char c) {
      if (item->type == XMLItem::None)
        item->type = XMLItem::Text;
      // Whitespace in text and end tags collapses to one space and vanishes at both ends: "  a   b
      // " yields "a b".
      if (item->type == XMLItem::TagEnd || item->type == XMLItem::Text) {
        if (pendingSpace) {
          value += ' ';
          pendingSpace = false;
        }
        value += static_cast<char>(c);
        return;
      }
      // Inside a start tag.
      if (pendingSpace) {
        // The first space after the tag name opens the attributes; later ones complete the current
        // one unless they sit around its '='. For <img id = "x" w="1"> the spaces beside '=' keep
        // id open and the one before w completes id="x".
        if (!inAttributes) {
          inAttributes = true;
          afterEquals = false;
        } else {
          bool spaceBeforeEquals = c == '=' && !afterEquals;
          // For a="" b="1" the value stays empty, so only quoteClosed lets the space after ""
          // complete a.
          bool spaceAfterEquals = afterEquals && attrValue.empty() && !quoteClosed;
          if (!spaceBeforeEquals && !spaceAfterEquals)
            completeAttribute();
        }
        pendingSpace = false;
      }
      if (!inAttributes) {
        value += static_cast<char>(c);
      } else if (c == '=') {
        afterEquals = true;
        quoteClosed = false;
      } else if (afterEquals) {
        attrValue += static_cast<char>(c);
      } else {
        attrName += static_cast<char>(c);
      }
    };

    bool complete = false;
    while (!complete) {
      int read = ReadByte();
      if (read < 0) {
        if (item->type == XMLItem::None)
          return false;
        return Fail("Unexpected End of File");
      }
      unsigned char c = static_cast<unsigned char>(read);

      if (item->type == XMLItem::Comment) {
        item->instruction += static_cast<char>(c);
        // The comment text gathers in instruction until it ends with "-->", which is cut off.
        if (c == '>' && EndsWith(item->instruction, "-->", 3)) {
          item->instruction.resize(item->instruction.size() - 3);
          complete = true;
        }
        continue;
      }
      if (item->type == XMLItem::Instruction) {
        // The first non-blank run after "<?" is the target in value; from the first blank on,
        // bytes go to instruction: <?xml version="1.0"?> gives "xml" and " version="1.0"".
        std::string& target =
            item->instruction.empty() && !IsWhitespace(c) ? value : item->instruction;
        target += static_cast<char>(c);
        if (c == '>' && EndsWith(target, "?>", 2)) {
          target.resize(target.size() - 2);
          complete = true;
        }
        continue;
      }
      bool inTag = item->type == XMLItem::TagStart || item->type == XMLItem::TagEnd;
      // Quotes are dropped inside tags and kept in text.
      if (c == '"') {
        inQuote = !inQuote;
        if (!inQuote)
          quoteClosed = true;
        if (!inTag)
          store(c);
        continue;
      }
      if (inQuote) {
        store(c);
        continue;
      }
      if (c == '<') {
        if (item->type == XMLItem::Text) {
          // The '<' that ends a text run is returned so the next call starts its tag.
          pushBack.push_back('<');
          complete = true;
          continue;
        }
        if (item->type == XMLItem::None) {
          item->type = XMLItem::TagStart;
          continue;
        }
        return Fail("Unexpected '<'");
      }
      if (c == '>') {
        if (item->type == XMLItem::TagStart) {
          bool selfClosing = false;
          // <a b="1" /> leaves attrName "/"; <br/> leaves "br/" in value; <a b="1"/> leaves "1/"
          // in b. Each case drops the slash.
          if (attrName == "/") {
            selfClosing = true;
          } else {
            if (!attrName.empty()) {
              std::string name = XmlDecode(attrName);
              lastName = name;
              AddAttribute(item, name, XmlDecode(attrValue));
              attrName.clear();
              attrValue.clear();
            }
            if (!lastName.empty()) {
              std::string last = item->attributes[lastName];
              if (!last.empty() && last.back() == '/') {
                last.pop_back();
                AddAttribute(item, lastName, XmlDecode(last));
                selfClosing = true;
              }
            } else if (!value.empty() && value.back() == '/') {
              value.pop_back();
              selfClosing = true;
            }
          }
          // A self-closing tag comes back as a start tag, and its end tag is pushed back reversed
          // so the next call reads "</name>" and pops the path.
          if (selfClosing) {
            std::string closing = "</" + value + ">";
            pushBack.insert(pushBack.end(), closing.rbegin(), closing.rend());
            attrName.clear();
          }
          // No file of ours nests this deep; deeper text is damaged or hostile.
          if (++depth > kMaxXmlDepth)
            return Fail("Elements nested deeper than " + std::to_string(kMaxXmlDepth) + " levels");
          // The item's section was copied at the start, so a start tag carries its parent's path.
          if (!sectionPath.empty())
            sectionPath += '/';
          sectionPath += value;
          complete = true;
          continue;
        }
        if (item->type == XMLItem::TagEnd) {
          // With "Resources/Image", </Image> matches and leaves "Resources"; a top-level name has
          // no slash and is erased from 0.
          size_t slash = sectionPath.rfind('/');
          if (slash == std::string::npos && sectionPath.empty())
            return Fail("Unexpected End");
          std::string component =
              slash == std::string::npos ? sectionPath : sectionPath.substr(slash + 1);
          if (component != value)
            return Fail("End '" + value + "' Doesn't Match Start '" + component + "'");
          sectionPath.erase(slash == std::string::npos ? 0 : slash);
          --depth;
          complete = true;
          continue;
        }
        return Fail("Unexpected '>'");
      }
      if (item->type == XMLItem::TagStart && value.empty() && (c == '/' || c == '?')) {
        item->type = c == '/' ? XMLItem::TagEnd : XMLItem::Instruction;
        continue;
      }
      if (IsWhitespace(c)) {
        if (!value.empty())
          pendingSpace = true;
        // A comment is recognized once "<!--" is followed by whitespace.
        if (item->type == XMLItem::TagStart && value == "!--")
          item->type = XMLItem::Comment;
        continue;
      }
      // Other control bytes fail; bytes from 0x80 up are stored unchanged.
      if (c < 0x21)
        return Fail("Illegal Character");
      store(c);
    }

    if (!attrName.empty())
      completeAttribute();
    // Names and text are decoded once, after collapsing, as attributes are when completed.
    value = XmlDecode(value);
    // A comment restarts the loop with a fresh item, so callers never get one.
    if (item->type != XMLItem::Comment)
      return true;
  }
}

} // namespace Lark
