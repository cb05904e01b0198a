// The texts and pictures of the level start and end panels: placeholder substitution, the
// drawing of an item, the reading of a definition file (pack first), and the panel buttons.
#pragma once

#include "game/vizare/ScreenPage.h"

#include <string>

class ConfigSource;
namespace Lark {
class ButtonListener;
class ButtonWidget;
class Graphics;
class Widget;
} // namespace Lark

// The text with the first occurrence of the placeholder replaced by the decimal value; text
// without the placeholder comes back unchanged.
std::string ReplacePlaceholder(const std::string& text, const std::string& placeholder, int value);

// Draws the text black in FONT_DIALOG16, word-wrapped into its rectangle with every line
// centred, the item's spacing added to the font's line spacing for this one call. The host
// widget draws the lines when given.
void DrawPanelText(Lark::Graphics* g, Lark::Widget* host, const ScreenText& item,
                   const std::string& text);
// Draws the picture stretched to its rectangle.
void DrawPanelImage(Lark::Graphics* g, const ScreenImage& item);

// The panel file of a level: in mode 0 the given file is the panel index, whose "Levels" >
// "Level" entry with the level's "id" names it in "xml" (the last match wins; "" when none
// or when the index cannot be read); in any other mode the given file is the panel file.
std::string FindPanelFile(const std::string& fileName, const ConfigSource& config, int mode,
                          int level);

// A panel button with the main menu button's images, the hand cursor, white label colours
// and the given label and font, at (x, y) with the size of IMAGE_BUTTON_MMENU_NORMAL.
// Added to the application's widget manager (when there is one) and hidden.
Lark::ButtonWidget* CreatePanelButton(int id, Lark::ButtonListener* listener,
                                      const std::string& label, int x, int y);
// Takes the button out of the application's widget manager (when there is one).
void RemovePanelButton(Lark::ButtonWidget* button);
// The default x of a panel button: centred on 470.
float PanelButtonDefaultX();
