/*
 * Runs the main menu: it reads an XML definition of layers (panels of buttons, sliders, checkboxes
 * and frame animations), builds the widgets of one layer at a time, animates three decoration
 * strips, and fades in and out around the player's choice. Setup loads the definition and the
 * strips. AttachToManager then either shows the main layer or defers to a player-name prompt.
 * ButtonDepress routes each click by the current layer, and GoToLayer tears down one layer's
 * widgets and builds the next. Each Update steps the fades and animations, repaints only what
 * changed, and deletes widgets taken off screen since the last update. Once the fade-out ends, it
 * hands the pending choice to the GameHost and gives itself up for deletion.
 */
#include "game/screens/MainMenu.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/data/GameData.h"
#include "game/screens/OptionsDialog.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Font.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/resources/XMLParser.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/Checkbox.h"
#include "lark/widgets/Dialog.h"
#include "lark/widgets/EditWidget.h"
#include "lark/widgets/Slider.h"
#include "lark/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

const char* const MainMenu::kEmptySlot = "...";

namespace {

// Read by Setup, and named in the report about a missing players button.
const char* const kDefinitionFile = "MainMenu/definition.xml";
// Drawn right-aligned to x 790 at the bottom of every frame, after the fade overlay.
const char* const kVersionText = "v_1.5.2_Vista";
// Relative to the working directory; ShowHelp puts that folder in front of it.
const char* const kHelpPage = "help/introduction.htm";

// Passed as colours 0 and 1 of each layer button.
const Lark::Color kLabelColor(249, 239, 102);
const Lark::Color kLabelOverColor(255, 252, 255);
// Used for the tooltip text and the options-layer labels.
const Lark::Color kTextRed(195, 32, 38);
// Used for the "Current Player:" caption and the player's name.
const Lark::Color kPlayerBlue(0, 0, 200);

// Rows of the decoration strips.
constexpr int kEyesRows = 9;
// These counts are set as the strips' mNumRows and divide each strip's height to get one frame's
// rectangle.
constexpr int kBlinkRows = 7;
constexpr int kTvRows = 123;

// Places, sizes and counts of an 800 x 600 menu; a damaged value is kept at this bound so
// that the layout's sums stay far inside the int range.
constexpr int kMaxLayoutNumber = 100000;
// The most rows a layer's panel can show.
constexpr int kMaxRows = 64;

// A place, size or id of the layout, within the bound; a bad one is refused with its line.
int IntAttribute(AttributeReader& reader, const char* name) {
  // Missing gives 0. An out-of-range value leaves the reader not Ok, and LoadDefinition then stops
  // the whole load after that element.
  return reader.Int(name, 0, -kMaxLayoutNumber, kMaxLayoutNumber);
}

// A frame time in seconds.
float FloatAttribute(AttributeReader& reader, const char* name) {
  // Missing gives 0, so an animation without "timing" advances a frame on every update that has
  // any elapsed time.
  return reader.Float(name, 0.0f, 0.0f, float(kMaxDataSeconds));
}

// The loaded image a resource id names; null for an unknown name.
Lark::Image* ImageAttribute(Lark::XMLItem& item, const char* name) {
  return ResourceImage(ResourceNameToId(item.attributes[name]));
}

// These treat a missing image as 0 by 0, so layout sums still run when a picture failed to load.
int WidthOf(Lark::Image* image) { return image ? image->GetWidth() : 0; }
int HeightOf(Lark::Image* image) { return image ? image->GetHeight() : 0; }

// Reads from the loaded game data's config when there is one. Before that, it uses a fresh
// ConfigSource over the host's config pack, or over none without a host. False when the text could
// not be read.
bool ReadDefinition(GameHost* app, const std::string& path, std::string& text) {
  if (GameData* data = app ? app->GetGameData() : nullptr)
    return data->GetConfig().ReadText(path, text);
  ConfigSource source;
  source.SetPack(app ? app->GetConfigPack() : nullptr);
  return source.ReadText(path, text);
}

} // namespace

// Loads nothing; Setup must run before the menu is attached.
MainMenu::MainMenu(GameHost* app) : mApp(app) {}

// Deletes the current layer's widgets and any already taken off screen but not yet reached by
// Update. FadingWidgets is a copy of mLayerButtons, so the buttons go in its loop.
MainMenu::~MainMenu() {
  for (auto* widget : FadingWidgets())
    delete widget;
  for (auto* edit : mLayerEdits)
    delete edit;
  for (auto* slider : mLayerSliders)
    delete slider;
  for (auto* check : mLayerChecks)
    delete check;
  for (auto* widget : mWidgetsToDelete)
    delete widget;
  mFadeOut.Reset();
  mFadeIn.Reset();
}

Lark::LarkAppBase* MainMenu::App() const { return mApp ? mApp->GetApp() : nullptr; }

