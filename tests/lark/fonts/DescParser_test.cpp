/*
 * Tests DescParser through RecordingParser, whose ExecuteCommand logs each command as its starting
 * line and list text, keeps Define values and stops loading on Fail. LoadText and LoadFile split
 * text into commands at semicolons, then into tokens and nested lists, while the parameter readers
 * turn one value into numbers, strings or lists, looking bare words up among the stored defines.
 */
#include "lark/fonts/DescParser.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lark {
namespace {

// Records each command as text with the line it began on; "Define" stores a define.
class RecordingParser : public DescParser {
public:
  // params is the command as a list whose first element is the command word.
  bool ExecuteCommand(ListDataElement& params) override {
    mCommands.push_back(std::to_string(mCurrentLineNum) + ":" + ValueToText(&params));
    // The cast relies on the parser refusing a command that starts with a list, the Missing
    // Command case.
    const auto* word = static_cast<SingleDataElement*>(params.mElementVector[0].get());
    if (word->mString == "Define" && params.mElementVector.size() == 3) {
      // Names are stored uppercased, so lookups such as pair or Nest match whatever their case;
      // the value is cloned because params does not outlive the call.
      mDefineMap[StringToUpperForTest(ValueToText(params.mElementVector[1].get()))] =
          params.mElementVector[2]->Clone();
    }
    // Returning false stops the load: in the last case Never is not recorded.
    return word->mString != "Fail";
  }
  static std::string StringToUpperForTest(std::string text) {
    for (char& c : text)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }
  std::vector<std::string> mCommands;
};

TEST(DescParserTest, CommandsCommentsQuotesAndLists) {
  struct Case {
    const char* text;
    bool result;
    std::vector<std::string> commands;
    const char* error;
  };
  // A command is numbered by the line it starts on, so CreateLayer after two empty lines is 3. A #
  // where a command would begin comments out the rest of the line even past a semicolon, while #2
  // inside a command is a token, and runs of semicolons make no commands.
  const Case cases[] = {
      {"Define SIZE 12;\nSetDefaultPointSize 12",
       true,
       {"1:(Define, SIZE, 12)", "2:(SetDefaultPointSize, 12)"},
       ""},
      {"LayerSetOffset Main (0, -2);", true, {"1:(LayerSetOffset, Main, (0, -2))"}, ""},
      {"SetCharMap ('a', 'b') (A, B);", true, {"1:(SetCharMap, ('a', 'b'), (A, B))"}, ""},
      {"\n\nCreateLayer\n  Main\r\n  Other;", true, {"3:(CreateLayer, Main, Other)"}, ""},
      {"  # a comment; still a comment\nA 1; # after a command\nB #2;",
       true,
       {"2:(A, 1)", "3:(B, #2)"},
       ""},
      {"Text \"a;b,c\" 'x\\'y;' d\\ e;", true, {"1:(Text, \"a;b,c\", 'x'y;', d e)"}, ""},
      {"Empty ();;;  ;", true, {"1:(Empty, ())"}, ""},
      {"abc(1)", false, {}, "Unexpected List Start"},
      {"( 1, 2 ))", false, {}, "Unexpected List End"},
      {"( 1", false, {}, "Unterminated List"},
      {"(1) 2", false, {}, "Missing Command"},
      {"Say 'open", false, {}, "Unterminated Single Quotes"},
      {"Say \"open", false, {}, "Unterminated Double Quotes"},
      {"First; Fail; Never", false, {"1:(First)", "1:(Fail)"}, ""},
  };
  for (const Case& c : cases) {
    RecordingParser parser;
    // Parse errors stop before any command runs; a failure returned by ExecuteCommand leaves the
    // error text empty.
    EXPECT_EQ(parser.LoadText(c.text), c.result) << c.text;
    EXPECT_EQ(parser.mCommands, c.commands) << c.text;
    EXPECT_EQ(parser.GetErrorText(), c.error) << c.text;
    // The current command line is back to 0 after every load.
    EXPECT_EQ(parser.GetCommandLine(), 0);
  }

  RecordingParser parser;
  // An empty buffer fails, unlike an empty file.
  EXPECT_FALSE(parser.LoadText("")) << "an empty buffer";
}

TEST(DescParserTest, FilesRunLikeBuffers) {
  larktest::TempFolder folder;
  RecordingParser parser;
  // An empty file succeeds with no commands; mCommands keeps accumulating across loads.
  EXPECT_TRUE(parser.LoadFile(folder.Write("empty.txt", "")));
  // The last command runs without a closing semicolon, and CR LF counts as one line break.
  EXPECT_TRUE(parser.LoadFile(folder.Write("last.txt", "A 1;\r\nB 2")));
  EXPECT_EQ(parser.mCommands, (std::vector<std::string>{"1:(A, 1)", "2:(B, 2)"}));
  EXPECT_FALSE(parser.LoadFile(folder.File("missing.txt")));
  // A missing file fails without an error text.
  EXPECT_EQ(parser.GetErrorText(), "");
}

TEST(DescParserTest, ParameterReadersResolveQuotesAndDefines) {
  RecordingParser parser;
  // Word's value uses a doubled single quote for one quote inside single quotes.
  ASSERT_TRUE(parser.LoadText("Define Pair (1, 2); Define Word 'it''s'; Define Nest (a, (1))"));

  EXPECT_EQ(DescParser::StripQuotes("'a''b'"), "a'b");
  EXPECT_EQ(DescParser::StripQuotes("''''"), "'''");
  EXPECT_EQ(DescParser::StripQuotes("\"x'y\""), "x'y");
  EXPECT_EQ(DescParser::StripQuotes("plain"), "plain");
  // Numbers and quoted strings are literals; a bare word is not, and is looked up as a define.
  EXPECT_TRUE(DescParser::IsLiteralToken("-3"));
  EXPECT_TRUE(DescParser::IsLiteralToken("'a'"));
  EXPECT_FALSE(DescParser::IsLiteralToken("Pair"));

  auto tokens = [&](const std::string& text) {
    ListDataElement list;
    EXPECT_TRUE(parser.SplitTokens(text, list, false));
    return list;
  };
  ListDataElement list = tokens("a (b c) d");
  EXPECT_EQ(DescParser::ValueToText(&list), "(a, (b, c), d)");

  std::vector<int> ints;
  // pair finds the define Pair, and its list supplies the numbers.
  EXPECT_TRUE(parser.ValueToInts(tokens("pair").mElementVector[0].get(), &ints));
  EXPECT_EQ(ints, (std::vector<int>{1, 2}));
  // The output is replaced, not appended to; 0x10 reads as 16.
  EXPECT_TRUE(parser.ValueToInts(tokens("(3, 0x10, -4)").mElementVector[0].get(), &ints));
  EXPECT_EQ(ints, (std::vector<int>{3, 16, -4}));
  // A token that is neither a number nor a define fails, with its text quoted in the error.
  EXPECT_FALSE(parser.ValueToInts(tokens("(3, x4)").mElementVector[0].get(), &ints));
  EXPECT_EQ(parser.GetErrorText(), "Unable to Dereference \"x4\"");
  EXPECT_FALSE(parser.ValueToInts(tokens("Pear").mElementVector[0].get(), &ints));
  EXPECT_EQ(parser.GetErrorText(), "Unable to Dereference \"Pear\"");

  std::vector<double> reals;
  EXPECT_TRUE(parser.ValueToDoubles(tokens("(1, 0.5)").mElementVector[0].get(), &reals));
  EXPECT_EQ(reals, (std::vector<double>{1.0, 0.5}));

  std::string text;
  EXPECT_TRUE(parser.ValueToString(tokens("word").mElementVector[0].get(), &text));
  EXPECT_EQ(text, "it's");
  EXPECT_TRUE(parser.ValueToString(tokens("'a b'").mElementVector[0].get(), &text));
  EXPECT_EQ(text, "a b");
  // A define holding a list is not a string.
  EXPECT_FALSE(parser.ValueToString(tokens("pair").mElementVector[0].get(), &text));

  std::vector<std::string> strings;
  EXPECT_FALSE(parser.ValueToStrings(tokens("word").mElementVector[0].get(), &strings))
      << "a defined token is not a list";
  // A nested list fails and leaves strings empty.
  EXPECT_FALSE(parser.ValueToStrings(tokens("nest").mElementVector[0].get(), &strings));
  EXPECT_TRUE(strings.empty());
  // Quotes are removed and a number becomes its text.
  EXPECT_TRUE(parser.ValueToStrings(tokens("('A', \"BC\", 7)").mElementVector[0].get(), &strings));
  EXPECT_EQ(strings, (std::vector<std::string>{"A", "BC", "7"}));

  ListDataElement out;
  EXPECT_TRUE(parser.ValueToDefinedList(tokens("Nest").mElementVector[0].get(), &out));
  EXPECT_EQ(DescParser::ValueToText(&out), "(a, (1))");
  // Word is defined as a single token, not a list, so it fails.
  EXPECT_FALSE(parser.ValueToDefinedList(tokens("Word").mElementVector[0].get(), &out));
}

} // namespace
} // namespace Lark
