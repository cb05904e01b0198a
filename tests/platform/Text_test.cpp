/*
 * Checks small platform helpers: Latin-1 and UTF-8 conversion, cursor AND/XOR masks turned into
 * data and mask bits, the answers message boxes give unattended, and signed halves of packed
 * message parameters.
 */
#include "platform/Clipboard.h"
#include "platform/Cursors.h"
#include "platform/MessageBoxes.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextCodecTest, Latin1AndUtf8RoundTripAndBadBytes) {
  std::string all;
  for (int c = 1; c < 256; ++c)
    all += char(c);
  EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
  EXPECT_EQ(Latin1ToUtf8("\xE9"), "\xC3\xA9");
  // Beyond Latin-1, truncated sequences and stray continuation bytes become '?'.
  EXPECT_EQ(Utf8ToLatin1("a\xE2\x82\xAC"
                         "b"),
            "a?b");
  EXPECT_EQ(Utf8ToLatin1("a\xC3"), "a?");
  EXPECT_EQ(Utf8ToLatin1("\x80x"), "?x");
  // A lead byte followed by a non-continuation byte becomes one '?' and the x is kept.
  EXPECT_EQ(Utf8ToLatin1("\xC3x"), "?x");
}

TEST(CursorMaskTest, AndXorMasksBecomeDataAndMask) {
  // Four pixels in one byte's top bits: transparent, black, white, inverted.
  CursorShape shape;
  shape.width = 8;
  shape.height = 1;
  // Per pixel (AND, XOR): 1,0 transparent gives data 0 mask 0; 0,0 black gives 1,1; 0,1 white
  // gives 0,1; 1,1 inverted gives 1,0; hence data 0101 and mask 0110.
  shape.andMask = {0b10010000};
  shape.xorMask = {0b00110000};
  std::vector<uint8_t> data, mask;
  CursorMasksToDataMask(shape, &data, &mask);
  EXPECT_EQ(data[0] & 0xF0, 0b01010000);
  EXPECT_EQ(mask[0] & 0xF0, 0b01100000);
}

TEST(MessageBoxDefaultsTest, UnattendedAnswers) {
  EXPECT_EQ(DefaultAnswer(BoxButtons::Ok), IDOK);
  EXPECT_EQ(DefaultAnswer(BoxButtons::YesNo), IDYES);
  EXPECT_EQ(DefaultAnswer(BoxButtons::RetryCancel), IDCANCEL);
}

TEST(MessagePackingTest, SignedHalves) {
  EXPECT_EQ(SignedLow(uint32_t(MakeLParam(-3, 700))), -3);
  EXPECT_EQ(SignedHigh(uint32_t(MakeLParam(-3, 700))), 700);
  EXPECT_EQ(SignedHigh(MakeWParam(0, -120)), -120);
  EXPECT_STREQ(MessageName(WM_LBUTTONDBLCLK), "WM_LBUTTONDBLCLK");
}