void MainMenu::Setup(const std::vector<std::string>& playerNames) {
  // LoadDefinition is handed to RequireDataFile as the loader for the definition file.
  RequireDataFile(kDefinitionFile, [this] { return LoadDefinition(kDefinitionFile); });
  mPlayerNames = playerNames;
  mEyesImage = Res::IMAGE_BEXA_EYES;
  mBlinkImage = Res::IMAGE_BEXA_BLINKING;
  mTvImage = Res::IMAGE_MMENU_TV;
  // Each strip is one column of frames stacked in rows, so DrawImageCell picks a frame by row.
  const std::pair<Lark::Image*, int> strips[] = {
      {mEyesImage, kEyesRows}, {mBlinkImage, kBlinkRows}, {mTvImage, kTvRows}};
  for (const auto& strip : strips) {
    if (strip.first) {
      strip.first->mNumRows = strip.second;
      strip.first->mNumCols = 1;
    }
  }
  // The eyes and blink start at their row count, past the last frame. Update advances a cell only
  // while it is below the row count, so both rest until their cycle timer passes the period and
  // resets the cell to 0.
  mEyesCell = kEyesRows;
  mBlinkCell = kBlinkRows;
  mEyesCyclePeriod = 5.0f;
  mBlinkCyclePeriod = 5.0f;
  mEyesCycleTimer = 0.0f;
  // With equal 5 s periods, the eyes first restart after 5 s and the blink after 6 s. After that,
  // both reset to 0 about a second apart, so that offset is kept.
  mBlinkCycleTimer = -1.0f;
  mEyesFrameTimer = 0.0f;
  mBlinkFrameTimer = 0.0f;
  // The TV runs from the last row down to 0, then wraps.
  mTvCell = kTvRows - 1;
  mTvFrameTimer = 0.0f;
  mTvFrameTime = 0.1f;
  // Fixed places on the 800 x 600 background. Each rectangle is one frame tall: a 9-row eyes strip
  // 270 pixels high gives a 30-pixel rectangle.
  mEyesRect = Lark::Rect(201, 159, WidthOf(mEyesImage), HeightOf(mEyesImage) / kEyesRows);
  mTvRect = Lark::Rect(326, 7, WidthOf(mTvImage), HeightOf(mTvImage) / kTvRows);
  mBlinkRect = Lark::Rect(188, 148, WidthOf(mBlinkImage), HeightOf(mBlinkImage) / kBlinkRows);
}

// Position sets the music, the panel origin and the tooltip box. Layers/Layer appends a layer, and
// its child elements go to the last layer appended. A refused number or a parse failure returns
// false at once, and the layers read so far stay.
bool MainMenu::LoadDefinition(const std::string& path) {
  std::string text;
  if (!ReadDefinition(mApp, path, text)) {
    ReportDataError(DataErrorText(path, 0, "", "the main menu definition is missing"));
    return false;
  }
  Lark::XMLParser parser;
  parser.OpenString(text);
  Lark::XMLItem item;
  // For problems that are reported but let the load go on; they carry the parser's line and the
  // element name.
  auto report = [&](const std::string& problem) {
    ReportDataError(DataErrorText(path, parser.line, item.value, problem));
  };
  while (parser.ReadElement(&item)) {
    if (item.type != Lark::XMLItem::TagStart)
      continue;
    AttributeReader reader(path, parser.line, item);
    if (item.value == "Position") {
      mFadeIn.SetMusic(mApp, item.attributes["music"]);
      mFadeOut.mApp = mApp;
      mPanelX = IntAttribute(reader, "x");
      mPanelY = IntAttribute(reader, "y");
      mTooltipRect = Lark::Rect(IntAttribute(reader, "tooltipx"), IntAttribute(reader, "tooltipy"),
                                IntAttribute(reader, "tooltipw"), IntAttribute(reader, "tooltiph"));
    } else if (item.section == "Layers" && item.value == "Layer") {
      MenuLayer layer;
      // Bounds the panel rows drawn and the widget slots ShowLayer fills, 0 to 64.
      layer.count = reader.Int("count", 0, 0, kMaxRows);
      layer.id = IntAttribute(reader, "id");
      layer.tip = item.attributes["tip"];
      layer.buttonImage = ImageAttribute(item, "img_normal");
      layer.overImage = ImageAttribute(item, "img_over");
      // Read only when the attribute is given; otherwise the layer keeps the field's default.
      if (!item.attributes["img_dis"].empty())
        layer.disabledImage = ImageAttribute(item, "img_dis");
      if (!layer.buttonImage)
        report("the layer's \"img_normal\" names no loaded picture");
      // Kept even without a normal picture; its buttons then get zero size.
      mLayers.push_back(std::move(layer));
    } else if (item.section == "Layers/Layer") {
      if (mLayers.empty()) {
        report("comes before any Layer; ignored");
        continue;
      }
      MenuLayer& layer = mLayers.back();
      if (item.value == "Button") {
        MenuButton button;
        button.id = IntAttribute(reader, "id");
        button.text = item.attributes["text"];
        button.delete_text = item.attributes["delete_text"];
        // ShowLayer creates no widget for an edit button.
        button.edit = IntAttribute(reader, "edit") != 0;
        button.tip = item.attributes["tip"];
        layer.buttons.push_back(std::move(button));
      } else if (item.value == "ImageAnimation") {
        MenuAnimation animation;
        animation.id = IntAttribute(reader, "id");
        animation.image = ImageAttribute(item, "img");
        if (animation.image) {
          // One row of "count" frames; Update wraps the cell at mNumCols.
          animation.image->mNumRows = 1;
          animation.image->mNumCols = reader.Int("count", 1, 1, kMaxDataCount);
        } else {
          report("\"img\" names no loaded picture; the animation is not drawn");
        }
        animation.x = IntAttribute(reader, "x");
        animation.y = IntAttribute(reader, "y");
        animation.frameTime = FloatAttribute(reader, "timing");
        // The raw text is kept beside the parsed frame time.
        animation.timing = item.attributes["timing"];
        layer.animations.push_back(std::move(animation));
      } else if (item.value == "Image") {
        const int slot = IntAttribute(reader, "id");
        // Slots as Draw uses them: 0 is the top, 2 and 1 alternate for even and odd rows, and 3 is
        // the bottom.
        if (slot < 0 || slot > 3) {
          report("\"id\" must be 0 to 3; ignored");
          continue;
        }
        layer.panelImages[slot] = ImageAttribute(item, "img_normal");
        if (!layer.panelImages[slot])
          report("\"img_normal\" names no loaded picture");
      } else if (item.value == "Slider" || item.value == "Check") {
        MenuControl control;
        control.id = IntAttribute(reader, "id");
        control.text = item.attributes["text"];
        (item.value == "Slider" ? layer.sliders : layer.checks).push_back(std::move(control));
      }
    }
    // Checked after every element, so the refusal names the element whose number failed.
    if (!reader.Ok()) {
      ReportDataRefusal(reader.Error());
      return false;
    }
  }
  // A parse error ends ReadElement's loop, so it is checked once the loop is over.
  if (parser.failed) {
    ReportDataRefusal(DataErrorText(path, parser.line, "", parser.GetErrorMessage()));
    return false;
  }
  // The tooltip starts as the first layer's tip.
  if (!mLayers.empty())
    mTooltip = mLayers.front().tip;
  return true;
}

