// Frames put on an X window straight from memory shared with the X server (MIT-SHM).
#pragma once

#include "platform/WindowSystem.h"

#include <memory>
#include <mutex>
#include <vector>

typedef struct _XDisplay Display;
typedef struct _XGC* GC;

namespace platform::sdl {

// Puts frames on one window over an X connection of its own, so the server's replies and
// events never reach the program's event loop. A put does not wait for the server: the
// memory is waited for only before it is written again.
class XShmPresenter : public std::enable_shared_from_this<XShmPresenter> {
public:
  // Null when the display cannot be reached or gives this process no shared memory.
  static std::shared_ptr<XShmPresenter> Open(const char* displayName, unsigned long window);
  ~XShmPresenter();
  XShmPresenter(const XShmPresenter&) = delete;
  XShmPresenter& operator=(const XShmPresenter&) = delete;

  // Memory for frames of width x height in format; null when the window's pixels are laid
  // out otherwise or the server refuses the memory.
  std::shared_ptr<SharedFrame> MakeFrame(int width, int height, FrameFormat format);
  // Puts part of a frame at the same place in the window; false when its pixels do not lie
  // in memory of this presenter at that pitch and format, or the window is gone.
  bool Put(const void* pixels, int width, int height, int pitch, FrameFormat format,
           const ScreenRect& part);
  // Returns once the server has taken every put.
  void Finish();
  // The window is gone: nothing more is put.
  void Close();

private:
  struct Segment;
  class Frame;
  XShmPresenter() = default;
  void FinishLocked();
  void Forget(Segment* segment);

  std::mutex mMutex;
  Display* mDisplay = nullptr;
  unsigned long mWindow = 0;
  GC mGc = nullptr;
  int mCompletionType = 0;
  // Puts the server has not reported done.
  int mUnfinished = 0;
  std::vector<Segment*> mSegments;
};

} // namespace platform::sdl
