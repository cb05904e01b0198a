// The bakery's costs on the real staged content, in one run:
// - one full frame of a busy career day (the room's layers with the door's daylight, the
//   heroine, 8 seated customers with their order bubbles, the working machines, the HUD text,
//   a tutorial's text box as on the first days) drawn as the game draws
//   it: by the framework's Graphics onto the screen image of an 800x600 display, with 3D on
//   (the game's default: the software 3D device) and with 3D off (the surface road); also
//   into an 800x600 memory image; against memcpy of the frame's bytes and against SDL2's
//   software blitter drawing the same sprites (the frame's blits, recorded) onto an
//   ARGB8888 surface;
// - one frame of the idle main menu (its kitchen, the animated decorations, the panel of
//   buttons) drawn by its widget manager onto the same screen, 3D on and off;
// - loading the board's resources (the "Init" and "Game" groups) against the bare decode of
//   the same files;
// - memory on the day, read before the runs (whose loading leaves garbage of its own): the
//   resident bytes against the decoded pictures, and where they are.
//   bench_bakery_frame [--data DIR] [--frame-png FILE] [benchmark options]
// --frame-png writes the frame as it stands before the runs, to look at.
#include "bench/BenchDisplay.h"
#include "bench/BenchSdl.h"
#include "game/base/ResourceIds.h"
#include "game/data/GameData.h"
#include "game/screens/MainMenu.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/Customer.h"
#include "game/vizare/Heroine.h"
#include "game/vizare/TutorialBoard.h"
#include "game/vizare/machines/Equipment.h"
#include "lark/fonts/ImageFont.h"
#include "lark/graphics/D3DInterface.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/DDInterface.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/ScaledImageCache.h"
#include "lark/graphics/TextureData.h"
#include "lark/imagelib/ImageLib.h"
#include "lark/resources/ResourceManager.h"
#include "lark/sound/DSoundManager.h"
#include "lark/widgets/WidgetHost.h"
#include "lark/widgets/WidgetManager.h"
#include "platform/display/DisplaySettings.h"
#include "platform/display/HeadlessDisplayWindow.h"
#include "tools/balance/GoodPlayer.h"
#include "tools/headless/HeadlessGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <utility>

#ifndef LARK_DATA_DIR
#define LARK_DATA_DIR "."
#endif

namespace {

using namespace bench;
namespace fs = std::filesystem;

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;
constexpr int kCustomers = 8;
constexpr uint32_t kStepMs = 10;
constexpr float kStepSeconds = 0.01f;
constexpr int64_t kScreenPixels = int64_t(kWidth) * kHeight;
const char* const kGroups[] = {"Init", "Game"};

NullImageHost gHost;
std::string gDataDir = LARK_DATA_DIR;
std::string gFramePng;

// One drawing call of a frame as SDL can repeat it.
struct Call {
  enum Kind { kBlit, kStretch, kFill } mKind;
  Lark::Image* mSource;
  Lark::Rect mSourceRect;
  Lark::Rect mDestRect;
  Lark::Rect mClip;
  Lark::Color mColor;
  Lark::DrawMode mMode;
};

// The frame's destination: draws as any memory image and, while recording, keeps each call.
// Calls SDL's surface blitter has no counterpart for (rotation, triangles) are only counted.
class RecordingImage : public Lark::MemoryImage {
public:
  RecordingImage() : Lark::MemoryImage(&gHost) {
    const std::vector<uint32_t> black(size_t(kScreenPixels), 0xFF000000);
    SetBits(black.data(), kWidth, kHeight);
  }

  void FillRect(const Lark::Rect& rect, const Lark::Color& color, Lark::DrawMode mode) override {
    Keep({Call::kFill, nullptr, {}, rect, {0, 0, kWidth, kHeight}, color, mode});
    MemoryImage::FillRect(rect, color, mode);
  }
  void Blit(Lark::Image* source, int x, int y, const Lark::Rect& sourceRect,
            const Lark::Color& color, Lark::DrawMode mode) override {
    KeepBlit(source, sourceRect, x, y, {0, 0, kWidth, kHeight}, color, mode);
    MemoryImage::Blit(source, x, y, sourceRect, color, mode);
  }
  void BlitAtFloat(Lark::Image* source, float x, float y, const Lark::Rect& sourceRect,
                   const Lark::Rect& clip, const Lark::Color& color, Lark::DrawMode mode) override {
    KeepBlit(source, sourceRect, int(x + 0.5f), int(y + 0.5f), clip, color, mode);
    MemoryImage::BlitAtFloat(source, x, y, sourceRect, clip, color, mode);
  }
  void BlitMirrored(Lark::Image* source, int x, int y, const Lark::Rect& sourceRect,
                    const Lark::Color& color, Lark::DrawMode mode) override {
    KeepBlit(source, sourceRect, x, y, {0, 0, kWidth, kHeight}, color, mode);
    MemoryImage::BlitMirrored(source, x, y, sourceRect, color, mode);
  }
  void BlitStretched(Lark::Image* source, const Lark::Rect& destRect, const Lark::Rect& sourceRect,
                     const Lark::Rect& clip, const Lark::Color& color, Lark::DrawMode mode,
                     bool unfiltered) override {
    Keep({Call::kStretch, source, sourceRect, destRect, clip, color, mode});
    MemoryImage::BlitStretched(source, destRect, sourceRect, clip, color, mode, unfiltered);
  }
  void BlitStretchedMirrored(Lark::Image* source, const Lark::Rect& destRect,
                             const Lark::Rect& sourceRect, const Lark::Rect& clip,
                             const Lark::Color& color, Lark::DrawMode mode,
                             bool unfiltered) override {
    Keep({Call::kStretch, source, sourceRect, destRect, clip, color, mode});
    MemoryImage::BlitStretchedMirrored(source, destRect, sourceRect, clip, color, mode, unfiltered);
  }
  void BlitRotated(Lark::Image* source, float x, float y, const Lark::Rect& sourceRect,
                   const Lark::Rect& clip, const Lark::Color& color, Lark::DrawMode mode,
                   double angle, float centreX, float centreY) override {
    mOther += mRecording ? 1 : 0;
    MemoryImage::BlitRotated(source, x, y, sourceRect, clip, color, mode, angle, centreX, centreY);
  }
  void BlitTransformed(Lark::Image* source, float x, float y, const Lark::Transform3x3& transform,
                       const Lark::Rect& clip, const Lark::Color& color, Lark::DrawMode mode,
                       const Lark::Rect& sourceRect, bool bilinear) override {
    mOther += mRecording ? 1 : 0;
    MemoryImage::BlitTransformed(source, x, y, transform, clip, color, mode, sourceRect, bilinear);
  }
  void BlitTriangles(Lark::Image* source, const Lark::TriVertex (*triangles)[3], int count,
                     const Lark::Rect& clip, const Lark::Color& color, Lark::DrawMode mode,
                     float offsetX, float offsetY, bool bilinear) override {
    mOther += mRecording ? 1 : 0;
    MemoryImage::BlitTriangles(source, triangles, count, clip, color, mode, offsetX, offsetY,
                               bilinear);
  }