// With duplicate ids the last matching layer wins, because each match overwrites found.
const MenuLayer* MainMenu::FindLayer(int layerId) const {
  const MenuLayer* found = nullptr;
  for (const MenuLayer& layer : mLayers)
    if (layer.id == layerId)
      found = &layer;
  return found;
}

// Centres the panel on y 300. Example: a 40-pixel top, 5 rows of 50 and a 30-pixel bottom total
// 320, so mPanelY is 300 - 160 = 140. The row height used is slot 1's height.
void MainMenu::CenterPanelVertically() {
  const MenuLayer& layer = mCurrentLayer;
  mPanelY = 300 - (HeightOf(layer.panelImages[0]) + layer.count * HeightOf(layer.panelImages[1]) +
                   HeightOf(layer.panelImages[3])) /
                      2;
}

// Without a manager the widget is only tracked in the layer lists, not shown.
void MainMenu::AddToManager(Lark::Widget* widget) {
  if (mManager)
    mManager->AddWidget(widget);
}

// The layer is copied into mCurrentLayer, so Update's animation cells and timers change the copy,
// never mLayers. An unknown id builds nothing, but the players button is still added.
void MainMenu::ShowLayer(int layerId) {
  if (const MenuLayer* found = FindLayer(layerId)) {
    mCurrentLayerId = layerId;
    mCurrentLayer = *found;
    const MenuLayer& layer = mCurrentLayer;
    CenterPanelVertically();
    const int cx = mPanelX + WidthOf(layer.panelImages[0]) / 2;
    const int rowPitch = HeightOf(layer.panelImages[1]);
    // Each row is centred in its pitch. Example: mPanelY 140, top 40, pitch 50 and button 30 put
    // the first row at 140 + 25 + 40 - 15 = 190.
    const int hr = rowPitch / 2;
    int off = HeightOf(layer.panelImages[0]);
    const int wB = WidthOf(layer.buttonImage);
    const int hB = HeightOf(layer.buttonImage);
    // Per slot, the first control with that id of each kind is found. A checkbox beats a button,
    // and a button beats a slider.
    for (int slot = 0; slot < layer.count; ++slot) {
      const MenuControl* slider = nullptr;
      const MenuButton* button = nullptr;
      const MenuControl* check = nullptr;
      for (const MenuControl& entry : layer.sliders)
        if (entry.id == slot && !slider)
          slider = &entry;
      for (const MenuButton& entry : layer.buttons)
        if (entry.id == slot && !button)
          button = &entry;
      for (const MenuControl& entry : layer.checks)
        if (entry.id == slot && !check)
          check = &entry;
      const int rowY = mPanelY + hr + off - hB / 2;
      if (check) {
        Lark::Image* image = Res::IMAGE_CHECKBOX;
        const int w = WidthOf(image);
        const int h = HeightOf(image);
        auto* box = new Lark::Checkbox(image, image, check->id, this);
        // The checkbox picture holds two halves: unchecked on the left, checked on the right.
        box->mUncheckedRect = Lark::Rect(0, 0, w / 2, h);
        box->mCheckedRect = Lark::Rect(w / 2, 0, w / 2, h);
        Lark::LarkAppBase* app = App();
        // Box 2 shows full screen, meaning not windowed; box 3 shows hardware acceleration.
        if (check->id == 2)
          box->mChecked = app && !app->mWindowed;
        else if (check->id == 3)
          box->mChecked = app && app->Is3DAccelerated();
        // Starts 45% of the button width left of the centre; a 200-wide button puts the box at cx
        // - 90.
        box->SetBounds(int(cx - 0.45 * wB), rowY + 5, w / 2, h);
        AddToManager(box);
        mLayerChecks.push_back(box);
        // A zero row pitch falls back to the control's own height plus a margin.
        off += rowPitch ? rowPitch : h + 10;
      } else if (button) {
        // The continue skips the offset step too, so the next slot's control moves up into this
        // row.
        if (button->edit)
          continue;
        auto* widget = new Lark::ButtonWidget(button->id, this);
        if (Res::FONT_DEFAULT)
          widget->SetFont(Res::FONT_DEFAULT);
        widget->SetColor(0, kLabelColor);
        widget->SetColor(1, kLabelOverColor);
        widget->mLabel = button->text;
        widget->mButtonImage = layer.buttonImage;
        widget->mOverImage = layer.overImage;
        // The pressed look reuses the over picture.
        widget->mDownImage = layer.overImage;
        if (layer.disabledImage)
          widget->mDisabledImage = layer.disabledImage;
        widget->mWantsHandCursor = true;
        widget->SetBounds(cx - wB / 2, rowY, wB, hB);
        AddToManager(widget);
        mLayerButtons.push_back(widget);
        off += rowPitch ? rowPitch : hB;
      } else if (slider) {
        Lark::Image* thumb = Res::IMAGE_SLIDER_THUMB;
        auto* widget = new Lark::Slider(Res::IMAGE_SLIDER_TRACK, thumb, slider->id, this);
        Lark::LarkAppBase* app = App();
        // Slider 0 sets the music volume and slider 1 the sound volume.
        if (app && slider->id == 0)
          widget->SetValue(app->GetMusicVolume());
        else if (app && slider->id == 1)
          widget->SetValue(app->GetSfxVolume());
        // Spans 90% of the button width, from cx - 0.45 wB.
        widget->SetBounds(int(cx - 0.45 * wB), rowY + 20, int(0.9 * wB), HeightOf(thumb));
        AddToManager(widget);
        mLayerSliders.push_back(widget);
        off += rowPitch ? rowPitch : HeightOf(thumb) + 40;
      }
    }
  }
  // Runs after every ShowLayer, so each layer has the players button.
  AddPlayersButton();
}

