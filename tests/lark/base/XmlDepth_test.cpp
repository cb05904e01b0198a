/*
 * Tests XmlDepthProblem, which returns an empty string when a text's element nesting stays within
 * the bound, 32 levels unless a limit is passed, and otherwise a message naming the bound and the
 * line. ParsedDepth measures what TinyXML actually builds, so random texts can show that nothing
 * the check accepts parses deeper than the bound.
 */
#include "lark/base/XmlDepth.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& part, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += part;
  return text;
}

// The deepest element of a parsed document, walked without recursion.
int ParsedDepth(const TiXmlDocument& document) {
  int deepest = 0;
  // An explicit stack of node and depth pairs, so a deep document cannot exhaust the call stack;
  // the document is depth 0 and only child elements are counted.
  std::vector<std::pair<const TiXmlNode*, int>> open{{&document, 0}};
  while (!open.empty()) {
    auto [node, depth] = open.back();
    open.pop_back();
    for (const TiXmlElement* child = node->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      deepest = std::max(deepest, depth + 1);
      open.emplace_back(child, depth + 1);
    }
  }
  return deepest;
}

TEST(XmlDepthTest, AcceptsTheShapesOfTheGamesFiles) {
  // Tags inside comments, CDATA and attribute values must not count, and an empty or tag-free text
  // has nothing to refuse.
  const char* kFiles[] = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Players current=\"Ann\"><Player name=\"Ann\">"
      "<Slot id=\"0\" name=\"a, b, 3 Lives, $10\"/></Player></Players>",
      "<!-- <a><a><a> commented out --><Levels><Level id='1'><SubLevel a=b/></Level></Levels>",
      "<root><![CDATA[<a><a><a><a>]]><file name=\"x\" path=\"\"/></root>",
      "<!DOCTYPE x><a x=\">\" y='/>'><b/></a>",
      "",
      "plain text",
  };
  for (const char* text : kFiles)
    EXPECT_EQ(Lark::XmlDepthProblem(text), "") << text;
  // Exactly 32 levels is still accepted; the 33 levels case below is refused.
  EXPECT_EQ(Lark::XmlDepthProblem(Repeat("<a>", 32) + Repeat("</a>", 32)), "");
}

// Each text nests far deeper than the bound in the reading of a recursive parser, some
// behind constructs that a plain count of "<" and "</" would get wrong.
TEST(XmlDepthTest, RefusesDeepNestingHoweverItIsWritten) {
  // End tags hidden in comments, CDATA, values or declarations must not lower the count, stray end
  // tags at the start must not cancel later openings, and the pack index has the shape SFOperator
  // refuses.
  const std::vector<std::pair<const char*, std::string>> kHostile = {
      {"plain", Repeat("<a>", 5000)},
      {"closed", Repeat("<a>", 5000) + Repeat("</a>", 5000)},
      {"33 levels", Repeat("<a>", 33)},
      {"end tags hidden in comments", Repeat("<a><!--</a></a>-->", 5000)},
      {"end tags hidden in CDATA", Repeat("<a><![CDATA[</a></a>]]>", 5000)},
      {"self-closing look inside a value", Repeat("<a x=\"/>\">", 5000)},
      {"end tags inside values", Repeat("<a x='</a></a>'>", 5000)},
      {"end tags inside the declaration", Repeat("<a><?xml version=\"</a></a>\"?>", 5000)},
      {"byte-order marks in a tag", Repeat("<a x=\"1\" \xEF\xBB\xBF y=\"</a></a>\">", 5000)},
      {"stray end tags first", Repeat("</a>", 5000) + Repeat("<a>", 5000)},
      {"pack index", "<root>" + Repeat("<file>", 4000)},
  };
  for (const auto& [name, text] : kHostile)
    EXPECT_NE(Lark::XmlDepthProblem(text), "") << name;
  const std::string problem = Lark::XmlDepthProblem("<a>\n<b>\n" + Repeat("<c>", 40));
  EXPECT_NE(problem.find("deeper than 32 levels"), std::string::npos) << problem;
  EXPECT_NE(problem.find("line 3"), std::string::npos) << problem;
}

// Random texts made of the pieces that change how tags are read: whatever the count lets
// through, TinyXML parses no deeper than the bound.
TEST(XmlDepthTest, NothingItLetsThroughParsesDeeperThanTheBound) {
  const std::vector<std::string> kPieces = {"<a>",     "</a>",
                                            "<a/>",    "<a x=\"",
                                            "<a x='",  "\"",
                                            "'",       ">",
                                            "/>",      "<!--",
                                            "-->",     "<![CDATA[",
                                            "]]>",     "<?xml version=\"",
                                            "?>",      "<!",
                                            " ",       "\xEF\xBB\xBF",
                                            "<b y=z>", "=",
                                            "text",    "&#x3c;",
                                            "</b>",    "<_c\n",
                                            "/"};
  std::mt19937 random(61);
  int accepted = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    // Each text has 20 to 219 pieces.
    const int pieces = 20 + static_cast<int>(random() % 200);
    for (int i = 0; i < pieces; ++i)
      text += kPieces[random() % kPieces.size()];
    // A low bound makes random texts cross it often, so both outcomes occur.
    const int limit = 4;
    if (!Lark::XmlDepthProblem(text, limit).empty())
      continue;
    ++accepted;
    TiXmlDocument document;
    // Only accepted texts are parsed; the check may refuse more than the parser would nest, but an
    // accepted text must never parse deeper.
    document.Parse(text.c_str());
    EXPECT_LE(ParsedDepth(document), limit) << text;
  }
  // More than 100 of the 4000 texts must be accepted, or the comparison would test almost nothing.
  EXPECT_GT(accepted, 100);
}

} // namespace
