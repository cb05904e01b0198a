// The career shop between two days: the player's own bakery (the environment of the day about
// to be played) and the heroine, each item one upgrade step further on sale for the career
// cash. The pointer over an item shows its next step, a click selects it, the buy button buys
// it, and the finish button fades the shop out and starts the day.
//
// Two copies of the bakery: mEnvironment as owned (items not owned yet are dark shapes) and
// mPreviewEnvironment with every item one step past its owned step; an item whose preview is
// at a higher step than the owned item is on sale, at the preview's price.
#pragma once

#include "game/base/FrameClock.h"
#include "game/base/ScreenFader.h"
#include "game/data/OwnedUpgrade.h"
#include "game/screens/ShopRoom.h"
#include "lark/graphics/Rect.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/Widget.h"

#include <array>
#include <string>
#include <vector>

class Equipment;
class GameHost;
class Heroine;
class PlayerProfile;

namespace Lark {
class ButtonWidget;
class Image;
class XMLItem;
} // namespace Lark

class ShopCareerScreen : public Lark::Widget, public Lark::ButtonListener {
public:
  enum ShopWindow { kDescription, kName, kPrice, kLives, kCount, kMoney, kWindowCount };
  enum ShopButton { kFinishButton, kBuyButton, kButtonCount };

  explicit ShopCareerScreen(GameHost* app);
  ~ShopCareerScreen() override;

  // Reads the shop's look: placement and music, images, windows and buttons. False when the
  // file is in neither the pack nor the folder; a syntax error ends the reading and keeps
  // what was read.
  bool LoadDefinition(const std::string& fileName);
  void LoadWindow(int index, Lark::XMLItem& item);
  void LoadButton(int index, Lark::XMLItem& item);
  // The current day's bakery and heroine with the current player's upgrades, and the
  // preview: what GameApp does once the day to be played is the current sub-level.
  void SetUpForCurrentDay();
  // Brings the preview up to date with the owned items.
  void ApplyOwnedUpgrades();
  // Buys the selected step when the player can pay for it.
  void BuySelected();
  // The picture message after a purchase.
  void ShowMessage(Lark::Image* icon, const std::string& name, const std::string& text);

  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  void Update() override;
  void Draw(Lark::Graphics* g) override;
  void MouseMove(int x, int y) override;
  void MouseDown(int x, int y, int clickCode) override;
  void MouseUp(int x, int y, int clickCode) override;
  void ButtonDepress(int id) override;

  // Input counts once the entering fade is over, while not leaving and the window is active.
  bool TakesInput() const;
  Lark::ButtonWidget* Button(int index) const { return mButtons[size_t(index)]; }

  ShopRoom mEnvironment;
  ShopRoom mPreviewEnvironment;
  Heroine* mHeroine = nullptr;
  Heroine* mPreviewHeroine = nullptr;
  GameHost* mApp;
  float mSignFrame = 0.0f;
  std::vector<OwnedUpgrade> mPurchases;
  ScreenFadeOut mFadeOut;
  ScreenFadeIn mFadeIn;
  bool mLeaving = false;
  Equipment* mHoverObject = nullptr;
  Equipment* mSelectedPreview = nullptr;
  Equipment* mSelectedObject = nullptr;
  Heroine* mHoverHeroine = nullptr;
  Heroine* mSelectedPreviewHeroine = nullptr;
  Heroine* mSelectedHeroine = nullptr;
  float mElapsed = 0.0f;
  Lark::Image* mBackground = nullptr;
  Lark::Image* mUpgradeBackground = nullptr;
  int mBackgroundX = 0;
  int mBackgroundY = 0;
  int mUpgradeBackgroundX = 0;
  int mUpgradeBackgroundY = 0;
  std::array<Lark::ButtonWidget*, kButtonCount> mButtons = {};
  Lark::Image* mSign = nullptr;
  std::array<Lark::Rect, kWindowCount> mWindowRects = {};
  std::array<std::string, kWindowCount> mWindowTexts;
  std::array<int, kWindowCount> mWindowSpacing = {};
  int mPlacementX = 0;
  int mPlacementY = 0;
  float mPlacementScaleX = 1.0f;
  float mPlacementScaleY = 1.0f;
  FrameClock mClock;
  // The leaving fade has ended and the day was started.
  bool mHandedOver = false;

private:
  PlayerProfile* Player() const;
  int Cash() const;
  // The preview of the owned item's guid at a higher step, or null (the last match wins).
  Equipment* PreviewOnSale(const Equipment* owned) const;
  void SetBuyDisabled(bool disabled);
  std::vector<Lark::Widget*> ButtonList() const;
  void DrawWindows(Lark::Graphics* g);
  void DrawSign(Lark::Graphics* g);
  // Copies of the bought step's data: buying moves the preview on to the next step.
  void Buy(std::string guid, int step, int price, Lark::Image* icon, std::string name,
           std::string text);
};
