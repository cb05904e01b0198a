// Diagnostics of the application object: message boxes and the error log, the application
// text of crash reports, the developer keys with their overlays, screenshots, the image dump
// and the video-memory report. All of it runs on the main thread.
#include "lark/app/DebugAids.h"
#include "lark/app/Diagnostics.h"
#include "lark/app/LarkAppBase.h"
#include "lark/app/Screenshot.h"
#include "lark/base/Common.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/TextureData.h"
#include "lark/imagelib/ImageLib.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/Services.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Lark {

namespace {

constexpr int kOverlayWidth = 50;

// The four texture formats in the order the reports list them.
struct TextureFormatName {
  TextureFormatKind kind;
  const char* name;
};
constexpr std::array<TextureFormatName, 4> kTextureFormats{{{TEXTURE_A8R8G8B8, "A8R8G8B8"},
                                                            {TEXTURE_A4R4G4B4, "A4R4G4B4"},
                                                            {TEXTURE_R5G6B5, "R5G6B5"},
                                                            {TEXTURE_PALETTE8, "Palette8"}}};

const char* TextureFormatNameOf(TextureFormatKind kind) {
  for (const TextureFormatName& format : kTextureFormats)
    if (format.kind == kind)
      return format.name;
  return "";
}

// The local time as the C library's asctime writes it, newline included.
std::string AscTime(const platform::LocalTime& t) {
  static const char* const kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return FormatString("%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[std::clamp(t.weekday, 0, 6)],
                      kMonths[std::clamp(t.month, 1, 12) - 1], t.day, t.hour, t.minute, t.second,
                      t.year);
}

// What one image holds in memory, in bytes, as the dump reports it.
struct ImageMemory {
  MemoryImage* image = nullptr;
  int bits = 0;
  int palette = 0;
  int surface = 0;
  int texture = 0;
  int native = 0;
  int alphaRuns = 0;
  int additiveRuns = 0;
  int total = 0;
};

ImageMemory MeasureImage(MemoryImage* image) {
  ImageMemory m;
  m.image = image;
  const int p = image->GetWidth() * image->GetHeight();
  if (image->HasBits())
    m.bits = 4 * p;
  if (image->HasPalette())
    m.palette = p + 1024;
  if (auto* surfaceImage = dynamic_cast<DDImage*>(image);
      surfaceImage && surfaceImage->HasSurface())
    m.surface = 4 * p;
  if (image->mTextureData)
    m.texture = image->mTextureData->mTextureMemory;
  if (image->HasNativeData())
    m.native = image->HasPalette() ? 1024 : 4 * p;
  if (image->HasAlphaRunData())
    m.alphaRuns = p;
  if (image->HasAdditiveRunData())
    m.additiveRuns = p;
  m.total = m.bits + m.palette + m.surface + m.texture + m.native + m.alphaRuns + m.additiveRuns;
  return m;
}

// "<TD>" + the text when the item is there, else a blank cell.
std::string Cell(bool present, const std::string& text) {
  return "<TD>" + (present ? text : std::string("&nbsp;")) + "</TD>";
}

// A 64 x 64 picture sampled from the pixels (nearest pixel at each cell's centre).
ImageLib::Image Thumbnail(const uint32_t* bits, int width, int height) {
  ImageLib::Image thumb(64, 64);
  uint32_t* out = thumb.GetBits();
  for (int y = 0; y < 64; ++y) {
    const int sy = int((y + 0.5) * height) / 64;
    for (int x = 0; x < 64; ++x) {
      const int sx = int((x + 0.5) * width) / 64;
      out[y * 64 + x] = bits[size_t(sy) * size_t(width) + size_t(sx)];
    }
  }
  return thumb;
}

} // namespace

// ---- message boxes and the log ----

void LarkAppBase::BeginPopup() {
  if (mWindowed || !mDDInterface || !mDDInterface->mDirectDraw)
    return;
  mDDInterface->mDirectDraw->FlipToGDISurface();
  mShowingPopup = true;
}

void LarkAppBase::EndPopup() {
  // Only full screen sets the flag; clearing it in either mode means a mode change while a
  // box was up cannot leave input held back for good.
  mShowingPopup = false;
  ResetAccumulator();
  mWidgetManager->ClearKeyTable();
}

int LarkAppBase::ShowMessage(const std::string& text, const std::string& title, unsigned flags) {
  if (mScreenSaverMode) {
    LogError(text);
    return 1;
  }
  BeginPopup();
  const int result = platform::GetMessageBoxes().Show(title, text, platform::ButtonsOfStyle(flags),
                                                      platform::IconOfStyle(flags));
  EndPopup();
  return result;
}

