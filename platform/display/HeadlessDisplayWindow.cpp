// Stands in for a window on a screen, without one: it keeps the last picture in memory.
#include "platform/display/HeadlessDisplayWindow.h"

#include <cstring>

namespace platform {

// Guarded by mMutex because the display calls GetClientScreenRect from whichever thread changes
// the screen, while tests move the window from their own.
void HeadlessDisplayWindow::SetClientScreenRect(const DisplayRect& client) {
  std::lock_guard<std::mutex> guard(mMutex);
  mClient = client;
}

DisplayRect HeadlessDisplayWindow::GetClientScreenRect() const {
  std::lock_guard<std::mutex> guard(mMutex);
  return mClient;
}

namespace {

// A hash of the part of a frame's pixels a window takes.
uint64_t HashPart(const FrameView& frame, const DisplayRect& part) {
  // Hashes only the rows of part, and in each row only part.Width() * bytes bytes starting at
  // part.left, so pixels outside the changed part may change without the frame counting as torn.
  const int bytes = frame.format.BytesPerPixel();
  uint64_t h = 1469598103934665603ull;
  for (int y = part.top; y < part.bottom; ++y) {
    const uint8_t* p = frame.pixels + static_cast<size_t>(y) * frame.pitch +
                       static_cast<size_t>(part.left) * bytes;
    for (int i = 0; i < part.Width() * bytes; ++i) {
      h = (h ^ p[i]) * 1099511628211ull;
    }
  }
  return h;
}

// An empty changed rectangle stands for the whole frame; otherwise it is clipped to the frame, so
// a change reaching past the edge never makes HashPart read outside the pixels.
DisplayRect PartOf(const FrameView& frame) {
  const DisplayRect whole{0, 0, frame.width, frame.height};
  return frame.changed.IsEmpty() ? whole : IntersectRects(frame.changed, whole);
}

} // namespace

// Memory the window reads shown frames from when it gets to them.
class HeadlessDisplayWindow::Shared : public SharedFrame {
public:
  Shared(HeadlessDisplayWindow* window, size_t bytes, int pitch)
      : mWindow(window), mPixels(bytes), mPitch(pitch) {}
  uint8_t* Pixels() override { return mPixels.data(); }
  int Pitch() const override { return mPitch; }
  // Takes mLock before the window's mutex, the same order Detach and the destructor use; once the
  // window is gone, mWindow is null and the wait returns at once.
  void WaitUntilFree() override {
    std::lock_guard<std::mutex> guard(mLock);
    if (mWindow) {
      std::lock_guard<std::mutex> windowGuard(mWindow->mMutex);
      mWindow->ReadShownLocked();
    }
  }
  void Detach() {
    std::lock_guard<std::mutex> guard(mLock);
    mWindow = nullptr;
  }

private:
  std::mutex mLock;
  HeadlessDisplayWindow* mWindow;
  std::vector<uint8_t> mPixels;
  int mPitch;
};

// Shared frames can outlive the window through the surfaces holding them, so each is told to
// forget the window before it dies.
HeadlessDisplayWindow::~HeadlessDisplayWindow() {
  for (auto& shared : mShared) {
    shared->Detach();
  }
}

void HeadlessDisplayWindow::OfferSharedFrames(bool offer) {
  std::lock_guard<std::mutex> guard(mMutex);
  mOffersShared = offer;
}

std::shared_ptr<SharedFrame> HeadlessDisplayWindow::MakeSharedFrame(int width, int height,
                                                                    const PixelFormat& format) {
  std::lock_guard<std::mutex> guard(mMutex);
  if (!mOffersShared || width <= 0 || height <= 0) {
    return nullptr;
  }
  // Rows are rounded up to four bytes: 3 pixels of 2 bytes give 6, and (6 + 3) & ~3 gives a pitch
  // of 8.
  const int pitch = (width * format.BytesPerPixel() + 3) & ~3;
  auto shared = std::make_shared<Shared>(this, static_cast<size_t>(pitch) * height, pitch);
  mShared.push_back(shared);
  return shared;
}

int HeadlessDisplayWindow::TornFrames() const {
  std::lock_guard<std::mutex> guard(mMutex);
  ReadShownLocked();
  return mTorn;
}

// The caller holds mMutex. Each stored hash was taken when the frame was shown; a different hash
// now means the pixels were written before this read, so the frame counts as torn but is still
// taken as it now stands.
void HeadlessDisplayWindow::ReadShownLocked() const {
  auto* self = const_cast<HeadlessDisplayWindow*>(this);
  for (const Unread& unread : mUnread) {
    if (HashPart(unread.frame, PartOf(unread.frame)) != unread.hash) {
      ++mTorn;
    }
    self->Take(unread.frame);
  }
  mUnread.clear();
}

// Earlier unread frames are taken first, so frames always land in the order they were shown.
void HeadlessDisplayWindow::ShowFrame(const FrameView& frame) {
  std::lock_guard<std::mutex> guard(mMutex);
  ReadShownLocked();
  if (frame.shared) {
    // Read later, as a display server reads shared memory after the request to show it.
    mUnread.push_back({frame, HashPart(frame, PartOf(frame))});
    ++mFrames;
    return;
  }
  Take(frame);
  ++mFrames;
}

void HeadlessDisplayWindow::Take(const FrameView& frame) {
  int bytes = frame.format.BytesPerPixel();
  int rowBytes = frame.width * bytes;
  // As on a screen, only the changed part is new: the rest of the picture stays as it was.
  const DisplayRect whole{0, 0, frame.width, frame.height};
  // A new size or format makes the kept picture meaningless, so the whole frame is copied whatever
  // changed says.
  const bool sameShape =
      frame.width == mWidth && frame.height == mHeight && frame.format == mFormat;
  DisplayRect part = whole;
  if (sameShape && !frame.changed.IsEmpty()) {
    part = IntersectRects(frame.changed, whole);
  }
  // The picture is stored packed, with pitch rowBytes. Resizing to the same size keeps the old
  // bytes, so with changed {10,10,20,20} only 10 rows of 10 pixels are overwritten.
  mPixels.resize(static_cast<size_t>(rowBytes) * frame.height);
  for (int y = part.top; y < part.bottom; ++y) {
    std::memcpy(mPixels.data() + static_cast<size_t>(y) * rowBytes +
                    static_cast<size_t>(part.left) * bytes,
                frame.pixels + static_cast<size_t>(y) * frame.pitch +
                    static_cast<size_t>(part.left) * bytes,
                static_cast<size_t>(part.Width()) * bytes);
  }
  mWidth = frame.width;
  mHeight = frame.height;
  mPitch = rowBytes;
  mFormat = frame.format;
  mLastChanged = part;
}

DisplayRect HeadlessDisplayWindow::LastChanged() const {
  std::lock_guard<std::mutex> guard(mMutex);
  ReadShownLocked();
  return mLastChanged;
}

int HeadlessDisplayWindow::FrameCount() const {
  std::lock_guard<std::mutex> guard(mMutex);
  // No read of unread frames is needed here, because ShowFrame counts a shared frame as soon as it
  // is shown.
  return mFrames;
}

int HeadlessDisplayWindow::FrameWidth() const {
  std::lock_guard<std::mutex> guard(mMutex);
  ReadShownLocked();
  return mWidth;
}

int HeadlessDisplayWindow::FrameHeight() const {
  std::lock_guard<std::mutex> guard(mMutex);
  ReadShownLocked();
  return mHeight;
}

PixelFormat HeadlessDisplayWindow::FrameFormat() const {
  std::lock_guard<std::mutex> guard(mMutex);
  ReadShownLocked();
  return mFormat;
}

uint32_t HeadlessDisplayWindow::FramePixel(int x, int y) const {
  std::lock_guard<std::mutex> guard(mMutex);
  ReadShownLocked();
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) {
    return 0;
  }
  int bytes = mFormat.BytesPerPixel();
  const uint8_t* p =
      mPixels.data() + static_cast<size_t>(y) * mPitch + static_cast<size_t>(x) * bytes;
  uint32_t v = 0;
  // Bytes are assembled lowest first: a 2-byte pixel stored as 0x1F, 0x00 gives 0x001F.
  for (int i = 0; i < bytes; ++i) {
    v |= static_cast<uint32_t>(p[i]) << (8 * i);
  }
  return v;
}

} // namespace platform
