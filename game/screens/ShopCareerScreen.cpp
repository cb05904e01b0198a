/*
 * Runs the career shop screen. LoadDefinition reads the layout from an XML definition.
 * SetUpForCurrentDay loads the day's room twice, once as owned and once as a preview, along with
 * two heroines, and ApplyOwnedUpgrades moves every preview item one step past the owned one. The
 * mouse handlers compare owned and preview items by guid and step to find what is on sale, and set
 * hover and selection pointers. Update uses those pointers to enable the buy button, and Draw uses
 * them to show the next step, the icon, the sign and the text windows. Buying charges the player's
 * cash, records the step, reapplies the upgrades and shows a picture message, while the finish
 * button fades out and hands over to the career level.
 */
#include "game/screens/ShopCareerScreen.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/data/GameData.h"
#include "game/data/PlayerProfile.h"
#include "game/screens/GameDialogs.h"
#include "game/vizare/Heroine.h"
#include "game/vizare/machines/Equipment.h"
#include "lark/app/LarkAppBase.h"
#include "lark/fonts/ImageFont.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/resources/XMLParser.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/DialogButton.h"
#include "lark/widgets/WidgetManager.h"

#include <cstdlib>

namespace {

// Where the shop shows the heroine (and hit-tests her), and where her preview stands.
constexpr float kHeroineX = 430.0f;
constexpr float kHeroineY = 350.0f;
constexpr float kPreviewHeroineY = 400.0f;
// Used for both mScaleAt600 and mScaleAt0, here and again after each heroine Load in
// SetUpForCurrentDay.
constexpr float kHeroineDepthScale = 0.8f;

// Only image fonts can be rescaled; any other font kind is left unchanged.
void ScaleFont(Lark::Font* font, double scale) {
  if (auto* imageFont = dynamic_cast<Lark::ImageFont*>(font))
    imageFont->SetScale(scale);
}

std::string Attribute(Lark::XMLItem& item, const char* name) { return item.attributes[name]; }
// The file and line being read, for the messages of the number readers below.
std::string gReadingFile;
// Set to the parser's line at each start tag in LoadDefinition before any number is read from that
// tag.
int gReadingLine = 0;

// A place or size of the screen; a bad one is refused, naming file and line.
int IntAttribute(Lark::XMLItem& item, const char* name) {
  // Called without bounds, so CheckedInt's own defaults apply; the sign's cell counts pass
  // explicit ones instead.
  return CheckedInt(gReadingFile, gReadingLine, item, name);
}
// A scale factor.
float FloatAttribute(Lark::XMLItem& item, const char* name) {
  // Accepts values between 0 and 100, the bounds passed to CheckedFloat.
  return CheckedFloat(gReadingFile, gReadingLine, item, name, 0.0f, 100.0f);
}

// Takes the pointer by reference so the caller's member is nulled after deletion; a null pointer
// is left as is, so a second call on the same member does nothing.
void DeleteHeroine(Heroine*& heroine) {
  if (!heroine)
    return;
  heroine->ClearPathAndAnimations();
  delete heroine;
  heroine = nullptr;
}

// The screen owns the returned heroine and frees it with DeleteHeroine; her look is loaded later,
// in SetUpForCurrentDay.
Heroine* NewShopHeroine() {
  auto* heroine = new Heroine;
  heroine->mScaleAt600 = kHeroineDepthScale;
  heroine->mScaleAt0 = kHeroineDepthScale;
  return heroine;
}

// Draws the picture rotated about its centre, centred on (cx, cy), tinted translucent.
void DrawSpinning(Lark::Graphics* g, Lark::Image* image, float cx, float cy, double angle) {
  if (!image)
    return;
  // Integer halving: for a 101-pixel-wide image both the offset and the pivot are 50.
  const int w = image->GetWidth();
  const int h = image->GetHeight();
  // Tinting must be on for the alpha-122 colour to make the image translucent; both settings go
  // back to opaque white after the draw.
  g->SetTintImages(true);
  g->SetColor(Lark::Color(255, 255, 255, 122));
  g->DrawImageRotated(image, static_cast<float>(cx - float(w / 2)),
                      static_cast<float>(cy - float(h / 2)), angle, float(w / 2), float(h / 2));
  g->SetTintImages(false);
  g->SetColor(Lark::Color(255, 255, 255, 255));
}

} // namespace

// Both heroines exist from construction; ApplyOwnedUpgrades may later delete the preview one when
// no heroine step is on sale.
ShopCareerScreen::ShopCareerScreen(GameHost* app) : mApp(app) {
  mHeroine = NewShopHeroine();
  mPreviewHeroine = NewShopHeroine();
}

