/*
 * Tests the XML parser by flattening each document into one token string and comparing it with the
 * expected text. Each token shows an item's type, value, enclosing section path, instruction and
 * attributes in their listed order. A parse failure appends the parser's error to the string.
 * Separate tests cover reading from files, line counting, reading a caller's buffer and
 * AddAttribute.
 */
#include "lark/resources/XMLParser.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Lark {
namespace {

// Every token as "<type letter><value>@<section>[attributes]", joined by " | ", then
// "!<error>" when parsing failed.
std::string Tokens(XMLParser& parser) {
  std::string out;
  XMLItem item;
  // ReadElement returns false both at the end of input and on failure; the failed flag tells the
  // two apart.
  while (parser.ReadElement(&item)) {
    // The letter is chosen by indexing with item.type, so this order must follow the order of
    // XMLItem's types.
    static const char kLetters[] = "?SETIC";
    if (!out.empty())
      out += " | ";
    out += kLetters[item.type];
    // section is the path of open elements joined by "/", for example "a/b" for an end tag inside
    // a.
    out += item.value + "@" + item.section;
    if (item.type == XMLItem::Instruction)
      out += "{" + item.instruction + "}";
    if (!item.attributeOrder.empty()) {
      out += "[";
      // Order entries point at name-value pairs, so a name listed twice shows its current value
      // twice.
      for (size_t i = 0; i < item.attributeOrder.size(); ++i)
        out +=
            (i ? "," : "") + item.attributeOrder[i]->first + "=" + item.attributeOrder[i]->second;
      out += "]";
    }
  }
  if (parser.failed)
    out += " !" + parser.GetErrorMessage();
  return out;
}

std::string TokensOf(const std::string& text) {
  XMLParser parser;
  parser.OpenString(text);
  return Tokens(parser);
}

struct Case {
  const char* input;
  const char* tokens;
};

TEST(XMLParserTest, TokenizesDocuments) {
  // Each expected string is the whole token stream the parser gives, and an error ends it with "
  // !" and the message.
  const Case cases[] = {
      {"", ""},
      {" \r\n\t ", ""},
      {"<a>  Hello   big  world  </a>", "Sa@ | THello big world@a | Ea@a"},
      {"<a><b x=\"1\" y='2'/></a>", "Sa@ | Sb@a[x=1,y='2',y='2'] | Eb@a/b | Ea@a"},
      {"<a/>", "Sa@ | Ea@a"},
      {"<a />", "Sa@ | Ea@a"},
      {"<a x=\"1\"/>", "Sa@[x=1,x=1] | Ea@a"},
      {"<a x=\"1\" />", "Sa@[x=1] | Ea@a"},
      {"<b x/>", "Sb@[x/=]"},
      {"<a x = \"1\" y=2 z>", "Sa@[x=1,y=2,z=]"},
      {"<a x=\"\" y=\"2\">", "Sa@[x=,y=2]"},
      {"<a v=\"p=q\">", "Sa@[v=pq]"},
      {"<a v=\"<b> /?\">", "Sa@[v=<b> /?]"},
      {"<a v=\"&lt;&amp;\">&lt;b&gt; &foo;</a>", "Sa@[v=<&] | T<b> &@a | Ea@a"},
      {"<a>\"quoted  text\"</a>", "Sa@ | T\"quoted  text\"@a | Ea@a"},
      {"<!-- note --><a/>", "Sa@ | Ea@a"},
      {"<!--note--><a/>", "S!--note--@ | Sa@!--note-- | Ea@!--note--/a"},
      {"<?xml version=\"1.0\"?><r/>", "Ixml@{ version=\"1.0\"} | Sr@ | Er@r"},
      {"\xEF\xBB\xBF<a/>", "T\xEF\xBB\xBF@ | Sa@ | Ea@a"},
      {"<a\r\nx=\"1\"\r\n/>", "Sa@[x=1] | Ea@a"},
      {"<a><b></a>", "Sa@ | Sb@a !End 'a' Doesn't Match Start 'b'"},
      {"</a>", " !Unexpected End"},
      {"<a></a>text", "Sa@ | Ea@a !Unexpected End of File"},
      {"<a><b>", "Sa@ | Sb@a"},
      {"<a <b>", " !Unexpected '<'"},
      {"a>", " !Unexpected '>'"},
      {"<a>\x01</a>", "Sa@ !Illegal Character"},
      {"<a v=\"\x01\">", "Sa@[v=\x01]"},
      {"<a", " !Unexpected End of File"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TokensOf(c.input), c.tokens) << c.input;
}

TEST(XMLParserTest, CountsLinesAndReportsOpenFailures) {
  larktest::TempFolder folder;
  std::string path = folder.Write("doc.xml", "<a>\n<b>\n</c>\n</a>\n");
  XMLParser parser;
  ASSERT_TRUE(parser.OpenFile(path));
  EXPECT_EQ(parser.GetFileName(), path);
  // The line counter starts at 1 and stands at 3 when the mismatched "</c>" on the third line is
  // read.
  EXPECT_EQ(parser.line, 1);
  EXPECT_EQ(Tokens(parser), "Sa@ | Sb@a !End 'c' Doesn't Match Start 'b'");
  EXPECT_EQ(parser.line, 3);

  XMLParser missing;
  EXPECT_FALSE(missing.OpenFile(folder.File("none.xml")));
  EXPECT_TRUE(missing.failed);
  // A failed open sets failed, leaves line at 0 and records no file name.
  EXPECT_EQ(missing.line, 0);
  EXPECT_EQ(missing.GetErrorMessage(), "Unable to open file " + folder.File("none.xml"));
  EXPECT_EQ(missing.GetFileName(), "");
}

// A file is read as text: CR LF arrives as LF, in values as elsewhere; a lone CR stays.
TEST(XMLParserTest, FilesReadCarriageReturnLineFeedAsLineFeed) {
  larktest::TempFolder folder;
  std::string path = folder.Write("doc.xml", "<a v=\"1\r\n2\" w=\"3\r4\">\r\n</a>\r\n");
  XMLParser parser;
  ASSERT_TRUE(parser.OpenFile(path));
  XMLItem item;
  ASSERT_TRUE(parser.ReadElement(&item));
  EXPECT_EQ(item.attributes["v"], "1\n2");
  // A lone CR is neither converted nor counted as a line.
  EXPECT_EQ(item.attributes["w"], "3\r4");
  EXPECT_EQ(parser.line, 2);
  ASSERT_TRUE(parser.ReadElement(&item));
  EXPECT_EQ(item.type, XMLItem::TagEnd);
  EXPECT_FALSE(parser.ReadElement(&item));
  EXPECT_FALSE(parser.failed) << parser.GetErrorMessage();
}

TEST(XMLParserTest, ReadsCallersBufferWithoutTerminator) {
  const std::string document = "<r><i n=\"1\"/></r>";
  const std::string text = document + "<GARBAGE";
  XMLParser parser;
  // The length covers only the document, so the trailing "<GARBAGE" is never read and the buffer
  // needs no terminator.
  ASSERT_TRUE(parser.OpenBuffer(reinterpret_cast<const uint8_t*>(text.data()),
                                static_cast<int>(document.size()), "mem"));
  EXPECT_EQ(parser.GetFileName(), "mem");
  EXPECT_EQ(Tokens(parser), "Sr@ | Si@r[n=1,n=1] | Ei@r/i | Er@r");
}

TEST(XMLParserTest, AddAttributeReportsNewNamesAndSkipsSlashInOrder) {
  XMLItem item;
  EXPECT_TRUE(XMLParser::AddAttribute(&item, "a", "1"));
  // A repeated name returns false, yet its value is replaced and its entry is listed again, so the
  // order holds the same entry twice.
  EXPECT_FALSE(XMLParser::AddAttribute(&item, "a", "2"));
  // "/" returns true but is not added to the order.
  EXPECT_TRUE(XMLParser::AddAttribute(&item, "/", ""));
  EXPECT_EQ(item.attributes["a"], "2");
  ASSERT_EQ(item.attributeOrder.size(), 2u);
  EXPECT_EQ(item.attributeOrder[0], item.attributeOrder[1]);
}

} // namespace
} // namespace Lark
