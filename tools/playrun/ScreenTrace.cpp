#include "tools/playrun/ScreenTrace.h"

#include "lark/app/LarkAppBase.h"
#include "lark/widgets/Widget.h"
#include "lark/widgets/WidgetManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace playrun {

namespace {

std::string TypeName(const Lark::Widget& widget) {
  const char* mangled = typeid(widget).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : mangled;
}

} // namespace

bool ScreenTrace::AfterUpdate(Lark::LarkAppBase& app) {
  Lark::WidgetManager* tree = app.GetWidgetTree();
  if (!tree)
    return false;
  std::string now;
  for (const Lark::Widget* widget : tree->GetChildren()) {
    // Buttons and the like come and go with their screens; the screens tell the story.
    const std::string name = TypeName(*widget);
    if (!widget->mVisible || name.find("Lark::") == 0)
      continue;
    now += (now.empty() ? "" : ", ") + name;
  }
  if (now == mLast)
    return false;
  mLast = now;
  mText += "update " + std::to_string(app.mUpdateCount) + ": " + (now.empty() ? "-" : now) + "\n";
  return true;
}

} // namespace playrun