ShopCareerScreen::~ShopCareerScreen() {
  for (Lark::ButtonWidget*& button : mButtons) {
    delete button;
    button = nullptr;
  }
  // The rooms drop their heroine pointers before the heroines are deleted, so no room keeps a
  // pointer to a deleted heroine.
  mEnvironment.SetHeroine(nullptr);
  mPreviewEnvironment.SetHeroine(nullptr);
  DeleteHeroine(mHeroine);
  DeleteHeroine(mPreviewHeroine);
  mFadeOut.Reset();
  mFadeIn.Reset();
}

bool ShopCareerScreen::LoadDefinition(const std::string& fileName) {
  std::string text;
  bool found = false;
  // With game data the text comes from its config; otherwise a fresh ConfigSource reads from the
  // host's config pack, or from a null pack when there is no host.
  if (GameData* data = mApp ? mApp->GetGameData() : nullptr) {
    found = data->GetConfig().ReadText(fileName, text);
  } else {
    ConfigSource source;
    source.SetPack(mApp ? mApp->GetConfigPack() : nullptr);
    found = source.ReadText(fileName, text);
  }
  // A missing file is reported and returns false before any member changes.
  if (!found) {
    ReportDataError(DataErrorText(fileName, 0, "", "the file is missing"));
    return false;
  }
  Lark::XMLParser parser;
  parser.OpenString(text);
  Lark::XMLItem item;
  gReadingFile = fileName;
  // Only start tags are acted on; end tags and other items are skipped.
  while (parser.ReadElement(&item)) {
    if (item.type != Lark::XMLItem::TagStart)
      continue;
    gReadingLine = parser.line;
    // The RenderBackground tag itself holds the room placement and the music; its child elements
    // are the ones whose section is RenderBackground.
    if (item.value == "RenderBackground") {
      mPlacementX = IntAttribute(item, "x");
      mPlacementY = IntAttribute(item, "y");
      mPlacementScaleX = FloatAttribute(item, "scale_x");
      mPlacementScaleY = FloatAttribute(item, "scale_y");
      mFadeIn.SetMusic(mApp, Attribute(item, "music"));
      // The fade-out needs only the host; the fade-in also receives the music named here.
      mFadeOut.mApp = mApp;
    }
    // Elements outside the RenderBackground section are ignored, whatever their name.
    if (item.section != "RenderBackground")
      continue;
    const std::string guid = Attribute(item, "guid");
    if (item.value == "Image") {
      const std::string name = Attribute(item, "img");
      // An Image without img is skipped, leaving any earlier image with the same guid in place.
      if (name.empty())
        continue;
      if (guid == "background") {
        mBackground = ImageByName(name);
        mBackgroundX = IntAttribute(item, "x");
        mBackgroundY = IntAttribute(item, "y");
      }
      if (guid == "sign") {
        mSign = ImageByName(name);
        if (mSign) {
          // Cell counts are read within 1 to kMaxDataCount; DrawSign divides the sign's size by
          // them. parser.line holds the same value as gReadingLine here.
          mSign->mNumCols = CheckedInt(fileName, parser.line, item, "wc", 1, kMaxDataCount, 1);
          mSign->mNumRows = CheckedInt(fileName, parser.line, item, "hc", 1, kMaxDataCount, 1);
        }
      }
      if (guid == "background_upgr") {
        mUpgradeBackground = ImageByName(name);
        mUpgradeBackgroundX = IntAttribute(item, "x");
        mUpgradeBackgroundY = IntAttribute(item, "y");
      }
    } else if (item.value == "Window") {
      // The guid order must follow the ShopWindow enum, because a match at position i fills window
      // slot i: "price" loads kPrice.
      static const char* const kGuids[kWindowCount] = {"description", "name",  "price",
                                                       "lives",       "count", "money"};
      for (int index = 0; index < kWindowCount; ++index)
        if (guid == kGuids[index])
          LoadWindow(index, item);
    } else if (item.value == "Button") {
      // Other button guids are ignored; a repeated finish or buy replaces the earlier button.
      if (guid == "finish")
        LoadButton(kFinishButton, item);
      else if (guid == "buy")
        LoadButton(kBuyButton, item);
    }
  }
  // A parse error ends the loop and keeps the members already set from earlier elements; it is
  // reported as a refusal at the parser's line.
  if (parser.failed) {
    ReportDataRefusal(DataErrorText(fileName, parser.line, "", parser.GetErrorMessage()));
    return false;
  }
  return true;
}

