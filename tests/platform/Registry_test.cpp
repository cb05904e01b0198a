#include "platform/Registry.h"

#include "platform/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {
const std::string kKey = "SOFTWARE\\Brindle Games\\Sugarloft Hearthside";
}

TEST(RegistryTest, TypesLengthsAndSmallBuffers) {
  MemoryRegistry reg;
  ASSERT_TRUE(WriteDword(reg, kKey, "MusicVolume", 85));
  ASSERT_TRUE(WriteString(reg, kKey, "DemoJumpTime", "1:30"));
  const uint8_t guid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  ASSERT_TRUE(reg.Write(kKey, "Test3D\\DisplayGUID", REG_BINARY, guid, 16));

  uint8_t buffer[32] = {};
  uint32_t type = 0, length = sizeof(buffer);
  ASSERT_EQ(reg.Read(kKey, "MusicVolume", &type, buffer, &length), RegStatus::Ok);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(buffer[0], 85); // little-endian
  EXPECT_EQ(buffer[1], 0);

  length = sizeof(buffer);
  ASSERT_EQ(reg.Read(kKey, "DemoJumpTime", &type, buffer, &length), RegStatus::Ok);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(length, 5u); // with its terminator

  // The subkey named inside the value name is a key of its own; names ignore case.
  length = 16;
  EXPECT_EQ(reg.Read(kKey + "\\test3d", "displayguid", &type, buffer, &length), RegStatus::Ok);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(buffer[15], 16);
  EXPECT_TRUE(reg.KeyExists(kKey + "\\Test3D"));
  EXPECT_TRUE(reg.KeyExists("software\\brindle games"));
  EXPECT_FALSE(reg.KeyExists("SOFTWARE\\Brindle"));

  // Too small a buffer copies nothing and says how much is needed.
  std::fill(std::begin(buffer), std::end(buffer), 0xEE);
  length = 8;
  EXPECT_EQ(reg.Read(kKey, "Test3D\\DisplayGUID", &type, buffer, &length), RegStatus::MoreData);
  EXPECT_EQ(length, 16u);
  EXPECT_EQ(buffer[0], 0xEE);
}

TEST(RegistryTest, MissingIsNotWrongType) {
  MemoryRegistry reg;
  WriteString(reg, kKey, "Name", "x");
  uint32_t value = 7;
  std::string text;
  EXPECT_EQ(ReadDword(reg, kKey, "Nothing", &value), RegStatus::Missing);
  EXPECT_EQ(ReadDword(reg, kKey + "\\NoKey", "Name", &value), RegStatus::Missing);
  EXPECT_EQ(ReadDword(reg, kKey, "Name", &value), RegStatus::WrongType);
  EXPECT_EQ(value, 7u);
  WriteDword(reg, kKey, "Num", 1);
  EXPECT_EQ(ReadString(reg, kKey, "Num", &text), RegStatus::WrongType);
  EXPECT_EQ(ReadString(reg, kKey, "Name", &text), RegStatus::Ok);
  EXPECT_EQ(text, "x");
  EXPECT_TRUE(reg.Erase(kKey, "Name"));
  EXPECT_FALSE(reg.Erase(kKey, "Name"));
  EXPECT_EQ(ReadString(reg, kKey, "Name", &text), RegStatus::Missing);
}

TEST(RegistryTest, FileStoreRoundTripsAcrossInstances) {
  larktest::TempFolder temp;
  const std::string path = temp.File("cfg/Brindle Games/registry.txt");
  {
    FileRegistry reg(path);
    EXPECT_FALSE(reg.WasCorrupt());
    WriteDword(reg, kKey, "PreferredX", uint32_t(-1));
    WriteString(reg, kKey, "Odd\tname%\n", "tab\there");
    const uint8_t bytes[3] = {0, 0xFF, 0x10};
    reg.Write(kKey, "Test3D\\Blob", REG_BINARY, bytes, 3);
    WriteDword(reg, kKey, "Gone", 1);
    reg.Erase(kKey, "Gone");
  }
  FileRegistry again(path);
  EXPECT_FALSE(again.WasCorrupt());
  uint32_t value = 0;
  EXPECT_EQ(ReadDword(again, kKey, "PreferredX", &value), RegStatus::Ok);
  EXPECT_EQ(int32_t(value), -1);
  std::string text;
  EXPECT_EQ(ReadString(again, kKey, "Odd\tname%\n", &text), RegStatus::Ok);
  EXPECT_EQ(text, "tab\there");
  uint8_t bytes[3];
  uint32_t type = 0, length = 3;
  ASSERT_EQ(again.Read(kKey + "\\Test3D", "Blob", &type, bytes, &length), RegStatus::Ok);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(ReadDword(again, kKey, "Gone", &value), RegStatus::Missing);
}

TEST(RegistryTest, CorruptFileIsReportedAndTreatedAsEmptyThenRepaired) {
  larktest::TempFolder temp;
  for (const char* junk : {"garbage", "LarkRegistry 1\nV\tk\tn\t4\t0G\n",
                           "LarkRegistry 1\nV\tk\tn\t4\n", "LarkRegistry 1\nK\tbad%2\n"}) {
    const std::string path = temp.Write("reg.txt", junk);
    FileRegistry reg(path);
    EXPECT_TRUE(reg.WasCorrupt()) << junk;
    uint32_t value;
    EXPECT_EQ(ReadDword(reg, "k", "n", &value), RegStatus::Missing);
    EXPECT_TRUE(WriteDword(reg, "k", "n", 5));
    FileRegistry repaired(path);
    EXPECT_FALSE(repaired.WasCorrupt());
    EXPECT_EQ(ReadDword(repaired, "k", "n", &value), RegStatus::Ok);
  }
}

TEST(RegistryTest, StoreFileLivesUnderTheConfigFolder) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(RegistryFileFor("SOFTWARE\\Maker\\Game\\"), "/cfg/SOFTWARE/Maker/Game/registry.txt");
  if (old)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}
