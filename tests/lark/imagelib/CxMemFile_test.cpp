#include "lark/imagelib/CxMemFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CxMemFileTest, ReadCountsWholeElementsAndSeekClamps) {
  uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  CxMemFile file(data, 10);
  ASSERT_TRUE(file.Seek(8, 0));
  uint8_t out[16] = {};
  EXPECT_EQ(file.Read(out, 4, 4), 0u);
  EXPECT_EQ(out[0], 8);
  EXPECT_EQ(out[1], 9);
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.GetC(), -1);
  ASSERT_TRUE(file.Seek(-2, 1));
  EXPECT_EQ(file.GetC(), 8);
  EXPECT_TRUE(file.Seek(-20, 1));
  EXPECT_EQ(file.Tell(), 0);
  EXPECT_FALSE(file.Seek(5, 7));
  EXPECT_TRUE(file.Seek(5, 2));
  EXPECT_EQ(file.Tell(), 15);
  EXPECT_EQ(file.Error(), 1);
  EXPECT_EQ(file.Read(out, 1, 1), 0u);
}

TEST(CxMemFileTest, OwnedStreamGrowsInFourKilobyteSteps) {
  CxMemFile file;
  EXPECT_TRUE(file.PutC(1));
  EXPECT_EQ(file.Capacity(), 4096);
  std::vector<uint8_t> block(4095, 7);
  EXPECT_EQ(file.Write(block.data(), 1, block.size()), block.size());
  EXPECT_EQ(file.Capacity(), 4096);
  EXPECT_TRUE(file.PutC(2));
  EXPECT_EQ(file.Capacity(), 8192);
  EXPECT_EQ(file.Size(), 4097);
  ASSERT_TRUE(file.Seek(0, 0));
  EXPECT_EQ(file.GetC(), 1);
}

TEST(CxMemFileTest, WritingPastCallersBufferCopiesInsteadOfReallocating) {
  uint8_t data[4] = {1, 2, 3, 4};
  CxMemFile file(data, 4);
  ASSERT_TRUE(file.Seek(0, 2));
  EXPECT_TRUE(file.PutC(5));
  EXPECT_EQ(file.Size(), 5);
  EXPECT_EQ(memcmp(file.GetBuffer(), "\1\2\3\4\5", 5), 0);
  EXPECT_EQ(data[3], 4);
}

TEST(CxMemFileTest, ClosedStreamReportsFailureValues) {
  uint8_t data[4] = {};
  CxMemFile file(data, 4);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(file.Tell(), -1);
  EXPECT_EQ(file.Size(), -1);
  EXPECT_EQ(file.Error(), -1);
  EXPECT_TRUE(file.Eof());
  EXPECT_FALSE(file.Seek(0, 0));
  EXPECT_FALSE(file.Flush());
  EXPECT_EQ(file.GetC(), -1);
}

} // namespace
