// Windows, input and timers over SDL2: a framed window or a full-screen desktop window with
// the client's logical size letterboxed, frames uploaded into one reused streaming texture.
#include "platform/sdl/SdlBackend.h"

#include "platform/Termination.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/sdl/SdlPtrs.h"
#include "platform/sdl/XShmPresenter.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

namespace platform::sdl {

namespace {

class SdlWindowSystem;

// Without a graphics device (no DRI render node) SDL's OpenGL renderer would run on a CPU
// rasterizer that brings a shader compiler and a pool of threads, over 50 MB resident, to
// show what is one streamed frame; SDL's software renderer presents the same frame through
// shared memory. Set at default priority, so SDL_RENDER_DRIVER or
// SDL_FRAMEBUFFER_ACCELERATION in the environment still decide.
void PreferSoftwarePresentationWithoutGpu() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0)
      return;
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

class SdlWindow final : public Window {
public:
  SdlWindow(SdlWindowSystem* system, WindowPtr window, RendererPtr renderer,
            const WindowParams& params)
      : mSystem(system), mWindow(std::move(window)), mRenderer(std::move(renderer)),
        mWidth(params.clientWidth), mHeight(params.clientHeight) {
    SDL_RendererInfo info;
    mSoftwareRenderer = SDL_GetRendererInfo(mRenderer.get(), &info) == 0 &&
                        (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_RenderSetLogicalSize(mRenderer.get(), mWidth, mHeight);
    // A black client area until the first frame arrives.
    SDL_SetRenderDrawColor(mRenderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(mRenderer.get());
    SDL_RenderPresent(mRenderer.get());
  }
  ~SdlWindow() override;

  WindowId Id() const override { return SDL_GetWindowID(mWindow.get()); }
  void Show() override { SDL_ShowWindow(mWindow.get()); }
  void Hide() override { SDL_HideWindow(mWindow.get()); }
  void Minimise() override { SDL_MinimizeWindow(mWindow.get()); }
  void Restore() override { SDL_RestoreWindow(mWindow.get()); }
  void Raise() override {
    SDL_ShowWindow(mWindow.get());
    SDL_RaiseWindow(mWindow.get());
  }
  void Move(int x, int y) override {
    FrameBorders b = Borders();
    SDL_SetWindowPosition(mWindow.get(), x + b.left, y + b.top);
  }
  ScreenRect OuterRect() const override {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(mWindow.get(), &x, &y);
    SDL_GetWindowSize(mWindow.get(), &w, &h);
    FrameBorders b = Borders();
    return {x - b.left, y - b.top, w + b.left + b.right, h + b.top + b.bottom};
  }
  ScreenPoint ClientSize() const override { return {mWidth, mHeight}; }
  bool IsMinimised() const override { return Flags() & SDL_WINDOW_MINIMIZED; }
  bool IsVisible() const override { return Flags() & SDL_WINDOW_SHOWN; }
  bool IsActive() const override { return Flags() & SDL_WINDOW_INPUT_FOCUS; }
  bool IsFullScreen() const override {
    return (Flags() & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  bool SetFullScreen(bool fullScreen) override {
    if (SDL_SetWindowFullscreen(mWindow.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)) {
      std::fprintf(stderr, "window: cannot change the screen mode: %s\n", SDL_GetError());
      return false;
    }
    if (!fullScreen)
      SDL_SetWindowSize(mWindow.get(), mWidth, mHeight);
    // The window's pixels are made anew: the next frame is taken whole.
    mTextureCurrent = mDirectCurrent = false;
    return true;
  }
  ScreenPoint ClientToScreen(ScreenPoint client) const override {
    int x = 0, y = 0;
    SDL_GetWindowPosition(mWindow.get(), &x, &y);
    SDL_Rect viewport;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(mRenderer.get(), &viewport);
    SDL_RenderGetScale(mRenderer.get(), &sx, &sy);
    return {x + int((viewport.x + client.x) * sx), y + int((viewport.y + client.y) * sy)};
  }
  bool IsMouseInside() const override { return SDL_GetMouseFocus() == mWindow.get(); }
  void CaptureMouse() override { mCaptured = SDL_CaptureMouse(SDL_TRUE) == 0; }
  void ReleaseMouse() override {
    if (mCaptured)
      SDL_CaptureMouse(SDL_FALSE);
    mCaptured = false;
  }
  bool HasMouseCapture() const override { return mCaptured; }
  bool PresentFrame(const void* pixels, int width, int height, int pitch, FrameFormat format,
                    ScreenRect changed) override {
    const Uint32 sdlFormat = format == FrameFormat::XRGB8888 ? SDL_PIXELFORMAT_RGB888
                             : format == FrameFormat::RGB565 ? SDL_PIXELFORMAT_RGB565
                                                             : SDL_PIXELFORMAT_RGB555;
    const bool sameFrame = sdlFormat == mFrameFormat && width == mFrameW && height == mFrameH;
    mFrameFormat = sdlFormat;
    mFrameW = width;
    mFrameH = height;
    // The part to take: all of it when the frame's shape changed, since nothing shown holds it.
    const ScreenRect part =
        sameFrame ? TakenPart(changed, width, height) : ScreenRect{0, 0, width, height};
    if (part.width <= 0 || part.height <= 0)
      return true;
    const int bytes = SDL_BYTESPERPIXEL(sdlFormat);
    if (mShm) {
      // Frames in memory shared with the X server are put from there, without a copy.
      if (ShowsFramesDirectly(width, height) &&
          mShm->Put(pixels, width, height, pitch, format, part)) {
        mTextureCurrent = mDirectCurrent = false;
        return true;
      }
      // SDL's puts go over another connection: this one's must be on the screen first.
      mShm->Finish();
    }
    if (ShowsFramesDirectly(width, height)) {
      mTextureCurrent = false;
      SDL_Surface* surface = SDL_GetWindowSurface(mWindow.get());
      const bool whole = !mDirectCurrent || surface != mDirectSurface;
      mDirectCurrent = false;
      if (!CopyToWindow(surface, pixels, pitch, sdlFormat, bytes,
                        whole ? ScreenRect{0, 0, width, height} : part))
        return false;
      mDirectCurrent = true;
      mDirectSurface = surface;
      return true;
    }
    mDirectCurrent = false;
    if (!mTexture || mTextureFormat != sdlFormat || mTextureW != width || mTextureH != height) {
      mTexture = TexturePtr(SDL_CreateTexture(mRenderer.get(), sdlFormat,
                                              SDL_TEXTUREACCESS_STREAMING, width, height));
      if (!mTexture)
        return false;
      mTextureFormat = sdlFormat;
      mTextureW = width;
      mTextureH = height;
      mTextureCurrent = false;
    }
    const ScreenRect upload = mTextureCurrent ? part : ScreenRect{0, 0, width, height};
    const SDL_Rect rect{upload.x, upload.y, upload.width, upload.height};
    mTextureCurrent = false;
    if (SDL_UpdateTexture(mTexture.get(), &rect, At(pixels, pitch, bytes, upload), pitch) != 0)
      return false;
    mTextureCurrent = true;
    SDL_RenderClear(mRenderer.get());
    SDL_RenderCopy(mRenderer.get(), mTexture.get(), nullptr, nullptr);
    SDL_RenderPresent(mRenderer.get());
    return true;
  }
  std::shared_ptr<SharedFrame> MakeSharedFrame(int width, int height, FrameFormat format) override {
    if (!mShmTried) {
      mShmTried = true;
      SDL_SysWMinfo info;
      SDL_VERSION(&info.version);
      if (mSoftwareRenderer && SDL_GetWindowWMInfo(mWindow.get(), &info) &&
          info.subsystem == SDL_SYSWM_X11)
        mShm = XShmPresenter::Open(DisplayString(info.info.x11.display), info.info.x11.window);
    }
    return mShm ? mShm->MakeFrame(width, height, format) : nullptr;
  }
  void FinishPresents() override {
    if (mShm)
      mShm->Finish();
  }
  FrameBorders Borders() const override;

private:
  Uint32 Flags() const { return SDL_GetWindowFlags(mWindow.get()); }

  static const uint8_t* At(const void* pixels, int pitch, int bytes, const ScreenRect& r) {
    return static_cast<const uint8_t*>(pixels) + size_t(r.y) * size_t(pitch) +
           size_t(r.x) * size_t(bytes);
  }

  // With SDL's software renderer drawing a frame at its own size into the window, the
  // renderer's steps (texture upload, clear, copy, showing the whole window) only copy pixels
  // around: the frame goes straight into the window's pixels instead, and only the changed
  // part of it is sent to the display.
  bool ShowsFramesDirectly(int width, int height) const {
    if (!mSoftwareRenderer)
      return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow.get(), &w, &h);
    return w == width && h == height;
  }
  bool CopyToWindow(SDL_Surface* surface, const void* pixels, int pitch, Uint32 format, int bytes,
                    const ScreenRect& part) {
    if (!surface || surface->w < part.x + part.width || surface->h < part.y + part.height)
      return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
      return false;
    const int converted = SDL_ConvertPixels(
        part.width, part.height, format, At(pixels, pitch, bytes, part), pitch,
        surface->format->format,
        static_cast<uint8_t*>(surface->pixels) + size_t(part.y) * size_t(surface->pitch) +
            size_t(part.x) * surface->format->BytesPerPixel,
        surface->pitch);
    if (SDL_MUSTLOCK(surface))
      SDL_UnlockSurface(surface);
    if (converted != 0)
      return false;
    const SDL_Rect rect{part.x, part.y, part.width, part.height};
    return SDL_UpdateWindowSurfaceRects(mWindow.get(), &rect, 1) == 0;
  }

  SdlWindowSystem* mSystem;
  WindowPtr mWindow;
  RendererPtr mRenderer;
  bool mSoftwareRenderer = false;
  TexturePtr mTexture;
  Uint32 mTextureFormat = 0;
  int mTextureW = 0, mTextureH = 0;
  // The texture holds the last frame (only its changed parts need uploading).
  bool mTextureCurrent = false;
  // The window's pixels hold the last frame, put there directly.
  bool mDirectCurrent = false;
  SDL_Surface* mDirectSurface = nullptr;
  // The shape of the last frame presented.
  Uint32 mFrameFormat = 0;
  int mFrameW = 0, mFrameH = 0;
  int mWidth, mHeight;
  bool mCaptured = false;
  // Puts frames that lie in memory shared with the X server; tried once, when the display
  // first asks for such memory.
  std::shared_ptr<XShmPresenter> mShm;
  bool mShmTried = false;
};

class SdlWindowSystem final : public WindowSystem {
public:
  SdlWindowSystem() {
    PreferSoftwarePresentationWithoutGpu();
    SDL_StartTextInput();
  }
  ~SdlWindowSystem() override { SDL_StopTextInput(); }

  const char* Name() const override { return "sdl"; }

  std::unique_ptr<Window> CreateWindow(const WindowParams& params) override {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (params.fullScreen)
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    FrameBorders b = params.fullScreen ? FrameBorders{} : mBorders;
    int x = params.x + b.left, y = params.y + b.top;
    int w = params.clientWidth, h = params.clientHeight;
    if (params.fullScreen) {
      // Desktop-sized from the start, so the screen is covered even where no window manager
      // carries out the full-screen request; the renderer letterboxes the logical size.
      ScreenPoint desktop = DesktopSize();
      x = y = 0;
      w = desktop.x;
      h = desktop.y;
    }
    WindowPtr window(SDL_CreateWindow(params.title.c_str(), x, y, w, h, flags));
    if (!window) {
      mLastError = SDL_GetError();
      return nullptr;
    }
    RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, 0));
    if (!renderer)
      renderer = RendererPtr(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
      mLastError = SDL_GetError();
      return nullptr;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!mXDisplay && SDL_GetWindowWMInfo(window.get(), &info) && info.subsystem == SDL_SYSWM_X11)
      mXDisplay = info.info.x11.display;
    auto result = std::make_unique<SdlWindow>(this, std::move(window), std::move(renderer), params);
    if (params.visible)
      result->Show();
    return result;
  }

  bool PeekMessage(Message* message) override {
    if (TakeTerminationRequest()) {
      *message = Message{0, WM_ENDSESSION, 1, 0};
      return true;
    }
    if (mQueue.empty()) {
      if (PumpDue())
        Pump();
      SDL_Event event;
      while (mQueue.empty() &&
             SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        mTranslator.Translate(event, &mQueue);
    }
    if (!mQueue.empty()) {
      *message = mQueue.front();
      mQueue.pop_front();
      return true;
    }
    return mTimers.TakeDue(message);
  }

  void WaitForInput(uint32_t ms) override {
    if (!mQueue.empty() || ms == 0)
      return;
    ms = std::min<uint32_t>(ms, 1000);
    // Under X the display connection itself is waited on, once SDL and Xlib hold nothing
    // read: SDL's own wait pumps the connection several times over before it waits.
    if (mXDisplay) {
      if (QLength(mXDisplay) == 0 && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        pollfd connection{ConnectionNumber(mXDisplay), POLLIN, 0};
        const int ready = poll(&connection, 1, int(ms));
        if (ready > 0)
          mConnectionReadable = true;
        else if (ready == 0)
          mQuietAt = Clock::now();
      }
      return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, int(ms)))
      mTranslator.Translate(event, &mQueue);
  }

  void SetTimer(WindowId window, uint32_t id, uint32_t periodMs) override {
    mTimers.Set(window, id, periodMs);
  }
  void KillTimer(WindowId window, uint32_t id) override { mTimers.Kill(window, id); }

  ScreenRect WorkArea() const override {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0)
      return {0, 0, 800, 600};
    return {r.x, r.y, r.w, r.h};
  }
  ScreenPoint DesktopSize() const override {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
      return {800, 600};
    return {mode.w, mode.h};
  }
  FrameBorders DefaultBorders() const override { return mBorders; }
  ScreenPoint CursorPosition() const override {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
  }
  int RefreshRate() const override {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0)
      return 60;
    return mode.refresh_rate;
  }
  std::string LastError() const override { return mLastError; }