void MainMenu::AddPlayersButton() {
  // Reported only once, since it would otherwise repeat on every layer change.
  if (mLayers.empty() || mLayers.front().buttons.empty()) {
    // Without the first layer's last "Button" there is nothing to build the players button
    // from: the menu goes on without it.
    if (!mPlayersButtonReported)
      ReportDataError(DataErrorText(kDefinitionFile, 0, "Layer",
                                    "the first layer has no Button for the players button"));
    mPlayersButtonReported = true;
    return;
  }
  // Takes the id and label of the first layer's last Button. It sits at a fixed lower-left place,
  // 200 pixels wide from x 5.
  const MenuButton& entry = mLayers.front().buttons.back();
  auto* button = new Lark::ButtonWidget(entry.id, this);
  if (Res::FONT_DEFAULT)
    button->SetFont(Res::FONT_DEFAULT);
  button->mLabel = entry.text;
  button->mLabelJustify = 0;
  button->mButtonImage = Res::IMAGE_BUTTON_MM_USER;
  button->mOverImage = Res::IMAGE_BUTTON_MM_USER_HL;
  button->SetColor(0, Lark::Color(255, 255, 255, 200));
  button->SetColor(1, Lark::Color(250, 27, 27, 255));
  button->mWantsHandCursor = true;
  button->SetBounds(5, 500, 200, HeightOf(Res::IMAGE_BUTTON_MM_USER));
  AddToManager(button);
  mLayerButtons.push_back(button);
}

// The delete waits for the next Update or the destructor. Button, slider and checkbox handlers
// close layers, and the widget whose callback is running stays alive until it returns.
void MainMenu::TakeOffScreen(Lark::Widget* widget) {
  if (mManager)
    mManager->RemoveWidget(widget);
  mWidgetsToDelete.push_back(widget);
}

void MainMenu::CloseLayer() {
  for (auto* widget : mLayerButtons)
    TakeOffScreen(widget);
  for (auto* widget : mLayerEdits)
    TakeOffScreen(widget);
  for (auto* widget : mLayerSliders)
    TakeOffScreen(widget);
  for (auto* widget : mLayerChecks)
    TakeOffScreen(widget);
  // Cleared so the destructor does not reach these widgets a second time; from here only
  // mWidgetsToDelete holds them.
  mLayerButtons.clear();
  mLayerEdits.clear();
  mLayerSliders.clear();
  mLayerChecks.clear();
}

void MainMenu::DrawFadedImage(Lark::Graphics* g, Lark::Image* image, Lark::Rect* source, int x,
                              int y) {
  // Draws the source rectangle tinted to alpha 60, then turns tinting off again for later drawing.
  g->SetTintImages(true);
  g->SetColor(Lark::Color(255, 255, 255, 60));
  g->DrawImage(image, x, y, *source);
  g->SetTintImages(false);
}

// The fades are given only the layer buttons and the players button; sliders, checkboxes and edits
// are not faded.
std::vector<Lark::Widget*> MainMenu::FadingWidgets() const {
  return std::vector<Lark::Widget*>(mLayerButtons.begin(), mLayerButtons.end());
}

// ---- widget ----

