// A second client of the X display the tests' windows live on, which moves the pointer as
// another program would. Kept apart so that Xlib's macros stay out of the tests.
#pragma once

struct _XDisplay;

namespace larktest {

class OtherXClient {
public:
  // Connects to $DISPLAY; Connected() says whether that worked.
  OtherXClient();
  ~OtherXClient();
  OtherXClient(const OtherXClient&) = delete;
  OtherXClient& operator=(const OtherXClient&) = delete;

  bool Connected() const { return mDisplay != nullptr; }
  // Moves the pointer to a screen position and waits until the server has done it.
  void MovePointer(int x, int y);

private:
  _XDisplay* mDisplay;
};

} // namespace larktest
