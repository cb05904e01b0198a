/*
 * Tests for CustomerCatalog, which loads customers.xml into CustomerKind and GnomeKind records,
 * finds kinds by id or guid, clones them, and draws them by weighted chance. Loaded writes the
 * file and loads it in one step. File() gives two customers, one gnome, and heart slots placed
 * both before and between the customers. A refused file must leave both kind lists empty with one
 * report, while a few bad elements are only reported and skipped and the rest still loads.
 */
#include "game/base/ResourceIds.h"
#include "game/data/CustomerCatalog.h"
#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

using datatest::DataFolder;
using datatest::Names;
using datatest::Reports;

// The five state pictures every customer needs; extra is put into the ID_NORMAL image.
std::string States(const std::string& extra = "") {
  // The five state ids in strip order. ydec is set to each Image's index, so each strip's offset
  // shows which Image it came from.
  const char* names[] = {"ID_NORMAL", "ID_MENU", "ID_HAPPY", "ID_BORED", "ID_EATING"};
  const char* images[] = {"IMAGE_GRANNY", "IMAGE_GRANNY_MENU", "IMAGE_GRANNY_HAPPY",
                          "IMAGE_GRANNY_BORED", "IMAGE_GRANNY_EAT"};
  std::string text;
  // Only the ID_NORMAL Image, i == 0, receives the extra children.
  for (int i = 0; i < 5; ++i)
    text += std::string("<Image id=\"") + names[i] + "\" img=\"" + images[i] +
            "\" cols=\"1\" rows=\"4\" xdec=\"-3\" ydec=\"" + std::to_string(i) +
            "\" scale=\"0.5\">" + (i == 0 ? extra : "") + "</Image>\n";
  return text;
}

// The default gnome targets the froster. Its ID_LINE picture has 6 rows and the sequence 3,2,1,
// and its ID_SMACK picture has 2 rows. Callers swap in the attribute string whole to test one rule
// at a time.
std::string
Gnome(const std::string& attributes = "steal_frame=\"3\" avatar_smack=\"1.5\" guid=\"froster\"") {
  return "<Gnome name=\"Nibbler\" id=\"4\" " + attributes +
         ">\n<Image id=\"ID_LINE\" img=\"IMAGE_CIRCLE\" cols=\"1\" rows=\"6\" xdec=\"5\" "
         "ydec=\"6\" "
         "scale=\"1\"><Sequence frames=\"3,2,1\"/></Image>\n"
         "<Image id=\"ID_SMACK\" img=\"IMAGE_CIRCLE_HL\" cols=\"1\" rows=\"2\" xdec=\"0\" "
         "ydec=\"0\" "
         "scale=\"1\"/></Gnome>\n";
}

// Granny sets every rule attribute and adds two Timings, two Sequences, an Animation curve, a
// Message and an element the loader passes over without a report. The "in" heart slot comes after
// Granny, so her heart row holds only the slots read before her. The second customer has an empty
// name and empty patience, to show the defaults.
std::string File() {
  return "<Customers>\n"
         "<HeartAnimation id=\"heart\" img=\"IMAGE_HEART\" count=\"1\" x=\"2\" y=\"3\"/>\n"
         "<HeartAnimation id=\"flyout\" img=\"IMAGE_HEART_FLY_OUT\" count=\"8\"/>\n"
         "<Customer name=\"Granny\" id=\"2\" guid=\"granny\" start_hearts=\"2\" max_hearts=\"5\" "
         "patience=\"10\" tip=\"3\" cookie=\"1\" menu=\"2.5\" menu_hearts=\"1\" max_layers=\"4\" "
         "tv=\"cartoon,1;news,-1;\" xtrahearts=\"sam,2;\" sound_angry=\"SOUND_CUSTOMER_ANGRY\" "
         "sound_happy=\"\">\n" +
         States(
             "<Timing framestart=\"0\" frameend=\"4\" time=\"0.8\"/><Timing framestart=\"2\" "
             "frameend=\"3\" time=\"0.05\"/><Sequence frames=\"0,1\"/><Sequence frames=\"2,1\"/>") +
         "<Animation curve=\"0,0;3,4;3,10;\" time=\"2\"/><Message xtime=\"atserved\"/><Unknown/>"
         "</Customer>\n"
         "<HeartAnimation id=\"in\" img=\"IMAGE_HEART_IN\" count=\"4\"/>\n"
         "<Customer name=\"\" id=\"0\" patience=\"\">" +
         States() + "<Message xtime=\"7\"/></Customer>\n" + Gnome() + "</Customers>";
}