// The index is used unchecked, and callers pass only ShopWindow values. The text acts as a prefix:
// DrawWindows appends the price, lives, points or cash to it, while the description and name
// windows show the hovered item's own text.
void ShopCareerScreen::LoadWindow(int index, Lark::XMLItem& item) {
  mWindowRects[size_t(index)] = Lark::Rect(IntAttribute(item, "x"), IntAttribute(item, "y"),
                                           IntAttribute(item, "w"), IntAttribute(item, "h"));
  mWindowTexts[size_t(index)] = Attribute(item, "text");
  mWindowSpacing[size_t(index)] = IntAttribute(item, "spacing");
}

// The button reports clicks to this screen with the index as its id, which is how ButtonDepress
// tells finish from buy.
void ShopCareerScreen::LoadButton(int index, Lark::XMLItem& item) {
  auto* button = new Lark::ButtonWidget(index, this);
  // The button keeps its own copy of the font, taken at the larger scale.
  ScaleFont(Res::FONT_DEFAULT, 1.1);
  if (Res::FONT_DEFAULT)
    button->SetFont(Res::FONT_DEFAULT);
  button->mLabel = Attribute(item, "text");
  button->SetColor(0, Lark::Color(253, 1, 6));
  button->SetColor(1, Lark::Color(254, 254, 254));
  button->SetColor(2, Lark::Color(77, 72, 174));
  button->mTextShadow = true;
  if (!Attribute(item, "img_over").empty()) {
    button->mOverImage = ImageByName(Attribute(item, "img_over"));
    button->mDownImage = button->mOverImage;
  }
  if (!Attribute(item, "img_dis").empty())
    button->mDisabledImage = ImageByName(Attribute(item, "img_dis"));
  if (!Attribute(item, "img").empty())
    button->mButtonImage = ImageByName(Attribute(item, "img"));
  button->mWantsHandCursor = true;
  button->SetBounds(IntAttribute(item, "x"), IntAttribute(item, "y"), IntAttribute(item, "w"),
                    IntAttribute(item, "h"));
  // A slot that already holds a button is emptied first: the old button is taken off its manager
  // and deleted.
  Lark::ButtonWidget*& slot = mButtons[size_t(index)];
  if (slot) {
    if (slot->mManager)
      slot->mManager->RemoveWidget(slot);
    delete slot;
  }
  slot = button;
  // If the screen is already attached, the button joins the manager now; otherwise AttachToManager
  // adds it later.
  if (mManager)
    mManager->AddWidget(button);
  // Leaves the shared default font at scale 0.95 afterwards, whatever its scale was before.
  ScaleFont(Res::FONT_DEFAULT, 0.95);
}

void ShopCareerScreen::SetUpForCurrentDay() {
  // Does nothing without game data.
  GameData* data = mApp ? mApp->GetGameData() : nullptr;
  if (!data)
    return;
  const SubLevel day = data->GetCurrentSubLevel();
  std::string upgradesFile;
  // upgradesFile stays empty when mLevel is outside mCareerLevels, and the rooms then load no
  // upgrades file.
  if (data->mLevel >= 0 && size_t(data->mLevel) < data->mCareerLevels.size())
    upgradesFile = data->mCareerLevels[size_t(data->mLevel)].mUpgradesFile;
  const ConfigSource& config = data->GetConfig();
  // Both heroines load the same day file; the depth scale is set again after Load, whatever Load
  // left there.
  for (Heroine* heroine : {mHeroine, mPreviewHeroine}) {
    if (!heroine)
      continue;
    if (!day.mHeroineFile.empty())
      RequireDataFile(day.mHeroineFile, [&] {
        return heroine->Load(config, day.mHeroineFile.c_str(), day.mPathsFile);
      });
    heroine->mScaleAt600 = kHeroineDepthScale;
    heroine->mScaleAt0 = kHeroineDepthScale;
  }
  // The owned room gets the heroine before ApplyUpgrades, so ShopRoom::Refresh passes the avatar
  // part of the player's upgrades to her.
  mEnvironment.SetHeroine(mHeroine);
  // The room's files are ones the shop cannot do without: one that cannot be used ends the
  // game naming it (the message names the upgrades file when it is that one).
  RequireDataFile(day.mEquipmentFile,
                  [&] { return mEnvironment.Load(config, day.mEquipmentFile, upgradesFile); });
  mEnvironment.ApplyUpgrades(data->GetCurrentPlayer().mUpgrades);
  // The preview room loads the same files without RequireDataFile, and its result is not checked.
  mPreviewEnvironment.Load(config, day.mEquipmentFile, upgradesFile);
  ApplyOwnedUpgrades();
}