  bool mRecording = false;
  std::vector<Call> mCalls;
  int mOther = 0;

private:
  void Keep(const Call& call) {
    if (mRecording)
      mCalls.push_back(call);
  }
  // A blit of the source rectangle at its own size to (x, y).
  void KeepBlit(Lark::Image* source, const Lark::Rect& sourceRect, int x, int y,
                const Lark::Rect& clip, const Lark::Color& color, Lark::DrawMode mode) {
    Keep({Call::kBlit,
          source,
          sourceRect,
          {x, y, sourceRect.mWidth, sourceRect.mHeight},
          clip,
          color,
          mode});
  }
};

// The game's display, headless: 800x600 in 32 bits with the Direct3D path set up, so a frame
// can be drawn with 3D on or off. The pictures are its surface images, as the application
// makes them; their textures go when they are deleted.
struct Display {
  BenchDisplayHost mDisplayHost;
  BenchImageHost mImageHost;
  platform::HeadlessDisplayWindow mWindow{{0, 0, kWidth, kHeight}};
  std::unique_ptr<Lark::DDInterface> mDisplay;

  bool SetUp(std::string& error) {
    platform::ResetDisplaySettings();
    mDisplay =
        std::make_unique<Lark::DDInterface>(&mDisplayHost, std::make_unique<Lark::D3DInterface>());
    mDisplay->mIs3D = true;
    if (mDisplay->Init(&mWindow, true) != Lark::DDInterface::RESULT_OK) {
      error = "the display did not start in 3D: " + mDisplay->mLastError;
      return false;
    }
    mImageHost.mDisplay = mDisplay.get();
    return true;
  }

  // Draws as the widget manager draws a frame: the software drawing under one lock of the
  // screen's surface, stretches unfiltered unless 3D is on; then the scene is closed as the
  // display's present does.
  template <typename DrawFn> void Frame(bool threeD, DrawFn draw) {
    mDisplay->mIs3D = threeD;
    Lark::DDImage* screen = mDisplay->GetScreenImage();
    Lark::Graphics g(screen);
    g.SetUnfilteredStretch(!threeD);
    g.SetHardwareHint(threeD);
    const bool locked = screen->LockSurface();
    draw(g);
    if (locked)
      screen->UnlockSurface();
    mDisplay->mD3D->EndScene();
  }

  // The draw surface's pixels (32-bit) as 0xAARRGGBB, opaque.
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenPixels));
    platform::SurfaceDesc locked;
    platform::DirectDrawSurface& surface = *mDisplay->mDrawSurface;
    if (platform::DDFailed(surface.Lock(locked, platform::DDLOCK_WAIT)))
      return pixels;
    for (int y = 0; y < std::min(kHeight, locked.height); ++y)
      for (int x = 0; x < std::min(kWidth, locked.width); ++x) {
        uint32_t value;
        std::memcpy(&value,
                    static_cast<const uint8_t*>(locked.surface) + size_t(y) * locked.pitch +
                        size_t(x) * 4,
                    4);
        pixels[size_t(y) * kWidth + x] = value | 0xFF000000;
      }
    surface.Unlock();
    return pixels;
  }
};

// A busy day on the real content: the board of a late career day set up as the game sets it
// up, the scripted player working the machines for a while, then 8 customers seated with
// their orders taken and their bubbles showing. The customers are made patient so that they
// stay for every frame the benchmark draws.
struct Bakery {
  // Before the game: the pictures are the display's and go before it.
  Display mScreen;
  headless::Game mGame;
  std::unique_ptr<CareerBoard> mBoard;
  RecordingImage mFrame;
  TutorialOverlay mTextBox;
  std::string mError;
  bool mReady = false;