struct Loaded {
  explicit Loaded(const std::string& text = File()) {
    folder.Write("MainConfig/customers.xml", text);
    ok = catalog.Load(folder.Config(), "MainConfig/customers.xml");
  }
  DataFolder folder;
  Reports reports;
  CustomerCatalog catalog;
  bool ok = false;
};

// Turns a resource name into its number and fails the test when the name is unknown.
int Id(const char* name) {
  ResourceId id;
  EXPECT_TRUE(FindResourceId(name, id));
  return int(id);
}

TEST(CustomerCatalogTest, ReadsCustomerKindsWithTheirStripsRulesAndHearts) {
  Loaded loaded;
  ASSERT_TRUE(loaded.ok);
  EXPECT_TRUE(loaded.reports.Empty());
  ASSERT_EQ(loaded.catalog.mTypes.size(), 2u);
  const CustomerKind& granny = *loaded.catalog.mTypes[0];
  EXPECT_EQ(granny.mName, "Granny");
  EXPECT_EQ(granny.mId, 2);
  EXPECT_EQ(granny.mGuid, "granny");
  EXPECT_EQ(granny.mStartHearts, 2);
  EXPECT_EQ(granny.mMaxHearts, 5);
  EXPECT_EQ(granny.mPatience, 10);
  EXPECT_EQ(granny.mTip, 3);
  EXPECT_EQ(granny.mCookieHearts, 1);
  EXPECT_FLOAT_EQ(granny.mMenuTime, 2.5f);
  EXPECT_EQ(granny.mMenuHearts, 1);
  EXPECT_EQ(granny.mMaxLayers, 4);
  EXPECT_FLOAT_EQ(granny.mEatTime, 2.0f);
  // Patience 10 and two starting hearts: just below three hearts of mood.
  EXPECT_FLOAT_EQ(granny.mMood, 29.99f);
  // "atserved" is not a number, and the message time reads as 0; the plain kind's "7" reads as 7.
  EXPECT_EQ(granny.mMessageTime, 0);
  EXPECT_EQ(granny.mHappySound, -1); // empty: none

  for (int s = 0; s < kCustomerStates; ++s) {
    EXPECT_EQ(granny.mStrips[size_t(s)].mRows, 4);
    EXPECT_FLOAT_EQ(granny.mStrips[size_t(s)].mOffset.first, -3);
    EXPECT_FLOAT_EQ(granny.mStrips[size_t(s)].mOffset.second, float(s));
    EXPECT_FLOAT_EQ(granny.mStrips[size_t(s)].mScale, 0.5f);
  }
  EXPECT_EQ(granny.mStrips[ID_EATING].mImageId, Id("IMAGE_GRANNY_EAT"));
  const auto& timings = granny.mStrips[ID_NORMAL].mTimings;
  ASSERT_EQ(timings.size(), 2u);
  // The first Timing spans frames 0 to 4, four frames over 0.8 s, so 0.2 s a frame. The second
  // spans 2 to 3, one frame, so 0.05 s.
  EXPECT_FLOAT_EQ(timings[0].mSecondsPerFrame, 0.2f);
  EXPECT_EQ(timings[1].mFrameStart, 2);
  EXPECT_FLOAT_EQ(timings[1].mSecondsPerFrame, 0.05f);
  // Both sequences as one list, the last frame first.
  EXPECT_EQ(granny.mStrips[ID_NORMAL].mSequence, (std::vector<int>{1, 2, 1, 0}));
  EXPECT_TRUE(granny.mStrips[ID_MENU].mSequence.empty());

  // Three rules: cartoon and news from tv, then sam from xtrahearts, which is stored with kind 1.
  ASSERT_EQ(granny.mBonusRules.size(), 3u);
  EXPECT_EQ(granny.mBonusRules[1].mName, "news");
  EXPECT_EQ(granny.mBonusRules[1].mAmount, -1);
  EXPECT_EQ(granny.mBonusRules[2].mKind, 1);
  EXPECT_EQ(granny.mBonusRules[2].mName, "sam");

  EXPECT_EQ(granny.mCurve, (PointList{{0, 0}, {3, 4}, {3, 10}}));
  EXPECT_FLOAT_EQ(granny.mCurveTime, 2);
  // The length runs along the points: (0,0) to (3,4) is 5 and (3,4) to (3,10) is 6, so 11 in
  // total.
  EXPECT_FLOAT_EQ(granny.mCurveLength, 11);

  // The hearts row as it stood when the kind was read.
  EXPECT_FLOAT_EQ(granny.mHearts.mSlotPositions[0].first, 2);
  EXPECT_FLOAT_EQ(granny.mHearts.mSlotPositions[0].second, 3);
  // A spacing of 45 holds even though no attribute in the file gives one.
  EXPECT_FLOAT_EQ(granny.mHearts.mSpacing, 45);

  // Empty attributes keep the defaults; patience 0 gives 100 seconds a heart.
  const CustomerKind& plain = *loaded.catalog.mTypes[1];
  // An empty name reads as "None", and a missing max_layers reads as 2.
  EXPECT_EQ(plain.mName, "None");
  EXPECT_EQ(plain.mPatience, 0);
  EXPECT_EQ(plain.mMaxLayers, 2);
  EXPECT_FLOAT_EQ(plain.mMood, 99.99f);
  EXPECT_EQ(plain.mMessageTime, 7);
}

