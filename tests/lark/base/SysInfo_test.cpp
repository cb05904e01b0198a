/*
 * Checks the system information helpers: naming error codes, the numeric version class from
 * WindowsVersion fields, the info text built from SystemFacts, the live text whose library lines
 * depend on a product version reader, and the system name parsed from os-release text.
 */
#include "lark/base/SysInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace Lark;

// Codes outside the table come back as bare hexadecimal digits with no prefix and no leading
// zeros.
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
  // Codes above 0x7FFFFFFF are passed as the negative int32_t with the same bits.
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
  // Class 0 covers every combination the table does not match, including one that differs from a
  // matched case only in its service pack text.
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyVersion(c.v), c.expected)
        << c.v.platformId << " " << c.v.major << "." << c.v.minor << c.v.servicePack;
  // What this platform reports is never Vista.
  EXPECT_NE(ClassifyWindowsVersion(), 8);
}

TEST(SysInfoTest, SystemTextNamesThisSystemAndItsLibrariesOnlyWithAnApplication) {
  const platform::SystemFacts facts{"Linux 6.1.0-18-amd64 x86_64", "Debian GNU/Linux 12 (bookworm)",
                                    "x11", "", "2.26.5"};
  // Without an application only the system line appears; an empty fourth fact shows as audio none
  // in the library lines, and every line ends in CR LF.
  EXPECT_EQ(SystemInfoText(facts, false),
            "Windows Ver: Linux 6.1.0-18-amd64 x86_64 (Debian GNU/Linux 12 (bookworm))\r\n");
  EXPECT_EQ(SystemInfoText(facts, true),
            "Windows Ver: Linux 6.1.0-18-amd64 x86_64 (Debian GNU/Linux 12 (bookworm))\r\n"
            "DDraw Ver: SDL 2.26.5, video x11\r\nDSound Ver: SDL 2.26.5, audio none\r\n");
  // Default facts give unknown for the system.
  EXPECT_EQ(SystemInfoText(platform::SystemFacts{}, false), "Windows Ver: unknown\r\n");

  // The live text carries the running kernel, as /proc tells it.
  auto read = [](const char* path) {
    std::ifstream file(path);
    std::string word;
    file >> word;
    return word;
  };
  // With no reader installed, the live text leaves out the library lines.
  SetProductVersionReader(nullptr);
  const std::string text = GetSystemInfoText();
  // rfind starting at 0 matches only at the beginning, so this checks the text starts with the
  // ostype and osrelease words followed by a space.
  EXPECT_EQ(text.rfind("Windows Ver: " + read("/proc/sys/kernel/ostype") + " " +
                           read("/proc/sys/kernel/osrelease") + " ",
                       0),
            0u)
      << text;
  EXPECT_EQ(text.find("DDraw Ver:"), std::string::npos);
  // Any reader that returns a version makes the library lines appear.
  SetProductVersionReader([](const std::string&) { return std::string("1.0.0"); });
  EXPECT_NE(GetSystemInfoText().find("\r\nDDraw Ver: SDL 2."), std::string::npos);
  // The reader is process-wide state, so it is cleared again for later tests.
  SetProductVersionReader(nullptr);
}

// PRETTY_NAME wins when present and non-empty, NAME is the fallback, comment lines are skipped,
// either kind of quote is removed with backslash escapes resolved, and neither key gives an empty
// name.
TEST(SysInfoTest, OsReleaseNamesThePrettyNameElseTheName) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"# comment\nNAME=Fedora\nID=fedora\n", "Fedora"},
      {"PRETTY_NAME='Quoted \\\"Name\\\"'\n", "Quoted \"Name\""},
      {"PRETTY_NAME=\"\"\nNAME=Arch\n", "Arch"},
      {"ID=none\n", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::OsReleaseName(c.text), c.name) << c.text;
}
