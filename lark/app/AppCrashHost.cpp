#include "lark/app/AppCrashHost.h"

#include "lark/app/CrashCatcher.h"
#include "lark/app/Diagnostics.h"
#include "lark/app/LarkAppBase.h"
#include "platform/Clock.h"

#include <functional>
#include <thread>

namespace Lark {

namespace {

// Reads only plain fields of the application: a crash may strike while any of its locks is
// held, so nothing here takes one.
class AppCrashHost final : public CrashHost {
public:
  std::string GetCrashAppInfoText() override {
    LarkAppBase* app = LarkAppBase::Get();
    if (!app)
      return "";
    return FormatAppInfoText(app->mProdName, app->mProductVersion,
                             platform::GetClock().TickCount() - app->mConstructionTick,
                             app->mWindowedRequested,
                             std::hash<std::thread::id>()(app->mMainThreadId));
  }
  std::string GetCrashProductName() override {
    LarkAppBase* app = LarkAppBase::Get();
    return app ? app->mProdName : "";
  }
  std::string GetCrashProductVersion() override {
    LarkAppBase* app = LarkAppBase::Get();
    return app ? app->mProductVersion : "";
  }
  std::string SaveDemoForCrash() override {
    if (LarkAppBase* app = LarkAppBase::Get()) {
      app->mRecordingDemo = false;
      app->mPlayingDemo = false;
    }
    return "";
  }
};

} // namespace

void InstallAppCrashCatcher() {
  static AppCrashHost host;
  SetCrashHost(&host);
  InstallCrashCatcher();
}

} // namespace Lark