  bool SetUp() {
    if (!mScreen.SetUp(mError))
      return false;
    mGame.mDisplay = mScreen.mDisplay.get();
    mGame.mImageHost = &mScreen.mImageHost;
    if (!mGame.Load(gDataDir, "Bench", mError))
      return false;
    // The fonts at the sizes the game sets at its start.
    const std::pair<Lark::Font*, double> scales[] = {{Res::FONT_DEFAULT, 0.95},
                                                     {Res::FONT_CREAMPUFF12, 0.85},
                                                     {Res::FONT_DIALOG14, 0.5833333},
                                                     {Res::FONT_DIALOG16, 0.6666667}};
    for (const auto& [font, scale] : scales)
      if (auto* imageFont = dynamic_cast<Lark::ImageFont*>(font))
        imageFont->SetScale(scale);
    GameData& data = mGame.mData;
    data.mMode = 0;
    data.mLevel = int(data.mCareerLevels.size()) - 1;
    data.mSubLevel = int(data.mCareerLevels.back().mSubLevels.size());
    data.GetCurrentPlayer().mLives = 4;
    std::srand(1);
    mBoard = std::make_unique<CareerBoard>();
    mGame.mHost.mBoard = mBoard.get();
    mBoard->SetUpDay(data, nullptr);
    // The screen's size, as the application shows the board.
    mBoard->SetBounds(0, 0, kWidth, kHeight);
    mBoard->mIntroTimer = 0;
    mBoard->StartPlay();
    Lark::Graphics nowhere;
    {
      balance::GoodPlayer player(*mBoard, 0.3f);
      for (int step = 0; step < 2000; ++step) {
        Step();
        mBoard->Draw(&nowhere);
        player.Step(kStepSeconds);
      }
    }
    // From here on only the customers placed below are in the room.
    mBoard->mCustomers.mArrivalsOn = false;
    mBoard->mCustomers.mGnomesOn = false;
    for (int i = 0; i < 3000 && !mBoard->mCustomers.mCustomers.empty(); ++i) {
      // The waiting ones run out of patience; the served ones finish and are paid.
      for (Customer* customer : mBoard->mCustomers.mCustomers)
        if (!customer->mServed) {
          customer->mMood = 0;
        } else {
          customer->mEatTime = std::min(customer->mEatTime, 0.0f);
          customer->mCollected = true;
        }
      Step();
      mBoard->Draw(&nowhere);
    }
    if (!mBoard->mCustomers.mCustomers.empty()) {
      mError = "the customers of the warm-up did not leave";
      return false;
    }
    // The rooms have fewer tables than that: the others wait standing in the aisles between
    // the tables, each with a place for the bubble above.
    std::vector<CustomerSeat>& seats = mBoard->mCustomers.mSeats;
    for (size_t i = 0; seats.size() < size_t(kCustomers) && i + 1 < seats.size(); ++i) {
      const CustomerSeat& left = seats[i];
      const CustomerSeat& right = seats[i + 1];
      if (left.mY != right.mY)
        continue;
      const int dx = (right.mX - left.mX) / 2;
      seats.push_back({left.mX + dx, left.mY + 40, left.mMoneyX + dx, left.mMoneyY + 40});
    }
    if (seats.size() < size_t(kCustomers)) {
      mError = "the room has too few places for the customers";
      return false;
    }
    for (int i = 0; i < kCustomers; ++i)
      mBoard->mCustomers.Spawn(-1);
    // Walk in and sit down, take the orders, let the bubbles assemble.
    for (int step = 0; step < 1500; ++step) {
      Step();
      mBoard->Draw(&nowhere);
      if (step == 500)
        for (Customer* customer : mBoard->mCustomers.mCustomers) {
          HeroineTask task;
          task.mCustomer = customer;
          task.mAction = ACTION_TAKE_ORDER;
          task.mWalkState = 2;
          mBoard->OnHeroineArrived(task);
        }
      for (Customer* customer : mBoard->mCustomers.mCustomers)
        customer->mPatience = 0;
    }
    StartMachines();
    // A tutorial's text box over the room, shown in full, as on the first days.
    mTextBox.mImage = Res::IMAGE_RECTANGLE;
    mTextBox.mRect = Lark::Rect(140, 2, 520, 84);
    mTextBox.mText = "Click the egg on the oven's panel: Bexa walks over and bakes that cake. "
                     "The tree beside it bakes tree cakes.";
    mTextBox.mElapsed = mTextBox.mFadeTime;
    mTextBox.mState = TutorialOverlay::SHOWN;
    mReady = true;
    return true;
  }

  void Step() {
    mGame.mHost.mTime += kStepMs;
    mBoard->Update();
  }

  // Starts every idle machine the heroine could start (an empty oven, a froster or decorator
  // holding a cake) as she does when sent to it, so the machines keep working while the
  // frames are drawn.
  void StartMachines() {
    for (Equipment* machine : mBoard->mEnvironment.mObjects) {
      if (machine->mRemainingTime > 0)
        continue;
      HeroineTask task;
      if (machine->mType == EquipmentType::ZeriOven && !machine->mZeri)
        task.mAction = ACTION_START_OVEN;
      else if ((machine->mType == EquipmentType::Froster ||
                machine->mType == EquipmentType::Decoration) &&
               machine->mZeri)
        task.mAction = ACTION_START_MACHINE;
      else
        continue;
      task.mTarget = machine;
      task.mWalkState = 2;
      task.mClickX = float(machine->mGlobalRect.mX + machine->mGlobalRect.mWidth / 2);
      task.mClickY = float(machine->mGlobalRect.mY + machine->mGlobalRect.mHeight / 2);
      mBoard->OnHeroineArrived(task);
    }
  }

  int CustomersWithBubbles() const {
    int count = 0;
    for (const Customer* customer : mBoard->mCustomers.mCustomers)
      count += customer->mOrdered && customer->mMenuTime <= 0 && !customer->mServed ? 1 : 0;
    return count;
  }

  int RunningMachines() const {
    int count = 0;
    for (const Equipment* machine : mBoard->mEnvironment.mObjects)
      count += machine->mRemainingTime > 0 ? 1 : 0;
    return count;
  }

  void Draw(Lark::Graphics& g) {
    mBoard->Draw(&g);
    mTextBox.Draw(&g, mBoard.get(), true);
  }

  void DrawFrame() {
    Lark::Graphics g(&mFrame);
    Draw(g);
  }

  // The frame on the display's screen, the road the game draws on.
  void DrawScreenFrame(bool threeD) {
    mScreen.Frame(threeD, [this](Lark::Graphics& g) { Draw(g); });
  }
};

Bakery* gBakery = nullptr;

// The application as the main menu's widget manager sees it: active, 3D as the display is.
class MenuHost : public Lark::WidgetHost {
public:
  bool Is3DAccelerated() override { return mDisplay && mDisplay->mIs3D; }
  Lark::DDInterface* mDisplay = nullptr;
};

// The idle main menu on the bakery's display, its group loaded beside the board's, drawn by
// a widget manager of its own onto the display's screen.
struct Menu {
  MenuHost mHost;
  std::unique_ptr<Lark::WidgetManager> mManager;
  std::unique_ptr<MainMenu> mMenu;
  std::string mError;

  bool SetUp(Bakery& bakery) {
    Lark::ResourceManager& resources = *bakery.mGame.mManager;
    if (!resources.LoadGroup("MainMenu") || !FetchMainMenuGroup(&resources)) {
      mError = "main menu group: " + resources.GetErrorMessage();
      return false;
    }
    mHost.mDisplay = bakery.mScreen.mDisplay.get();
    mManager = std::make_unique<Lark::WidgetManager>(&mHost);
    mManager->Resize(kWidth, kHeight);
    mManager->SetScreenImage(bakery.mScreen.mDisplay->GetScreenImage());
    mMenu = std::make_unique<MainMenu>(&bakery.mGame.mHost);
    mMenu->SetBounds(0, 0, kWidth, kHeight);
    mMenu->Setup(bakery.mGame.mData.GetPlayerNames());
    mManager->AddWidget(mMenu.get());
    // Past the fade-in, which runs as the menu is drawn: the menu as it idles.
    for (int i = 0; i < 300; ++i) {
      Step(bakery);
      DrawFrame(bakery, true);
    }
    return true;
  }

