/*
 * Tests the career shop screen against a fixed definition, room file and upgrades file, all
 * written into the loose config folder. It checks which step of each machine and of the heroine is
 * owned and which is on sale, how clicks and hovering select items and enable the buy button, and
 * what buying does to cash, owned upgrades, the saved slot and the next shop. It also checks that
 * finishing fades out and starts the day once. Show builds a fresh screen, adds it to the widget
 * tree and runs its entering fade. TearDown removes the screen from the tree before the base
 * fixture resets the app. Tests that show the shop more than once remove and reset the previous
 * screen themselves.
 */
#include "game/screens/ShopCareerScreen.h"

#include "game/data/PlayerProfile.h"
#include "game/data/SavedSlot.h"
#include "game/vizare/Heroine.h"
#include "game/vizare/machines/Equipment.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/Dialog.h"
#include "tests/game/screens/ScreenTestApp.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

namespace gametest {
namespace {

// The bakery is drawn at (100, 50) at half size: a scene point (x, y) is on screen at
// (100 + x / 2, 50 + y / 2).
const char* kDefinition = R"(<?xml version="1.0"?>
<RenderBackground x="100" y="50" scale_x="0.5" scale_y="0.5" music="music/shop.ogg">
  <Image guid="background" img="IMAGE_SHOPSCREEN_BK_CAREER" x="1" y="2"/>
  <Image guid="sign" img="IMAGE_ARROW" wc="1" hc="4"/>
  <Image guid="background_upgr" img="" x="5" y="5"/>
  <Window guid="price" x="10" y="20" w="100" h="30" text="Price: " spacing="3"/>
  <Window guid="money" x="10" y="60" w="100" h="30" text="Cash: "/>
  <Window guid="nothing" x="1" y="1" w="1" h="1" text="skipped"/>
  <Button guid="buy" text="First" x="1" y="1" w="10" h="10"/>
  <Button guid="buy" text="Buy" img="IMAGE_SHOPSCREEN_BUTTON_BUY" x="600" y="480" w="160" h="48"/>
  <Button guid="finish" text="Done" x="600" y="530" w="160" h="48"/>
  <Other><Button guid="finish" text="Nested"/></Other>
</RenderBackground>
)";

// An owned oven at step 1, a cookie oven not owned yet (step 0) and a bin that is not sold.
const char* kRoom = R"(
<ZeriOvens>
  <ZeriOven name="Oven" guid="oven" upgr_step="1" time="6" render_after="0" purchase_points="0"
            x_global="0" y_global="0" width_global="100" height_global="100" description="Bakes"/>
</ZeriOvens>
<OtherStuff>
  <CookieOven name="Cookies" guid="cookie" upgr_step="0" time="9" render_after="0"
              purchase_points="300" x_global="200" y_global="0" width_global="100" height_global="100"/>
  <Trash name="Bin" upgr_step="1" time="0.5" render_after="0"
         x_global="400" y_global="0" width_global="100" height_global="100"/>
</OtherStuff>
)";

// Oven steps 2 and 3 cost 450 and 1100, cookie steps 1 and 2 cost 300 and 600 (step 2 adds a shelf
// place), and bexa has only step 1, at 200; the tests' cash values are picked against these
// prices.
const char* kUpgrades = R"(<?xml version="1.0"?>
<LevelAddEnv>
  <ZeriOven guid="oven" upgr_step="2" name="Oven II" time="5" purchase_points="450" ext_description="Faster"/>
  <ZeriOven guid="oven" upgr_step="3" name="Oven III" time="4" purchase_points="1100"/>
  <CookieOven guid="cookie" upgr_step="1" name="Cookies" purchase_points="300"/>
  <CookieOven guid="cookie" upgr_step="2" name="Cookies II" time="7" purchase_points="600">
    <FormShelf id="2" x="1" y="1" width="10" height="10"/>
  </CookieOven>
  <Avatar guid="bexa" upgr_step="1" speed="3.9" name="Shoes" purchase_points="200"/>
