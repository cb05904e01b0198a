#include "lark/app/AppCrashHost.h"

#include "lark/app/CrashCatcher.h"
#include "lark/app/DemoStream.h"
#include "lark/app/HTTPTransfer.h"
#include "lark/app/LarkAppBase.h"

namespace Lark {

namespace {

// Reads only plain fields of the application: a crash may strike while any of its locks is
// held, so nothing here takes one.
class AppCrashHost final : public CrashHost {
public:
  std::string GetCrashAppInfoText() override {
    LarkAppBase* app = LarkAppBase::Get();
    return app ? app->GetAppInfoText() : "";
  }
  std::string GetCrashProductName() override {
    LarkAppBase* app = LarkAppBase::Get();
    return app ? app->mProdName : "";
  }
  std::string GetCrashProductVersion() override {
    LarkAppBase* app = LarkAppBase::Get();
    return app ? app->mProductVersion : "";
  }
  // A recorded run keeps its demo: an idle record ends the stream, the file is written and
  // becomes the report's attachment.
  std::string SaveDemoForCrash() override {
    LarkAppBase* app = LarkAppBase::Get();
    if (!app)
      return "";
    std::string path;
    if (app->mRecordingDemo) {
      app->DemoBeginRecord(false, DEMO_IDLE);
      app->WriteDemoFile();
      path = app->mDemoFileName;
    }
    app->mRecordingDemo = false;
    app->mPlayingDemo = false;
    return path;
  }
};

// Transfers hand their results to and from the application's demo stream.
class AppHTTPDemoLink final : public HTTPDemoLink {
public:
  bool IsPlayingDemo() override {
    LarkAppBase* app = LarkAppBase::Get();
    return app && app->mPlayingDemo;
  }
  bool IsRecordingDemo() override {
    LarkAppBase* app = LarkAppBase::Get();
    return app && app->mRecordingDemo;
  }
  void WriteTransferRecord(int id, int result, const std::string& content) override {
    if (LarkAppBase* app = LarkAppBase::Get())
      app->DemoRecordHttpResult(id, result, content);
  }
  bool TakeTransferRecord(int id, int* result, std::string* content) override {
    LarkAppBase* app = LarkAppBase::Get();
    return app && app->DemoTakeHttpResult(id, result, content);
  }
};

} // namespace

void InstallAppHTTPDemoLink() {
  static AppHTTPDemoLink link;
  HTTPTransfer::SetDemoLink(&link);
}

void InstallAppCrashCatcher() {
  static AppCrashHost host;
  SetCrashHost(&host);
  InstallCrashCatcher();
}

} // namespace Lark
