/*
 * Checks two families of list readers. The Parse forms are lenient: they keep every entry closed
 * by its separator and silently drop whatever follows the last one. The Read forms accept spaces
 * and negative numbers, but they refuse a malformed list whole, leave the output container as it
 * was and write a problem text that names the offending entry.
 */
#include "game/data/ListFormats.h"

#include <gtest/gtest.h>

namespace {

TEST(ListFormatsTest, LenientFormsIgnoreTextAfterTheLastSeparator) {
  EXPECT_EQ(ParsePointList("10,20;30,40;"), (PointList{{10, 20}, {30, 40}}));
  // Without a closing ';' the pair "30,40" is dropped, leaving one point.
  EXPECT_EQ(ParsePointList("10,20;30,40"), (PointList{{10, 20}}));
  EXPECT_EQ(ParseIdList("1,2,3,"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ParseIdList("4,7"), (std::vector<int>{4}));
  EXPECT_TRUE(ParseIdList("").empty());

  std::vector<BonusRule> rules;
  // Rules take the kind passed to their call and are appended. Here "news,-1" is lost for lacking
  // its ';', and the second call grows the vector from one rule to two.
  ParseBonusRules(0, "cartoon,1;news,-1", rules);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].mKind, 0);
  EXPECT_EQ(rules[0].mName, "cartoon");
  EXPECT_EQ(rules[0].mAmount, 1);
  ParseBonusRules(1, "granny,2;", rules);
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[1].mKind, 1);
  EXPECT_EQ(rules[1].mName, "granny");
}

TEST(ListFormatsTest, CheckedFormsReadWellWrittenLists) {
  std::string problem;
  PointList points;
  // The checked form accepts spaces around numbers and separators.
  ASSERT_TRUE(ReadPointList("0,50; 2 , 25 ;", points, problem)) << problem;
  EXPECT_EQ(points, (PointList{{0, 50}, {2, 25}}));
  PointList none;
  // Empty text is a well-written empty list, not an error.
  EXPECT_TRUE(ReadPointList("", none, problem));
  EXPECT_TRUE(none.empty());

  std::vector<int> ids;
  ASSERT_TRUE(ReadIdList("1,2,-3,", ids, problem)) << problem;
  EXPECT_EQ(ids, (std::vector<int>{1, 2, -3}));

  std::vector<BonusRule> rules;
  ASSERT_TRUE(ReadBonusRules(0, "cartoon,1;news,-1;", rules, problem)) << problem;
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[1].mName, "news");
  EXPECT_EQ(rules[1].mAmount, -1);
}

// Each bad list is refused whole, the output untouched, with the entry named.
TEST(ListFormatsTest, CheckedFormsRefuseBadListsNamingTheEntry) {
  struct Case {
    const char* kind;
    const char* text;
    const char* named;
  } cases[] = {
      {"points", "10,20;30,40", "\"30,40\" after the last ';'"},
      {"points", "10;", "entry \"10\""},
      {"points", "1,2,3;", "entry \"1,2,3\""},
      {"points", "5,x;", "entry \"5,x\""},
      {"points", "1.5,2;", "entry \"1.5,2\""},
      {"points", ";", "entry \"\""},
      {"ids", "1,2", "\"2\" after the last ','"},
      {"ids", "1,,", "entry \"\""},
      {"ids", "a,", "entry \"a\""},
      {"rules", "cartoon,1;news,-1", "\"news,-1\" after the last ';'"},
      {"rules", "cartoon;", "entry \"cartoon\""},
      {"rules", ",1;", "entry \",1\""},
      {"rules", "cartoon,many;", "entry \"cartoon,many\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    bool read = false;
    std::string kind = c.kind;
    if (kind == "points") {
      // Each output starts with one sentinel element, so a size of one afterwards shows the
      // refused read neither cleared nor appended to it.
      PointList points{{9, 9}};
      read = ReadPointList(c.text, points, problem);
      EXPECT_EQ(points.size(), 1u);
    } else if (kind == "ids") {
      std::vector<int> ids{9};
      read = ReadIdList(c.text, ids, problem);
      EXPECT_EQ(ids.size(), 1u);
    } else {
      std::vector<BonusRule> rules(1);
      read = ReadBonusRules(0, c.text, rules, problem);
      EXPECT_EQ(rules.size(), 1u);
    }
    EXPECT_FALSE(read);
    EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
  }
}

} // namespace
