#include "lark/base/SysInfo.h"

#include <gtest/gtest.h>

using namespace Lark;

TEST(SysInfoTest, DirectXErrorNames) {
  struct Case {
    uint32_t code;
    const char* name;
  } cases[] = {
      {0x887601C2, "DDERR_SURFACELOST"},
      {0x88780096, "DSERR_BUFFERLOST"},
      {0x80004005, "DSERR_GENERIC"},
      {0x80004001, "DDERR_UNSUPPORTED"},
      {0x80070057, "DDERR_INVALIDPARAMS"},
      {0x887602C1, "D3DERR_INVALID_DEVICE"},
      {0x88760823, "D3DERR_TOOMANYPRIMITIVES"},
      {0x88760005, "DDERR_ALREADYINITIALIZED"},
      {0x887800AA, "DSERR_UNINITIALIZED"},
      {0x887602BB, "DDERR_DEVICEDOESNTOWNSURFACE"},
      {0x00001234, "1234"},
      {0x88760000, "88760000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetDirectXErrorString(int32_t(c.code)), c.name) << std::hex << c.code;
}

TEST(SysInfoTest, WindowsVersionClasses) {
  struct Case {
    WindowsVersion v;
    int expected;
  } cases[] = {
      {{1, 4, 0, 950, " B"}, 1}, {{1, 4, 0, 950, " C"}, 1},   {{1, 4, 0, 950, ""}, 0},
      {{2, 4, 0, 1381, ""}, 2},  {{1, 4, 10, 2222, " A"}, 3}, {{1, 4, 10, 1998, ""}, 0},
      {{1, 4, 90, 3000, ""}, 4}, {{2, 5, 0, 2195, ""}, 5},    {{2, 5, 1, 2600, ""}, 6},
      {{2, 5, 2, 3790, ""}, 7},  {{2, 6, 0, 6000, ""}, 8},    {{2, 6, 1, 7600, ""}, 0},
      {{2, 5, 3, 0, ""}, 0},     {{0, 3, 10, 0, ""}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyVersion(c.v), c.expected)
        << c.v.platformId << " " << c.v.major << "." << c.v.minor << c.v.servicePack;
  // What this platform reports is never Vista.
  EXPECT_NE(ClassifyWindowsVersion(), 8);
}

TEST(SysInfoTest, SystemTextHasTheLibraryLinesOnlyWithAnApplication) {
  SetProductVersionReader(nullptr);
  EXPECT_EQ(GetSystemInfoText(), "Windows Ver: NT 5.1 Service Pack 3 Build 2600\r\n");
  SetProductVersionReader([](const std::string&) { return std::string("1.0.0"); });
  EXPECT_EQ(GetSystemInfoText(), "Windows Ver: NT 5.1 Service Pack 3 Build 2600\r\n"
                                 "DDraw Ver: 1.0.0\r\nDSound Ver: 1.0.0\r\n");
  SetProductVersionReader(nullptr);
}