  void Step(Bakery& bakery) {
    bakery.mGame.mHost.mTime += kStepMs;
    mManager->UpdateFrame();
  }

  // The whole screen, as after the window was uncovered: every widget redrawn.
  void DrawFrame(Bakery& bakery, bool threeD) {
    bakery.mScreen.mDisplay->mIs3D = threeD;
    mMenu->MarkAllDirty();
    mManager->DrawScreen();
    bakery.mScreen.mDisplay->mD3D->EndScene();
  }

  // One update of the idle menu and the frame the game's loop draws after it: only what the
  // update changed.
  void IdleStep(Bakery& bakery) {
    bakery.mScreen.mDisplay->mIs3D = true;
    Step(bakery);
    if (mManager->DrawScreen())
      ++mIdleDraws;
    bakery.mScreen.mDisplay->mD3D->EndScene();
  }

  int mIdleDraws = 0;

  void TearDown(Bakery& bakery) {
    if (mMenu)
      mManager->RemoveWidget(mMenu.get());
    mMenu.reset();
    mManager.reset();
    bakery.mGame.mManager->UnloadGroup("MainMenu");
  }
};

Menu* gMenu = nullptr;

// Where a day's memory is: the process's resident bytes beside the pictures' decoded size
// (4 bytes a pixel) and the forms the pictures are held in, the sounds, and the allocator.
struct MemoryFigures {
  int64_t mResident = 0;  // VmRSS
  int64_t mAnonymous = 0; // of it, not backed by a file (the heap, the stacks)
  int64_t mDecoded = 0;
  int mPictures = 0;
  int64_t mHeld = 0, mTextures = 0, mSurfaces = 0;
  int mWithBits = 0, mWithPalette = 0, mWithCompact = 0, mWithNative = 0, mWithTextures = 0;
  int64_t mScaledCopies = 0;
  int64_t mSounds = 0;
  int64_t mHeapInUse = 0, mHeapFree = 0;

  void Read(const Lark::ResourceManager& manager, const Lark::DSoundManager& sounds) {
    if (std::FILE* rollup = std::fopen("/proc/self/smaps_rollup", "r")) {
      char line[256];
      long long kib = 0;
      while (std::fgets(line, sizeof line, rollup))
        if (std::sscanf(line, "Rss: %lld kB", &kib) == 1)
          mResident = int64_t(kib) * 1024;
        else if (std::sscanf(line, "Anonymous: %lld kB", &kib) == 1)
          mAnonymous = int64_t(kib) * 1024;
      std::fclose(rollup);
    }
    for (const auto& [id, res] : manager.GetImageMap()) {
      auto* image = dynamic_cast<Lark::DDImage*>(res->mImage);
      if (!image)
        continue;
      const int64_t pixels = int64_t(image->GetWidth()) * image->GetHeight();
      ++mPictures;
      mDecoded += pixels * 4;
      mHeld += int64_t(image->GetHeldBytes());
      mWithBits += image->HasBits() ? 1 : 0;
      mWithPalette += image->HasPalette() ? 1 : 0;
      mWithCompact += image->HasCompactForm() ? 1 : 0;
      mWithNative += image->HasNativeData() ? 1 : 0;
      if (image->mTextureData) {
        mTextures += image->mTextureData->mTextureMemory;
        ++mWithTextures;
      }
      if (image->HasSurface())
        mSurfaces += pixels * 4;
    }
    mScaledCopies = int64_t(Lark::ScaledImageCache::Shared().GetBytes());
    for (unsigned id = 0; id < unsigned(Lark::kMaxSourceSounds); ++id)
      mSounds += sounds.GetSoundSize(id);
    const struct mallinfo2 heap = mallinfo2();
    mHeapInUse = int64_t(heap.uordblks + heap.hblkhd);
    mHeapFree = int64_t(heap.fordblks);
  }

  void Print() const {
    auto mib = [](int64_t bytes) { return double(bytes) / 1048576.0; };
    std::printf("memory on a day, 3D on, the menu's group loaded too: resident %.1f MiB, decoded "
                "pictures %.1f MiB (%d pictures); resident/decoded %.2fx (goal within 1.20x)\n",
                mib(mResident), mib(mDecoded), mPictures,
                mDecoded > 0 ? double(mResident) / double(mDecoded) : 0.0);
    std::printf("  pictures: own buffers %.1f MiB (32-bit pixels in %d, palette forms in %d, "
                "compact forms in %d, display forms in %d), textures %.1f MiB (%d), surfaces "
                "%.1f MiB; scaled copies %.1f MiB\n",
                mib(mHeld), mWithBits, mWithPalette, mWithCompact, mWithNative, mib(mTextures),
                mWithTextures, mib(mSurfaces), mib(mScaledCopies));
    std::printf("  sounds %.1f MiB; allocator: in use %.1f MiB, free but kept %.1f MiB; "
                "resident not from the heap or stacks (code, mapped files) %.1f MiB\n",
                mib(mSounds), mib(mHeapInUse), mib(mHeapFree), mib(mResident - mAnonymous));
  }
};

// The time of the named run; the runs with a fixed iteration count or minimum time carry it
// in their names ("Frame/lark/iterations:1000").
double Seconds(const RatioReporter& reporter, const std::string& name) {
  for (const auto& [run, seconds] : reporter.mSeconds)
    if (run == name || run.rfind(name + "/", 0) == 0)
      return seconds;
  return 0.0;
}