</LevelAddEnv>
)";

// Screen points over the machines.
constexpr int kOvenX = 120, kOvenY = 70;
constexpr int kCookieX = 220, kCookieY = 70;
// The bin at scene x 400..500 covers screen x 300..350; 320 hits it at scene 440.
constexpr int kBinX = 320, kBinY = 70;

class ShopCareerScreenTest : public ScreenFixture {
protected:
  // Builds one career level with two days that share the room file, plus the level's upgrades
  // file, with Ann as the current player.
  void SetUp() override {
    ScreenFixture::SetUp();
    config.Write("ShopCareerScreen/shop_env.xml", kDefinition);
    config.Write("MainConfig/env.xml", kRoom);
    config.Write("MainConfig/upgrades.xml", kUpgrades);
    CareerLevel level;
    level.mUpgradesFile = "MainConfig/upgrades.xml";
    SubLevel day;
    day.mEquipmentFile = "MainConfig/env.xml";
    level.mSubLevels = {day, day};
    data.mCareerLevels = {level};
    data.mLevel = 0;
    data.mSubLevel = 2;
    data.mCurrentPlayerName = "Ann";
  }
  // The screen leaves the tree before it is deleted, and both happen before the base teardown
  // resets the app.
  void TearDown() override {
    if (shop)
      app->GetWidgetTree()->RemoveWidget(shop.get());
    shop.reset();
    ScreenFixture::TearDown();
  }
  PlayerProfile& Player() { return data.GetCurrentPlayer(); }
  // The shop as GameApp shows it, with its entering fade over.
  ShopCareerScreen* Show() {
    // Show replaces any earlier screen; tests that call it again first remove the old screen from
    // the tree, because this reset deletes it.
    shop = std::make_unique<ShopCareerScreen>(&host);
    EXPECT_TRUE(shop->LoadDefinition("ShopCareerScreen/shop_env.xml"));
    shop->SetUpForCurrentDay();
    shop->SetBounds(0, 0, 800, 600);
    app->GetWidgetTree()->AddWidget(shop.get());
    // Twenty 50 ms steps advance the host clock by 1000 ms, so the entering fade is over before
    // the test acts.
    for (int i = 0; i < 20; ++i)
      Step(50);
    return shop.get();
  }
  // Returns the first object with a matching guid, or null.
  static Equipment* Find(const ShopRoom& room, const std::string& guid) {
    for (Equipment* object : room.Objects())
      if (object->mGuid == guid)
        return object;
    return nullptr;
  }
  // Button code 1 is the only code these tests see selecting anything.
  void Click(int x, int y) { shop->MouseDown(x, y, 1); }
  bool BuyDisabled() { return shop->Button(ShopCareerScreen::kBuyButton)->mDisabled; }
  std::unique_ptr<ShopCareerScreen> shop;
};

