// The framework's message box as a widget: a framed box with a header line, wrapped message
// lines, a footer line and up to two buttons. It reports its buttons to the application's
// dialog listener and remembers which button closed it, so a caller can wait for the answer.
#pragma once

#include "lark/widgets/Listeners.h"
#include "lark/widgets/Widget.h"

#include <climits>
#include <memory>
#include <string>

namespace Lark {

class DialogButton;
class Font;
class Image;
class WidgetHost;

class Dialog : public Widget, public ButtonListener {
public:
  static constexpr int ID_YES = 1000; // the first button (YES or OK)
  static constexpr int ID_NO = 1001;  // the second button (NO or CANCEL)
  static constexpr int NO_RESULT = INT_MAX;

  // Button modes: 1 YES and NO, 2 OK and CANCEL, 3 one button labelled with the footer,
  // anything else none. The app (not owned) supplies the dialog listener, the main-loop step
  // and dialog removal. Images are not owned.
  Dialog(WidgetHost* app, Image* componentImage, Image* buttonComponentImage, int id, bool isModal,
         const std::string& header, const std::string& lines, const std::string& footer,
         int buttonMode);
  ~Dialog() override;

  // Each button keeps its own copy; the dialog keeps copies of the header and lines fonts.
  virtual void SetButtonFont(Font* font);
  virtual void SetHeaderFont(Font* font);
  virtual void SetLinesFont(Font* font);
  // The height the dialog needs at that width.
  virtual int GetPreferredHeight(int width);
  virtual bool IsModal() { return mIsModal; }
  // Runs main-loop steps until a button closes the dialog, it leaves the manager or the
  // application stops; with autoRemove the application then removes it. Returns the id of
  // the closing button or NO_RESULT. Safe when the dialog is deleted during the wait.
  virtual int AwaitResult(bool autoRemove);

  void AttachToManager(WidgetManager* manager) override;
  void DetachFromManager(WidgetManager* manager) override;
  void Draw(Graphics* g) override;
  void ZOrderChanged() override;
  void SetColor(int index, const Color& color) override;
  void SetBounds(int x, int y, int width, int height) override;
  void ButtonPress(int buttonId) override;
  void ButtonDepress(int buttonId) override;

  WidgetHost* mApp;
  DialogListener* mDialogListener;
  Image* mComponentImage;
  std::unique_ptr<DialogButton> mYesButton;
  std::unique_ptr<DialogButton> mNoButton;
  std::string mHeader;
  std::string mFooter;
  std::string mLines;
  int mButtonMode;
  std::unique_ptr<Font> mHeaderFont;
  std::unique_ptr<Font> mLinesFont;
  int mLinesJustify = 0;
  int mExtraLineSpacing = 0;
  int mButtonHeight;
  int mFrameInsetLeft = 0;
  int mFrameInsetTop = 0;
  int mFrameInsetRight = 0;
  int mFrameInsetBottom = 0;
  int mContentInsetLeft = 24;
  int mContentInsetTop = 24;
  int mContentInsetRight = 24;
  int mContentInsetBottom = 24;
  int mHeaderSpacing = 10;
  int mId;
  bool mIsModal;
  int mResult = NO_RESULT;
  int mButtonSpacing = 8;
  int mButtonSidePad = 0;

private:
  // What a wait needs to know after the dialog may have been deleted under it.
  struct WaitState {
    bool alive = true;
    int result = NO_RESULT;
  };
  void EnsureFonts();
  int LinesSpacing();
  void LayoutButtons();

  std::shared_ptr<WaitState> mWaitState = std::make_shared<WaitState>();
};

} // namespace Lark