// Where the recorded frame's pixels go: the calls of each kind and the destination pixels
// they cover (before clipping).
void PrintFrameCalls(const RecordingImage& frame) {
  struct Tally {
    const char* name;
    int calls = 0;
    int64_t pixels = 0;
  } tallies[] = {{"blits"}, {"stretches at 1:1"}, {"scaled stretches"}, {"fills"}};
  for (const Call& call : frame.mCalls) {
    const bool sameSize = call.mSourceRect.mWidth == call.mDestRect.mWidth &&
                          call.mSourceRect.mHeight == call.mDestRect.mHeight;
    Tally& tally = tallies[call.mKind == Call::kBlit   ? 0
                           : call.mKind == Call::kFill ? 3
                           : sameSize                  ? 1
                                                       : 2];
    ++tally.calls;
    tally.pixels += int64_t(call.mDestRect.mWidth) * call.mDestRect.mHeight;
  }
  std::printf("frame calls:");
  for (const Tally& tally : tallies)
    std::printf(" %d %s (%.0fk pixels);", tally.calls, tally.name, double(tally.pixels) / 1e3);
  std::printf(" %d others\n", frame.mOther);
}

bool Ready(benchmark::State& state) {
  if (gBakery && gBakery->mReady)
    return true;
  state.SkipWithError(gBakery ? gBakery->mError.c_str() : "no bakery");
  return false;
}

// One frame drawn per iteration; between frames, untimed, the day runs on by 10 ms so the
// machines, the heroine and the customers animate.
void Frame_lark(benchmark::State& state) {
  if (!Ready(state))
    return;
  for (auto _ : state) {
    gBakery->DrawFrame();
    state.PauseTiming();
    gBakery->Step();
    gBakery->StartMachines();
    state.ResumeTiming();
  }
  SetPixelRate(state, kScreenPixels);
}

// The same onto the game's screen, with 3D on (the software device) or off.
void FrameScreen_lark(benchmark::State& state, bool threeD) {
  if (!Ready(state))
    return;
  for (auto _ : state) {
    gBakery->DrawScreenFrame(threeD);
    state.PauseTiming();
    gBakery->Step();
    gBakery->StartMachines();
    state.ResumeTiming();
  }
  SetPixelRate(state, kScreenPixels);
}

// The idle main menu's frame on the game's screen, 3D on or off; between frames, untimed,
// the menu runs on by 10 ms.
void MenuFrame_lark(benchmark::State& state, bool threeD) {
  if (!gMenu || !gMenu->mMenu) {
    state.SkipWithError(gMenu ? gMenu->mError.c_str() : "no main menu");
    return;
  }
  for (auto _ : state) {
    gMenu->DrawFrame(*gBakery, threeD);
    state.PauseTiming();
    gMenu->Step(*gBakery);
    state.ResumeTiming();
  }
  SetPixelRate(state, kScreenPixels);
}

// The idle menu as the game runs it, 3D on: one update and the drawing of what it changed
// per iteration (the update's own time included).
void MenuIdle_lark(benchmark::State& state) {
  if (!gMenu || !gMenu->mMenu) {
    state.SkipWithError(gMenu ? gMenu->mError.c_str() : "no main menu");
    return;
  }
  gMenu->mIdleDraws = 0;
  int64_t updates = 0;
  for (auto _ : state) {
    gMenu->IdleStep(*gBakery);
    ++updates;
  }
  state.counters["drawn"] = updates ? double(gMenu->mIdleDraws) / double(updates) : 0.0;
}

// The day's update step alone, for comparison with the drawing.
void FrameUpdate_lark(benchmark::State& state) {
  if (!Ready(state))
    return;
  for (auto _ : state)
    gBakery->Step();
}

// A window as an X server is to the game: given a frame, it copies the changed part into
// its own picture; frames in the memory it shares with the game it reads in its own process.
class PresentWindow : public platform::DisplayWindow {
public:
  explicit PresentWindow(bool shares) : mShares(shares) {}
  platform::DisplayRect GetClientScreenRect() const override { return {0, 0, kWidth, kHeight}; }
  void ShowFrame(const platform::FrameView& frame) override {
    if (frame.shared)
      return;
    const int bytes = frame.format.BytesPerPixel();
    const platform::DisplayRect part = frame.changed.IsEmpty()
                                           ? platform::DisplayRect{0, 0, frame.width, frame.height}
                                           : frame.changed;
    const size_t pitch = size_t(frame.width) * bytes;
    mPicture.resize(pitch * size_t(frame.height));
    for (int y = part.top; y < part.bottom; ++y)
      std::memcpy(&mPicture[size_t(y) * pitch + size_t(part.left) * bytes],
                  frame.pixels + size_t(y) * frame.pitch + size_t(part.left) * bytes,
                  size_t(part.Width()) * bytes);
    benchmark::DoNotOptimize(mPicture.data());
  }
  std::shared_ptr<platform::SharedFrame>
  MakeSharedFrame(int width, int height, const platform::PixelFormat& format) override {
    struct Memory : platform::SharedFrame {
      std::vector<uint8_t> pixels;
      int pitch = 0;
      uint8_t* Pixels() override { return pixels.data(); }
      int Pitch() const override { return pitch; }
      void WaitUntilFree() override {}
    };
    if (!mShares)
      return nullptr;
    auto memory = std::make_shared<Memory>();
    memory->pitch = (width * format.BytesPerPixel() + 3) & ~3;
    memory->pixels.resize(size_t(memory->pitch) * size_t(height));
    return memory;
  }

private:
  bool mShares;
  std::vector<uint8_t> mPicture;
};

// The present of a whole screen (the display's Redraw) into a window that takes a copy of
// each frame, or that shares the memory the screen is drawn in.
void Present_lark(benchmark::State& state, bool shared) {
  BenchDisplayHost host;
  PresentWindow window(shared);
  Lark::DDInterface display(&host);
  if (display.Init(&window, true) != Lark::DDInterface::RESULT_OK ||
      display.mPresentsDrawSurface != shared) {
    state.SkipWithError("the display did not start");
    return;
  }
  for (auto _ : state)
    display.Redraw(nullptr);
  SetPixelRate(state, kScreenPixels);
}

void Frame_memcpy(benchmark::State& state) {
  Memcpy(state, size_t(kScreenPixels) * 4, kScreenPixels);
}