void LarkAppBase::FatalMessage(const std::string& text) {
  mExitStatus = 1;
  if (mScreenSaverMode) {
    LogError(text);
    return;
  }
  BeginPopup();
  if (!mShutdown)
    platform::GetMessageBoxes().Show("FATAL ERROR", text, platform::BoxButtons::Ok,
                                     platform::BoxIcon::Error);
  EndPopup();
}

void LarkAppBase::LogError(const std::string& text) { GetErrorLog().Write(text); }

// Reads only plain fields and takes no lock: the crash catcher calls it.
std::string LarkAppBase::GetAppInfoText() {
  return FormatAppInfoText(mProdName, mProductVersion,
                           platform::GetClock().TickCount() - mConstructionTick, mWindowedRequested,
                           mMainThreadSystemId);
}

// ---- developer keys ----

bool LarkAppBase::DebugKeyDown(int key) {
  using namespace platform;
  // The modifiers the developer holds now: while a demo plays, the widget manager's key table
  // holds the replayed run's keys instead.
  const bool shift = mShiftDown;
  const bool ctrl = mCtrlDown;
  const bool alt = mAltDown;
  const int f2 = VK_F1 + 1, f3 = VK_F1 + 2, f8 = VK_F1 + 7, f11 = VK_F1 + 10;

  if (key == 'R' && alt) {
    // The system's menu sound would follow a successful re-read; there are no system
    // sound files here, so a change is silent.
    if (!ModValReparse())
      mWidgetManager->ClearKeyTable();
    return false;
  }
  if (key == f3) {
    const bool wasOn = mOverlayOn;
    if (shift) {
      mOverlayOn = true;
      mOverlayKind = (mOverlayKind + 1) % 2;
    } else {
      mOverlayOn = !mOverlayOn;
    }
    mWidgetManager->MarkAllDirty();
    if (mOverlayOn && !wasOn) {
      // The frame rate starts over: 0 until a whole second has been measured.
      mFpsTimer.Start();
      mFpsFrames = 0;
      mFps = 0;
      mFpsResetPending = true;
    }
    return false;
  }
  if (key == f8) {
    if (shift) {
      Set3DAcceleration(!Is3DAccelerated(), true);
      ShowMessage(FormatString("3D-Mode: %s", Is3DAccelerated() ? "ON" : "OFF"), "Mode Switch",
                  MB_OK);
    } else {
      ShowVideoStats();
    }
    return true;
  }
  if (key == VK_F10) {
    if (ctrl) {
      mSpeed = mSpeed == 0.25 ? 1.0 : 0.25;
    } else if (shift) {
      mStepMode = 0;
      ResetAccumulator();
    } else {
      mStepMode = 1;
    }
    return true;
  }
  if (key == f11) {
    if (shift)
      DumpImages();
    else
      TakeScreenshot();
    return true;
  }
  if (key == f2) {
    if (!ProfilerIsActive()) {
      ResetAccumulator();
      ProfilerStart();
    } else {
      ProfilerStop();
      ShowMessage(ProfilerReport(), "Perf Results", MB_OK);
      ResetAccumulator();
    }
    return false;
  }
  return false;
}

// ---- overlays ----

namespace {

// Black, then the text in white at x = 2 on the font's ascent. Only the surface is drawn
// on (system text goes through it), so the change count is raised without the surface
// image's own handling, which would give the fresh surface up.
void DrawOverlayText(DDImage& image, SysFont& font, const std::string& text) {
  Graphics g(&image);
  g.SetColor(Color::Black);
  g.FillRect(0, 0, image.GetWidth(), image.GetHeight());
  g.SetFont(&font);
  g.SetColor(Color::White);
  g.DrawString(text, 2, font.GetAscent());
  image.MemoryImage::MarkBitsChanged();
}

// The overlay font and image in the slot, made on first use; null without a display.
DDImage* OverlayImage(LarkAppBase& app, std::unique_ptr<DDImage>& slot) {
  if (!app.mDDInterface)
    return nullptr;
  if (!app.mOverlayFont)
    app.mOverlayFont = std::make_unique<SysFont>(&app, "Tahoma", 8);
  if (!slot) {
    slot = std::make_unique<DDImage>(app.mDDInterface.get(), &app);
    slot->ForceOpacityFlags(false, false);
    slot->Create(kOverlayWidth, app.mOverlayFont->GetHeight() + 4);
  }
  return slot.get();
}

} // namespace

