/*
 * Tests the file helpers, each inside its own TempFolder: atomic writes that replace whole
 * contents, reads that are false for a missing file, folder creation over mixed separators,
 * folder-of-path splitting, and listing by a wildcard pattern.
 */
#include "platform/Files.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

TEST(FilesTest, WriteAtomicReplacesContentsAndLeavesNoTemporaryFile) {
  larktest::TempFolder temp;
  const std::string path = temp.File("a.txt");
  ASSERT_TRUE(WriteFileAtomic(path, "first"));
  // The embedded NUL checks that contents are written and read by length, not as a C string.
  ASSERT_TRUE(WriteFileAtomic(path, std::string("sec\0ond", 7)));
  EXPECT_EQ(ReadWholeFile(path), std::string("sec\0ond", 7));
  auto entries = ListFolder(temp.Path());
  ASSERT_TRUE(entries);
  // Only a.txt remains, so the replace leaves no temporary file behind.
  EXPECT_EQ(entries->size(), 1u);
  EXPECT_FALSE(ReadWholeFile(temp.File("missing")));
  EXPECT_FALSE(WriteFileAtomic(temp.File("no/such/folder/x"), "x"));
}

TEST(FilesTest, MakeFoldersAcceptsBackslashesAndExistingFolders) {
  larktest::TempFolder temp;
  const std::string deep = temp.Path() + "\\one\\two/three";
  EXPECT_TRUE(MakeFolders(deep));
  EXPECT_TRUE(FolderExists(temp.Path() + "/one/two/three"));
  EXPECT_TRUE(MakeFolders(deep));
  temp.Write("file", "x");
  // A path under an existing plain file cannot become a folder.
  EXPECT_FALSE(MakeFolders(temp.File("file") + "/below"));
  EXPECT_EQ(GetFolderOf("a\\b/c.txt"), "a\\b");
  EXPECT_EQ(GetFolderOf("c.txt"), "");
}

TEST(FilesTest, ListFolderByPattern) {
  larktest::TempFolder temp;
  for (const char* name : {"larkapp1.dmo", "larkapp12.dmo", "larkapp.dmo", "other.dmo", "x.txt"})
    temp.Write(name, "");
  // The star also matches nothing, which lets larkapp.dmo in; the other two files are left out.
  auto entries = ListFolder(temp.Path(), "larkapp*.dmo");
  ASSERT_TRUE(entries);
  std::vector<std::string> names;
  for (auto& e : *entries)
    names.push_back(e.name);
  // Sorted because the test does not rely on the listing order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"larkapp.dmo", "larkapp1.dmo", "larkapp12.dmo"}));
}