TEST_F(ShopCareerScreenTest, DefinitionSetsPlacementImagesWindowsAndTheLastButtonOfAGuid) {
  // A 48 by 224 sign with wc=1 and hc=4 is split into one column of four rows.
  Lark::Image* sign = MakeImage(IMAGE_ARROW, 48, 224);
  ShopCareerScreen* s = Show();
  EXPECT_EQ(s->mPlacementX, 100);
  EXPECT_FLOAT_EQ(s->mPlacementScaleY, 0.5f);
  EXPECT_EQ(s->mFadeIn.mMusicName, "music/shop.ogg");
  EXPECT_EQ(s->mBackground, Res::IMAGE_SHOPSCREEN_BK_CAREER);
  EXPECT_EQ(s->mBackgroundY, 2);
  EXPECT_EQ(s->mUpgradeBackground, nullptr); // an empty "img" changes nothing
  ASSERT_EQ(s->mSign, sign);
  EXPECT_EQ(sign->mNumRows, 4);
  EXPECT_EQ(sign->mNumCols, 1);
  EXPECT_EQ(s->mWindowTexts[ShopCareerScreen::kPrice], "Price: ");
  EXPECT_EQ(s->mWindowSpacing[ShopCareerScreen::kPrice], 3);
  EXPECT_EQ(s->mWindowRects[ShopCareerScreen::kMoney].mY, 60);
  // No Window in the definition names kLives, so its rect stays zero wide.
  EXPECT_EQ(s->mWindowRects[ShopCareerScreen::kLives].mWidth, 0);
  EXPECT_EQ(s->Button(ShopCareerScreen::kBuyButton)->mLabel, "Buy");
  EXPECT_EQ(s->Button(ShopCareerScreen::kBuyButton)->mX, 600);
  EXPECT_EQ(s->Button(ShopCareerScreen::kFinishButton)->mLabel, "Done");
  // Both buttons sit in the manager beside the shop; the replaced first one does not.
  EXPECT_EQ(app->GetWidgetTree()->mChildren.size(), 3u);

  // A definition file that does not exist fails to load, and the buy button is never made.
  ShopCareerScreen missing(&host);
  EXPECT_FALSE(missing.LoadDefinition("ShopCareerScreen/none.xml"));
  EXPECT_EQ(missing.Button(ShopCareerScreen::kBuyButton), nullptr);
}

TEST_F(ShopCareerScreenTest, OffersEachItemsNextStepByTheOwnedUpgrades) {
  struct Case {
    std::vector<OwnedUpgrade> owned;
    int ovenStep, ovenPreview, cookieStep, cookiePreview;
    bool cookieDark, heroineOnSale;
  };
  // With nothing owned, the oven stands at its room step 1 with step 2 on sale, and the cookie
  // oven stands at step 0 with step 1 on sale, dimmed because it is not yet owned.
  const Case cases[] = {
      {{}, 1, 2, 0, 1, true, true},
      {{{"cookie", 1, false}}, 1, 2, 1, 2, false, true},
      // The last steps the file defines: nothing further is on sale.
      {{{"oven", 3, false}, {"cookie", 2, false}, {"bexa", 1, false}}, 3, 3, 2, 2, false, false},
      // A step beyond the file stands at the file's last step.
      {{{"oven", 7, false}}, 3, 3, 0, 1, true, true},
  };
  for (const Case& c : cases) {
    // The trace packs both steps into one number; for example, oven 3 and cookie 2 give 32.
    SCOPED_TRACE(c.ovenStep * 10 + c.cookieStep);
    Player().mUpgrades = c.owned;
    ShopCareerScreen* s = Show();
    EXPECT_EQ(Find(s->mEnvironment, "oven")->mUpgradeStep, c.ovenStep);
    EXPECT_EQ(Find(s->mPreviewEnvironment, "oven")->mUpgradeStep, c.ovenPreview);
    EXPECT_EQ(Find(s->mEnvironment, "cookie")->mUpgradeStep, c.cookieStep);
    EXPECT_EQ(Find(s->mPreviewEnvironment, "cookie")->mUpgradeStep, c.cookiePreview);
    EXPECT_EQ(Find(s->mEnvironment, "cookie")->mDimmed, c.cookieDark);
    EXPECT_FALSE(Find(s->mEnvironment, "oven")->mDimmed);
    EXPECT_EQ(s->mPreviewHeroine != nullptr, c.heroineOnSale);
    // A click selects only an item on sale; anything else keeps the selection.
    Click(kOvenX, kOvenY);
    // The oven can be selected only when its preview step is above its owned step; in the last two
    // cases both are 3, so the click selects nothing.
    EXPECT_EQ(s->mSelectedPreview != nullptr, c.ovenPreview > c.ovenStep);
    Click(kBinX, kBinY);
    EXPECT_EQ(s->mSelectedPreview != nullptr, c.ovenPreview > c.ovenStep);
    // Removing and resetting the screen lets the next Show start fresh, and leaves TearDown
    // nothing to remove.
    app->GetWidgetTree()->RemoveWidget(s);
    shop.reset();
  }
}