TEST(CustomerCatalogTest, ReadsGnomeKinds) {
  Loaded loaded;
  ASSERT_EQ(loaded.catalog.mGnomeTypes.size(), 1u);
  const GnomeKind& gnome = *loaded.catalog.mGnomeTypes[0];
  EXPECT_EQ(gnome.mName, "Nibbler");
  EXPECT_EQ(gnome.mId, 4);
  // The froster guid gives target type 1; the loop below checks decorator as 2 and cakeoven as 6.
  EXPECT_EQ(gnome.mTargetType, 1);
  EXPECT_EQ(gnome.mStealFrame, 3);
  EXPECT_FLOAT_EQ(gnome.mAvatarSmack, 1.5f);
  EXPECT_EQ(gnome.mRows[0], 6);
  EXPECT_EQ(gnome.mRows[1], 2);
  EXPECT_FLOAT_EQ(gnome.mOffset[0].second, 6);
  // The file lists 3,2,1, and the strip keeps the frames reversed.
  EXPECT_EQ(gnome.mSequences[0], (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(gnome.mImageIds[1], Id("IMAGE_CIRCLE_HL"));

  // Each guid is loaded in its own minimal file with one customer and a steal frame of 0.
  for (auto [guid, target] : {std::pair{"decorator", 2}, std::pair{"cakeoven", 6}}) {
    Loaded other("<Customers><Customer id=\"1\">" + States() + "</Customer>" +
                 Gnome(std::string("steal_frame=\"0\" avatar_smack=\"0\" guid=\"") + guid + "\"") +
                 "</Customers>");
    ASSERT_TRUE(other.ok) << guid;
    EXPECT_EQ(other.catalog.mGnomeTypes[0]->mTargetType, target);
  }
}

TEST(CustomerCatalogTest, LooksKindsUpByIdAndGuid) {
  Loaded loaded;
  const CustomerCatalog& catalog = loaded.catalog;
  // FindById returns the kind or nullptr, while FindByGuid returns only the id, or -1 when absent.
  // Guids compare case-sensitively, so "Granny" finds nothing.
  EXPECT_EQ(catalog.FindById(2)->mName, "Granny");
  EXPECT_EQ(catalog.FindById(7), nullptr);
  EXPECT_EQ(catalog.FindByGuid("granny"), 2);
  EXPECT_EQ(catalog.FindByGuid("Granny"), -1);
  // CloneById returns a kind with the same name, or nullptr for an id no kind has, including -1.
  EXPECT_EQ(catalog.CloneById(0)->mName, "None");
  EXPECT_EQ(catalog.CloneById(-1), nullptr);
  EXPECT_EQ(catalog.CloneById(9), nullptr);
}

TEST(CustomerCatalogTest, DrawsKindsByTheirChances) {
  Loaded loaded;
  CustomerCatalog& catalog = loaded.catalog;
  // Before any chances are set there is nothing to draw.
  EXPECT_EQ(catalog.CloneRandom(), nullptr);
  // SetChances turns shares into running totals: 50, then 50 + 30 = 80.
  catalog.SetChances({{2, 50}, {0, 30}});
  EXPECT_EQ(catalog.mChances, (std::vector<std::pair<int, int>>{{2, 50}, {0, 80}}));
  // Draws up to and including 50 take the first entry. Draws from 51 to 99 take the second, even
  // above its total of 80, because it is the last entry.
  for (int r : {0, 50})
    EXPECT_EQ(catalog.PickByChance(r)->mId, 2) << r;
  for (int r : {51, 80, 81, 99})
    EXPECT_EQ(catalog.PickByChance(r)->mId, 0) << r;

  // A draw equal to a running total past the first takes the later entry; the first entry
  // keeps a draw equal to its own total.
  catalog.SetChances({{2, 30}, {0, 20}, {2, 50}});
  // The totals become 30, 50 and 100. Traced: 30 stays with entry 0, 31 goes to entry 1, and 50,
  // equal to entry 1's total, goes to entry 2.
  struct Draw {
    int r;
    size_t entry;
  } draws3[] = {{0, 0}, {30, 0}, {31, 1}, {49, 1}, {50, 2}, {99, 2}};
  for (const Draw& d : draws3)
    EXPECT_EQ(catalog.PickByChance(d.r)->mId, catalog.mChances[d.entry].first) << d.r;
  catalog.SetChances({{2, 50}, {0, 30}});

  // Over a seeded run each kind comes with its share (the last one takes r above 80 too).
  std::srand(1234);
  std::map<int, int> counts;
  const int draws = 5000;
  for (int i = 0; i < draws; ++i)
    counts[catalog.CloneRandom()->mId] += 1;
  // Over draws from 0 to 99, kind 2 keeps 0..50, which is 51 values, hence about 0.51; kind 0
  // takes the other 49.
  EXPECT_NEAR(counts[2] / double(draws), 0.51, 0.04);
  EXPECT_NEAR(counts[0] / double(draws), 0.49, 0.04);

  // An entry whose id names no kind draws nullptr.
  catalog.SetChances({{-1, 100}});
  EXPECT_EQ(catalog.PickByChance(10), nullptr);
}

TEST(CustomerCatalogTest, BrokenCustomerFilesAreRefusedWhole) {
  auto customer = [](const std::string& attributes, const std::string& children) {
    return "<Customers>\n<Customer id=\"1\" " + attributes + ">\n" + children +
           "</Customer></Customers>";
  };
  // Each replace call changes only the first match, which is in the ID_NORMAL Image: 8 characters
  // for rows="4", 11 for scale="0.5".
  struct Case {
    const char* what;
    std::string text;
    std::vector<const char*> named;
  } cases[] = {
      {"a state without its picture",
       "<Customers>\n<Customer id=\"1\">\n<Image id=\"ID_NORMAL\" img=\"IMAGE_SAM\" cols=\"1\" "
       "rows=\"1\" xdec=\"0\" ydec=\"0\" scale=\"1\"/></Customer></Customers>",
       {"customers.xml", "line 2", "Customer", "no Image for ID_MENU"}},
      {"a picture that names a sound",
       "<Customers><Customer id=\"1\">\n<Image id=\"ID_NORMAL\" img=\"SOUND_CASH\" cols=\"1\" "
       "rows=\"1\" xdec=\"0\" ydec=\"0\" scale=\"1\"/></Customer></Customers>",
       {"line 2", "Image", "\"img\" names no picture: \"SOUND_CASH\""}},
      {"zero rows",
       customer("", States("").replace(States("").find("rows=\"4\""), 8, "rows=\"0\"")),
       {"Image", "\"rows\" is 0"}},
      {"a missing scale",
       customer("", States("").replace(States("").find("scale=\"0.5\""), 11, "")),
       {"Image", "\"scale\" is missing"}},
      {"an empty timing range",
       customer("", States("<Timing framestart=\"3\" frameend=\"3\" time=\"1\"/>")),
       {"Timing", "does not come after"}},
      {"a sequence past the strip",
       customer("", States("<Sequence frames=\"0,4\"/>")),
       {"Sequence", "entry \"4\"", "4 rows"}},
      {"a bonus list without its last ';'",
       customer("tv=\"cartoon,1;news,-1\"", States()),
       {"Customer", "\"tv\"", "\"news,-1\" after the last ';'"}},
      {"a bonus entry without an amount",
       customer("xtrahearts=\"sam;\"", States()),
       {"\"xtrahearts\"", "entry \"sam\""}},
      {"a badly written curve",
       customer("", States() + "<Animation curve=\"0,0;5\" time=\"1\"/>"),
       {"Animation", "\"curve\""}},
      {"a negative patience", customer("patience=\"-4\"", States()), {"\"patience\" is -4"}},
      {"no menu time", customer("menu=\"0\"", States()), {"\"menu\" is 0, it must be above 0"}},
      {"more starting hearts than it can show",
       customer("start_hearts=\"3\" max_hearts=\"2\"", States()),
       {"\"start_hearts\" 3 is above \"max_hearts\" 2"}},
      {"an order size out of range",
       customer("max_layers=\"6\"", States()),
       {"\"max_layers\" is 6"}},
      {"a sound no resource is named",
       customer("sound_happy=\"SOUND_YAY\"", States()),
       {"\"sound_happy\" names no resource"}},
      {"an id twice",
       "<Customers><Customer id=\"1\">" + States() + "</Customer>\n<Customer id=\"1\">" + States() +
           "</Customer></Customers>",
       {"Customer", "another customer already has the id 1"}},
      {"a guid twice",
       "<Customers><Customer id=\"1\" guid=\"g\">" + States() +
           "</Customer>\n<Customer id=\"2\" guid=\"g\">" + States() + "</Customer></Customers>",
       {"another customer already has the guid \"g\""}},
      {"a gnome guid that is no machine",
       "<Customers><Customer id=\"1\">" + States() + "</Customer>" +
           Gnome("steal_frame=\"1\" avatar_smack=\"1\" guid=\"Froster\"") + "</Customers>",
       {"Gnome", "\"Froster\", not one of froster"}},
      {"a gnome without its steal frame",
       "<Customers><Customer id=\"1\">" + States() + "</Customer>" +
           Gnome("avatar_smack=\"1\" guid=\"froster\"") + "</Customers>",
       {"Gnome", "\"steal_frame\" is missing"}},
      {"a steal frame past the strip",
       "<Customers><Customer id=\"1\">" + States() + "</Customer>" +
           Gnome("steal_frame=\"6\" avatar_smack=\"1\" guid=\"froster\"") + "</Customers>",
       {"Gnome", "\"steal_frame\" 6 is past"}},
      {"no customer", "<Customers></Customers>", {"no Customer"}},
      {"another root", "<People/>", {"not Customers"}},
      {"a syntax error",
       "<Customers>\n\n<Customer id=\"1\"></Customers>",
       {"customers.xml", "line"}},
  };
  // A refused file must fail the load, leave both kind lists empty, and give one report.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded loaded(c.text);
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.catalog.mTypes.empty());
    EXPECT_TRUE(loaded.catalog.mGnomeTypes.empty());
    std::string report = loaded.reports.Only();
    EXPECT_TRUE(Names(report, c.named)) << report;
  }
}

