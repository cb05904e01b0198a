#include "lark/app/DemoStream.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace Lark;

namespace {

struct Prefix {
  int delta;
  bool shortForm;
  int command;
};

// Raw prefixes as they lie in the buffer, with the given field widths after each.
std::vector<Prefix> ReadPrefixes(Buffer& buffer, const std::vector<std::vector<int>>& fields) {
  std::vector<Prefix> out;
  buffer.SeekFront();
  for (const auto& widths : fields) {
    Prefix p;
    p.delta = buffer.ReadNumBits(4, false);
    p.shortForm = buffer.ReadNumBits(1, false) != 0;
    p.command = buffer.ReadNumBits(p.shortForm ? 1 : 5, false);
    for (int width : widths)
      buffer.ReadNumBits(width, false);
    out.push_back(p);
  }
  return out;
}

} // namespace

TEST(DemoStream, FortyIdleUpdatesGiveTwoFillersThenDeltaTen) {
  DemoStream stream;
  stream.BeginRecord(40, false, DEMO_KEY_DOWN);
  stream.mBuffer.WriteNumBits(65, 8);
  auto p = ReadPrefixes(stream.mBuffer, {{}, {}, {8}});
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(std::make_tuple(p[0].delta, p[0].shortForm, p[0].command),
            std::make_tuple(15, false, 31));
  EXPECT_EQ(std::make_tuple(p[1].delta, p[1].shortForm, p[1].command),
            std::make_tuple(15, false, 31));
  EXPECT_EQ(std::make_tuple(p[2].delta, p[2].shortForm, p[2].command),
            std::make_tuple(10, false, 3));
  // 3 prefixes of 10 bits and one key of 8.
  EXPECT_EQ(stream.mBuffer.GetBitLength(), 38);
  EXPECT_EQ(stream.mLastUpdate, 40);
}

TEST(DemoStream, MouseMovesPickShortOrLongForm) {
  struct Case {
    int fromX, fromY, toX, toY;
    int bits; // record length; 0 = nothing written
    bool shortForm;
    int x, y; // fields as read back (signed)
  };
  const Case cases[] = {
      {100, 100, 131, 69, 6 + 12, true, 31, -31},         // (31,-31) is short
      {100, 100, 132, 100, 10 + 24, false, 132, 100},     // (32,0) is long, absolute
      {100, 100, 100, 100, 0, false, 0, 0},               // no movement, no record
      {10, 10, -40, -300, 10 + 24, false, -40, -300},     // a drag past the window's corner
      {10, 10, -9000, 9000, 10 + 24, false, -2048, 2047}, // clamped to the field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.toX << "," << c.toY);
    DemoStream stream;
    stream.WriteMouseMove(0, c.fromX, c.fromY, c.toX, c.toY);
    EXPECT_EQ(stream.mBuffer.GetBitLength(), c.bits);
    if (c.bits == 0)
      continue;
    stream.mBuffer.SeekFront();
    ASSERT_TRUE(stream.ReadPrefix(0));
    EXPECT_EQ(stream.mShortForm, c.shortForm);
    EXPECT_EQ(stream.mCommand, 0);
    const int width = c.shortForm ? 6 : 12;
    EXPECT_EQ(stream.mBuffer.ReadNumBits(width, true), c.x);
    EXPECT_EQ(stream.mBuffer.ReadNumBits(width, true), c.y);
  }
}

TEST(DemoStream, ButtonRecordCarriesSignedClickCode) {
  for (int code : {1, 2, -1, -2, 3}) {
    DemoStream stream;
    stream.WriteMouseButton(3, code > 0, code);
    EXPECT_EQ(stream.mBuffer.GetBitLength(), 4 + 1 + 1 + 1 + 3);
    DemoStream play;
    play.Load(stream.mBuffer);
    ASSERT_TRUE(play.ReadPrefix(3));
    EXPECT_TRUE(play.mShortForm);
    EXPECT_EQ(play.mCommand, DEMO_SHORT_MOUSE_BUTTON);
    EXPECT_EQ(play.mBuffer.ReadNumBits(1, false), code > 0 ? 1 : 0);
    EXPECT_EQ(play.mBuffer.ReadNumBits(3, true), code);
  }
}

TEST(DemoStream, PendingRecordWaitsForItsUpdate) {
  DemoStream recorded;
  recorded.BeginRecord(5, false, DEMO_CLOSE);
  recorded.BeginRecord(7, false, DEMO_MOUSE_ENTER);
  DemoStream play;
  play.Load(recorded.mBuffer);
  EXPECT_FALSE(play.ReadPrefix(4));
  const int position = play.mBuffer.GetReadPosition();
  EXPECT_FALSE(play.ReadPrefix(4)); // still pending: nothing more is read
  EXPECT_EQ(play.mBuffer.GetReadPosition(), position);
  EXPECT_TRUE(play.ReadPrefix(5));
  EXPECT_EQ(play.mCommand, DEMO_CLOSE);
  play.TakeRecord();
  EXPECT_FALSE(play.ReadPrefix(5));
  EXPECT_TRUE(play.ReadPrefix(7));
  EXPECT_EQ(play.mCommand, DEMO_MOUSE_ENTER);
  play.TakeRecord();
  // Two records of 10 bits: the 4 padding bits of the last byte are no record.
  EXPECT_TRUE(play.AtEnd());
}
