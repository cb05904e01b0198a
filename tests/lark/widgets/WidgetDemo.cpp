// A window with the widget toolkit at work, for looking at it and driving it by hand or with
// an input tool: a canvas of pictures, nine-slice boxes and wrapped coloured text in a
// system font, a button that opens a YES/NO dialog, a check box, a slider and an edit field.
// Every event and every redrawn widget is printed, so a run shows what reached the widgets
// and what was repainted. Runs for the number of seconds given (default 30), then exits.
#include "lark/app/LarkAppBase.h"
#include "lark/fonts/SysFont.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/ImageHost.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/Checkbox.h"
#include "lark/widgets/Dialog.h"
#include "lark/widgets/EditWidget.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/Slider.h"
#include "lark/widgets/WidgetHost.h"
#include "lark/widgets/WidgetManager.h"
#include "platform/Clipboard.h"
#include "platform/Services.h"
#include "platform/display/DirectDraw.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Lark;

// Prints the widget's name each time it is drawn.
template <class Base> class Logged : public Base {
public:
  // The first argument names the widget in the log; the rest are forwarded unchanged to the
  // wrapped widget's constructor, so Logged<X> is built like X with a name in front.
  template <class... Args>
  Logged(const char* name, Args&&... args) : Base(std::forward<Args>(args)...), mName(name) {}
  // The name is printed before the base draws, so each redraw the manager asks of this widget
  // gives one line, ahead of anything the base's drawing prints.
  void Draw(Graphics* g) override {
    std::printf("draw %s\n", mName);
    Base::Draw(g);
  }
  const char* mName;
};

class DemoApp;

class Canvas : public Widget {
public:
  explicit Canvas(DemoApp* app) : mApp(app) {}
  void Update() override;
  void Draw(Graphics* g) override;
  DemoApp* mApp;
};

