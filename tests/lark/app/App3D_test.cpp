#include "lark/graphics/D3DInterface.h"
#include "platform/display/DisplaySettings.h"
#include "tests/lark/app/AppFixture.h"

using namespace larktest;

namespace {

class App3DTest : public AppFixture {
protected:
  void SetUp() override {
    platform::ResetDisplaySettings();
    AppFixture::SetUp();
    app->mRegKey = "Brindle Games\\Test";
  }
  void TearDown() override {
    AppFixture::TearDown();
    platform::ResetDisplaySettings();
  }
};

TEST_F(App3DTest, AccelerationOnRunsThePassingHardwareTestAndDrawsThroughTheDevice) {
  ASSERT_TRUE(platform::WriteDword(registry, "SOFTWARE\\Brindle Games\\Test", "Is3D", 1));
  app->Init();
  ASSERT_TRUE(app->mDDInterface);
  EXPECT_TRUE(app->mDDInterface->mIs3D);
  EXPECT_TRUE(app->mDDInterface->mTestRan);
  auto* d3d = dynamic_cast<Lark::D3DInterface*>(app->mDDInterface->mD3D.get());
  ASSERT_NE(d3d, nullptr);
  ASSERT_TRUE(d3d->mDevice);
  std::string failure = "unset";
  EXPECT_EQ(platform::ReadString(registry, "SOFTWARE\\Brindle Games\\Test\\Test3D", "FailureReason",
                                 &failure),
            platform::RegStatus::Ok);
  EXPECT_EQ(failure, "");
  d3d->FillRect(Lark::Rect(0, 0, 2, 2), Lark::Color(10, 20, 30), Lark::DRAWMODE_NORMAL);
  EXPECT_TRUE(Lark::D3DInterface::LastError().empty());
  EXPECT_TRUE(app->mDDInterface->Redraw());
}

} // namespace
