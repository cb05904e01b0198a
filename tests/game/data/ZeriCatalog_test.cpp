/*
 * Checks ZeriCatalog, which reads cake types and their bases, frostings, decorations, fills and
 * cookies from an XML file and answers lookups through lists of offered ids. A load either takes
 * the whole file or refuses it with a report naming the file, line, element and fault, and ids
 * must match their places. Lookups count or find parts only for offered cake types: bases, fills
 * and cookies by id, frostings and decorations by offered position. A failed lookup reports what
 * was asked for.
 */
#include "game/base/ResourceIds.h"
#include "game/data/ZeriCatalog.h"
#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using datatest::DataFolder;
using datatest::Names;
using datatest::Reports;

// Egg has parts of every kind plus an unknown Other element, and the Zeri inside Box is not a
// top-level type, so only two types load. The second frosting has no small picture, and the
// cookie's height and offset are there to show they are ignored.
const char* kCakes = R"(<?xml version="1.0"?>
<Cakes>
  <Zeri id="0" name="Egg">
    <ZeriBase id="0" height="20" height_sm="12" height_d="3" height_sm_d="2"
              image="IMAGE_ZERI_BASE_EGG_1" image_sm="IMAGE_ZERI_BASE_EGG_SM_1"/>
    <ZeriFrost id="0" height="8" height_sm="5" height_d="1" height_sm_d="-1" xDec="4"
               image="IMAGE_ZERI_FROST_EGG_1" image_sm="IMAGE_ZERI_FROST_EGG_SM_1"/>
    <ZeriFrost id="1" height="9" image="IMAGE_ZERI_FROST_EGG_2"/>
    <ZeriDecoration id="0" height="30" xDec="-2" image="IMAGE_ZERI_DEC_EGG_1"/>
    <ZeriFill id="5" height="7" xDec="1" image="IMAGE_ZERI_FROST_EGG_3"/>
    <ZeriCookie id="5" height="99" xDec="9" image="IMAGE_COOKIE"/>
    <Other id="7"/>
  </Zeri>
  <Zeri id="1" name="Tree">
    <ZeriBase id="0" height="21" image="IMAGE_ZERI_BASE_TREE_1"/>
    <ZeriFrost id="0" image="IMAGE_ZERI_FROST_TREE_1"/>
  </Zeri>
  <Box><Zeri id="9" name="Elsewhere"/></Box>
</Cakes>)";

// Writes the given text as the cake file into a fresh data folder and loads it at once, keeping
// the result in ok; reports holds what the load reported.
struct Loaded {
  Loaded(const char* text = kCakes) {
    folder.Write("MainConfig/cakes.xml", text);
    ok = catalog.Load(folder.Config(), "MainConfig/cakes.xml");
  }
  DataFolder folder;
  Reports reports;
  ZeriCatalog catalog;
  bool ok = false;
};

// Resolves a resource name to its id as an int and fails the test when the name is unknown.
int Id(const char* name) {
  ResourceId id;
  EXPECT_TRUE(FindResourceId(name, id));
  return int(id);
}

TEST(ZeriCatalogTest, ReadsCakeTypesWithTheirPartsInFileOrder) {
  Loaded loaded;
  ASSERT_TRUE(loaded.ok);
  EXPECT_TRUE(loaded.reports.Empty());
  const auto& types = loaded.catalog.mTypes;
  ASSERT_EQ(types.size(), 2u);
  const ZeriType& egg = *types[0];
  EXPECT_EQ(egg.mId, 0);
  EXPECT_EQ(egg.mName, "Egg");
  ASSERT_EQ(egg.mBases.size(), 1u);
  const ZeriPart& base = egg.mBases[0];
  EXPECT_EQ(base.mHeight, 20);
  EXPECT_EQ(base.mHeightSm, 12);
  EXPECT_EQ(base.mHeightD, 3);
  EXPECT_EQ(base.mHeightSmD, 2);
  // A part without xDec gets the offset 0.
  EXPECT_EQ(base.mXDec, 0);
  EXPECT_EQ(base.mImageId, Id("IMAGE_ZERI_BASE_EGG_1"));
  EXPECT_EQ(base.mImageSmId, Id("IMAGE_ZERI_BASE_EGG_SM_1"));
  ASSERT_EQ(egg.mFrosts.size(), 2u);
  EXPECT_EQ(egg.mFrosts[0].mXDec, 4);
  EXPECT_EQ(egg.mFrosts[0].mHeightSmD, -1);
  // No small picture: none, whatever the previous part had.
  EXPECT_EQ(egg.mFrosts[1].mImageSmId, -1);
  EXPECT_EQ(egg.mFrosts[1].mImageSm, nullptr);
  EXPECT_EQ(egg.mDecorations[0].mXDec, -2);
  EXPECT_EQ(egg.mFills[0].mXDec, 1);
  // Cookies carry no heights and no offset.
  ASSERT_EQ(egg.mCookies.size(), 1u);
  EXPECT_EQ(egg.mCookies[0].mHeight, 0);
  EXPECT_EQ(egg.mCookies[0].mXDec, 0);
  EXPECT_EQ(types[1]->mName, "Tree");
}

