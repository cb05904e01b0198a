/*
 * Checks the text forms of save fields: id lists where each number ends with a comma, upgrade
 * lists where each item ends with a semicolon, the writers that produce them, and ReadSaveInt. The
 * parsers keep only items that end with their separator, so what the writers produce reads back
 * unchanged.
 */
#include "game/data/SaveFormats.h"

#include "game/data/ListFormats.h"

#include <gtest/gtest.h>

#include <climits>

TEST(SaveFormats, IdListEndsEveryNumberWithAComma) {
  struct Case {
    const char* text;
    std::vector<int> ids;
  };
  // Traced: "1,2" gives {1} because "2" has no comma after it; " -4,x," gives -4 for the number
  // with the leading space and 0 for "x".
  const Case cases[] = {
      {"1,2,3,", {1, 2, 3}}, {"1,2", {1}}, {"", {}}, {"0,3,", {0, 3}}, {" -4,x,", {-4, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseIdList(c.text), c.ids) << c.text;
}

TEST(SaveFormats, UpgradesEndEveryItemWithASemicolon) {
  EXPECT_EQ(ParseOwnedUpgrade("g1,2"), (OwnedUpgrade{"g1", 2, false}));
  EXPECT_EQ(ParseOwnedUpgrade("2"), (OwnedUpgrade{"", 2, false}));
  // The text between the last two commas is the guid.
  EXPECT_EQ(ParseOwnedUpgrade("a,b,3"), (OwnedUpgrade{"b", 3, false}));
  const std::vector<OwnedUpgrade> two = {{"g1", 2, false}, {"g2", 1, false}};
  EXPECT_EQ(ParseOwnedUpgrades("g1,2;g2,1;"), two);
  // The trailing item without its ";" is dropped.
  EXPECT_EQ(ParseOwnedUpgrades("a,1;b,2"), (std::vector<OwnedUpgrade>{{"a", 1, false}}));
}

TEST(SaveFormats, WritersReadBack) {
  EXPECT_EQ(FormatIdList({0, 3}), "0,3,");
  EXPECT_EQ(FormatIdList({}), "");
  const std::vector<OwnedUpgrade> two = {{"g1", 2, false}, {"g2", 1, false}};
  EXPECT_EQ(FormatOwnedUpgrades(two), "g1,2;g2,1;");
  EXPECT_EQ(ParseOwnedUpgrades(FormatOwnedUpgrades(two)), two);
}

TEST(SaveFormats, NumbersReadLikeAtoiButClampInsteadOfOverflowing) {
  EXPECT_EQ(ReadSaveInt("  42abc"), 42);
  EXPECT_EQ(ReadSaveInt("-7"), -7);
  EXPECT_EQ(ReadSaveInt("x"), 0);
  // Twenty digits are beyond the int range, so the result clamps to INT_MAX or INT_MIN instead of
  // wrapping.
  EXPECT_EQ(ReadSaveInt("99999999999999999999"), INT_MAX);
  EXPECT_EQ(ReadSaveInt("-99999999999999999999"), INT_MIN);
  EXPECT_EQ(ReadSaveInt("-2147483648"), INT_MIN);
}