void ShopCareerScreen::ApplyOwnedUpgrades() {
  // ObjectAt and DrawSign use this placement, so it has to be set before any hit test or sign
  // drawing.
  mEnvironment.SetPlacement(mPlacementX, mPlacementY, mPlacementScaleX, mPlacementScaleY);
  for (Equipment* object : mEnvironment.Objects())
    object->mDimmed = object->mUpgradeStep == 0;
  // Each owned item and the owned heroine are asked for one step more: an object at step 2 gives a
  // preview entry at step 3.
  std::vector<OwnedUpgrade> next;
  for (const Equipment* object : mEnvironment.Objects())
    next.push_back(OwnedUpgrade{object->mGuid, object->mUpgradeStep + 1, false});
  if (mHeroine)
    next.push_back(OwnedUpgrade{mHeroine->mGuid, mHeroine->mUpgradeStep + 1, false});
  mPreviewEnvironment.SetHeroine(mPreviewHeroine);
  mPreviewEnvironment.ApplyUpgrades(next);
  // When the preview heroine did not reach a higher step, no heroine upgrade is on sale. The
  // preview heroine and every pointer to her are dropped, and MouseDown can no longer select the
  // heroine because it needs both heroines.
  if (mPreviewHeroine && mHeroine && mPreviewHeroine->mUpgradeStep == mHeroine->mUpgradeStep) {
    mHoverHeroine = nullptr;
    mSelectedPreviewHeroine = nullptr;
    mSelectedHeroine = nullptr;
    mPreviewEnvironment.SetHeroine(nullptr);
    DeleteHeroine(mPreviewHeroine);
  }
}

// Null when there is no host or no game data.
PlayerProfile* ShopCareerScreen::Player() const {
  GameData* data = mApp ? mApp->GetGameData() : nullptr;
  return data ? &data->GetCurrentPlayer() : nullptr;
}

// Returns 0 without a player, so any item with a positive price then disables buying.
int ShopCareerScreen::Cash() const {
  const PlayerProfile* player = Player();
  return player ? player->mCash : 0;
}

bool ShopCareerScreen::TakesInput() const {
  // With no host the window counts as active.
  return mFadeIn.IsExpired() && !mLeaving && (!mApp || mApp->IsWindowActive());
}

Equipment* ShopCareerScreen::PreviewOnSale(const Equipment* owned) const {
  Equipment* found = nullptr;
  for (Equipment* preview : mPreviewEnvironment.Objects())
    if (preview->mGuid == owned->mGuid && preview->mUpgradeStep > owned->mUpgradeStep)
      found = preview;
  return found;
}

// Does nothing when no buy button was loaded.
void ShopCareerScreen::SetBuyDisabled(bool disabled) {
  if (Lark::ButtonWidget* buy = mButtons[kBuyButton])
    buy->SetDisabled(disabled);
}

void ShopCareerScreen::MouseDown(int x, int y, int clickCode) {
  // Non-positive click codes and code 3 are ignored.
  if (!TakesInput() || clickCode <= 0 || clickCode == 3)
    return;
  // A hit selects a preview only when one with the same guid is at a higher step; clicking an item
  // with nothing on sale keeps the previous selection.
  if (Equipment* hit = mEnvironment.ObjectAt(float(x), float(y))) {
    for (Equipment* preview : mPreviewEnvironment.Objects()) {
      if (preview->mGuid == hit->mGuid && preview->mUpgradeStep > hit->mUpgradeStep) {
        mSelectedPreview = preview;
        mSelectedPreviewHeroine = nullptr;
      }
    }
    // Only an item on sale moves the sign: the owned object goes with its preview.
    if (mSelectedPreview && mSelectedPreview->mGuid == hit->mGuid) {
      for (Equipment* object : mEnvironment.Objects()) {
        if (object->mGuid == hit->mGuid) {
          mSelectedObject = object;
          mSelectedHeroine = nullptr;
        }
      }
    }
  }
  // The heroine is checked after objects, so a click on both ends with her selected and the object
  // selection cleared.
  if (mHeroine && mPreviewHeroine && mHeroine->HitTest(x, y)) {
    mSelectedObject = nullptr;
    mSelectedPreview = nullptr;
    mSelectedHeroine = mHeroine;
    mSelectedPreviewHeroine = mPreviewHeroine;
  }
}

