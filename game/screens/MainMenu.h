// The main menu: the kitchen background with three small looping decorations (television,
// eyes, blink) and, over it, a vertical panel of widgets called a layer. A layer is a page
// of the menu (main page, play page, options, quit question, the player list); its widgets,
// images, tooltips and the panel's place come from "MainMenu/definition.xml", what a click
// does is fixed here by layer and button id. The player's choice (new game, high scores,
// continue) is handed to the application after the menu has faded out.
#pragma once

#include "game/base/FrameClock.h"
#include "game/base/ScreenFader.h"
#include "lark/graphics/Rect.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/Widget.h"

#include <string>
#include <vector>

class GameHost;

namespace Lark {
class ButtonWidget;
class Checkbox;
class EditWidget;
class Graphics;
class Image;
class LarkAppBase;
class Slider;
} // namespace Lark

// One "Button" of a layer: the slot it fills and the id its widget reports.
struct MenuButton {
  int id = 0;
  std::string text;
  std::string delete_text;
  std::string tip;   // empty: the layer's tip stays while the mouse is over it
  bool edit = false; // not shown as a button in ordinary layers
};

// One "Slider" or "Check" of a layer.
struct MenuControl {
  int id = 0;
  std::string text;
};

// One "ImageAnimation" of a layer: a row of cells drawn relative to the panel's corner.
struct MenuAnimation {
  int id = 0;
  Lark::Image* image = nullptr;
  int x = 0;
  int y = 0;
  float frameTime = 0.0f;
  float frameTimer = 0.0f;
  int cell = 0;
  std::string timing;
};

// One "Layer" of the definition.
struct MenuLayer {
  Lark::Image* buttonImage = nullptr;
  Lark::Image* overImage = nullptr;
  Lark::Image* disabledImage = nullptr;
  // 0 the panel's top piece, 1 and 2 the row pieces (1 also sets the row pitch), 3 the
  // bottom piece; null when the definition names none.
  Lark::Image* panelImages[4] = {nullptr, nullptr, nullptr, nullptr};
  int id = 0;
  int count = 0;
  std::string tip;
  std::vector<MenuButton> buttons;
  std::vector<MenuControl> sliders;
  std::vector<MenuControl> checks;
  std::vector<MenuAnimation> animations;
};