TEST_F(ShopCareerScreenTest, SelectionFollowsLeftClicksOnlyAndHoverSetsTheBuyButton) {
  Player().mCash = 400;
  ShopCareerScreen* s = Show();
  // Codes -1, 3 and 0 must all leave the selection empty.
  for (int code : {-1, 3, 0}) {
    s->MouseDown(kOvenX, kOvenY, code);
    EXPECT_EQ(s->mSelectedPreview, nullptr) << code;
  }
  Click(kCookieX, kCookieY);
  EXPECT_EQ(s->mSelectedPreview, Find(s->mPreviewEnvironment, "cookie"));
  EXPECT_EQ(s->mSelectedObject, Find(s->mEnvironment, "cookie"));
  // One step lets the update weigh the selected cookie's 300 against 400 cash.
  Step(10);
  EXPECT_FALSE(BuyDisabled()); // 300 of 400
  // Hovering the oven (450) shows it and follows its price; empty space goes back.
  s->MouseMove(kOvenX, kOvenY);
  EXPECT_EQ(s->mHoverObject, Find(s->mPreviewEnvironment, "oven"));
  EXPECT_TRUE(BuyDisabled());
  Step(10);
  EXPECT_TRUE(BuyDisabled());
  s->MouseMove(700, 500);
  // Moving over empty space makes the hovered item the selection again, so after a step the button
  // follows the cookie's price.
  EXPECT_EQ(s->mHoverObject, s->mSelectedPreview);
  Step(10);
  EXPECT_FALSE(BuyDisabled());
  // While the window is inactive the bakery answers nothing.
  host.mActive = false;
  Click(kOvenX, kOvenY);
  EXPECT_EQ(s->mSelectedPreview, Find(s->mPreviewEnvironment, "cookie"));
}

TEST_F(ShopCareerScreenTest, BuyingTakesTheCashOnlyWhenThePlayerCanPay) {
  struct Case {
    int cash;
    bool bought;
  };
  // 450 is exactly the price of oven step 2, 449 is one short and 0 is nothing, so only the first
  // case buys.
  for (const Case c : {Case{450, true}, Case{449, false}, Case{0, false}}) {
    SCOPED_TRACE(c.cash);
    Player().mCash = c.cash;
    // The owned oven step carries the flag true; a purchase should turn the entry into {"oven", 2,
    // false}, and no purchase should leave it as it is.
    Player().mUpgrades = {{"oven", 1, true}};
    ShopCareerScreen* s = Show();
    Click(kOvenX, kOvenY);
    // The click on buy can come before an update has disabled the button for this item.
    s->ButtonDepress(ShopCareerScreen::kBuyButton);
    EXPECT_EQ(Player().mCash, c.bought ? 0 : c.cash);
    EXPECT_EQ(Find(s->mEnvironment, "oven")->mUpgradeStep, c.bought ? 2 : 1);
    EXPECT_EQ(Find(s->mPreviewEnvironment, "oven")->mUpgradeStep, c.bought ? 3 : 2);
    const std::vector<OwnedUpgrade> expected = {{"oven", c.bought ? 2 : 1, !c.bought}};
    EXPECT_EQ(Player().mUpgrades, expected);
    // The message names the step bought, not the one now on sale.
    Lark::Dialog* message = app->GetDialog(1);
    EXPECT_EQ(message != nullptr, c.bought);
    if (message) {
      EXPECT_EQ(message->mLines, "Oven II");
    }
    // The sound can be counted by id because the fixture stores each sound's own id in its table
    // entry.
    EXPECT_EQ(std::count(host.mSounds.begin(), host.mSounds.end(), int(SOUND_LEVEL_BUY)),
              c.bought ? 1 : 0);
    // Dialogs and recorded sounds are also cleared, so the next case counts only its own.
    app->GetWidgetTree()->RemoveWidget(s);
    shop.reset();
    app->DeleteDialogs();
    host.mSounds.clear();
  }
}