void ShopCareerScreen::MouseMove(int x, int y) {
  int cursor = 0;
  if (TakesInput()) {
    // Hover starts from the selection, so the selected item keeps showing while the pointer is
    // over nothing on sale.
    mHoverHeroine = mSelectedPreviewHeroine;
    mHoverObject = mSelectedPreview;
    if (Equipment* hit = mEnvironment.ObjectAt(float(x), float(y))) {
      for (Equipment* preview : mPreviewEnvironment.Objects()) {
        if (preview->mGuid == hit->mGuid && preview->mUpgradeStep > hit->mUpgradeStep) {
          mHoverHeroine = nullptr;
          mHoverObject = preview;
          cursor = 1;
          // Update leaves this setting alone unless the hovered item is the selected one.
          SetBuyDisabled(preview->mPurchasePoints > Cash());
        }
      }
    } else if (mPreviewHeroine) {
      // The preview heroine is placed before HitTest, which depends on her position.
      mPreviewHeroine->mX = kHeroineX;
      mPreviewHeroine->mY = kPreviewHeroineY;
      if (mPreviewHeroine->HitTest(x, y)) {
        mHoverObject = nullptr;
        mHoverHeroine = mPreviewHeroine;
        cursor = 1;
      }
    }
  }
  // The cursor is 1 over something on sale and 0 otherwise, including whenever input is not taken.
  if (Lark::LarkAppBase* app = mApp ? mApp->GetApp() : nullptr)
    app->SetCursor(cursor);
}

void ShopCareerScreen::MouseUp(int x, int y, int clickCode) {
  // Recomputes hover at the release point before the base class handles the release.
  MouseMove(x, y);
  Lark::Widget::MouseUp(x, y, clickCode);
}

void ShopCareerScreen::Update() {
  Lark::Widget::Update();
  std::vector<Lark::Widget*> buttons = ButtonList();
  // Only one fade steps each frame: the fade-out while leaving, otherwise the fade-in until it
  // expires.
  if (mLeaving) {
    if (!mFadeOut.IsExpired())
      mFadeOut.Step(&buttons);
  } else if (!mFadeIn.IsExpired()) {
    mFadeIn.mApp = mApp;
    mFadeIn.Step(&buttons);
  }
  mElapsed += mClock.Tick();
  // mHandedOver makes the hand-over happen once, and the return skips the rest of a frame in which
  // the screen has removed itself.
  if (mFadeOut.IsExpired() && !mHandedOver) {
    mHandedOver = true;
    if (mManager)
      mManager->RemoveWidget(this);
    if (mApp)
      mApp->StartCareerLevel();
    return;
  }
  // Example: with nothing hovered and a selected preview costing 300 against 250 cash, buy is
  // disabled. When no object is hovered or selected, the heroine's hover or selection decides
  // instead.
  if (!mLeaving && mButtons[kBuyButton]) {
    const int cash = Cash();
    if (!mHoverObject) {
      SetBuyDisabled(!mSelectedPreview || mSelectedPreview->mPurchasePoints > cash);
    } else if (mHoverObject == mSelectedPreview) {
      SetBuyDisabled(mSelectedPreview->mPurchasePoints > cash);
    }
    if (!mHoverObject && !mSelectedPreview) {
      if (mHoverHeroine)
        SetBuyDisabled(mHoverHeroine->mPurchasePoints > cash);
      else
        SetBuyDisabled(!mSelectedPreviewHeroine || mSelectedPreviewHeroine->mPurchasePoints > cash);
    }
  }
  // Bexa idles at her stand above her next step; the sign turns over what is selected.
  if (mHeroine) {
    mHeroine->mX = kHeroineX;
    mHeroine->mY = kHeroineY;
    // Only the owned heroine animates, with a fixed step of 0.01 per update that does not depend
    // on mClock.
    mHeroine->Update(0.01f);
  }
  if (mPreviewHeroine) {
    // Keeps the preview heroine at her stand so MouseMove hit-tests her there.
    mPreviewHeroine->mX = kHeroineX;
    mPreviewHeroine->mY = kPreviewHeroineY;
  }
  // The frame goes up 0.4 per update and wraps to 0 at the row count, so with 3 rows DrawSign's
  // cell index cycles through 0, 1 and 2.
  if (mSign && (mSelectedObject || mSelectedHeroine)) {
    mSignFrame += 0.4f;
    if (mSignFrame >= float(mSign->mNumRows > 0 ? mSign->mNumRows : 1))
      mSignFrame = 0.0f;
  }
  Invalidate();
}

