// The screens a run went through: after each update, the widgets at the top of the tree by
// their type, written down whenever they change, with the update count. A replay that goes
// astray shows where in this list it left the recording.
#pragma once

#include <string>

namespace Lark {
class LarkAppBase;
}

namespace playrun {

class ScreenTrace {
public:
  // True when the screens changed in this update.
  bool AfterUpdate(Lark::LarkAppBase& app);
  std::string mText;

private:
  std::string mLast;
};

} // namespace playrun