// The frame's calls of one kind (plain blits, stretches or fills) replayed by the framework
// onto a memory image: where the frame's time goes. Records the frame first when no run has.
void FramePart_lark(benchmark::State& state, Call::Kind kind) {
  if (!Ready(state))
    return;
  RecordingImage& frame = gBakery->mFrame;
  if (frame.mCalls.empty()) {
    frame.mRecording = true;
    gBakery->DrawFrame();
    frame.mRecording = false;
  }
  Lark::MemoryImage dest(&gHost);
  const std::vector<uint32_t> black(size_t(kScreenPixels), 0xFF000000);
  dest.SetBits(black.data(), kWidth, kHeight);
  int calls = 0;
  for (const Call& call : frame.mCalls)
    calls += call.mKind == kind ? 1 : 0;
  for (auto _ : state)
    for (const Call& call : frame.mCalls) {
      if (call.mKind != kind)
        continue;
      if (kind == Call::kFill)
        dest.FillRect(call.mDestRect, call.mColor, call.mMode);
      else if (kind == Call::kBlit)
        dest.Blit(call.mSource, call.mDestRect.mX, call.mDestRect.mY, call.mSourceRect, call.mColor,
                  call.mMode);
      else
        dest.BlitStretched(call.mSource, call.mDestRect, call.mSourceRect, call.mClip, call.mColor,
                           call.mMode, false);
    }
  state.counters["calls"] = double(calls);
}

// The recorded frame's blits and fills replayed with SDL's software blitter: the same
// sources (as ARGB8888 surfaces), places, alpha and colour modulation and blend modes.
void Frame_sdl(benchmark::State& state) {
  if (!Ready(state))
    return;
  RecordingImage& frame = gBakery->mFrame;
  frame.mCalls.clear();
  frame.mOther = 0;
  frame.mRecording = true;
  gBakery->DrawFrame();
  frame.mRecording = false;
  std::map<Lark::Image*, Surface> surfaces;
  for (const Call& call : frame.mCalls) {
    if (!call.mSource || surfaces.count(call.mSource))
      continue;
    auto* memory = dynamic_cast<Lark::MemoryImage*>(call.mSource);
    if (!memory || memory->GetWidth() <= 0 || memory->GetHeight() <= 0)
      continue;
    const int w = memory->GetWidth(), h = memory->GetHeight();
    std::vector<uint32_t> pixels(memory->GetBits(), memory->GetBits() + size_t(w) * h);
    surfaces[call.mSource] = MakeSurface(pixels, w, h);
  }
  Surface dest =
      MakeSurface(std::vector<uint32_t>(size_t(kScreenPixels), 0xFF000000), kWidth, kHeight);
  if (!dest) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto& [image, surface] : surfaces)
    if (surface)
      SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
  SDL_Surface* fill = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  int64_t pixels = 0;
  for (auto _ : state) {
    for (const Call& call : frame.mCalls) {
      SDL_Rect clip{call.mClip.mX, call.mClip.mY, call.mClip.mWidth, call.mClip.mHeight};
      SDL_SetClipRect(dest.get(), &clip);
      SDL_Rect to{call.mDestRect.mX, call.mDestRect.mY, call.mDestRect.mWidth,
                  call.mDestRect.mHeight};
      if (call.mKind == Call::kFill) {
        if (call.mColor.mAlpha >= 255) {
          SDL_FillRect(dest.get(), &to,
                       SDL_MapRGB(dest->format, Uint8(call.mColor.mRed), Uint8(call.mColor.mGreen),
                                  Uint8(call.mColor.mBlue)));
        } else {
          // A translucent fill: one blended pixel stretched over the rectangle.
          *static_cast<uint32_t*>(fill->pixels) =
              uint32_t(call.mColor.mAlpha) << 24 | uint32_t(call.mColor.mRed) << 16 |
              uint32_t(call.mColor.mGreen) << 8 | uint32_t(call.mColor.mBlue);
          SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
          SDL_BlitScaled(fill, nullptr, dest.get(), &to);
        }
        continue;
      }
      const auto found = surfaces.find(call.mSource);
      if (found == surfaces.end() || !found->second)
        continue;
      SDL_Surface* source = found->second.get();
      SDL_SetSurfaceColorMod(source, Uint8(call.mColor.mRed), Uint8(call.mColor.mGreen),
                             Uint8(call.mColor.mBlue));
      SDL_SetSurfaceAlphaMod(source, Uint8(call.mColor.mAlpha));
      SDL_SetSurfaceBlendMode(source, call.mMode == Lark::DRAWMODE_ADDITIVE ? SDL_BLENDMODE_ADD
                                                                            : SDL_BLENDMODE_BLEND);
      SDL_Rect from{call.mSourceRect.mX, call.mSourceRect.mY, call.mSourceRect.mWidth,
                    call.mSourceRect.mHeight};
      if (call.mKind == Call::kStretch)
        SDL_BlitScaled(source, &from, dest.get(), &to);
      else
        SDL_BlitSurface(source, &from, dest.get(), &to);
    }
  }
  SDL_FreeSurface(fill);
  pixels = kScreenPixels;
  SetPixelRate(state, pixels);
  state.counters["calls"] = double(frame.mCalls.size());
  state.counters["unreplayed"] = double(frame.mOther);
}

// ---- loading ----

struct FileToDecode {
  std::string mPath;
  ImageLib::Image* (*mRead)(const std::string&);
};

// The image file the loader finds for a resource name: the readers' extensions in their
// order, or the name's own extension.
bool FindImageFile(const std::string& name, FileToDecode& file) {
  struct Reader {
    const char* extension;
    ImageLib::Image* (*read)(const std::string&);
  };
  static const Reader kReaders[] = {{".tga", ImageLib::ReadTGA},
                                    {".jpg", ImageLib::ReadJPEG},
                                    {".png", ImageLib::ReadPNG},
                                    {".gif", ImageLib::ReadGIF}};
  std::error_code ec;
  for (const Reader& reader : kReaders) {
    std::string path = name;
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (hasExtension && path.substr(dot) != reader.extension)
      continue;
    if (!hasExtension)
      path += reader.extension;
    std::string onDisk = path;
    for (char& c : onDisk)
      if (c == '\\')
        c = '/';
    if (fs::is_regular_file(onDisk, ec)) {
      file = {onDisk, reader.read};
      return true;
    }
  }
  return false;
}

// The files the board's resource groups read: every picture (with its alpha companion), the
// fonts' pictures, and the sounds.
struct DecodeList {
  std::vector<FileToDecode> mImages;
  std::vector<std::string> mSounds;
};