TEST(ZeriCatalogTest, LookupsGoThroughTheOfferedLists) {
  Loaded loaded;
  ZeriCatalog& catalog = loaded.catalog;
  // Before any level: nothing is offered.
  EXPECT_EQ(catalog.CountParts(0, ZERI_BASE), 0);
  EXPECT_FALSE(catalog.FindPart(0, ZERI_BASE, 0));
  // The failed lookup just above made a report; clearing it lets the later empty check cover the
  // offered lookups only.
  loaded.reports.Clear();

  catalog.AddOfferedZeriId(0);
  catalog.AddOfferedFrostId(1);
  catalog.AddOfferedFrostId(0);
  // Offering frost 1 again is ignored: the list keeps the order of first offers, {1, 0}.
  catalog.AddOfferedFrostId(1);
  catalog.AddOfferedDecorationId(0);
  EXPECT_EQ(catalog.mOfferedFrosts, (std::vector<int>{1, 0}));
  EXPECT_EQ(catalog.CountParts(0, ZERI_FROST), 2);
  EXPECT_EQ(catalog.CountParts(0, ZERI_DECORATION), 1);
  // Once the type is offered, its bases are counted from the type itself with no base list; 7 is
  // no kind, and type 1 was never offered.
  EXPECT_EQ(catalog.CountParts(0, ZERI_BASE), 1);
  EXPECT_EQ(catalog.CountParts(0, 7), 0);
  EXPECT_EQ(catalog.CountParts(1, ZERI_BASE), 0);
  // Frostings are found by offered position: position 0 holds id 1 and position 1 holds id 0.
  EXPECT_EQ(catalog.FindPart(0, ZERI_FROST, 0)->mId, 1);
  EXPECT_EQ(catalog.FindPart(0, ZERI_FROST, 1)->mId, 0);
  // Cookies and fills are found by id: 5 is their id, not a position.
  EXPECT_EQ(catalog.FindPart(0, ZERI_COOKIE, 5)->mImageId, Id("IMAGE_COOKIE"));
  EXPECT_EQ(catalog.FindPart(0, ZERI_FILL, 5)->mHeight, 7);
  EXPECT_TRUE(loaded.reports.Empty());

  // ClearAvailable empties the offered lists, so even the base count drops to zero.
  catalog.ClearAvailable();
  EXPECT_TRUE(catalog.mOfferedCakes.empty());
  EXPECT_TRUE(catalog.mOfferedFrosts.empty());
  EXPECT_EQ(catalog.CountParts(0, ZERI_BASE), 0);
}