// LarkAppBase is the widgets' and the pictures' host, dialog and button listener already.
class DemoApp : public LarkAppBase,
                public CheckboxListener,
                public SliderListener,
                public EditListener {
public:
  // The manager gets this application as its host; its raw pointer is read before the move, since
  // after it the local unique_ptr is empty.
  DemoApp() {
    auto manager = std::make_unique<WidgetManager>(this);
    mManager = manager.get();
    mWidgetManager = std::move(manager);
  }
  // The dialog is closed first so it leaves the modal layer before the widgets go; the children
  // are walked in a copy so the loop is not walking the list RemoveWidget takes them from.
  ~DemoApp() override {
    CloseDialog();
    for (Widget* w : std::vector<Widget*>(mManager->mChildren.begin(), mManager->mChildren.end()))
      mManager->RemoveWidget(w);
  }

  // ---- what the widgets need of the application ----
  bool IsActive() override { return mActive; }
  bool IsMouseBlocked() override { return mBlockMouseButtons; }
  void SetCursor(int kind) override {
    mCursorKind = kind;
    EnforceCursor();
  }
  int GetCursor() override { return mCursorKind; }
  void CopyToClipboard(const std::string& text) override { platform::GetClipboard().SetText(text); }
  // An empty or unreadable clipboard gives an empty string, since the platform call returns an
  // optional that may hold nothing.
  std::string GetClipboardText() override {
    return platform::GetClipboard().GetText().value_or(std::string());
  }
  bool ProcessStep(bool* updated) override { return LarkAppBase::ProcessStep(updated); }
  DialogListener* GetDialogListener() override { return this; }

  // ---- what pictures need ----
  NativeDisplay* GetNativeDisplay() override { return mDDInterface.get(); }

  // Widgets added later are drawn over earlier ones, so the full-window canvas goes in first,
  // beneath the controls; pictures come first because the check box and slider get raw pointers to
  // them.
  void InitHook() override {
    // The frame is drawn through the display's screen image.
    mManager->SetScreenImage(mDDInterface->GetScreenImage());
    MakePictures();
    mCanvas = std::make_unique<Logged<Canvas>>("canvas", this);
    mCanvas->SetBounds(0, 0, 800, 600);
    mManager->AddWidget(mCanvas.get());

    mOpen = std::make_unique<Logged<ButtonWidget>>("button", 1, this);
    mOpen->mLabel = "Open dialog";
    mOpen->SetBounds(40, 420, 140, 32);
    mManager->AddWidget(mOpen.get());

    mCheck =
        std::make_unique<Logged<Checkbox>>("checkbox", mUnchecked.get(), mChecked.get(), 2, this);
    mCheck->SetBounds(220, 426, 20, 20);
    mManager->AddWidget(mCheck.get());

    mSlider = std::make_unique<Logged<Slider>>("slider", mTrack.get(), mThumb.get(), 3, this);
    mSlider->SetBounds(300, 420, 200, 32);
    mSlider->SetValue(0.25);
    mManager->AddWidget(mSlider.get());

    mEdit = std::make_unique<Logged<EditWidget>>("edit", 4, this);
    mEdit->SetBounds(540, 422, 220, 28);
    // At most 12 characters; a typed character past the limit is dropped rather than replacing
    // any.
    mEdit->mMaxChars = 12;
    mManager->AddWidget(mEdit.get());
    mOpen->mTabNext = mEdit.get();
  }

  void MakePictures() {
    // Fills a w by h buffer row by row, row y starting at y * w, from pixel(x, y), and copies it
    // into a new picture; alpha is the top byte, then red, green and blue.
    auto picture = [&](int w, int h, auto pixel) {
      auto image = std::make_unique<DDImage>(mDDInterface.get(), this);
      std::vector<uint32_t> bits(size_t(w) * h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          bits[size_t(y) * w + x] = pixel(x, y);
      image->SetBits(bits.data(), w, h);
      return image;
    };
    // A disc of radius 30 around (32, 32), fully transparent outside; red is 200 + y / 2 and green
    // 120 + x, so the centre pixel is 216, 152, 90.
    mCake = picture(64, 64, [](int x, int y) {
      const int dx = x - 32, dy = y - 32;
      if (dx * dx + dy * dy > 30 * 30)
        return 0x00000000u;
      return 0xFF000000u | uint32_t(200 + y / 2) << 16 | uint32_t(120 + x) << 8 | uint32_t(90);
    });
    // A 30 by 30 nine-slice source cut in thirds: a 3-pixel light edge, a band out to 10 pixels
    // from each side, and a dark middle from 10 to 19 on both axes.
    mFrame = picture(30, 30, [](int x, int y) {
      const bool edge = x < 3 || y < 3 || x > 26 || y > 26;
      const bool inner = x < 10 || y < 10 || x > 19 || y > 19;
      return edge ? 0xFFF0E0B0u : inner ? 0xFF8A5A3Au : 0xFF5A3A2Au;
    });
    mUnchecked = picture(20, 20, [](int x, int y) {
      return x == 0 || y == 0 || x == 19 || y == 19 ? 0xFF000000u : 0xFFFFFFFFu;
    });
    mChecked = picture(20, 20, [](int x, int y) {
      if (x == 0 || y == 0 || x == 19 || y == 19)
        return 0xFF000000u;
      return (x == y || x == 19 - y) ? 0xFFC02020u : 0xFFFFFFFFu;
    });
    // Dark 10-pixel ends with a lighter middle from x 10 to 19, the same for every row.
    mTrack =
        picture(30, 8, [](int x, int) { return x < 10 || x >= 20 ? 0xFF404040u : 0xFF909090u; });
    mThumb = picture(12, 24, [](int, int) { return 0xFFE8C040u; });
  }

  // Does nothing while a dialog exists, so repeated clicks cannot stack dialogs. Once added, the
  // dialog becomes the base modal layer, taking hover, capture and focus from the widgets below,
  // and is centred: a height of 200 gives y = 200, and x is (800 - 420) / 2 = 190.
  void OpenDialog() {
    if (mDialog)
      return;
    mDialog = std::make_unique<Logged<Dialog>>(
        "dialog", this, nullptr, nullptr, 100, true, "Bake another batch?",
        "The ovens are still ^FFD040^warm^FFFF00^. Another tray of cakes takes about "
        "^80FF80^four minutes^FFFF00^ and feeds the morning crowd.",
        "Choose below", 1);
    mManager->AddWidget(mDialog.get());
    mManager->AddBaseModal(mDialog.get());
    const int height = mDialog->GetPreferredHeight(420);
    mDialog->SetBounds(190, (600 - height) / 2, 420, height);
  }
  // The modal layer goes before the widget, the reverse of OpenDialog, and the dialog is freed
  // last, once the manager no longer lists it.
  void CloseDialog() {
    if (!mDialog)
      return;
    mManager->RemoveBaseModal(mDialog.get());
    mManager->RemoveWidget(mDialog.get());
    mDialog.reset();
  }

  // ---- listeners ----
  void ButtonDepress(int id) override {
    std::printf("button %d clicked\n", id);
    if (id == 1)
      OpenDialog();
  }
  void DialogButtonDepress(int dialogId, int buttonId) override {
    std::printf("dialog %d answered %d\n", dialogId, buttonId);
    mStatus = buttonId == Dialog::ID_YES ? "Dialog: YES" : "Dialog: NO";
    mCloseDialog = true; // closed at the next update, not from inside its own button
    mCanvas->Invalidate();
  }
  void CheckboxToggled(int id, bool checked) override {
    std::printf("checkbox %d %s\n", id, checked ? "checked" : "unchecked");
    mStatus = checked ? "Check box: on" : "Check box: off";
    mCanvas->Invalidate();
  }
  void SliderValueChanged(int id, double value) override {
    std::printf("slider %d %.3f\n", id, value);
    // Rounded to a whole percent: 0.256 gives 25.6 + 0.5 = 26.1, shown as 26%.
    mStatus = "Slider: " + std::to_string(int(value * 100 + 0.5)) + "%";
    mCanvas->Invalidate();
  }
  void EditTextEntered(int id, const std::string& text) override {
    std::printf("edit %d entered \"%s\"\n", id, text.c_str());
    mStatus = "Name: " + text;
    mCanvas->Invalidate();
  }

  WidgetManager* mManager;
  std::unique_ptr<DDImage> mCake, mFrame, mUnchecked, mChecked, mTrack, mThumb;
  std::unique_ptr<Canvas> mCanvas;
  std::unique_ptr<ButtonWidget> mOpen;
  std::unique_ptr<Checkbox> mCheck;
  std::unique_ptr<Slider> mSlider;
  std::unique_ptr<EditWidget> mEdit;
  std::unique_ptr<Dialog> mDialog;
  bool mCloseDialog = false;
  std::string mStatus = "Nothing yet";
  SysFont* mFont = nullptr;
  std::unique_ptr<SysFont> mTextFont;
};

// Writes the frame as the display holds it to a PPM picture (32-bit screens).
void SaveFrame(DDInterface* display, const std::string& path) {
  // The frame is read straight from the display's draw surface; with no surface or a failed lock
  // nothing is written, and the file is written while the lock is held.
  platform::DirectDrawSurface* surface = display->mDrawSurface.get();
  platform::SurfaceDesc desc;
  if (!surface || platform::DDFailed(surface->Lock(desc, platform::DDLOCK_WAIT)))
    return;
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fprintf(out, "P6\n%d %d\n255\n", desc.width, desc.height);
    for (int y = 0; y < desc.height; ++y) {
      // Rows lie pitch bytes apart, which may be more than width * 4, so each row's start is found
      // from the byte pointer before it is read as 32-bit pixels.
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(desc.surface) + size_t(y) * desc.pitch);
      for (int x = 0; x < desc.width; ++x) {
        // Red, green and blue come from bits 16 to 23, 8 to 15 and 0 to 7; the top byte is left
        // out.
        const uint8_t rgb[3] = {uint8_t(row[x] >> 16), uint8_t(row[x] >> 8), uint8_t(row[x])};
        std::fwrite(rgb, 1, 3, out);
      }
    }
    std::fclose(out);
  }
  // Reached whether or not the file opened, so a failed fopen still unlocks the surface.
  surface->Unlock();
}