void MainMenu::AttachToManager(Lark::WidgetManager* manager) {
  Lark::Widget::AttachToManager(manager);
  // With no player yet, no layer is built here; Update opens the name prompt once the fade-in has
  // ended.
  GameData* data = mApp ? mApp->GetGameData() : nullptr;
  if (data && data->mNoPlayer)
    mNamePromptPending = true;
  else
    ShowLayer(kMainLayer);
}

void MainMenu::DetachFromManager(Lark::WidgetManager* manager) {
  Lark::Widget::DetachFromManager(manager);
  // The layer's widgets leave with the menu; the manager is still known here.
  Lark::WidgetManager* previous = mManager;
  mManager = manager;
  CloseLayer();
  mManager = previous;
}

// Moving over the menu itself brings back the layer's tip; ButtonMouseEnter puts a button's tip
// over it.
void MainMenu::MouseMove(int, int) { mTooltip = mCurrentLayer.tip; }

void MainMenu::Update() {
  Lark::Widget::Update();
  // The fades step first, at the time the last update left; the name prompt opens once the
  // menu shows.
  std::vector<Lark::Widget*> fading = FadingWidgets();
  // One fade runs at a time: the fade-out while a choice is pending, otherwise the fade-in. The
  // name prompt waits for both and for dialog 1 and the save notice to be closed.
  if (mPendingChoice != kNoChoice) {
    if (!mFadeOut.IsExpired())
      mFadeOut.Step(&fading);
  } else if (!mFadeIn.IsExpired()) {
    mFadeIn.Step(&fading);
  } else if (mNamePromptPending) {
    Lark::LarkAppBase* app = App();
    if (!app || (!app->GetDialog(1) && !app->GetDialog(kSaveNoticeDialogId)))
      AskPlayerName();
  }
  if (mCurrentLayerId == kPlayersLayer)
    UpdatePlayersLayer();
  // Keeps the full-screen box in step with the window mode on every update, so switches made
  // elsewhere show.
  if (mCurrentLayerId == kOptionsLayer)
    for (Lark::Checkbox* box : mLayerChecks)
      if (box->mId == 2)
        FollowWindowMode(box, App());
  // mHandedOver stops a second handover if Update runs again before the menu is deleted.
  if (mPendingChoice != kNoChoice && mFadeOut.IsExpired() && !mHandedOver) {
    mHandedOver = true;
    if (mManager)
      mManager->RemoveWidget(this);
    // The application still reads the menu's player while it takes the choice; the menu
    // may be gone once it is handed over for deletion.
    if (GameHost* app = mApp) {
      app->OnMainMenuChoice(mPendingChoice);
      app->SafeDeleteWidget(this);
    }
    return;
  }
  const float dt = mClock.Tick();
  mTvFrameTimer += dt;
  // A new TV frame about every 0.1 s. On wrapping, it uses the strip's own row count, or 123
  // without a picture.
  if (mTvFrameTimer > mTvFrameTime) {
    mTvFrameTimer = 0.0f;
    if (--mTvCell < 0)
      mTvCell = (mTvImage ? mTvImage->mNumRows : kTvRows) - 1;
  }
  struct Cycle {
    int& cell;
    float& frameTimer;
    float& cycleTimer;
    float period;
    int rows;
    float frameTime;
  };
  const Cycle cycles[] = {
      {mEyesCell, mEyesFrameTimer, mEyesCycleTimer, mEyesCyclePeriod, kEyesRows, 0.07f},
      {mBlinkCell, mBlinkFrameTimer, mBlinkCycleTimer, mBlinkCyclePeriod, kBlinkRows, 0.05f}};
  // The eyes step every 0.07 s through 9 frames, about 0.63 s per run; the blink steps every 0.05
  // s through 7, about 0.35 s. Each then rests until its period passes.
  for (const Cycle& cycle : cycles) {
    cycle.cycleTimer += dt;
    if (cycle.cycleTimer > cycle.period) {
      cycle.cell = 0;
      cycle.cycleTimer = 0.0f;
    }
    if (cycle.cell < cycle.rows) {
      cycle.frameTimer += dt;
      if (cycle.frameTimer > cycle.frameTime) {
        ++cycle.cell;
        cycle.frameTimer = 0.0f;
      }
    }
  }
  // Steps the copied layer's animations and wraps each after its last column; animations without a
  // picture stay still.
  for (MenuAnimation& animation : mCurrentLayer.animations) {
    if (!animation.image)
      continue;
    animation.frameTimer += dt;
    if (animation.frameTimer > animation.frameTime) {
      if (++animation.cell > animation.image->mNumCols - 1)
        animation.cell = 0;
      animation.frameTimer = 0.0f;
    }
  }
  // Repainting is decided before the deferred deletes.
  InvalidateChanges();
  for (auto* widget : mWidgetsToDelete)
    delete widget;
  mWidgetsToDelete.clear();
}