DecodeList ListFiles(const Lark::ResourceManager& manager) {
  DecodeList list;
  auto inGroups = [](const Lark::ResourceManager::BaseRes& res) {
    return !res.mFromProgram && (res.mGroup == kGroups[0] || res.mGroup == kGroups[1]);
  };
  auto addImage = [&list](const std::string& name, bool lookForAlpha) {
    FileToDecode file;
    if (FindImageFile(name, file))
      list.mImages.push_back(file);
    if (!lookForAlpha)
      return;
    const size_t slash = name.find_last_of("/\\");
    const size_t filePart = slash == std::string::npos ? 0 : slash + 1;
    if (FindImageFile(name.substr(0, filePart) + "_" + name.substr(filePart), file) ||
        FindImageFile(name + "_", file))
      list.mImages.push_back(file);
  };
  for (const auto& [id, res] : manager.GetImageMap())
    if (inGroups(*res)) {
      addImage(res->mPath, res->mLookForAlpha);
      if (!res->mAlphaImage.empty())
        addImage(res->mAlphaImage, false);
      if (!res->mAlphaGridImage.empty())
        addImage(res->mAlphaGridImage, false);
    }
  for (const auto& [id, res] : manager.GetFontMap())
    if (inGroups(*res) && !res->mImagePath.empty())
      addImage(res->mImagePath, true);
  for (const auto& [id, res] : manager.GetSoundMap())
    if (inGroups(*res))
      list.mSounds.push_back(res->mPath);
  return list;
}

DecodeList gFiles;

// The resource manager reading the manifest and loading the groups, as the game loads them:
// the files from disk, or (pack) from the images pack the game opens when it is there.
void Loading_lark(benchmark::State& state, bool pack) {
  if (!Ready(state))
    return;
  for (auto _ : state) {
    auto host = std::make_unique<headless::Resources>();
    auto manager = std::make_unique<Lark::ResourceManager>(host.get());
    if (pack) {
      manager->OpenImagesPack();
      if (!manager->IsPackMode()) {
        state.SkipWithError("no images pack in the data folder");
        break;
      }
    }
    bool loaded = manager->ReadManifestFile("properties/resources.xml");
    for (const char* group : kGroups)
      loaded = loaded && manager->LoadGroup(group);
    state.PauseTiming();
    if (!loaded) {
      state.SkipWithError(manager->GetErrorMessage().c_str());
      break;
    }
    for (const char* group : kGroups)
      manager->UnloadGroup(group);
    manager.reset();
    host.reset();
    state.ResumeTiming();
  }
  state.counters["files"] = double(gFiles.mImages.size() + gFiles.mSounds.size());
}

// The same files decoded with no resource manager: each picture read by its decoder, each
// sound decoded into a silent sound manager.
void Loading_decode(benchmark::State& state) {
  if (!Ready(state))
    return;
  static int window;
  for (auto _ : state) {
    for (const FileToDecode& file : gFiles.mImages)
      delete file.mRead(file.mPath);
    auto sounds = std::make_unique<Lark::DSoundManager>(&window, false);
    unsigned id = 0;
    for (const std::string& sound : gFiles.mSounds)
      sounds->LoadSound(id++, sound);
    state.PauseTiming();
    sounds.reset();
    state.ResumeTiming();
  }
  state.counters["files"] = double(gFiles.mImages.size() + gFiles.mSounds.size());
}

// The frames and updates move the day on by 10 ms each: a fixed count keeps the whole run
// well inside the day.
BENCHMARK_CAPTURE(FrameScreen_lark, 3d, true)
    ->Name("Frame/lark3d")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000);
BENCHMARK_CAPTURE(FrameScreen_lark, 2d, false)
    ->Name("Frame/lark2d")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000);
BENCHMARK_CAPTURE(MenuFrame_lark, 3d, true)
    ->Name("MenuFrame/lark3d")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);
BENCHMARK_CAPTURE(MenuFrame_lark, 2d, false)
    ->Name("MenuFrame/lark2d")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);
BENCHMARK(MenuIdle_lark)->Name("MenuIdle/lark3d")->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(Frame_lark)->Name("Frame/lark")->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(Frame_sdl)->Name("Frame/sdl")->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame_memcpy)->Name("Frame/memcpy")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Present_lark, copied, false)
    ->Name("Present/copied")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Present_lark, shared, true)
    ->Name("Present/shared")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FramePart_lark, blits, Call::kBlit)
    ->Name("FramePart/blits")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FramePart_lark, stretches, Call::kStretch)
    ->Name("FramePart/stretches")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FramePart_lark, fills, Call::kFill)
    ->Name("FramePart/fills")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameUpdate_lark)
    ->Name("FrameUpdate/lark")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000);