void LarkAppBase::DrawFpsOverlay() {
  ++mFpsFrames;
  if (mFpsTimer.GetDuration() < 1000 && !mFpsResetPending)
    return;
  mFpsTimer.Stop();
  if (mFpsResetPending) {
    mFpsResetPending = false;
    mFps = 0;
  } else {
    mFps = int(mFpsFrames * 1000 / mFpsTimer.GetDuration() + 0.5);
  }
  mFpsTimer.Start();
  mFpsFrames = 0;
  if (DDImage* image = OverlayImage(*this, mOverlayImage))
    DrawOverlayText(*image, *mOverlayFont, FormatString("FPS: %d", mFps));
}

void LarkAppBase::DrawMousePosOverlay(int x, int y) {
  if (DDImage* image = OverlayImage(*this, mOverlayImage))
    DrawOverlayText(*image, *mOverlayFont, FormatString("%d,%d", x, y));
}

void LarkAppBase::DrawDemoTimeOverlay() {
  if (!mPlayingDemo)
    return;
  const uint32_t now = platform::GetClock().TickCount();
  const double period = mSpeed > 0 ? 1000.0 / mSpeed : 1000.0;
  if (mDemoTimeImage && double(now - mLastDemoTimeUpdate) < period)
    return;
  DDImage* image = OverlayImage(*this, mDemoTimeImage);
  if (!image)
    return;
  mLastDemoTimeUpdate = now;
  // Past the recorded end the time left is 0, not a negative time.
  const int t = std::max(0, (mDemoTotalUpdates - mUpdateCount) * mUpdateInterval);
  DrawOverlayText(*image, *mOverlayFont,
                  FormatString("%02d:%02d:%02d", t / 3600000, t / 60000 % 60, t / 1000 % 60));
}

// ---- screenshots, the image dump and the video report ----

void LarkAppBase::TakeScreenshot() {
  if (!mDDInterface || !mDDInterface->mDrawSurface)
    return;
  std::string written;
  {
    std::lock_guard<CritSect> lock(mDDInterface->mLock);
    // Away from the display for the moment, so that the wrapper reads it as a plain surface
    // (in 3D the display's own draw surface belongs to the device).
    std::shared_ptr<platform::DirectDrawSurface> surface = std::move(mDDInterface->mDrawSurface);
    {
      DDImage wrapper(mDDInterface.get());
      wrapper.AttachSurface(surface);
      written = WriteScreenshot(wrapper);
    }
    mDDInterface->mDrawSurface = std::move(surface);
  }
  // Writing the file may take long: that time is not owed to the game.
  if (!written.empty())
    ResetAccumulator();
}

