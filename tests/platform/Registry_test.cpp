/*
 * Exercises the settings store through MemoryRegistry, held in memory, and FileRegistry, kept in a
 * text file. Values are written with WriteDword, WriteString or Write. They are read back with
 * Read, ReadDword or ReadString, whose RegStatus tells a missing value from one of another type or
 * one too big for the buffer. The file tests open a path, write, destroy the instance and open the
 * path again to see what survives. They cover salvaged lines of a damaged file, a copy of it
 * beside the store, one stderr line, and a read-only mode for paths that cannot be read.
 */
#include "platform/Registry.h"

#include "platform/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {
const std::string kKey = "SOFTWARE\\Brindle Games\\Sugarloft Hearthside";
}

TEST(RegistryTest, TypesLengthsAndSmallBuffers) {
  MemoryRegistry reg;
  ASSERT_TRUE(WriteDword(reg, kKey, "MusicVolume", 85));
  ASSERT_TRUE(WriteString(reg, kKey, "DemoJumpTime", "1:30"));
  const uint8_t guid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // A backslash in the value name splits off a subkey: this stores DisplayGUID under kKey\Test3D,
  // which the case-insensitive read and the KeyExists checks below rely on.
  ASSERT_TRUE(reg.Write(kKey, "Test3D\\DisplayGUID", REG_BINARY, guid, 16));

  uint8_t buffer[32] = {};
  // length goes in as the buffer's capacity and comes back as the size of the stored value.
  uint32_t type = 0, length = sizeof(buffer);
  ASSERT_EQ(reg.Read(kKey, "MusicVolume", &type, buffer, &length), RegStatus::Ok);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(buffer[0], 85); // little-endian
  EXPECT_EQ(buffer[1], 0);

  // Reset because the last Read left length at 4, too small for the 5-byte string ("1:30" plus
  // terminator), which would give MoreData.
  length = sizeof(buffer);
  ASSERT_EQ(reg.Read(kKey, "DemoJumpTime", &type, buffer, &length), RegStatus::Ok);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(length, 5u); // with its terminator

  // The subkey named inside the value name is a key of its own; names ignore case.
  length = 16;
  // A length of exactly 16 is enough for the 16-byte value; only a smaller one is refused, as the
  // end of this test shows.
  EXPECT_EQ(reg.Read(kKey + "\\test3d", "displayguid", &type, buffer, &length), RegStatus::Ok);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(buffer[15], 16);
  EXPECT_TRUE(reg.KeyExists(kKey + "\\Test3D"));
  // Writing under a nested key makes each ancestor exist too, but only whole path components
  // match: "Brindle" is a prefix of a component, not a key.
  EXPECT_TRUE(reg.KeyExists("software\\brindle games"));
  EXPECT_FALSE(reg.KeyExists("SOFTWARE\\Brindle"));

  // Too small a buffer copies nothing and says how much is needed.
  std::fill(std::begin(buffer), std::end(buffer), 0xEE);
  // 8 is below the 16 bytes stored, so Read returns MoreData, sets length to 16 and leaves every
  // byte at 0xEE.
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
  // Missing covers both an absent value and an absent key; WrongType needs the value to exist, and
  // on each failure the output keeps its old 7.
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

// Values written by one instance, destroyed at the end of the block, must come back from a new
// instance on the same path.
TEST(RegistryTest, FileStoreRoundTripsAcrossInstances) {
  larktest::TempFolder temp;
  const std::string path = temp.File("cfg/Brindle Games/registry.txt");
  {
    FileRegistry reg(path);
    EXPECT_FALSE(reg.WasCorrupt());
    // uint32_t(-1) is 0xFFFFFFFF, the largest value, which reads back as -1 when taken as int32_t.
    WriteDword(reg, kKey, "PreferredX", uint32_t(-1));
    // In the store's lines a tab parts fields, a newline ends a line and a percent sign starts an
    // escape, so this name and value must survive escaping.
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

TEST(RegistryTest, DamagedFileKeepsIntactEntriesAndIsCopiedAside) {
  const std::string header = "LarkRegistry 1\n";
  // Each value line has tab-separated fields: V, key, name, a number and the data in hex; 05000000
  // is the little-endian encoding of 5, as the carriage-return test checks.
  const std::string a = "V\tk\ta\t4\t05000000\n", b = "V\tk\tb\t4\t06000000\n";
  struct Case {
    const char* what;
    std::string text;
    bool keepsA, keepsB;
    int damaged;
  };
  // A torn b line loses only b; a junk line costs one line and keeps both values; the bad-escape
  // case rejects its K line and the V line lacking data, so two are damaged; a file without the
  // header keeps both values yet counts one damaged line, and even an empty file counts one, so it
  // too is copied aside.
  const Case cases[] = {
      {"intact", header + a + b, true, true, 0},
      {"torn last line", header + a + "V\tk\tb\t4\t0600", true, false, 1},
      {"torn line that still reads", header + a + "V\tk\tb\t4\t06", true, false, 1},
      {"junk line", header + a + "a line of junk\n" + b, true, true, 1},
      {"bad hex", header + "V\tk\ta\t4\t0G\n" + b, false, true, 1},
      {"bad escape and short value", header + "K\tbad%2\nV\tk\tn\t4\n" + a, true, false, 2},
      {"random bytes after the header",
       header + a + b + std::string("\x01\xff\x00zz\tq\n\x7f\x80V\t", 12), true, true, 2},
      {"no header", a + b, true, true, 1},
      {"garbage", "garbage", false, false, 1},
      {"empty", "", false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    larktest::TempFolder temp;
    const std::string path = temp.Write("reg.txt", c.text);
    // Only construction is captured, so report holds just what loading printed.
    testing::internal::CaptureStderr();
    std::unique_ptr<FileRegistry> reg = std::make_unique<FileRegistry>(path);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reg->DamagedLines(), c.damaged);
    // Damage alone never makes the store read-only; in these tests only an unreadable path does.
    EXPECT_FALSE(reg->IsReadOnly());
    uint32_t value = 0;
    EXPECT_EQ(ReadDword(*reg, "k", "a", &value) == RegStatus::Ok, c.keepsA);
    EXPECT_EQ(ReadDword(*reg, "k", "b", &value) == RegStatus::Ok, c.keepsB);
    if (c.damaged == 0) {
      EXPECT_EQ(report, "");
      EXPECT_FALSE(FileExists(path + ".bad"));
      continue;
    }
    // One line on stderr, naming the copy; the copy holds the damaged bytes as they were.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find(path + ".bad"), std::string::npos) << report;
    EXPECT_EQ(larktest::ReadFileText(path + ".bad"), c.text);
    // The next save writes a clean store of what was kept, and leaves the copy alone.
    EXPECT_TRUE(WriteDword(*reg, "k", "c", 7));
    // Destroying the first instance before opening the path again means the second reads only what
    // the first left on disk.
    reg.reset();
    FileRegistry again(path);
    EXPECT_FALSE(again.WasCorrupt());
    EXPECT_EQ(ReadDword(again, "k", "a", &value) == RegStatus::Ok, c.keepsA);
    EXPECT_EQ(ReadDword(again, "k", "c", &value), RegStatus::Ok);
    EXPECT_EQ(larktest::ReadFileText(path + ".bad"), c.text);
  }
}

TEST(RegistryTest, UnreadableStoreIsReportedOnceAndNeverReplaced) {
  larktest::TempFolder temp;
  // A folder where the file should be cannot be read, whoever runs the test.
  const std::string path = temp.File("reg.txt");
  // A directory now sits at the store path, and a file inside it lets the end of the test check
  // that its content is untouched.
  ASSERT_TRUE(MakeFolders(path));
  temp.Write("reg.txt/keep", "data");
  testing::internal::CaptureStderr();
  {
    FileRegistry reg(path);
    EXPECT_TRUE(reg.IsReadOnly());
    // Both writes report failure since nothing can be saved, yet the value stays in memory, as the
    // read below shows, and the second failure prints no second line.
    EXPECT_FALSE(WriteDword(reg, "k", "a", 1));
    EXPECT_FALSE(WriteDword(reg, "k", "b", 2));
    uint32_t value = 0;
    EXPECT_EQ(ReadDword(reg, "k", "a", &value), RegStatus::Ok); // kept for this run
  }
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
  EXPECT_NE(report.find("cannot read"), std::string::npos) << report;
  EXPECT_TRUE(FolderExists(path));
  EXPECT_EQ(larktest::ReadFileText(path + "/keep"), "data");
  EXPECT_FALSE(FileExists(path + ".bad"));
}

TEST(RegistryTest, LinesEndedByCarriageReturnAndLineFeedAreRead) {
  larktest::TempFolder temp;
  const std::string path =
      temp.Write("reg.txt", "LarkRegistry 1\r\nV\tk\ta\t4\t05000000\r\nV\tk\tb\t4\t06000000\r\n");
  FileRegistry reg(path);
  // The carriage return before each line feed is not taken as part of the data, so no line is
  // damaged and the values read as 5 and 6.
  EXPECT_EQ(reg.DamagedLines(), 0);
  uint32_t value = 0;
  EXPECT_EQ(ReadDword(reg, "k", "a", &value), RegStatus::Ok);
  EXPECT_EQ(value, 5u);
  EXPECT_EQ(ReadDword(reg, "k", "b", &value), RegStatus::Ok);
  EXPECT_EQ(value, 6u);
}

// A pipe, a device or an endless file where the store should be: the start neither blocks
// nor reads without end; the settings keep their defaults and the path is left alone.
TEST(RegistryTest, AStoreThatIsNoRegularFileIsNotReadAndNeverReplaced) {
  larktest::TempFolder temp;
  const std::string fifo = temp.File("fifo.txt");
  // Opening a FIFO for reading blocks until a writer appears, so the load must not simply open and
  // read it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = temp.File("zero.txt");
  // A link to /dev/zero yields zeros without end.
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  const std::string huge = temp.File("huge.txt");
  {
    std::string text = "LarkRegistry 1\n";
    // The header, kMaxStoreBytes bytes and a newline together exceed the limit.
    text += std::string(FileRegistry::kMaxStoreBytes, 'x') + "\n";
    temp.Write("huge.txt", text);
  }
  for (const std::string& path : {fifo, zero, huge}) {
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    {
      FileRegistry reg(path);
      EXPECT_TRUE(reg.IsReadOnly());
      EXPECT_FALSE(WriteDword(reg, "k", "a", 1));
    }
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("cannot read " + path), std::string::npos) << report;
  }
  struct stat info;
  // lstat looks at the link itself, so this shows nothing replaced it with a regular file.
  ASSERT_EQ(lstat(zero.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(RegistryTest, TempFilesOfInterruptedSavesAreRemoved) {
  larktest::TempFolder temp;
  const std::string path = temp.Write("reg.txt", "LarkRegistry 1\nV\tk\ta\t4\t05000000\n");
  // A process number no process can have, and one that runs (this test's).
  const std::string dead = temp.Write("reg.txt.tmp2147483647", "LarkRegistry 1\nV\tk\ta\t4\t0");
  // Temp files are named after the store path with .tmp and a process number; this one uses the
  // running process, so it must stay.
  const std::string live = temp.Write("reg.txt.tmp" + std::to_string(getpid()), "partial");
  // Same suffix but another store's name, so the cleanup must leave it.
  const std::string other = temp.Write("other.txt.tmp2147483647", "not ours");
  FileRegistry reg(path);
  EXPECT_FALSE(FileExists(dead));
  EXPECT_TRUE(FileExists(live));
  EXPECT_TRUE(FileExists(other));
  EXPECT_FALSE(reg.WasCorrupt());
}

TEST(RegistryTest, StoreFileLivesUnderTheConfigFolder) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  // Backslashes become folders under XDG_CONFIG_HOME, the trailing one adds no empty folder, and
  // the file is registry.txt.
  EXPECT_EQ(RegistryFileFor("SOFTWARE\\Maker\\Game\\"), "/cfg/SOFTWARE/Maker/Game/registry.txt");
  if (old)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}