BENCHMARK_CAPTURE(Loading_lark, files, false)
    ->Name("Loading/lark")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(Loading_lark, pack, true)
    ->Name("Loading/larkpack")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(Loading_decode)->Name("Loading/decode")->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--data" && i + 1 < argc)
      gDataDir = fs::absolute(argv[++i]).string();
    else if (std::string(argv[i]) == "--frame-png" && i + 1 < argc)
      gFramePng = fs::absolute(argv[++i]).string();
  gDataDir = fs::absolute(gDataDir).string();
  auto bakery = std::make_unique<Bakery>();
  gBakery = bakery.get();
  if (!bakery->SetUp())
    std::fprintf(stderr, "bench_bakery_frame: %s\n", bakery->mError.c_str());
  else
    gFiles = ListFiles(*bakery->mGame.mManager);
  auto menu = std::make_unique<Menu>();
  if (bakery->mReady) {
    gMenu = menu.get();
    if (!menu->SetUp(*bakery))
      std::fprintf(stderr, "bench_bakery_frame: %s\n", menu->mError.c_str());
  }
  // Read before the runs, whose loading leaves its own garbage: the day drawn as the game
  // draws it, with 3D on, for a while.
  MemoryFigures memory;
  if (bakery->mReady) {
    for (int i = 0; i < 200; ++i) {
      bakery->DrawScreenFrame(true);
      bakery->Step();
      bakery->StartMachines();
    }
    memory.Read(*bakery->mGame.mManager, bakery->mGame.mResources->mSounds);
  }
  if (bakery->mReady && menu->mMenu && !gFramePng.empty()) {
    const std::string stem = gFramePng.substr(0, gFramePng.rfind('.'));
    for (bool threeD : {true, false}) {
      menu->DrawFrame(*bakery, threeD);
      ImageLib::Image picture(kWidth, kHeight);
      std::memcpy(picture.GetBits(), bakery->mScreen.Pixels().data(), size_t(kScreenPixels) * 4);
      ImageLib::WritePNG(stem + (threeD ? "-menu3d.png" : "-menu2d.png"), picture);
    }
  }
  if (bakery->mReady && !gFramePng.empty()) {
    // The memory image's frame, and beside it (FILE-3d.png, FILE-2d.png) the screen's.
    auto write = [](const std::string& path, const uint32_t* pixels) {
      ImageLib::Image picture(kWidth, kHeight);
      std::memcpy(picture.GetBits(), pixels, size_t(kScreenPixels) * 4);
      if (!ImageLib::WritePNG(path, picture))
        std::fprintf(stderr, "bench_bakery_frame: could not write %s\n", path.c_str());
    };
    bakery->DrawFrame();
    write(gFramePng, bakery->mFrame.GetBits());
    const std::string stem = gFramePng.substr(0, gFramePng.rfind('.'));
    for (bool threeD : {true, false}) {
      bakery->DrawScreenFrame(threeD);
      write(stem + (threeD ? "-3d.png" : "-2d.png"), bakery->mScreen.Pixels().data());
    }
  }
  if (bakery->mReady)
    std::printf("frame: %zu customers, %d with order bubbles, %d machines running; day clock "
                "%.1f s%s%s%s\n",
                bakery->mBoard->mCustomers.mCustomers.size(), bakery->CustomersWithBubbles(),
                bakery->RunningMachines(), bakery->mBoard->mClock.mElapsed,
                bakery->mBoard->mClock.mStopped ? ", stopped" : "",
                bakery->mBoard->mEndPanel ? ", end panel" : "",
                bakery->mBoard->mStartPanel ? ", start panel" : "");
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const double lark = Seconds(reporter, "Frame/lark");
  const double lark3d = Seconds(reporter, "Frame/lark3d");
  const double lark2d = Seconds(reporter, "Frame/lark2d");
  const double sdl = Seconds(reporter, "Frame/sdl");
  const double copy = Seconds(reporter, "Frame/memcpy");
  const double update = Seconds(reporter, "FrameUpdate/lark");
  const double load = Seconds(reporter, "Loading/lark");
  const double decode = Seconds(reporter, "Loading/decode");
  const double packLoad = Seconds(reporter, "Loading/larkpack");
  if (sdl > 0 && copy > 0) {
    std::printf("\nframe (goal under 1 ms; ratios above 1: lark faster), sdl %.3f ms, memcpy "
                "%.3f ms, update %.1f us:\n",
                sdl * 1e3, copy * 1e3, update * 1e6);
    const struct {
      const char* name;
      double seconds;
    } roads[] = {{"game's screen, 3D on (software device)", lark3d},
                 {"game's screen, 3D off (surface road)", lark2d},
                 {"memory image", lark}};
    for (const auto& road : roads)
      if (road.seconds > 0)
        std::printf("  %-40s %.3f ms; vs sdl %.2fx, vs memcpy %.2fx\n", road.name,
                    road.seconds * 1e3, sdl / road.seconds, copy / road.seconds);
  }
  const double presentCopied = Seconds(reporter, "Present/copied");
  const double presentShared = Seconds(reporter, "Present/shared");
  if (copy > 0 && presentCopied > 0 && presentShared > 0)
    std::printf("present of a whole screen: to a window that copies it %.1f us (%.2fx memcpy), "
                "drawn in memory shared with the window %.2f us (%.4fx memcpy); %.0fx faster\n",
                presentCopied * 1e6, presentCopied / copy, presentShared * 1e6,
                presentShared / copy, presentCopied / presentShared);
  const double menu3d = Seconds(reporter, "MenuFrame/lark3d");
  const double menu2d = Seconds(reporter, "MenuFrame/lark2d");
  if (copy > 0 && menu3d > 0 && menu2d > 0)
    std::printf("main menu frame: 3D on %.3f ms, 3D off %.3f ms (at 100 frames a second %.1f%% "
                "and %.1f%% of a core); vs memcpy %.2fx and %.2fx\n",
                menu3d * 1e3, menu2d * 1e3, menu3d * 1e4, menu2d * 1e4, copy / menu3d,
                copy / menu2d);
  const double idle = Seconds(reporter, "MenuIdle/lark3d");
  if (idle > 0 && menu3d > 0)
    std::printf("idle main menu, 3D on, an update and the drawing of what changed: %.3f ms (at "
                "100 updates a second %.2f%% of a core, goal under 2%% with the present); "
                "the whole menu redrawn each update %.3f ms: %.1fx less\n",
                idle * 1e3, idle * 1e5, menu3d * 1e3, menu3d / idle);
  if (load > 0 && decode > 0)
    std::printf("loading: %.1f ms, bare decode %.1f ms (%zu pictures, %zu sounds); "
                "loading/decode %.2fx (goal within 1.30x)\n",
                load * 1e3, decode * 1e3, gFiles.mImages.size(), gFiles.mSounds.size(),
                load / decode);
  if (packLoad > 0 && decode > 0)
    std::printf("loading from the images pack: %.1f ms, %.2fx the bare decode of the files\n",
                packLoad * 1e3, packLoad / decode);
  if (bakery->mReady && !bakery->mFrame.mCalls.empty())
    PrintFrameCalls(bakery->mFrame);
  const double blits = Seconds(reporter, "FramePart/blits");
  const double stretches = Seconds(reporter, "FramePart/stretches");
  const double fills = Seconds(reporter, "FramePart/fills");
  if (blits > 0 || stretches > 0 || fills > 0)
    std::printf("frame parts replayed alone: blits %.3f ms, scaled stretches %.3f ms, fills "
                "%.3f ms\n",
                blits * 1e3, stretches * 1e3, fills * 1e3);
  if (bakery->mReady)
    memory.Print();
  std::printf("(processor time per run)\n");
  if (gMenu)
    menu->TearDown(*bakery);
  gMenu = nullptr;
  if (bakery->mBoard)
    gBakery->mGame.mHost.mBoard = nullptr;
  bakery.reset();
  benchmark::Shutdown();
  return 0;
}