// Compares a snapshot with the last one. Layer, panel, widget count, tooltip, player, prompt or
// fade changes repaint the whole menu. Otherwise only the strip or animation rectangles whose
// frame changed are repainted.
void MainMenu::InvalidateChanges() {
  Shown now;
  now.layerId = mCurrentLayerId;
  now.panelX = mPanelX;
  now.panelY = mPanelY;
  now.widgets =
      int(mLayerButtons.size() + mLayerEdits.size() + mLayerSliders.size() + mLayerChecks.size());
  now.namePrompt = mNamePromptPending;
  // A fade covers the whole menu while it runs and at the update it ends.
  now.fading = mPendingChoice != kNoChoice || !mFadeIn.IsExpired();
  now.tooltip = mTooltip;
  now.playerName = mCurrentPlayerName;
  now.tvCell = mTvCell;
  now.eyesCell = mEyesCell;
  now.blinkCell = mBlinkCell;
  for (const MenuAnimation& animation : mCurrentLayer.animations)
    now.animationCells.push_back(animation.cell);
  const Shown& was = mShown;
  // was.fading makes the update on which a fade ends repaint whole as well.
  const bool whole = now.fading || was.fading || now.namePrompt || now.layerId != was.layerId ||
                     now.panelX != was.panelX || now.panelY != was.panelY ||
                     now.widgets != was.widgets || now.tooltip != was.tooltip ||
                     now.playerName != was.playerName ||
                     now.animationCells.size() != was.animationCells.size();
  if (whole) {
    Invalidate();
  } else {
    if (mTvImage && now.tvCell != was.tvCell)
      InvalidateRect(mTvRect);
    if (mEyesImage && now.eyesCell != was.eyesCell)
      InvalidateRect(mEyesRect);
    if (mBlinkImage && now.blinkCell != was.blinkCell)
      InvalidateRect(mBlinkRect);
    // The cell lists have equal size here, since a difference in size already forced a whole
    // repaint.
    for (size_t i = 0; i < now.animationCells.size(); ++i) {
      const MenuAnimation& animation = mCurrentLayer.animations[i];
      if (now.animationCells[i] == was.animationCells[i] || !animation.image ||
          animation.image->mNumCols <= 0)
        continue;
      InvalidateRect(Lark::Rect(mPanelX + animation.x, mPanelY + animation.y,
                                animation.image->GetWidth() / animation.image->mNumCols,
                                animation.image->GetHeight()));
    }
  }
  mShown = std::move(now);
}

// Draws, bottom to top: the background, the strips, the panel, the players frame, the texts, the
// animations, the fade overlay, and the version text last.
void MainMenu::Draw(Lark::Graphics* g) {
  // Black under a kitchen that leaves anything of the screen showing.
  if (!CoversOpaquely(Res::IMAGE_BGR0, 0, 0, mWidth, mHeight)) {
    g->SetColor(Lark::Color(0, 0, 0, 255));
    g->FillRect(0, 0, mWidth, mHeight);
  }
  g->SetColor(Lark::Color(255, 255, 255, 255));
  if (Res::IMAGE_BGR0)
    g->DrawImage(Res::IMAGE_BGR0, 0, 0);
  if (mTvImage)
    g->DrawImageCell(mTvImage, mTvRect, mTvCell);
  if (mEyesImage)
    g->DrawImageCell(mEyesImage, mEyesRect, mEyesCell);
  if (mBlinkImage)
    g->DrawImageCell(mBlinkImage, mBlinkRect, mBlinkCell);
  if (!mNamePromptPending) {
    const MenuLayer& layer = mCurrentLayer;
    int off = 0;
    if (layer.panelImages[0]) {
      g->DrawImage(layer.panelImages[0], mPanelX, mPanelY);
      off = HeightOf(layer.panelImages[0]);
    }
    for (int row = 0; row < layer.count; ++row) {
      // Even rows use slot 2 and odd rows slot 1; a missing piece adds no height.
      Lark::Image* piece = layer.panelImages[row % 2 == 0 ? 2 : 1];
      if (!piece)
        continue;
      g->DrawImage(piece, mPanelX, mPanelY + off);
      off += piece->GetHeight();
    }
    if (layer.panelImages[3])
      g->DrawImage(layer.panelImages[3], mPanelX, mPanelY + off);
    if (Res::IMAGE_MMENU_FRAME) {
      g->SetTintImages(true);
      g->SetColor(Lark::Color(255, 255, 255, 150));
      // The translucent frame behind the players button, alpha 150.
      g->DrawImageAtFloat(Res::IMAGE_MMENU_FRAME, 5.0f, 495.0f);
      g->SetTintImages(false);
    }
    Lark::Font* font = Res::FONT_DEFAULT;
    g->SetFont(font);
    g->SetColor(kTextRed);
    if (!mTooltip.empty() && font)
      DrawStringWrapped(g,
                        Lark::Rect(mPanelX + mTooltipRect.mX, mPanelY + mTooltipRect.mY,
                                   mTooltipRect.mWidth, mTooltipRect.mHeight),
                        mTooltip, -1, 0);
    if (font) {
      g->SetColor(kPlayerBlue);
      const std::string caption = "Current Player:";
      // Both lines are centred on x 105, the middle of the players button's span from x 5 to 205.
      g->DrawString(caption, 105 - font->MeasureString(caption) / 2, 550);
      g->DrawString(mCurrentPlayerName, 105 - font->MeasureString(mCurrentPlayerName) / 2, 575);
      if (mCurrentLayerId == kOptionsLayer) {
        g->SetColor(kTextRed);
        const char* sliderLabels[] = {"Music volume:", "Sound volume:"};
        // The labels follow the order the sliders were created, the first being music. Each sits
        // its height, less 10 pixels, above the slider.
        for (size_t i = 0; i < 2 && i < mLayerSliders.size(); ++i) {
          const Lark::Slider* slider = mLayerSliders[i];
          g->DrawString(sliderLabels[i], slider->mX, slider->mY - slider->mHeight + 10);
        }
        // A label that would run past the cake's right side is written in the smaller
        // dialog face.
        const int panelRight =
            mPanelX + (layer.panelImages[1] ? layer.panelImages[1]->GetWidth() : 300) - 12;
        const char* checkLabels[] = {"Full Screen", "Hardware Acceleration"};
        for (size_t i = 0; i < 2 && i < mLayerChecks.size(); ++i) {
          const Lark::Checkbox* box = mLayerChecks[i];
          const int x = box->mX + box->mWidth + 10;
          Lark::Font* labelFont = font;
          // The smaller face is used only when it is loaded; otherwise the label may run past the
          // edge.
          if (x + font->MeasureString(checkLabels[i]) > panelRight && Res::FONT_DIALOG16)
            labelFont = Res::FONT_DIALOG16;
          g->SetFont(labelFont);
          g->DrawString(checkLabels[i], x, box->mY + box->mHeight - 5);
        }
        g->SetFont(font);
      }
    }
    g->SetColor(Lark::Color(255, 255, 255, 255));
    for (const MenuAnimation& animation : layer.animations) {
      if (!animation.image || animation.image->mNumCols <= 0)
        continue;
      g->DrawImageCell(animation.image,
                       Lark::Rect(mPanelX + animation.x, mPanelY + animation.y,
                                  animation.image->GetWidth() / animation.image->mNumCols,
                                  animation.image->GetHeight()),
                       animation.cell);
    }
  }
  // The overlay covers the panel and strips but not the version text drawn after it.
  if (mPendingChoice != kNoChoice)
    mFadeOut.Draw(g);
  else if (!mFadeIn.IsExpired())
    mFadeIn.Draw(g);
  if (Lark::Font* small = Res::FONT_CREAMPUFF12) {
    g->SetFont(small);
    g->SetColor(Lark::Color(0, 0, 0, 255));
    g->DrawString(kVersionText, 790 - small->MeasureString(kVersionText), 590);
  }
}