TEST_F(ShopCareerScreenTest, BuyingStepsUntilTheLastClearsTheSelection) {
  Player().mCash = 2000;
  ShopCareerScreen* s = Show();
  // The cookie oven starts at step 0; two purchases take it through steps 1 and 2 for 300 + 600,
  // leaving 1100 of 2000.
  Click(kCookieX, kCookieY);
  s->BuySelected();
  Equipment* cookie = Find(s->mEnvironment, "cookie");
  EXPECT_EQ(cookie->mUpgradeStep, 1);
  EXPECT_FALSE(cookie->mDimmed);
  EXPECT_EQ(s->mSelectedPreview, Find(s->mPreviewEnvironment, "cookie"));
  EXPECT_EQ(s->mSelectedPreview->mUpgradeStep, 2);
  s->BuySelected();
  EXPECT_EQ(cookie->mUpgradeStep, 2);
  EXPECT_EQ(cookie->mForms.size(), 1u); // the step's shelf place, once
  // Step 2 is the cookie oven's last step in the upgrades file, so nothing is left on sale and
  // both selection fields clear.
  EXPECT_EQ(s->mSelectedPreview, nullptr);
  EXPECT_EQ(s->mSelectedObject, nullptr);
  EXPECT_EQ(Player().mCash, 2000 - 300 - 600);
  const std::vector<OwnedUpgrade> owned = {{"cookie", 2, false}};
  EXPECT_EQ(Player().mUpgrades, owned);
  // Nothing selected: nothing bought.
  s->BuySelected();
  EXPECT_EQ(Player().mCash, 1100);
  // The cookie oven has no further step, so clicking it now selects nothing.
  Click(kCookieX, kCookieY);
  EXPECT_EQ(s->mSelectedPreview, nullptr);

  // The heroine's last step takes her preview away.
  s->mSelectedPreviewHeroine = s->mPreviewHeroine;
  s->mSelectedHeroine = s->mHeroine;
  s->BuySelected();
  EXPECT_EQ(s->mHeroine->mUpgradeStep, 1);
  EXPECT_EQ(s->mHeroine->mUpgradeName, "Shoes");
  EXPECT_EQ(s->mPreviewHeroine, nullptr);
  EXPECT_EQ(s->mSelectedPreviewHeroine, nullptr);
  // 1100 less 200 for Shoes leaves 900.
  EXPECT_EQ(Player().mCash, 900);
  EXPECT_EQ(Player().mUpgrades.back(), (OwnedUpgrade{"bexa", 1, false}));
}

TEST_F(ShopCareerScreenTest, PurchasesReachTheSavedSlotAndTheNextShop) {
  Player().mCash = 500;
  ShopCareerScreen* s = Show();
  Click(kOvenX, kOvenY);
  // Buying oven step 2 for 450 out of 500 leaves 50; the profile then goes through a slot, XML
  // text and parsing into a new profile.
  s->BuySelected();
  SavedSlot slot;
  slot.CopyFrom(Player(), "Day 2");
  TiXmlDocument document;
  document.Parse(slot.ToXml().c_str());
  ASSERT_NE(document.RootElement(), nullptr);
  PlayerProfile restored("Ann");
  SavedSlot::FromElement(*document.RootElement(), "Ann").RestoreInto(restored);
  const std::vector<OwnedUpgrade> owned = {{"oven", 2, false}};
  EXPECT_EQ(restored.mUpgrades, owned);
  EXPECT_EQ(restored.mCash, 50);
  app->GetWidgetTree()->RemoveWidget(s);
  shop.reset();
  app->DeleteDialogs();
  // A new shop reads the same player's upgrades, so the oven stands at the step bought.
  EXPECT_EQ(Find(Show()->mEnvironment, "oven")->mUpgradeStep, 2);
}

