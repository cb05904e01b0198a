/*
 * Helpers shared by the level panels: goal numbers put into texts, text and picture items drawn,
 * the level's panel file found through an index, and the hidden panel buttons added to or removed
 * from the application's widget manager, which each call fetches from the game host.
 */
#include "game/vizare/LevelPanelText.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Font.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/resources/XMLParser.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/WidgetManager.h"

std::string ReplacePlaceholder(const std::string& text, const std::string& placeholder, int value) {
  const size_t at = text.find(placeholder);
  // The empty check matters because find returns 0 for an empty placeholder, which would put the
  // value at the front. For example, "Goal [%G]" with 30 gives "Goal 30".
  if (placeholder.empty() || at == std::string::npos)
    return text;
  std::string result = text;
  result.replace(at, placeholder.size(), std::to_string(value));
  return result;
}

void DrawPanelText(Lark::Graphics* g, Lark::Widget* host, const ScreenText& item,
                   const std::string& text) {
  g->SetColor(Lark::Color(0, 0, 0, 255));
  Lark::Font* font = Res::FONT_DIALOG16;
  g->SetFont(font);
  int savedOffset = 0;
  if (font != nullptr) {
    // Every user of the font shares its line spacing offset, so it is saved here and restored
    // after this one draw.
    savedOffset = font->mLineSpacingOffset;
    font->mLineSpacingOffset = item.spacing;
  }
  const Lark::Rect rect(item.x, item.y, item.w, item.h);
  if (host != nullptr)
    host->DrawStringWrapped(g, rect, text, -1, 0);
  else
    g->DrawStringWrapped(rect, text, -1, 0);
  if (font != nullptr)
    font->mLineSpacingOffset = savedOffset;
}

void DrawPanelImage(Lark::Graphics* g, const ScreenImage& item) {
  if (item.image != nullptr)
    g->DrawImage(item.image, item.x, item.y, item.w, item.h);
}

std::string FindPanelFile(const std::string& fileName, const ConfigSource& config, int mode,
                          int level) {
  // Any mode other than 0 reads nothing: the given name is already the panel file.
  if (mode != 0)
    return fileName;
  std::string text;
  if (!config.ReadText(fileName, text)) {
    // A missing index is reported and gives "", which callers take as no panel.
    ReportDataRefusal(DataErrorText(fileName, 0, "", "the panel index is missing"));
    return "";
  }
  Lark::XMLParser parser;
  parser.OpenString(text);
  Lark::XMLItem item;
  std::string found;
  while (parser.ReadElement(&item)) {
    // Every element is scanned, and found is overwritten on each match, so a later Level with the
    // same id wins.
    if (item.type == Lark::XMLItem::TagStart && item.section == "Levels" && item.value == "Level" &&
        CheckedInt(fileName, parser.line, item, "id") == level)
      found = item.attributes["xml"];
  }
  // A parse error is reported, but whatever matched before it is still returned.
  if (parser.failed)
    ReportDataRefusal(DataErrorText(fileName, parser.line, "", parser.GetErrorMessage()));
  return found;
}

namespace {

Lark::WidgetManager* PanelWidgetManager() {
  GameHost* host = GetGameHost();
  // Null without a host or application; buttons are then created but put in no widget tree.
  if (host == nullptr || host->GetApp() == nullptr)
    return nullptr;
  // The application's widget tree (read here, so the simulation need not link the
  // application library).
  return dynamic_cast<Lark::WidgetManager*>(host->GetApp()->mWidgetManager.get());
}

int ButtonImageWidth() {
  return Res::IMAGE_BUTTON_MMENU_NORMAL != nullptr ? Res::IMAGE_BUTTON_MMENU_NORMAL->GetWidth() : 0;
}

int ButtonImageHeight() {
  return Res::IMAGE_BUTTON_MMENU_NORMAL != nullptr ? Res::IMAGE_BUTTON_MMENU_NORMAL->GetHeight()
                                                   : 0;
}

} // namespace

// Centres the button on x 470: with a 200-wide picture it stands at 370.
float PanelButtonDefaultX() { return 470.0f - static_cast<float>(ButtonImageWidth()) * 0.5f; }

Lark::ButtonWidget* CreatePanelButton(int id, Lark::ButtonListener* listener,
                                      const std::string& label, int x, int y) {
  auto* button = new Lark::ButtonWidget(id, listener);
  button->SetFont(Res::FONT_DEFAULT);
  button->mLabel = label;
  button->SetColor(0, Lark::Color(255, 255, 255, 255));
  button->SetColor(1, Lark::Color(255, 255, 255, 255));
  button->mButtonImage = Res::IMAGE_BUTTON_MMENU_NORMAL;
  button->mOverImage = Res::IMAGE_BUTTON_MMENU_OVER;
  button->mDownImage = Res::IMAGE_BUTTON_MMENU_OVER;
  button->SetHandCursor(true);
  button->SetBounds(x, y, ButtonImageWidth(), ButtonImageHeight());
  if (Lark::WidgetManager* manager = PanelWidgetManager())
    manager->AddWidget(button);
  // Hidden after it is added, so it stays out of sight until the panel shows it.
  button->SetVisible(false);
  return button;
}

void RemovePanelButton(Lark::ButtonWidget* button) {
  if (button == nullptr)
    return;
  // Only taken out of the tree, never deleted here.
  if (Lark::WidgetManager* manager = PanelWidgetManager())
    manager->RemoveWidget(button);
}
