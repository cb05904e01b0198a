// Entry point of the game.
#include "BuildInfo.h"
#include "lark/app/AppCrashHost.h"
#include "lark/app/LarkAppBase.h"
#include "platform/Services.h"

#include <memory>

int main(int argc, char** argv) {
  // Faults and uncaught exceptions from here on end in the crash report.
  Lark::InstallAppCrashCatcher();
  Lark::InstallAppHTTPDemoLink();
  platform::StartPlatform();
  {
    // Until the game's own application class arrives, the framework's application object
    // runs with the game's names: its window opens and the main loop runs until it closes.
    auto app = std::make_unique<Lark::LarkAppBase>();
    app->mProdName = LARK_PRODUCT_NAME;
    app->mTitle = LARK_PRODUCT_NAME;
    app->mRegKey = "Brindle Games\\Sugarloft Hearthside";
    app->mWidth = 800;
    app->mHeight = 600;
    app->SetCommandLine(argc, argv);
    app->Init();
    app->Start();
  }
  platform::StopPlatform();
  return 0;
}