TEST_F(ShopCareerScreenTest, HeroineIsHoveredAtHerPreviewAndSelectedAtHerselfNeverWithAnObject) {
  // 150 is below the heroine's price of 200.
  Player().mCash = 150;
  ShopCareerScreen* s = Show();
  // Both stand still in a 100 x 100 frame drawn at 0.8: Bexa over (390, 270)-(470, 350), her
  // preview, never drawn, over (390, 320)-(470, 400).
  Lark::Image* frame = MakeImage(IMAGE_BEXA_NONE, 100, 100);
  // Every animation up to kStanding gets the 100 by 100 frame, so both the heroine and her preview
  // have an area the mouse can hit.
  for (Heroine* heroine : {s->mHeroine, s->mPreviewHeroine})
    for (int i = 0; i <= Heroine::kStanding; ++i) {
      heroine->mAnimations.push_back(new HeroineAnimation);
      heroine->mAnimations.back()->mImage = frame;
    }
  Step(10);
  // 390 lies inside the preview's 320..400 but below Bexa's 270..350.
  s->MouseMove(430, 390); // the preview only
  EXPECT_EQ(s->mHoverHeroine, s->mPreviewHeroine);
  EXPECT_EQ(s->mHoverObject, nullptr);
  Step(10);
  EXPECT_TRUE(BuyDisabled()); // 200 of 150
  // 300 lies inside Bexa's 270..350 and above the preview's 320..400.
  Click(430, 300);
  EXPECT_EQ(s->mSelectedHeroine, s->mHeroine);
  EXPECT_EQ(s->mSelectedPreviewHeroine, s->mPreviewHeroine);
  // Selecting a machine clears the heroine selection, and the click at 599 clears the machine
  // selection again.
  Click(kCookieX, kCookieY);
  EXPECT_EQ(s->mSelectedPreviewHeroine, nullptr);
  EXPECT_EQ(s->mSelectedHeroine, nullptr);
  EXPECT_NE(s->mSelectedPreview, nullptr);
  Click(430, 300);
  EXPECT_EQ(s->mSelectedPreview, nullptr);
  EXPECT_EQ(s->mSelectedObject, nullptr);
  // Cash rises to the price, and moving the mouse off makes the next update check the selected
  // heroine.
  Player().mCash = 200;
  s->MouseMove(700, 500);
  Step(10);
  EXPECT_FALSE(BuyDisabled());
  s->ButtonDepress(ShopCareerScreen::kBuyButton);
  EXPECT_EQ(Player().mCash, 0);
  EXPECT_EQ(s->mHeroine->mUpgradeStep, 1);
  // Her last step is owned: she is neither hovered nor selected any more.
  EXPECT_EQ(s->mPreviewHeroine, nullptr);
  // With no preview left, neither point finds her.
  s->MouseMove(430, 390);
  Click(430, 300);
  EXPECT_EQ(s->mHoverHeroine, nullptr);
  EXPECT_EQ(s->mSelectedHeroine, nullptr);
}

TEST_F(ShopCareerScreenTest, FinishFadesOutThenStartsTheDayOnce) {
  ShopCareerScreen* s = Show();
  s->ButtonDepress(ShopCareerScreen::kFinishButton);
  EXPECT_TRUE(s->mLeaving);
  // While leaving, clicks select nothing.
  Click(kOvenX, kOvenY);
  EXPECT_EQ(s->mSelectedPreview, nullptr);
  // Forty 50 ms steps, 2000 ms in all, run the fade-out to its end.
  for (int i = 0; i < 40; ++i)
    Step(50);
  EXPECT_EQ(host.mFlow, std::vector<std::string>{"StartCareerLevel"});
  EXPECT_FALSE(app->GetWidgetTree()->HasChild(s));
  EXPECT_FALSE(app->GetWidgetTree()->HasChild(s->Button(ShopCareerScreen::kBuyButton)));
  // Another update after leaving must not start the day a second time.
  s->Update();
  EXPECT_EQ(host.mFlow.size(), 1u);
}

} // namespace
} // namespace gametest
