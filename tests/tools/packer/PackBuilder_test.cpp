/*
 * Tests the pack tools. BuildPack gathers a folder, or named parts of it, into one pack file;
 * SFOperator reads the pack's index and entries back; ListPack lists the pack and ExtractPack
 * unpacks it. Each test works in temporary folders and checks both the contents and what is left
 * on disk after a failure.
 */
#include "tools/packer/PackBuilder.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

// The same seed always gives the same bytes. Each byte is the low 8 bits of one 32-bit draw.
std::string Noise(size_t length, unsigned seed) {
  std::mt19937 random(seed);
  std::string data(length, '\0');
  for (char& c : data)
    c = static_cast<char>(random());
  return data;
}

TEST(PackBuilderTest, PacksFolderThatReadsBackByteForByteAndExtracts) {
  larktest::TempFolder source;
  const std::string xml = "<?xml version=\"1.0\"?>\n<Cakes>\n  <Zeri name=\"a\"/>\n</Cakes>\n";
  // A PNG signature followed by 30000 bytes of noise.
  const std::string picture = "\x89PNG\r\n\x1a\n" + Noise(30000, 3);
  source.Write("properties/resources.xml", xml);
  source.Write("images/Logo.png", picture);
  // An empty file in a nested folder covers zero-length entries and sub-folders.
  source.Write("images/sub/empty.txt", "");
  larktest::TempFolder work;
  std::string pack = work.File("images.dat");
  std::string error;
  ASSERT_TRUE(packer::BuildPack(source.Path(), pack, &error)) << error;

  SFOperator op;
  ASSERT_TRUE(op.LoadIndex(pack));
  ASSERT_EQ(op.GetEntries().size(), 3u);
  // Stored names use forward slashes. ReadEntry finds entries whatever their case and with
  // backslash separators, as the next two lines show.
  EXPECT_EQ(op.GetEntries()[0].name, "images/Logo.png");
  EXPECT_EQ(op.ReadEntry("images\\logo.PNG"), picture);
  EXPECT_EQ(op.ReadEntry("properties\\resources.xml"), xml);
  EXPECT_EQ(op.ReadEntry("images/sub/empty.txt"), "");

  std::vector<SFOperator::FileEntry> entries;
  ASSERT_TRUE(packer::ListPack(pack, &entries, &error));
  // Entries come back sorted by name, so entry 1 is images/sub/empty.txt, whose real size is 0.
  EXPECT_EQ(entries[1].realSize, 0);

  // Extraction recreates the sub-folders below "out".
  ASSERT_TRUE(packer::ExtractPack(pack, work.File("out"), &error)) << error;
  EXPECT_EQ(larktest::ReadFileText(work.File("out/images/Logo.png")), picture);
  EXPECT_EQ(larktest::ReadFileText(work.File("out/properties/resources.xml")), xml);
}