  void Forget(WindowId id) {
    mTimers.KillAll(id);
    std::erase_if(mQueue, [id](const Message& m) { return m.window == id; });
  }
  void NoteBorders(const FrameBorders& b) { mBorders = b; }

private:
  // Each pump of SDL under X reads the connection a dozen times over, even with nothing
  // there. It is pumped when the connection has something to read or Xlib holds events read
  // already; on every look for a while after input, for what SDL hands out later (a focus
  // change settles 200 ms after its event); and at least every kHousekeeping. A connection
  // seen quiet is taken as quiet for kQuiet: what comes meanwhile ends the next rest at once.
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kBusy = std::chrono::milliseconds(500);
  static constexpr Clock::duration kHousekeeping = std::chrono::milliseconds(250);
  static constexpr Clock::duration kQuiet = std::chrono::milliseconds(2);

  bool PumpDue() {
    if (!mXDisplay || mConnectionReadable || QLength(mXDisplay) > 0)
      return true;
    const Clock::time_point now = Clock::now();
    if (now < mBusyUntil || now - mLastPump >= kHousekeeping)
      return true;
    if (now - mQuietAt < kQuiet)
      return false;
    pollfd connection{ConnectionNumber(mXDisplay), POLLIN, 0};
    if (poll(&connection, 1, 0) > 0) {
      mConnectionReadable = true;
      return true;
    }
    mQuietAt = now;
    return false;
  }