void Canvas::Update() {
  Widget::Update();
  // Every two seconds of updates, the frame goes to the file named by LARK_DEMO_FRAME.
  if (const char* path = std::getenv("LARK_DEMO_FRAME"); path && mUpdateCount % 200 == 0)
    SaveFrame(mApp->mDDInterface.get(), path);
  // Closing from here, not from DialogButtonDepress, keeps the dialog alive until its own button
  // handler has returned; the flag is cleared first so the close happens once.
  if (mApp->mCloseDialog) {
    mApp->mCloseDialog = false;
    mApp->CloseDialog();
  }
}

void Canvas::Draw(Graphics* g) {
  if (!mApp->mTextFont)
    mApp->mTextFont = std::make_unique<SysFont>(mApp, "SansSerif", 12);
  g->SetColor(Color(36, 44, 70));
  g->FillRect(0, 0, mWidth, mHeight);
  // Pictures: plain, stretched, tinted.
  g->DrawImage(mApp->mCake.get(), 40, 40);
  g->DrawImage(mApp->mCake.get(), 120, 30, 96, 96);
  g->SetColor(Color(120, 200, 255));
  g->SetTintImages(true);
  g->DrawImage(mApp->mCake.get(), 232, 40);
  g->SetTintImages(false);
  // Nine-slice boxes.
  g->DrawTiledBox(Rect(320, 30, 440, 200), mApp->mFrame.get());
  g->DrawTiledBox(Rect(40, 150, 250, 80), mApp->mFrame.get());
  // Wrapped text with colour codes in a system font.
  g->SetFont(mApp->mTextFont.get());
  g->SetColor(Color(255, 255, 255));
  DrawStringWrapped(g, Rect(340, 50, 400, 160),
                    "Fresh ^FFD040^honey cakes^FFFFFF^ wait on the counter. The "
                    "^FF8080^strawberry frosting^FFFFFF^ is nearly gone, and the "
                    "^80C0FF^blueberry^FFFFFF^ tray comes out of the oven next. Wrapped "
                    "lines keep their colour from one line to the next.",
                    -1, -1);
  g->SetColor(Color(255, 230, 160));
  DrawStringAligned(g, "Centred in the small box", 40, 195, 250, 0, true);
  g->SetColor(Color(255, 255, 255));
  g->DrawRect(30, 260, 740, 120);
  DrawStringAligned(g, "Status: ^FFD040^" + mApp->mStatus, 50, 300, 700, -1, true);
  g->SetColor(Color(255, 255, 255)); // the status's colour code stays in force after it
  DrawStringAligned(g, "Button opens a YES/NO dialog; check box, slider and name field below.", 50,
                    340, 700, -1, true);
}

} // namespace

int main(int argc, char** argv) {
  // Without an argument the run lasts 30 seconds; atoi gives 0 for text that is not a number, so
  // the timer then calls Shutdown without waiting.
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  platform::StartPlatform();
  {
    auto app = std::make_unique<DemoApp>();
    app->mTitle = "Widgets";
    app->mProdName = "WidgetDemo";
    app->mRegKey = "Lark\\WidgetDemo";
    app->mWidth = 800;
    app->mHeight = 600;
    app->mNoSound = true;
    app->mSingleInstanceCheck = false;
    app->SetCommandLine(1, argv); // the seconds are ours, not an option
    app->Init();
    // The timer thread calls Shutdown after the given seconds while Start runs on this thread; it
    // holds app by reference, so join must come before the block ends and destroys app.
    std::thread timer([&app, seconds] {
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
      app->Shutdown();
    });
    app->Start();
    timer.join();
  }
  platform::StopPlatform();
  return 0;
}
