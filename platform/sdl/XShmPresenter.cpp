// Frames put on an X window straight from memory shared with the X server (MIT-SHM).
#include "platform/sdl/XShmPresenter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>

namespace platform::sdl {

namespace {

// Set by the error handler while the server is asked to attach a segment.
bool gAttachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
  gAttachFailed = true;
  return 0;
}

struct Layout {
  int depth, bitsPerPixel;
  unsigned long red, green, blue;
};

Layout LayoutOf(FrameFormat format) {
  switch (format) {
  case FrameFormat::XRGB8888:
    return {24, 32, 0xFF0000, 0xFF00, 0xFF};
  case FrameFormat::RGB565:
    return {16, 16, 0xF800, 0x7E0, 0x1F};
  case FrameFormat::RGB555:
    break;
  }
  return {15, 16, 0x7C00, 0x3E0, 0x1F};
}

} // namespace

// One shared segment and the image that describes it to the server.
struct XShmPresenter::Segment {
  XShmSegmentInfo info{};
  XImage* image = nullptr;
  FrameFormat format = FrameFormat::XRGB8888;
  size_t bytes = 0;
};

// The memory handed to the display: it stays attached while either side holds it.
class XShmPresenter::Frame : public SharedFrame {
public:
  Frame(std::shared_ptr<XShmPresenter> owner, Segment* segment)
      : mOwner(std::move(owner)), mSegment(segment) {}
  ~Frame() override { mOwner->Forget(mSegment); }
  uint8_t* Pixels() override { return reinterpret_cast<uint8_t*>(mSegment->info.shmaddr); }
  int Pitch() const override { return mSegment->image->bytes_per_line; }
  void WaitUntilFree() override { mOwner->Finish(); }

private:
  std::shared_ptr<XShmPresenter> mOwner;
  Segment* mSegment;
};

std::shared_ptr<XShmPresenter> XShmPresenter::Open(const char* displayName, unsigned long window) {
  Display* display = XOpenDisplay(displayName);
  if (!display)
    return nullptr;
  std::shared_ptr<XShmPresenter> presenter(new XShmPresenter);
  presenter->mDisplay = display;
  presenter->mWindow = window;
  if (!XShmQueryExtension(display))
    return nullptr;
  presenter->mCompletionType = XShmGetEventBase(display) + ShmCompletion;
  XGCValues values;
  values.graphics_exposures = False;
  presenter->mGc = XCreateGC(display, window, GCGraphicsExposures, &values);
  return presenter;
}

XShmPresenter::~XShmPresenter() {
  if (!mDisplay)
    return;
  if (mGc)
    XFreeGC(mDisplay, mGc);
  XCloseDisplay(mDisplay);
}

std::shared_ptr<SharedFrame> XShmPresenter::MakeFrame(int width, int height, FrameFormat format) {
  std::lock_guard<std::mutex> guard(mMutex);
  if (!mWindow || width <= 0 || height <= 0)
    return nullptr;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(mDisplay, mWindow, &attributes) || !attributes.visual)
    return nullptr;
  const Layout want = LayoutOf(format);
  const Visual* visual = attributes.visual;
  if (attributes.depth != want.depth || visual->red_mask != want.red ||
      visual->green_mask != want.green || visual->blue_mask != want.blue)
    return nullptr;
  auto segment = std::make_unique<Segment>();
  segment->format = format;
  segment->image = XShmCreateImage(mDisplay, attributes.visual, attributes.depth, ZPixmap, nullptr,
                                   &segment->info, width, height);
  if (!segment->image)
    return nullptr;
  XImage* image = segment->image;
  if (image->bits_per_pixel != want.bitsPerPixel || image->byte_order != LSBFirst) {
    XDestroyImage(image);
    return nullptr;
  }
  segment->bytes = size_t(image->bytes_per_line) * size_t(height);
  segment->info.shmid = shmget(IPC_PRIVATE, segment->bytes, IPC_CREAT | 0600);
  if (segment->info.shmid < 0) {
    XDestroyImage(image);
    return nullptr;
  }
  segment->info.shmaddr = static_cast<char*>(shmat(segment->info.shmid, nullptr, 0));
  segment->info.readOnly = True;
  image->data = segment->info.shmaddr;
  bool attached = false;
  if (segment->info.shmaddr != reinterpret_cast<char*>(-1)) {
    // A server on another machine, or in another IPC namespace, refuses the segment.
    XSync(mDisplay, False);
    gAttachFailed = false;
    auto previous = XSetErrorHandler(NoteAttachError);
    attached = XShmAttach(mDisplay, &segment->info);
    XSync(mDisplay, False);
    XSetErrorHandler(previous);
    attached = attached && !gAttachFailed;
  }
  // Marked for removal now: it goes when the last side detaches, even after a crash.
  shmctl(segment->info.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (segment->info.shmaddr != reinterpret_cast<char*>(-1))
      shmdt(segment->info.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    return nullptr;
  }
  mSegments.push_back(segment.get());
  return std::make_shared<Frame>(shared_from_this(), segment.release());
}

void XShmPresenter::Forget(Segment* segment) {
  std::lock_guard<std::mutex> guard(mMutex);
  FinishLocked();
  std::erase(mSegments, segment);
  XShmDetach(mDisplay, &segment->info);
  XSync(mDisplay, False);
  shmdt(segment->info.shmaddr);
  segment->image->data = nullptr;
  XDestroyImage(segment->image);
  delete segment;
}

bool XShmPresenter::Put(const void* pixels, int width, int height, int pitch, FrameFormat format,
                        const ScreenRect& part) {
  std::lock_guard<std::mutex> guard(mMutex);
  if (!mWindow)
    return false;
  const auto* at = static_cast<const char*>(pixels);
  for (Segment* segment : mSegments) {
    XImage* image = segment->image;
    if (at < segment->info.shmaddr || at >= segment->info.shmaddr + segment->bytes ||
        pitch != image->bytes_per_line || format != segment->format)
      continue;
    // Where the frame starts in the image; the frame must lie inside it.
    const size_t offset = size_t(at - segment->info.shmaddr);
    const int x = int(offset % size_t(pitch)) / (image->bits_per_pixel / 8);
    const int y = int(offset / size_t(pitch));
    if (x + width > image->width || y + height > image->height)
      return false;
    XShmPutImage(mDisplay, mWindow, mGc, image, x + part.x, y + part.y, part.x, part.y,
                 unsigned(part.width), unsigned(part.height), True);
    ++mUnfinished;
    XFlush(mDisplay);
    return true;
  }
  return false;
}

void XShmPresenter::Finish() {
  std::lock_guard<std::mutex> guard(mMutex);
  FinishLocked();
}

void XShmPresenter::FinishLocked() {
  if (mUnfinished == 0)
    return;
  // The server reports each put done; read what it sent without waiting, and make the
  // round trip only when a put is still open.
  auto takeReports = [this] {
    XEvent event;
    while (XCheckTypedEvent(mDisplay, mCompletionType, &event))
      mUnfinished = std::max(0, mUnfinished - 1);
  };
  XEventsQueued(mDisplay, QueuedAfterReading);
  takeReports();
  if (mUnfinished > 0) {
    XSync(mDisplay, False);
    takeReports();
    mUnfinished = 0;
  }
}

void XShmPresenter::Close() {
  std::lock_guard<std::mutex> guard(mMutex);
  FinishLocked();
  mWindow = 0;
}

} // namespace platform::sdl
