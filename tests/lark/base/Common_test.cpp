/*
 * Tests the shared text helpers, together with the path and file utilities: integer, double and
 * hex parsing with their range checks, case, trim and search, comma grouping, FormatString buffer
 * growth, XML entity decoding, path splitting and resolving, recursive folder deletion and file
 * dates. Parsers are given a prefilled output so the tests can see the value each one leaves
 * behind on failure.
 */
#include "lark/base/Common.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include <unistd.h>

namespace Lark {
namespace {

struct IntCase {
  const char* text;
  bool ok;
  int value;
};

TEST(StringToIntTest, AcceptsDecimalAndUnsignedHexOnly) {
  // A lone "-" is accepted as 0. Leading spaces, trailing junk and signed hex are refused.
  const IntCase cases[] = {
      {"-12", true, -12},
      {"0x1F", true, 31},
      {"0XaB", true, 171},
      {"-0x1F", false, 0},
      {"12a", false, 0},
      {"-", true, 0},
      {"", false, 0},
      {"007", true, 7},
      {" 1", false, 0},
      {"1-", false, 0},
      {"0", true, 0},
      // Numbers just inside and just past int's range; hex holds 32 bits as a pattern.
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, INT_MIN},
      {"-2147483649", false, 0},
      {"4294967476", false, 0},
      {"99999999999", false, 0},
      {"0xFFFFFFFF", true, -1},
      {"0x100000000", false, 0},
      {"000000000000000000001", true, 1},
  };
  for (const IntCase& c : cases) {
    // Starting at 99 shows that every failure resets the output to 0.
    int value = 99;
    EXPECT_EQ(StringToInt(c.text, &value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

struct DoubleCase {
  const char* text;
  bool ok;
  double value;
};

TEST(StringToDoubleTest, AcceptsSignDigitsAndOnePoint) {
  // Four hundred nines overflow a double to infinity.
  const std::string tooLong(400, '9');
  const DoubleCase cases[] = {
      {"1.25", true, 1.25},
      {".5", true, 0.5},
      {"1.", true, 1.0},
      {"1e3", false, 0.0},
      {"-2.5", true, -2.5},
      {"", false, 0.0},
      {"1.2.3", false, 0.0},
      {"abc", false, 0.0},
      // Too many digits for a double: infinity is refused, not read.
      {tooLong.c_str(), false, 0.0},
  };
  for (const DoubleCase& c : cases) {
    double value = 99;
    EXPECT_EQ(StringToDouble(c.text, &value), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

TEST(CStringNumbersTest, NeedTheClosingParenthesis) {
  int i = 99;
  // These parsers need a closing parenthesis straight after the number and ignore whatever follows
  // it. An 'f' suffix may stand before the parenthesis.
  EXPECT_TRUE(CStringToInt("12)", &i));
  EXPECT_EQ(i, 12);
  EXPECT_FALSE(CStringToInt("12", &i));
  EXPECT_EQ(i, 0);
  EXPECT_TRUE(CStringToInt("-3) + 4", &i));
  EXPECT_EQ(i, -3);
  EXPECT_FALSE(CStringToInt("4294967476)", &i));
  EXPECT_EQ(i, 0);

  double d = 99;
  EXPECT_TRUE(CStringToDouble("2.5f)", &d));
  EXPECT_DOUBLE_EQ(d, 2.5);
  EXPECT_TRUE(CStringToDouble("0.75)", &d));
  EXPECT_DOUBLE_EQ(d, 0.75);
  EXPECT_FALSE(CStringToDouble("2.5f", &d));
  EXPECT_DOUBLE_EQ(d, 0.0);
}

TEST(HexStringToUIntTest, KeepsDigitsBeforeABadCharacter) {
  unsigned value = 99;
  // An empty string succeeds with 0. A bad character fails but keeps the digits before it, and
  // nine digits fail for overflow.
  EXPECT_TRUE(HexStringToUInt("", &value));
  EXPECT_EQ(value, 0u);
  EXPECT_TRUE(HexStringToUInt("FFffFFff", &value));
  EXPECT_EQ(value, 0xFFFFFFFFu);
  EXPECT_FALSE(HexStringToUInt("12g4", &value));
  EXPECT_EQ(value, 0x12u);
  EXPECT_FALSE(HexStringToUInt("123456789", &value));
}

TEST(TextHelpersTest, CaseTrimSearchAndCommas) {
  EXPECT_EQ(StringToUpper("MiXed 1a"), "MIXED 1A");
  EXPECT_EQ(StringToLower("MiXed 1A"), "mixed 1a");
  EXPECT_EQ(Trim(" \t\r\n "), "");
  EXPECT_EQ(Trim("  a b \n"), "a b");

  EXPECT_EQ(StrFindNoCase("Radeon 9800", "RADEON"), 0);
  EXPECT_EQ(StrFindNoCase("GeForce FX", "fx"), 8);
  // An empty needle matches at 0 in a non-empty string but gives -1 in an empty one.
  EXPECT_EQ(StrFindNoCase("abc", ""), 0);
  EXPECT_EQ(StrFindNoCase("", ""), -1);
  EXPECT_EQ(StrFindNoCase("abc", "abcd"), -1);

  EXPECT_EQ(CommaSeparate(1234567), "1,234,567");
  EXPECT_EQ(CommaSeparate(999), "999");
  EXPECT_EQ(CommaSeparate(1000), "1,000");
  EXPECT_EQ(CommaSeparate(0), "0");
  // Negative numbers give an empty string.
  EXPECT_EQ(CommaSeparate(-5), "");
}

TEST(FormatStringTest, ReturnsLongResultsWhole) {
  EXPECT_EQ(FormatString("%d-%s", 42, "x"), "42-x");
  // Past the 160-character local buffer the text is formatted again from a copy of the
  // arguments; a reused argument list would print garbage or crash here.
  const std::string long200(200, 'q');
  EXPECT_EQ(FormatString("%s|%d|%s", long200.c_str(), 7, "end"), long200 + "|7|end");
  // Exactly 160 characters is the boundary case of the local buffer.
  const std::string exactly160(160, 'a');
  EXPECT_EQ(FormatString("%s", exactly160.c_str()), exactly160);
  const std::string big(100000, 'b');
  EXPECT_EQ(FormatString("%s%s", big.c_str(), big.c_str()).size(), 200000u);
}

TEST(FormatStringTest, CutsOutputBeyondTheLargestBuffer) {
  const std::string huge(1400000, 'h');
  // Output is cut to 1310720 characters, the largest buffer FormatString uses.
  EXPECT_EQ(FormatString("%s", huge.c_str()).size(), 1310720u);
}

TEST(XmlDecodeTest, ReplacesKnownEntities) {
  const std::pair<const char*, const char*> cases[] = {
      {"a&lt;b&gt;c&amp;d", "a<b>c&d"},     {"&foo;x", "&x"}, {"a&b", "a&b"},
      {"&quot;&apos;&nbsp;&cr;", "\"' \n"}, {"&LT;", "&"},    {"&;", "&"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(XmlDecode(in), out) << in;
}

TEST(PathTest, SplitsOnEitherSeparator) {
  EXPECT_EQ(PathFileName("a\\b/c.png"), "c.png");
  EXPECT_EQ(PathFileName("a/b\\c.png"), "c.png");
  EXPECT_EQ(PathFileName("plain"), "plain");
  // Only the last extension is dropped, and a dot in the folder name is ignored.
  EXPECT_EQ(GetFileName("dir.x/name.tar.gz", true), "name.tar");
  EXPECT_EQ(GetFileName("dir.x/noext", true), "noext");
  EXPECT_EQ(GetFileName("a.b.c", true), "a.b");
  EXPECT_EQ(GetFileName("dir/name.png", false), "name.png");
  EXPECT_EQ(GetFileDir("a/b\\c.png", false), "a/b");
  // With true, the separator that ended the folder part is kept, whichever kind it is.
  EXPECT_EQ(GetFileDir("a/b\\c.png", true), "a/b\\");
  EXPECT_EQ(GetFileDir("c.png", true), "");
  // Removes one trailing slash only.
  EXPECT_EQ(RemoveTrailingSlash("dir//"), "dir/");
  EXPECT_EQ(RemoveTrailingSlash("dir"), "dir");
  EXPECT_EQ(AddTrailingSlash("dir", true), "dir\\");
  EXPECT_EQ(AddTrailingSlash("dir", false), "dir/");
  // An existing slash of either kind is kept, and an empty path stays empty.
  EXPECT_EQ(AddTrailingSlash("dir/", true), "dir/");
  EXPECT_EQ(AddTrailingSlash("", true), "");
}

TEST(ResolveRelativePathTest, ResolvesLeadingDotComponents) {
  const struct {
    const char* path;
    const char* base;
    const char* expected;
  } cases[] = {
      {"../img/a.png", "fonts/big/", "fonts/img/a.png"},
      {"x.png", "c:\\fonts", "c:\\fonts\\x.png"},
      {"c:\\a.png", "anything", "c:\\a.png"},
      {"./a/../b.png", "fonts", "fonts/a/../b.png"},
      {"../../x.png", "a/b/", "x.png"},
      {"../x.png", "../", "../../x.png"},
      {"/abs/x.png", "fonts/", "/abs/x.png"},
      {"img/a.png", "fonts\\", "fonts\\img\\a.png"},
      {"a.png", "", "a.png"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveRelativePath(c.path, c.base), c.expected) << c.path << " in " << c.base;
}

TEST(DeleteFolderTreeTest, RemovesNestedAndEmptyFolders) {
  larktest::TempFolder temp;
  temp.Write("tree/a.txt", "a");
  temp.Write("tree/sub/deeper/b.txt", "b");
  std::filesystem::create_directories(temp.File("tree/empty"));
  EXPECT_TRUE(DeleteFolderTree(temp.File("tree")));
  EXPECT_FALSE(std::filesystem::exists(temp.File("tree")));

  std::filesystem::create_directories(temp.File("lonely"));
  // A trailing backslash on the folder path is accepted.
  EXPECT_TRUE(DeleteFolderTree(temp.File("lonely") + "\\"));
  EXPECT_FALSE(std::filesystem::exists(temp.File("lonely")));
}

TEST(DeleteFolderTreeTest, RefusesShortOrMissingFolders) {
  larktest::TempFolder temp;
  // A one-character path is refused without deleting anything.
  EXPECT_FALSE(DeleteFolderTree("x"));
  EXPECT_FALSE(DeleteFolderTree(temp.File("missing")));
}

TEST(DeleteFolderTreeTest, ReportsAPartialFailureButRemovesTheRest) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root may delete from a read-only folder";
  larktest::TempFolder temp;
  temp.Write("tree/locked/kept.txt", "k");
  temp.Write("tree/gone.txt", "g");
  // With only read and execute permission, the locked folder's file cannot be removed. Deletion
  // still clears everything else but returns false.
  std::filesystem::permissions(temp.File("tree/locked"), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
  EXPECT_FALSE(DeleteFolderTree(temp.File("tree")));
  EXPECT_FALSE(std::filesystem::exists(temp.File("tree/gone.txt")));
  EXPECT_TRUE(std::filesystem::exists(temp.File("tree/locked/kept.txt")));
}

TEST(GetFileDateTest, GivesSecondsSinceEpochOrZero) {
  larktest::TempFolder temp;
  std::string path = temp.Write("dated.txt", "x");
  // The file's modification time is set to exactly 1000000000 seconds after the epoch.
  std::filesystem::last_write_time(path,
                                   std::filesystem::file_time_type::clock::from_sys(
                                       std::chrono::sys_seconds(std::chrono::seconds(1000000000))));
  EXPECT_EQ(GetFileDate(path), 1000000000);
  // A missing file gives 0.
  EXPECT_EQ(GetFileDate(temp.File("missing.txt")), 0);
}

} // namespace
} // namespace Lark