// Elements the file format skips one by one: a picture of a state no kind has, a heart slot
// without its "id", "img" or "count" or with an unknown "id". Each is reported and skipped;
// the rest of the file stands.
TEST(CustomerCatalogTest, UnusablePicturesAndHeartSlotsAreSkippedAlone) {
  struct Case {
    const char* what;
    std::string element;
    bool inCustomer;
    std::vector<const char*> named;
  } cases[] = {
      {"an unknown state",
       "<Image id=\"ID_SLEEPY\"/>",
       true,
       {"Image", "\"ID_SLEEPY\", not one of ID_NORMAL", "skipped"}},
      {"a heart slot without its count",
       "<HeartAnimation id=\"in\" img=\"IMAGE_HEART_IN\"/>",
       false,
       {"line 2", "HeartAnimation", "\"count\" is missing", "skipped"}},
      {"an unknown heart slot",
       "<HeartAnimation id=\"big\" img=\"IMAGE_HEART\" count=\"1\"/>",
       false,
       {"HeartAnimation", "\"big\"", "skipped"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = "<Customers>\n" + (c.inCustomer ? std::string() : c.element) +
                             "<Customer id=\"1\">" + States() +
                             (c.inCustomer ? c.element : std::string()) + "</Customer></Customers>";
    // The load still succeeds with its one kind; only the listed element is dropped.
    Loaded loaded(text);
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.catalog.mTypes.size(), 1u);
    std::string report = loaded.reports.Only();
    EXPECT_TRUE(Names(report, c.named)) << report;
  }
}

} // namespace