void ShopCareerScreen::ButtonDepress(int id) {
  // The select sound plays for either button.
  if (mApp)
    mApp->PlaySample(Res::SOUND_SELECT);
  if (id == kFinishButton)
    mLeaving = true;
  else if (id == kBuyButton)
    BuySelected();
}

void ShopCareerScreen::Buy(std::string guid, int step, int price, Lark::Image* icon,
                           std::string name, std::string text) {
  PlayerProfile* player = Player();
  // Pays first and does not check the price; BuySelected checks it before calling.
  player->mCash -= price;
  const OwnedUpgrade bought{guid, step, false};
  // mPurchases lists only the steps bought on this screen.
  mPurchases.push_back(bought);
  // The owned room gets just the new step, and ApplyOwnedUpgrades then moves its preview one step
  // further.
  mEnvironment.ApplyUpgrades({bought});
  ApplyOwnedUpgrades();
  bool recorded = false;
  // Every profile entry with this guid is set to the new step; a guid not yet listed is appended.
  for (OwnedUpgrade& owned : player->mUpgrades) {
    if (owned.mGuid == guid) {
      owned.mStep = step;
      owned.mFlash = false;
      recorded = true;
    }
  }
  if (!recorded)
    player->mUpgrades.push_back(bought);
  if (mSelectedObject) {
    // When no preview of the guid differs from the owned step any more, nothing further is on
    // sale, so the selection and hover are cleared and the cursor is reset.
    bool lastStep = true;
    for (const Equipment* preview : mPreviewEnvironment.Objects())
      if (preview->mGuid == mSelectedObject->mGuid &&
          preview->mUpgradeStep != mSelectedObject->mUpgradeStep)
        lastStep = false;
    if (lastStep) {
      mSelectedPreview = nullptr;
      mSelectedObject = nullptr;
      mHoverObject = nullptr;
      if (Lark::LarkAppBase* app = mApp ? mApp->GetApp() : nullptr)
        app->SetCursor(0);
    }
  }
  ShowMessage(icon, name, text);
  if (mApp)
    mApp->PlaySample(Res::SOUND_LEVEL_BUY);
}

void ShopCareerScreen::BuySelected() {
  // The buy button is disabled when the price is above the cash, but a click can arrive in
  // the update before the button follows a new selection: the purchase checks again.
  PlayerProfile* player = Player();
  if (player && mSelectedPreview) {
    Equipment* item = mSelectedPreview;
    if (item->mPurchasePoints <= player->mCash)
      Buy(item->mGuid, item->mUpgradeStep, item->mPurchasePoints, item->mIcon, item->mName,
          item->mExtDescription);
  } else if (player && mSelectedPreviewHeroine) {
    Heroine* item = mSelectedPreviewHeroine;
    if (item->mPurchasePoints <= player->mCash)
      Buy(item->mGuid, item->mUpgradeStep, item->mPurchasePoints, item->mIcon, item->mUpgradeName,
          item->mUpgradeExtDescription);
  }
  // Hovers are cleared so that the next MouseMove rebuilds them.
  mHoverObject = nullptr;
  mHoverHeroine = nullptr;
}

void ShopCareerScreen::ShowMessage(Lark::Image* icon, const std::string& name,
                                   const std::string& text) {
  Lark::LarkAppBase* app = mApp ? mApp->GetApp() : nullptr;
  if (!app)
    return;
  auto* dialog = new PictureDialog(Res::IMAGE_SHOPSCREEN_DIALOG, Res::IMAGE_SHOPSCREEN_BUTTON_BUY,
                                   "", name, mApp);
  if (dialog->mYesButton)
    dialog->mYesButton->mOverImage = Res::IMAGE_SHOPSCREEN_BUTTON_BUY_OVER;
  Lark::Image* box = Res::IMAGE_SHOPSCREEN_DIALOG;
  const int w = box ? box->GetWidth() : 0;
  const int h = box ? box->GetHeight() : 0;
  // Centred on (400, 300): a 420×260 box gets the origin (190, 170), and without the image the
  // dialog has zero size at that point.
  dialog->SetBounds(400 - w / 2, 300 - h / 2, w, h);
  dialog->mPicture = icon;
  dialog->mCaption = text;
  // Added to the app's dialogs under id 1.
  app->AddDialog(1, dialog);
}