void LarkAppBase::DumpImages() {
  const std::string folder = "_dump";
  DeleteFolderTree(folder);
  platform::MakeFolders(folder);
  std::FILE* html = std::fopen(platform::NativePath(folder + "/imagelist.html").c_str(), "w");
  if (!html)
    return;
  auto line = [html](const std::string& text) { std::fprintf(html, "%s\n", text.c_str()); };

  std::lock_guard<CritSect> lock(ImageSetLock());
  line("<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>" +
       AscTime(platform::GetClock().Now()) + "</B></FONT><BR>");

  std::vector<ImageMemory> images;
  for (MemoryImage* image : mMemoryImages)
    images.push_back(MeasureImage(image));
  std::stable_sort(images.begin(), images.end(),
                   [](const ImageMemory& a, const ImageMemory& b) { return a.total > b.total; });
  ImageMemory sum;
  for (const ImageMemory& m : images) {
    sum.total += m.total;
    sum.bits += m.bits;
    sum.palette += m.palette;
    sum.surface += m.surface;
    sum.texture += m.texture;
    sum.native += m.native;
    sum.alphaRuns += m.alphaRuns;
    sum.additiveRuns += m.additiveRuns;
  }

  line("Total Image Allocation: " + CommaSeparate(sum.total) + " bytes<BR>");
  line("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>");
  int k = 0;
  for (const ImageMemory& m : images) {
    MemoryImage* image = m.image;
    const std::string pngName = FormatString("img%04d.png", k);
    const std::string thumbName = FormatString("thumb%04d.jpg", k);
    line("<TR>");
    line("<TD><A HREF=" + pngName + "><IMG SRC=" + thumbName + " WIDTH=64 HEIGHT=64></A></TD>");
    line("<TD ALIGN=RIGHT>" +
         FormatString("%d x %d<BR>%s bytes", image->GetWidth(), image->GetHeight(),
                      CommaSeparate(m.total).c_str()) +
         "</TD>");
    line(Cell(m.bits > 0, "mBits<BR>" + CommaSeparate(m.bits)));
    line(Cell(m.palette > 0, "Palletized<BR>" + CommaSeparate(m.palette)));
    line(Cell(m.surface > 0, "DDSurface<BR>" + CommaSeparate(m.surface)));
    line(Cell(image->mTextureData != nullptr,
              image->mTextureData
                  ? std::string("Texture<BR>") + TextureFormatNameOf(image->mTextureData->mKind) +
                        "<BR>" + CommaSeparate(m.texture)
                  : std::string()));
    line(Cell(image->mDrawFromBits, "Volatile"));
    line(Cell(image->mOpacityForced, "Forced"));
    line(Cell(image->mHasPartialAlpha, "HasAlpha"));
    line(Cell(image->mHasTransparency, "HasTrans"));
    line(Cell(m.native > 0, "NativeAlpha<BR>" + CommaSeparate(m.native)));
    line(Cell(m.alphaRuns > 0, "RLAlpha<BR>" + CommaSeparate(m.alphaRuns)));
    line(Cell(m.additiveRuns > 0, "RLAdditive<BR>" + CommaSeparate(m.additiveRuns)));
    line("</TR>");

    // The pictures come from a copy, so the image itself keeps the forms it has.
    MemoryImage copy(*image);
    const int width = copy.GetWidth(), height = copy.GetHeight();
    if (width > 0 && height > 0) {
      const uint32_t* bits = copy.GetBits();
      ImageLib::WriteJPEG(folder + "/" + thumbName, Thumbnail(bits, width, height));
      ImageLib::Image whole(width, height);
      std::copy(bits, bits + size_t(width) * size_t(height), whole.GetBits());
      ImageLib::WritePNG(folder + "/" + pngName, whole);
    }
    ++k;
  }

  line("<TR>");
  line("<TD>Totals</TD>");
  for (int value : {sum.total, sum.bits, sum.palette, sum.surface, sum.texture})
    line("<TD>" + CommaSeparate(value) + "</TD>");
  for (int i = 0; i < 4; ++i)
    line("<TD>&nbsp;</TD>");
  for (int value : {sum.native, sum.alphaRuns, sum.additiveRuns})
    line("<TD>" + CommaSeparate(value) + "</TD>");
  line("</TR>");
  line("</TABLE></CENTER></BODY></HTML>");
  std::fclose(html);
}

void LarkAppBase::ShowVideoStats() {
  uint32_t total = 0, free = 0;
  if (mDDInterface && mDDInterface->mDirectDraw7)
    mDDInterface->mDirectDraw7->GetAvailableVidMem(platform::DDSCAPS_VIDEOMEMORY, total, free);

  int textureBytes = 0;
  std::array<int, 4> counts{}, bytes{};
  {
    std::lock_guard<CritSect> lock(ImageSetLock());
    for (MemoryImage* image : mMemoryImages) {
      if (!image->mTextureData)
        continue;
      const int size = image->mTextureData->mTextureMemory;
      textureBytes += size;
      for (size_t i = 0; i < kTextureFormats.size(); ++i) {
        if (kTextureFormats[i].kind == image->mTextureData->mKind) {
          ++counts[i];
          bytes[i] += size;
        }
      }
    }
  }

  const char* support =
      Is3DRecommended() ? "Recommended" : (Is3DSupported() ? "Supported" : "Unsupported");
  std::string text = FormatString("3D-Mode is %s (3D is %s on this system)\r\n\r\n",
                                  Is3DAccelerated() ? "On" : "Off", support);
  text += FormatString("Video Memory: %s/%s KB\r\n\r\n",
                       CommaSeparate(int((total - free) / 1024)).c_str(),
                       CommaSeparate(int(total / 1024)).c_str());
  text += FormatString("Texture Memory: %s KB\r\n", CommaSeparate(textureBytes / 1024).c_str());
  for (size_t i = 0; i < kTextureFormats.size(); ++i)
    text += FormatString("%s: %d - %s KB\r\n", kTextureFormats[i].name, counts[i],
                         CommaSeparate(bytes[i] / 1024).c_str());
  ShowMessage(text, "Video Stats", platform::MB_OK);
}

} // namespace Lark