// ---- buttons and controls ----

void MainMenu::ButtonMouseEnter(int id) {
  // With duplicate ids, the last button with a non-empty tip wins. The players layer always shows
  // the layer tip.
  mTooltip = mCurrentLayer.tip;
  if (mCurrentLayerId == kPlayersLayer)
    return;
  for (const MenuButton& entry : mCurrentLayer.buttons)
    if (entry.id == id && !entry.tip.empty())
      mTooltip = entry.tip;
}

void MainMenu::GoToLayer(int layerId) {
  CloseLayer();
  ShowLayer(layerId);
}

void MainMenu::ButtonDepress(int id) {
  // Clicks are ignored during either fade, so a choice cannot change or be stacked mid-fade.
  if (mPendingChoice != kNoChoice || !mFadeIn.IsExpired())
    return;
  if (mApp)
    mApp->PlaySample(Res::SOUND_SELECT);
  // The players button works from any layer.
  if (id == kPlayersButton) {
    CloseLayer();
    ShowPlayersLayer(kPlayersLayer);
    return;
  }
  switch (mCurrentLayerId) {
  case kMainLayer:
    OnMainLayerButton(id);
    break;
  case kPlayLayer:
    OnPlayLayerButton(id);
    break;
  case kQuitLayer:
    OnQuitLayerButton(id);
    break;
  case kOptionsLayer:
    // Every button of the options layer leads back to the main layer.
    GoToLayer(kMainLayer);
    break;
  case kPlayersLayer:
    OnPlayersLayerButton(id);
    break;
  default:
    break;
  }
}

void MainMenu::OnMainLayerButton(int id) {
  switch (id) {
  // The main layer's buttons by slot: play, high scores, options, help and quit.
  case 0:
    GoToLayer(kPlayLayer);
    break;
  case 1:
    // Only sets the choice; Update then runs the fade-out and hands the choice over when it ends.
    mPendingChoice = kChoiceHighScores;
    break;
  case 2:
    GoToLayer(kOptionsLayer);
    break;
  case 3:
    ShowHelp(mApp);
    break;
  case 4:
    GoToLayer(kQuitLayer);
    break;
  default:
    break;
  }
}

void MainMenu::OnPlayLayerButton(int id) {
  switch (id) {
  case 0: {
    // A new game: the current player starts again with a fresh profile. The saved slots
    // stay with the player: the players file is written from them, and a new career must
    // not erase the saved games.
    if (GameData* data = mApp ? mApp->GetGameData() : nullptr) {
      data->mMode = 0;
      // The name is copied and the slots moved out before RemovePlayer, because both belong to the
      // profile it removes.
      const std::string name = data->GetCurrentPlayer().mName;
      std::vector<std::string> slots = std::move(data->GetCurrentPlayer().mSlotXml);
      data->RemovePlayer(name);
      data->AddPlayer(name);
      data->GetCurrentPlayer().mSlotXml = std::move(slots);
    }
    mPendingChoice = kChoiceNewGame;
    break;
  }
  case 1:
    // Restoring a saved game sets the choice 0 from its own dialog when one is offered.
    if (mApp)
      mApp->OpenSavedSlots();
    break;
  case 2:
    GoToLayer(kMainLayer);
    break;
  default:
    break;
  }
}

