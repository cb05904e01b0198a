// The table of built-in libraries that stands in for loading DLLs by name.
#include "platform/music/Library.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(LibraryTable, FindsLibrariesWithoutRegardToCaseAndExportsByExactName) {
  LibraryHandle bass = LoadLibrary("BASS.DLL");
  ASSERT_NE(bass, nullptr);
  EXPECT_EQ(bass, LoadLibrary("bass.dll"));
  EXPECT_NE(GetProcAddress(bass, "BASS_SetConfig"), nullptr);
  EXPECT_EQ(GetProcAddress(bass, "bass_setconfig"), nullptr);
  LibraryHandle fmod = LoadLibrary("fmod.dll");
  ASSERT_NE(fmod, nullptr);
  EXPECT_NE(GetProcAddress(fmod, "_FSOUND_Sample_Load@16"), nullptr);
  EXPECT_EQ(LoadLibrary("dsound2.dll"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "BASS_Init"), nullptr);
  EXPECT_TRUE(FreeLibrary(bass));
}

TEST(LibraryTable, RemovedEntriesComeBackOnRestore) {
  RemoveLibraryExport("fmod.dll", "_FSOUND_Init@12");
  EXPECT_EQ(GetProcAddress(LoadLibrary("fmod.dll"), "_FSOUND_Init@12"), nullptr);
  RemoveLibrary("bass.dll");
  EXPECT_EQ(LoadLibrary("bass.dll"), nullptr);
  RestoreLibraries();
  EXPECT_NE(GetProcAddress(LoadLibrary("fmod.dll"), "_FSOUND_Init@12"), nullptr);
  EXPECT_NE(LoadLibrary("bass.dll"), nullptr);
}