class MainMenu : public Lark::Widget,
                 public Lark::ButtonListener,
                 public Lark::EditListener,
                 public Lark::SliderListener,
                 public Lark::CheckboxListener {
public:
  enum Layer {
    kMainLayer = 0,
    kPlayLayer = 1,
    kQuitLayer = 6,
    kOptionsLayer = 13,
    kPlayersLayer = 999
  };
  enum Choice { kChoiceContinue = 0, kChoiceHighScores = 3, kChoiceNewGame = 4, kNoChoice = 5 };
  // The id of the players button, in every layer but the players layer.
  static constexpr int kPlayersButton = 1000;
  // Players layer: slots 0..5, the apply button, and a slot's "Delete" button at slot + 2000.
  static constexpr int kSlotCount = 6;
  static constexpr int kApplyButton = 6;
  static constexpr int kDeleteOffset = 2000;
  // The marker of an empty player slot; never a player's name.
  static const char* const kEmptySlot;

  explicit MainMenu(GameHost* app);
  ~MainMenu() override;

  // Reads the definition and prepares the decorations; once, before the menu is added.
  void Setup(const std::vector<std::string>& playerNames);
  // Reads a definition into the layers, the panel position, the tooltip rectangle and the
  // music. False only when the file cannot be read.
  bool LoadDefinition(const std::string& path);
  // Builds the widgets of the layer with that id (the last one of that id in the file).
  // Callers close the shown layer first.
  void ShowLayer(int layerId);
  // Takes every widget of the shown layer off screen; they are deleted by the next update.
  void CloseLayer();
  void CenterPanelVertically();
  // Draws part of an image tinted white at alpha 60.
  virtual void DrawFadedImage(Lark::Graphics* g, Lark::Image* image, Lark::Rect* source, int x,
                              int y);

  // ---- players (layer 999 and the name prompt) ----
  void ShowPlayersLayer(int layerId);
  void OnPlayersLayerButton(int id);
  // The confirmation of a "Delete" button (its id) was given.
  void DeletePlayerEntry(int id);
  // The name-entry dialog accepted a name.
  void CreatePlayer(const std::string& name);
  void AskPlayerName();
  void CreateDeleteButtons(const std::string& name, const Lark::Rect& bounds, int id);
  // The restored-slot road sets the choice from outside.
  void SetPendingChoice(int choice) { mPendingChoice = choice; }

  // ---- widget ----
  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  void Update() override;
  void Draw(Lark::Graphics* g) override;
  void MouseMove(int x, int y) override;
  // A click on the background is swallowed.
  void MouseDown(int, int, int) override {}

  // ---- listeners ----
  void ButtonMouseEnter(int id) override;
  void ButtonDepress(int id) override;
  void EditTextEntered(int id, const std::string& text) override;
  void SliderValueChanged(int id, double value) override;
  void CheckboxToggled(int id, bool checked) override;

  std::vector<Lark::ButtonWidget*> mLayerButtons;
  std::vector<Lark::EditWidget*> mLayerEdits;
  std::vector<Lark::Slider*> mLayerSliders;
  std::vector<Lark::Checkbox*> mLayerChecks;
  int mPanelX = 15;
  int mPanelY = 10;
  int mCurrentLayerId = 0;
  GameHost* mApp;
  std::vector<MenuLayer> mLayers;
  std::vector<std::string> mPlayerNames;
  std::vector<std::string> mEditedNames;
  std::string mCurrentPlayerName;
  ScreenFadeOut mFadeOut;
  ScreenFadeIn mFadeIn;
  Lark::Rect mTooltipRect{230, 115, 330, 60};
  std::string mTooltip;
  MenuLayer mCurrentLayer;
  std::vector<Lark::Widget*> mWidgetsToDelete;
  int mPendingChoice = kNoChoice;
  FrameClock mClock;
  bool mNamePromptPending = false;

  int mEyesCell = 9;
  float mEyesFrameTimer = 0.0f;
  float mEyesCycleTimer = 0.0f;
  float mEyesCyclePeriod = 5.0f;
  int mBlinkCell = 7;
  float mBlinkFrameTimer = 0.0f;
  float mBlinkCycleTimer = -1.0f;
  float mBlinkCyclePeriod = 5.0f;
  Lark::Rect mEyesRect;
  Lark::Rect mTvRect;
  Lark::Rect mBlinkRect;
  int mTvCell = 122;
  float mTvFrameTimer = 0.0f;
  float mTvFrameTime = 0.1f;
  Lark::Image* mEyesImage = nullptr;
  Lark::Image* mBlinkImage = nullptr;
  Lark::Image* mTvImage = nullptr;

  // The choice was handed to the application (once).
  bool mHandedOver = false;
  // A first layer without a "Button" was reported (once).
  bool mPlayersButtonReported = false;

private:
  // What the menu last put on the screen: any change but a decoration's cell redraws the
  // whole menu; a new cell redraws just the cell's rectangle.
  struct Shown {
    int layerId = -1;
    int panelX = 0;
    int panelY = 0;
    int widgets = 0;
    bool namePrompt = false;
    bool fading = true;
    std::string tooltip;
    std::string playerName;
    int tvCell = -1;
    int eyesCell = -1;
    int blinkCell = -1;
    std::vector<int> animationCells;
  };
  Shown mShown;
  // Invalidates what changed since the menu was last drawn.
  void InvalidateChanges();

  Lark::LarkAppBase* App() const;
  void OnMainLayerButton(int id);
  void OnPlayLayerButton(int id);
  void OnQuitLayerButton(int id);
  void GoToLayer(int layerId);
  // The players button of every ordinary layer, from the first layer's last "Button".
  void AddPlayersButton();
  // Adds a widget made for the shown layer to the widget manager.
  void AddToManager(Lark::Widget* widget);
  void TakeOffScreen(Lark::Widget* widget);
  // The players-layer step of each update: edit fields' OK areas and finished names.
  void UpdatePlayersLayer();
  // A named slot's button on the players layer.
  Lark::ButtonWidget* NewSlotButton(int id, const std::string& label, const Lark::Rect& bounds,
                                    Lark::Image* image, Lark::Image* over);
  Lark::ButtonWidget* NewDeleteButton(int slotId, int rightEdge, int y, int height);
  // Writes the profiles to the players file (or the limited one this account can write).
  void SaveProfiles();
  // Takes the named entries of the working list into the game data.
  void AddEditedPlayers();
  void TakeCurrentPlayer();
  // The widgets of the shown layer as the list the fades tint.
  std::vector<Lark::Widget*> FadingWidgets() const;
  const MenuLayer* FindLayer(int layerId) const;
};

// Opens the help page in the desktop's browser. Leaves full screen first so that the page
// can be seen.
void ShowHelp(GameHost* app);
