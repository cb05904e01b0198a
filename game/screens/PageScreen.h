// The frame every page screen (comics, shop tutorial, help, credits, game over) follows: it
// comes in with a fade from black, shows its pages, and once asked to leave fades to black,
// takes itself out of the widget manager and hands over to the application, once. Also the
// reading of the definition files these screens share ("Screens" > "Screen" > "Text",
// "Image") and the drawing of a page.
#pragma once

#include "game/base/FrameClock.h"
#include "game/base/ScreenFader.h"
#include "game/vizare/ScreenPage.h"
#include "lark/graphics/Color.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/Widget.h"

#include <memory>
#include <string>
#include <vector>

class GameHost;
class TiXmlDocument;
class TiXmlElement;

namespace Lark {
class ButtonWidget;
class Font;
class Image;
} // namespace Lark

// The definition file of a page screen, read from the configuration pack first, else from
// the loose file. A missing or unreadable file is reported and reads as an empty one.
class PageDefinition {
public:
  PageDefinition(GameHost* app, const std::string& path);
  ~PageDefinition();
  PageDefinition(const PageDefinition&) = delete;
  PageDefinition& operator=(const PageDefinition&) = delete;

  // The document's first "Screens" element, or null (reported) when there is none.
  const TiXmlElement* Screens() const { return mScreens; }
  // The attribute of "Screens", "" when absent.
  std::string Setting(const char* name) const;
  const std::string& Path() const { return mPath; }

private:
  std::string mPath;
  std::unique_ptr<TiXmlDocument> mDocument;
  const TiXmlElement* mScreens = nullptr;
};

// The attribute's text, "" when absent.
std::string PageAttribute(const TiXmlElement& element, const char* name);
// The attribute as a whole number within a place's range (0 when absent); a bad one is
// refused, reported naming the file and line.
int PageIntAttribute(const TiXmlElement& element, const char* name, const std::string& file);
// The loaded image an "img" attribute names, or null (reported with the file) when no
// loaded image has that name.
Lark::Image* PageImage(const TiXmlElement& element, const std::string& file);
// One page from a "Screen" element: its "Text" and "Image" children in file order (an image
// that names nothing loaded stays on the page and draws nothing).
ScreenPage ReadScreenPage(const TiXmlElement& screen, const std::string& file);
// Every "Screen" child of "Screens" as a page, in file order.
std::vector<ScreenPage> ReadScreenPages(const PageDefinition& definition);

class PageScreen : public Lark::Widget, public Lark::ButtonListener {
public:
  explicit PageScreen(GameHost* app);
  ~PageScreen() override;

  // Base update, a redraw every frame, and once the leaving fade is over: out of the widget
  // manager and on to the continuation (once; the screen then stays idle). Else the entering
  // fade steps while it runs, the leaving fade once leaving was asked for.
  void Update() override;

  ScreenFadeOut mFadeOut;
  ScreenFadeIn mFadeIn;
  bool mLeaving = false;
  // The buttons by id, owned; also the widget list both fades dim with the screen.
  std::vector<Lark::Widget*> mButtons;
  GameHost* mApp;
  bool mHandedOver = false;

protected:
  // Where the screen hands over to when it has faded out.
  virtual void Continue() = 0;
  // The overlay of the entering fade while it runs, the leaving fade's once leaving was asked
  // for.
  void DrawFades(Lark::Graphics* g);
  // Clicks count only between the entering fade and the request to leave.
  bool TakesClicks() const { return !mLeaving && mFadeIn.IsExpired(); }
  void PlaySound(int soundId);
  void SetCursor(int kind);
  int GetCursor() const;
  // The cursor back to the hand after a press on it (kind 6 while the button is held).
  void ReleasePressedHand();
  Lark::ButtonWidget* Button(int id) const;
  // A button of this screen with the font FONT_DEFAULT, the hand cursor over it, the given
  // images and label, the size of its normal image at (x, y); it replaces the one of that id.
  Lark::ButtonWidget* MakeButton(int id, Lark::Image* normal, Lark::Image* over, Lark::Image* down,
                                 int x, int y, const std::string& label);
  // A button in the high-score buttons' look at (x, 550).
  Lark::ButtonWidget* MakeListButton(int id, int x, const std::string& label);
  void DeleteButtons();
  // Adds (or removes) the buttons that are on the screen with it.
  void AddButtons(Lark::WidgetManager* manager, const std::vector<Lark::Widget*>& buttons);
  void RemoveButtons(Lark::WidgetManager* manager, const std::vector<Lark::Widget*>& buttons);
  // The page's images stretched to their rectangles, then its texts word-wrapped into theirs
  // in the font and colour, every line centred.
  void DrawPage(Lark::Graphics* g, const ScreenPage& page, Lark::Font* font,
                const Lark::Color& textColor);
  void DrawPageImages(Lark::Graphics* g, const ScreenPage& page);
  void DrawPageTexts(Lark::Graphics* g, const ScreenPage& page, Lark::Font* font,
                     const Lark::Color& textColor);
};

// The comics and the shop tutorial: pages turned by one button at the bottom right (or a
// click anywhere), "next" until the last page, then "leave"; each turn cross-fades the new
// page in over half a second.
class TurnedPageScreen : public PageScreen {
public:
  enum ButtonId { kPrevButton = 0, kNextButton = 1, kLeaveButton = 2 };

  explicit TurnedPageScreen(GameHost* app);

  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  void Update() override;
  // A click on the last page leaves (arrow cursor); elsewhere it turns to the next page.
  void MouseDown(int x, int y, int clickCount) override;
  void MouseUp(int x, int y, int clickCount) override;
  void ButtonDepress(int id) override;

  // To the next page, when there is one; on the last page the leave button takes the next
  // button's place.
  void NextPage();
  virtual int PageCount() const = 0;

  float mPageFade = 0.0f;
  Lark::ButtonWidget* mShownButton = nullptr;
  int mCurrentPage = 0;
  int mPreviousPage = 0;
  FrameClock mClock;

protected:
  // The three buttons at (730, 550) in the comics button's look; the previous-page button is
  // never shown.
  void CreateButtons(const std::string& prevLabel, const std::string& nextLabel,
                     const std::string& leaveLabel);
  // After loading: "next" with two pages or more, else "leave".
  void ChooseShownButton();
  // The page fade falls by twice the update's seconds, to 0.
  void AdvancePageFade();
  void ShowButton(Lark::ButtonWidget* button);
};