void MainMenu::OnQuitLayerButton(int id) {
  // Quits at once with no fade. mHandedOver keeps Update from handing the menu over again.
  if (id == 0) {
    mHandedOver = true;
    if (mManager)
      mManager->RemoveWidget(this);
    // The app is taken before the menu is handed over for deletion, and is used after that.
    Lark::LarkAppBase* app = App();
    if (GameHost* host = mApp)
      host->SafeDeleteWidget(this);
    if (app)
      app->Shutdown();
  } else if (id == 1) {
    GoToLayer(kMainLayer);
  }
}

// Volumes change only from the options layer and with an application.
void MainMenu::SliderValueChanged(int id, double value) {
  Lark::LarkAppBase* app = App();
  if (mCurrentLayerId != kOptionsLayer || !app)
    return;
  if (id == 0) {
    app->SetMusicVolume(value);
  } else if (id == 1) {
    app->SetSfxVolume(value);
    // A sample of the new volume once the thumb is let go (or the track was clicked).
    if (mLayerSliders.size() > 1 && !mLayerSliders[1]->mDragging && mApp)
      mApp->PlaySample(Res::SOUND_TIMER);
  }
}

void MainMenu::CheckboxToggled(int id, bool checked) {
  Lark::LarkAppBase* app = App();
  if (mCurrentLayerId != kOptionsLayer || !app)
    return;
  if (id == 3) {
    // The hardware test is consulted only when acceleration is being turned on; turning it off
    // always goes through.
    if (checked && !app->Is3DSupported() && mLayerChecks.size() > 1) {
      // The hardware test ruled acceleration out: the box clears itself, and that run of
      // this handler applies the 2D mode.
      mLayerChecks[1]->SetChecked(false, true);
      return;
    }
    // Box 3 keeps the current window mode and sets only acceleration.
    app->SwitchScreenMode(app->mWindowed, checked, false);
  } else if (id == 2) {
    // Box 2 checked means full screen, so windowed is its negation.
    app->SwitchScreenMode(!checked, app->Is3DAccelerated(), false);
  }
  // Both boxes show the mode the application actually has.
  CloseLayer();
  ShowLayer(kOptionsLayer);
}

namespace {

// The path in lines no wider than width in the font, each line ending after a folder
// separator, so that no folder name is cut; a name too long for a line of its own is left
// to the box's own wrapping.
std::string BreakPathAtSeparators(Lark::Font* font, int width, const std::string& path) {
  // Without a font the path stays on one line.
  if (!font)
    return path;
  std::string broken;
  std::string line;
  size_t from = 0;
  while (from < path.size()) {
    // Both separator kinds count, so mixed paths break too.
    const size_t separator = path.find_first_of("/\\", from);
    const size_t to = separator == std::string::npos ? path.size() : separator + 1;
    const std::string piece = path.substr(from, to - from);
    // A break comes only after a non-empty line, so a piece wider than the box starts a line of
    // its own. Example: if "a/bb/" fits but "a/bb/ccc" does not, the result is "a/bb/" then "ccc".
    if (!line.empty() && font->MeasureString(line + piece) > width) {
      broken += line + "\n";
      line.clear();
    }
    line += piece;
    from = to;
  }
  return broken + line;
}

// The box that says the help page could not be opened and names its file.
void ShowHelpNotOpened(Lark::LarkAppBase* base, const std::string& page) {
  // At most 640 wide, and never wider than the window.
  const int width = std::min(640, base->mWidth);
  Lark::Dialog* box = base->ShowDialog(8, true, "Help", "", "OK", 3);
  if (!box)
    return;
  box->GetPreferredHeight(width); // sets up the box's fonts
  // The text width is the box width less both content and frame insets and 4 more pixels, so the
  // path lines break before the box wraps them.
  const int textWidth = width - box->mContentInsetLeft - box->mContentInsetRight -
                        box->mFrameInsetLeft - box->mFrameInsetRight - 4;
  box->mLines = "The help page could not be opened: no program to show web pages was found. "
                "The page is the file\n" +
                BreakPathAtSeparators(box->mLinesFont.get(), textWidth, page) +
                "\nOpen it with a browser.";
  // Wide enough for the path it names.
  const int height = std::min(box->GetPreferredHeight(width), base->mHeight);
  // Centred on screen, with the top clamped at 0; the height is already capped at the window
  // height.
  box->SetBounds((base->mWidth - width) / 2, std::max(0, (base->mHeight - height) / 2), width,
                 height);
}

} // namespace

void ShowHelp(GameHost* app) {
  // Without an application nothing is opened.
  Lark::LarkAppBase* base = app ? app->GetApp() : nullptr;
  if (!base)
    return;
  // The browser opens beside the game's window: leave full screen, keep the display path.
  if (!base->mWindowed)
    base->SwitchScreenMode(true, base->Is3DAccelerated(), false);
  std::error_code error;
  // If the working directory cannot be read, the folder is empty and the page path stays relative.
  std::string folder = std::filesystem::current_path(error).string();
  // A separator is added only when the folder does not already end in one.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
    folder += '/';
  const std::string page = folder + kHelpPage;
  // The desktop's handler may take seconds to find there is no browser; the game goes on
  // meanwhile, and the box comes whenever it reports the failure.
  base->OpenUrl(page, false, [base](const std::string& url) { ShowHelpNotOpened(base, url); });
}