TEST(PackBuilderTest, RefusesFilesThePackReaderCouldNotReadBack) {
  struct Case {
    const char* name;
    std::string data;
    const char* reason;
  };
  const Case cases[] = {
      {"big.bin", Noise(SFOperator::kMaxBlockSize, 5), "larger than"},
  };
  for (const Case& c : cases) {
    larktest::TempFolder source;
    source.Write(c.name, c.data);
    std::string error;
    // The target lies inside the source folder; after the refusal no pack may exist there.
    std::string pack = source.File("pack.dat");
    EXPECT_FALSE(packer::BuildPack(source.Path(), pack, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(pack));
  }
}

// A rebuild replaces the pack whole; one that cannot be put in place leaves nothing behind.
TEST(PackBuilderTest, RebuildReplacesThePackAndAFailedOneLeavesNoStagedFile) {
  larktest::TempFolder source;
  source.Write("a.txt", "first");
  larktest::TempFolder work;
  const std::string pack = work.File("p.dat");
  std::string error;
  ASSERT_TRUE(packer::BuildPack(source.Path(), pack, &error)) << error;
  source.Write("a.txt", "second");
  ASSERT_TRUE(packer::BuildPack(source.Path(), pack, &error)) << error;
  SFOperator op;
  ASSERT_TRUE(op.LoadIndex(pack));
  EXPECT_EQ(op.ReadEntry("a.txt"), "second");
  // After a successful rebuild no staged ".new" file remains beside the pack.
  EXPECT_FALSE(std::filesystem::exists(pack + ".new"));

  // The target is a folder that is not empty: the pack cannot take its place.
  const std::string blocked = work.File("blocked.dat");
  // A folder with a file in it sits at the target path. The build must fail, name the target in
  // its error, remove its staged file and leave the folder's contents untouched.
  work.Write("blocked.dat/keep.txt", "kept");
  EXPECT_FALSE(packer::BuildPack(source.Path(), blocked, &error));
  EXPECT_NE(error.find(blocked), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(blocked + ".new"));
  EXPECT_EQ(larktest::ReadFileText(work.File("blocked.dat/keep.txt")), "kept");
}

// One data folder holds the files of several packs: the parts pick them, by folder or file.
TEST(PackBuilderTest, PartsPackOnlyTheNamedFoldersAndFiles) {
  larktest::TempFolder source;
  source.Write("properties/resources.xml", "<ResourceManifest/>");
  source.Write("images/a.png", "a");
  source.Write("images2/b.png", "not below images/");
  source.Write("music/theme.ogg", "m");
  source.Write("data/images.dat", "an older pack");
  larktest::TempFolder work;
  std::string error;
  const std::string pack = work.File("p.dat");
  // A part with a trailing slash names a folder and may use backslash separators. "images/" does
  // not take in images2/, and the music and data folders are left out.
  ASSERT_TRUE(
      packer::BuildPack(source.Path(), pack, &error, {"images/", "properties\\resources.xml"}))
      << error;
  std::vector<SFOperator::FileEntry> entries;
  ASSERT_TRUE(packer::ListPack(pack, &entries, &error)) << error;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "images/a.png");
  EXPECT_EQ(entries[1].name, "properties/resources.xml");

  // A part that names nothing fails instead of leaving the pack without it.
  EXPECT_FALSE(packer::BuildPack(source.Path(), work.File("q.dat"), &error, {"images", "sounds"}));
  EXPECT_NE(error.find("sounds: no such file or folder"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(work.File("q.dat")));
}

TEST(PackBuilderTest, RefusesNamesThatCollideWithoutRegardToCase) {
  larktest::TempFolder source;
  // The two names differ only in case, and the reader looks names up without regard to case.
  source.Write("a/Logo.png", "1");
  source.Write("a/logo.PNG", "2");
  larktest::TempFolder work;
  std::string error;
  EXPECT_FALSE(packer::BuildPack(source.Path(), work.File("p.dat"), &error));
  EXPECT_NE(error.find("when case is ignored"), std::string::npos) << error;
}

TEST(PackBuilderTest, ExtractRefusesNamesLeavingTheFolder) {
  larktest::TempFolder work;
  SFOperator op;
  SFOperator::PackContents contents;
  // The index is written by hand: each of the three file elements gives the compressed size and
  // position 0 of the single stored entry "x", with a real size of 1.
  int size = op.CompressedSize("x");
  std::string sizes = "size=\"" + std::to_string(size) + "\" position=\"0\" real_size=\"1\"";
  // "..\" climbs out of the target folder and "/tmp/" is absolute; "ok/" stays inside it.
  contents.index = "<root><file " + sizes + " path=\"..\\\" name=\"evil\"/><file " + sizes +
                   " path=\"/tmp/\" name=\"abs\"/><file " + sizes +
                   " path=\"ok/\" name=\"fine\"/></root>";
  contents.entries = {"x"};
  contents.fileName = work.File("p.dat");
  ASSERT_TRUE(op.WritePack(contents));
  std::string error;
  // The extraction reports failure and lists each refused name in the error, yet it still writes
  // the allowed entry.
  EXPECT_FALSE(packer::ExtractPack(contents.fileName, work.File("out"), &error));
  EXPECT_NE(error.find("..\\evil: refused"), std::string::npos) << error;
  EXPECT_NE(error.find("/tmp/abs: refused"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(work.File("evil")));
  EXPECT_EQ(larktest::ReadFileText(work.File("out/ok/fine")), "x");
}

} // namespace