// A lookup that finds nothing answers no part (never one without a picture) and names
// what was asked for.
TEST(ZeriCatalogTest, FailedLookupsAnswerNothingAndNameThePart) {
  Loaded loaded;
  ZeriCatalog& catalog = loaded.catalog;
  catalog.AddOfferedZeriId(0);
  catalog.AddOfferedZeriId(6); // no such type: skipped by lookups
  // Only frost id 4 is offered, which Egg lacks, so even position 0 fails.
  catalog.AddOfferedFrostId(4);
  catalog.AddOfferedDecorationId(0);
  struct Case {
    int cake, kind, part;
    std::vector<const char*> named;
  } cases[] = {
      // The base 5 is not found even though a fill and a cookie have the id 5.
      {0, ZERI_BASE, 5, {"base with the id 5", "cake type 0", "Egg"}},
      {0, ZERI_FROST, 0, {"frosting at offered position 0", "Egg"}},
      {0, ZERI_FROST, 3, {"frosting at offered position 3"}},
      {0, ZERI_DECORATION, -1, {"decoration at offered position -1"}},
      {1, ZERI_BASE, 0, {"cake type 1", "not offered"}},
      {6, ZERI_BASE, 0, {"cake type 6", "not offered"}},
      {0, 9, 0, {"kind 9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cake) + "/" + std::to_string(c.kind) + "/" +
                 std::to_string(c.part));
    loaded.reports.Clear();
    EXPECT_FALSE(catalog.FindPart(c.cake, c.kind, c.part));
    std::string report = loaded.reports.Only();
    EXPECT_TRUE(Names(report, c.named)) << report;
  }
}

TEST(ZeriCatalogTest, ThePackIsAskedBeforeTheLooseFile) {
  DataFolder folder;
  folder.Write("MainConfig/cakes.xml", "<Cakes><Zeri id=\"0\" name=\"Loose\"/></Cakes>");
  // Both copies sit at the same path; once the pack is open, its copy wins.
  folder.WritePacked("MainConfig/cakes.xml", "<Cakes><Zeri id=\"0\" name=\"Packed\"/></Cakes>");
  folder.OpenPack();
  ZeriCatalog catalog;
  ASSERT_TRUE(catalog.Load(folder.Config(), "MainConfig/cakes.xml"));
  EXPECT_EQ(catalog.mTypes[0]->mName, "Packed");
}

TEST(ZeriCatalogTest, BrokenCakeFilesAreRefusedWhole) {
  const std::string head = "<Cakes>\n<Zeri id=\"0\" name=\"Egg\">\n";
  // A type's id must equal its index in the catalogue, and a frosting's or decoration's id its
  // index in its list, while bases only need distinct ids. Picture names must match a resource
  // exactly, case included.
  struct Case {
    const char* what;
    std::string text;
    std::vector<const char*> named;
  } cases[] = {
      {"type id out of place",
       "<Cakes>\n<Zeri id=\"0\"/>\n<Zeri id=\"2\" name=\"Star\"/></Cakes>",
       {"cakes.xml", "line 3", "Zeri", "\"Star\" has the id 2", "place in the catalogue is 1"}},
      {"frost id out of place",
       head + "<ZeriFrost id=\"1\" image=\"IMAGE_ZERI_FROST_EGG_1\"/></Zeri></Cakes>",
       {"line 3", "ZeriFrost", "has the id 1", "place in the list is 0"}},
      {"decoration id twice",
       head + "<ZeriDecoration id=\"0\" image=\"IMAGE_DEC_1\"/>\n"
              "<ZeriDecoration id=\"0\" image=\"IMAGE_DEC_2\"/></Zeri></Cakes>",
       {"line 4", "ZeriDecoration", "place in the list is 1"}},
      {"base id twice",
       head + "<ZeriBase id=\"0\" image=\"IMAGE_DEC_1\"/><ZeriBase id=\"0\" image=\"IMAGE_DEC_2\"/>"
              "</Zeri></Cakes>",
       {"ZeriBase", "already has a base with the id 0"}},
      {"picture that names no resource",
       head + "<ZeriBase id=\"0\" image=\"IMAGE_NO_SUCH_CAKE\"/></Zeri></Cakes>",
       {"line 3", "ZeriBase", "\"image\" names no resource: \"IMAGE_NO_SUCH_CAKE\""}},
      {"small picture that names no resource",
       head + "<ZeriBase id=\"0\" image=\"IMAGE_DEC_1\" image_sm=\"image_dec_1\"/></Zeri></Cakes>",
       {"\"image_sm\" names no resource"}},
      {"no picture",
       head + "<ZeriFill id=\"0\"/></Zeri></Cakes>",
       {"ZeriFill", "\"image\" is missing"}},
      {"negative height",
       head + "<ZeriBase id=\"0\" height=\"-3\" image=\"IMAGE_DEC_1\"/></Zeri></Cakes>",
       {"ZeriBase", "\"height\" is -3"}},
      {"negative id",
       head + "<ZeriCookie id=\"-1\" image=\"IMAGE_DEC_1\"/></Zeri></Cakes>",
       {"ZeriCookie", "\"id\" is -1"}},
      {"bad number",
       head + "<ZeriBase id=\"0\" height=\"tall\" image=\"IMAGE_DEC_1\"/></Zeri></Cakes>",
       {"\"height\" is \"tall\""}},
      {"no cake type", "<Shop><Zeri id=\"0\"/></Shop>", {"no Zeri"}},
      {"syntax error",
       head + "<ZeriBase id=\"0\" image=\"IMAGE_DEC_1\">\n</Zeri></Cakes>",
       {"cakes.xml", "line 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded loaded(c.text.c_str());
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.catalog.mTypes.empty());
    // Nothing from the file is kept: a bad later element also discards the types read before it.
    std::string report = loaded.reports.Only();
    EXPECT_TRUE(Names(report, c.named)) << report;
  }
}

TEST(ZeriCatalogTest, AMissingFileIsReportedAndASecondLoadIsRefused) {
  Loaded loaded;
  ASSERT_TRUE(loaded.ok);
  // Types are found by position: the same types again would never be found.
  EXPECT_FALSE(loaded.catalog.Load(loaded.folder.Config(), "MainConfig/cakes.xml"));
  // The refused second load leaves the first two types in place.
  EXPECT_EQ(loaded.catalog.mTypes.size(), 2u);
  EXPECT_TRUE(Names(loaded.reports.Only(), {"place in the catalogue is 2"}));
  loaded.reports.Clear();
  // An absent file is reported with its path.
  EXPECT_FALSE(loaded.catalog.Load(loaded.folder.Config(), "MainConfig/none.xml"));
  EXPECT_TRUE(Names(loaded.reports.Only(), {"MainConfig/none.xml", "missing"}));
}

} // namespace