// Holds only the loaded buttons, finish before buy; the fades step these.
std::vector<Lark::Widget*> ShopCareerScreen::ButtonList() const {
  std::vector<Lark::Widget*> list;
  for (Lark::ButtonWidget* button : mButtons)
    if (button)
      list.push_back(button);
  return list;
}

void ShopCareerScreen::AttachToManager(Lark::WidgetManager* manager) {
  // The buttons join the same manager as the screen.
  Lark::Widget::AttachToManager(manager);
  if (manager)
    for (Lark::ButtonWidget* button : mButtons)
      if (button)
        manager->AddWidget(button);
}

void ShopCareerScreen::DetachFromManager(Lark::WidgetManager* manager) {
  // Only buttons that have a manager are removed.
  Lark::Widget::DetachFromManager(manager);
  if (manager)
    for (Lark::ButtonWidget* button : mButtons)
      if (button && button->mManager)
        manager->RemoveWidget(button);
}

void ShopCareerScreen::Draw(Lark::Graphics* g) {
  // Draw order: black fill, room, upgrade backdrop, hover effects, heroine, sign, fade-in, frame
  // image and windows, then the fade on top.
  g->SetColor(Lark::Color(0, 0, 0, 255));
  g->FillRect(0, 0, mWidth, mHeight);
  g->SetColor(Lark::Color(255, 255, 255, 255));
  mEnvironment.Draw(g);
  if (mUpgradeBackground)
    g->DrawImage(mUpgradeBackground, mUpgradeBackgroundX, mUpgradeBackgroundY);
  if (mHoverObject || mHoverHeroine) {
    // The two suns turn in opposite directions, with mElapsed as the angle.
    DrawSpinning(g, Res::IMAGE_SHOPSCREEN_SUN2, 125.0f, 350.0f, -mElapsed);
    DrawSpinning(g, Res::IMAGE_SHOPSCREEN_SUN1, 125.0f, 350.0f, mElapsed);
  }
  if (mHoverObject) {
    // The next step, translucent over the owned object.
    g->SetTintImages(true);
    g->SetColor(Lark::Color(255, 255, 255, 150));
    mHoverObject->Draw(g, mPlacementX, mPlacementY, mPlacementScaleX, mPlacementScaleY);
    g->SetTintImages(false);
    g->SetColor(Lark::Color(255, 255, 255, 255));
  }
  Lark::Image* icon = nullptr;
  if (mHoverObject)
    icon = mHoverObject->mIcon;
  else if (mHoverHeroine)
    icon = mHoverHeroine->mIcon;
  // The hovered icon is stretched to 150×150 at (50, 275).
  if (icon)
    g->DrawImage(icon, 50, 275, 150, 150);
  if (mHeroine) {
    DrawSpinning(g, Res::IMAGE_SHOPSCREEN_SUN_BEXA, 429.0f, 362.0f, -mElapsed);
    if (Lark::Image* under = Res::IMAGE_BEXA_ICON_UNDER)
      g->DrawImage(under, 429 - under->GetWidth() / 2, 362 - under->GetHeight() / 2);
    mHeroine->Draw(g);
  }
  DrawSign(g);
  // The fade-in darkens the room under the frame, then the whole screen.
  if (!mFadeIn.IsExpired())
    mFadeIn.Draw(g);
  // The frame image covers the room and the first fade-in, and the window text goes over it.
  if (mBackground)
    g->DrawImage(mBackground, mBackgroundX, mBackgroundY);
  DrawWindows(g);
  if (mLeaving)
    mFadeOut.Draw(g);
  else if (!mFadeIn.IsExpired())
    mFadeIn.Draw(g);
}