  void Pump() {
    const bool input = mConnectionReadable || (mXDisplay && QLength(mXDisplay) > 0);
    SDL_PumpEvents();
    mConnectionReadable = false;
    mLastPump = mQuietAt = Clock::now();
    if (input || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
      mBusyUntil = mLastPump + kBusy;
  }

  std::deque<Message> mQueue;
  // The X display connection SDL's windows use, when they are on X.
  Display* mXDisplay = nullptr;
  // The last rest saw the connection readable: the next look pumps.
  bool mConnectionReadable = false;
  // When the connection was last seen with nothing to read.
  Clock::time_point mQuietAt;
  Clock::time_point mLastPump;
  Clock::time_point mBusyUntil;
  SdlEventTranslator mTranslator;
  TimerList mTimers;
  FrameBorders mBorders;
  std::string mLastError;
};

SdlWindow::~SdlWindow() {
  if (mShm)
    mShm->Close();
  ReleaseMouse();
  mSystem->Forget(Id());
}

FrameBorders SdlWindow::Borders() const {
  if (IsFullScreen())
    return {};
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(mWindow.get(), &top, &left, &bottom, &right) != 0)
    return mSystem->DefaultBorders();
  FrameBorders b{left, top, right, bottom};
  mSystem->NoteBorders(b);
  return b;
}

} // namespace

std::unique_ptr<WindowSystem> MakeSdlWindowSystem() { return std::make_unique<SdlWindowSystem>(); }

} // namespace platform::sdl