// For an object, the sign is centred over the middle of one cell of the object's main image (or of
// its global rect for a TV set), one sign cell above that middle, in placed coordinates. Example:
// rect x 100, width 80, scale 1, offset 0, and a 200-wide sign in 2 columns give x = 140 − 50 =
// 90, so the 100-wide cell spans 90 to 190.
void ShopCareerScreen::DrawSign(Lark::Graphics* g) {
  if (!mSign || (!mSelectedObject && !mSelectedHeroine))
    return;
  const int columns = mSign->mNumCols > 0 ? mSign->mNumCols : 1;
  const int rows = mSign->mNumRows > 0 ? mSign->mNumRows : 1;
  const int signW = mSign->GetWidth();
  const int signH = mSign->GetHeight();
  int x = 0;
  int y = 0;
  if (mSelectedObject) {
    const Equipment* object = mSelectedObject;
    float w = float(object->mGlobalRect.mWidth);
    float h = float(object->mGlobalRect.mHeight);
    if (object->mType != EquipmentType::TVSet && object->mMainImage) {
      w = float(object->mMainImage->GetWidth() / std::max(1, object->mMainImage->mNumCols));
      h = float(object->mMainImage->GetHeight() / std::max(1, object->mMainImage->mNumRows));
    }
    x = static_cast<int>((w / 2 + float(object->mGlobalRect.mX)) * mPlacementScaleX +
                         float(mPlacementX) - float(signW) / float(2 * columns));
    y = static_cast<int>((h / 2 + float(object->mGlobalRect.mY)) * mPlacementScaleY +
                         float(mPlacementY) - float(signH) / float(rows));
  } else {
    // For the heroine, the size of her current animation cell at her draw scale is used, shifted
    // by the animation offsets and by fixed nudges of 10 and 80 pixels; without a valid animation
    // only her position and the nudges count.
    const Heroine* heroine = mSelectedHeroine;
    const float s = heroine->GetDrawScale();
    float imageW = 0, imageH = 0, xDec = 0, yDec = 0;
    int imageColumns = 1, imageRows = 1;
    if (heroine->mAnimIndex >= 0 && size_t(heroine->mAnimIndex) < heroine->mAnimations.size()) {
      const HeroineAnimation* animation = heroine->mAnimations[size_t(heroine->mAnimIndex)];
      if (animation && animation->mImage) {
        imageW = float(animation->mImage->GetWidth());
        imageH = float(animation->mImage->GetHeight());
        imageColumns = std::max(1, animation->mImage->mNumCols);
        imageRows = std::max(1, animation->mImage->mNumRows);
        xDec = animation->mXDec;
        yDec = animation->mYDec;
      }
    }
    x = static_cast<int>(heroine->mX - imageW * s / float(2 * imageColumns) + xDec) + 10;
    y = static_cast<int>(heroine->mY - imageH * s / float(imageRows) + yDec) + 80;
  }
  // The integer part of mSignFrame picks the cell.
  g->DrawImageCell(mSign, Lark::Rect(x, y, signW / columns, signH / rows),
                   static_cast<int>(mSignFrame));
}

void ShopCareerScreen::DrawWindows(Lark::Graphics* g) {
  const PlayerProfile* player = Player();
  std::string texts[kWindowCount];
  // Description, name and price are filled only while something is hovered; otherwise they stay
  // empty and are skipped below.
  if (mHoverObject) {
    texts[kDescription] = mHoverObject->mDescription;
    texts[kName] = mHoverObject->mName;
    texts[kPrice] = mWindowTexts[kPrice] + std::to_string(mHoverObject->mPurchasePoints);
  } else if (mHoverHeroine) {
    texts[kDescription] = mHoverHeroine->mUpgradeDescription;
    texts[kName] = mHoverHeroine->mUpgradeName;
    texts[kPrice] = mWindowTexts[kPrice] + std::to_string(mHoverHeroine->mPurchasePoints);
  }
  // Lives, points and cash always show, as 0 without a player.
  texts[kLives] = mWindowTexts[kLives] + std::to_string(player ? player->mLives : 0);
  texts[kCount] = mWindowTexts[kCount] + std::to_string(player ? player->mPoints : 0);
  texts[kMoney] = mWindowTexts[kMoney] + std::to_string(player ? player->mCash : 0);
  for (int index = 0; index < kWindowCount; ++index) {
    if (texts[index].empty())
      continue;
    // Only the description uses the 16-point dialog font.
    Lark::Font* font = index == kDescription ? Res::FONT_DIALOG16 : Res::FONT_DEFAULT;
    if (!font)
      continue;
    // The spacing offset belongs to the shared font, so it is set only for this window and then
    // restored.
    const int previous = font->mLineSpacingOffset;
    font->mLineSpacingOffset = mWindowSpacing[size_t(index)];
    g->SetFont(font);
    g->SetColor(Lark::Color(255, 255, 255, 255));
    Lark::Rect rect = mWindowRects[size_t(index)];
    if (index == kDescription) {
      // Centres the description vertically: a 100-high window holding 40 pixels of wrapped text
      // starts 30 pixels lower.
      const int h = MeasureWrappedHeight(g, rect.mWidth, texts[index], -1);
      if (h != 0)
        rect.mY = rect.mY + rect.mHeight / 2 - h / 2;
    }
    DrawStringWrapped(g, rect, texts[index], -1, 0);
    font->mLineSpacingOffset = previous;
  }
}
