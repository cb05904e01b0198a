/*
 * Checks DemoStream's bit-level record format. Each record starts with a prefix: a 4-bit update
 * delta, a 1-bit short-form flag, and a command of 1 bit in short form or 5 bits in long form. The
 * command's own fields follow. Writers such as BeginRecord, WriteMouseMove and WriteMouseButton
 * append to mBuffer. A player Loads a copy, ReadPrefix says whether the next record is due at a
 * given update, and TakeRecord consumes it. Scan checks a whole stream before playback.
 */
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
  // Rewinds first, then skips each prefix's field widths so that the next prefix is read from its
  // true bit.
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

// A delta field holds at most 15, so 40 idle updates take two filler prefixes of 15 with long
// command 31. The key-down prefix then carries delta 10, and 15 + 15 + 10 = 40.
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
  // The next record's delta is counted from update 40.
  EXPECT_EQ(stream.mLastUpdate, 40);
}

// Short form uses 6-bit signed deltas from -32 to 31, so (31,-31) fits and (32,0) does not. Long
// form stores absolute 12-bit signed coordinates, clamped to -2048..2047. A short record is 6
// prefix bits plus 12; a long one is 10 plus 24.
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
    // The record was written at update 0, so it is due at once.
    ASSERT_TRUE(stream.ReadPrefix(0));
    EXPECT_EQ(stream.mShortForm, c.shortForm);
    EXPECT_EQ(stream.mCommand, 0);
    const int width = c.shortForm ? 6 : 12;
    EXPECT_EQ(stream.mBuffer.ReadNumBits(width, true), c.x);
    EXPECT_EQ(stream.mBuffer.ReadNumBits(width, true), c.y);
  }
}

// The prefix is 4 + 1 + 1 bits, followed by a 1-bit pressed flag and a 3-bit signed click code.
// That code's range of -4..3 holds every code tried.
TEST(DemoStream, ButtonRecordCarriesSignedClickCode) {
  for (int code : {1, 2, -1, -2, 3}) {
    DemoStream stream;
    stream.WriteMouseButton(3, code > 0, code);
    EXPECT_EQ(stream.mBuffer.GetBitLength(), 4 + 1 + 1 + 1 + 3);
    DemoStream play;
    // Playback works on its own copy of the recorded bits.
    play.Load(stream.mBuffer);
    ASSERT_TRUE(play.ReadPrefix(3));
    EXPECT_TRUE(play.mShortForm);
    EXPECT_EQ(play.mCommand, DEMO_SHORT_MOUSE_BUTTON);
    EXPECT_EQ(play.mBuffer.ReadNumBits(1, false), code > 0 ? 1 : 0);
    EXPECT_EQ(play.mBuffer.ReadNumBits(3, true), code);
  }
}

// The records sit at updates 5 and 7. While a record is not yet due, ReadPrefix keeps it pending
// and reads nothing further. Once its update comes, ReadPrefix returns true.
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
  // After TakeRecord, the next prefix belongs to update 7, so it is not due at 5.
  EXPECT_FALSE(play.ReadPrefix(5));
  EXPECT_TRUE(play.ReadPrefix(7));
  EXPECT_EQ(play.mCommand, DEMO_MOUSE_ENTER);
  play.TakeRecord();
  // Two records of 10 bits: the 4 padding bits of the last byte are no record.
  EXPECT_TRUE(play.AtEnd());
}

namespace {

// A stream with one record of every kind that carries fields, at updates 1 to 30.
DemoStream EveryKind() {
  // Covers short and long mouse moves, a button, a key, and a registry read carrying a flag, two
  // longs and three bytes. It also has a file read with a cleared flag, a two-byte sync, an HTTP
  // result with a long, a byte and a string, and a close at update 30.
  DemoStream s;
  s.WriteMouseMove(1, 0, 0, 5, -5);
  s.WriteMouseButton(1, true, -2);
  s.WriteMouseMove(2, 5, -5, 300, 200);
  s.BeginRecord(3, false, DEMO_KEY_DOWN);
  s.mBuffer.WriteNumBits('A', 8);
  s.BeginRecord(4, false, DEMO_REGISTRY_READ);
  s.mBuffer.WriteNumBits(1, 1);
  s.mBuffer.WriteLong(4);
  s.mBuffer.WriteLong(3);
  s.mBuffer.WriteBytes(reinterpret_cast<const uint8_t*>("abc"), 3);
  s.BeginRecord(5, false, DEMO_FILE_READ);
  s.mBuffer.WriteNumBits(0, 1);
  s.BeginRecord(6, false, DEMO_SYNC);
  s.mBuffer.WriteLong(2);
  s.mBuffer.WriteBytes(reinterpret_cast<const uint8_t*>("xy"), 2);
  s.BeginRecord(7, false, DEMO_HTTP_RESULT);
  s.mBuffer.WriteLong(9);
  s.mBuffer.WriteByte(1);
  s.mBuffer.WriteString("page");
  s.BeginRecord(30, false, DEMO_CLOSE);
  return s;
}

} // namespace

// Scan must judge the whole stream against the recorded total and leave the read position at the
// start, so a sound stream can be replayed straight away.
TEST(DemoStream, ScanChecksEveryRecordBeforeAReplay) {
  const DemoStream good = EveryKind();
  const std::vector<uint8_t> bytes(good.mBuffer.GetDataPtr(),
                                   good.mBuffer.GetDataPtr() + good.mBuffer.GetDataLen());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int total;
    const char* problem; // "" when the stream is sound
  };
  // Keeps only the first keep bytes of the good stream.
  auto cut = [&](size_t keep) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(keep));
  };
  auto changed = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> b = bytes;
    b[at] = value;
    return b;
  };
  // The close at update 30 lies past a total of 29, so that stream is refused.
  const Case cases[] = {
      {"sound", bytes, 30, ""},
      {"records after the recorded end", bytes, 29, "after the recorded end at update 29"},
      {"cut inside the last records", cut(bytes.size() - 4), 30, "is cut short"},
      {"cut inside the registry value", cut(20), 30, "is cut short"},
      // The key record's command (bits 67 to 71) becomes 13, which no record uses.
      {"unknown command", changed(8, uint8_t((bytes[8] & 0x07) | (13 << 3))), 30,
       "unknown command 13"},
      // The registry record's length (bits 123 to 154) runs past the stream.
      {"length past the end", changed(16, 0x7F), 30, "is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Buffer raw;
    raw.WriteBytes(c.bytes.data(), int(c.bytes.size()));
    DemoStream stream;
    stream.Load(raw);
    std::string problem;
    const bool sound = stream.Scan(c.total, &problem);
    // An empty expected problem means the stream must pass.
    EXPECT_EQ(sound, *c.problem == '\0') << problem;
    if (!sound) {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    // This holds for refused streams as well.
    EXPECT_EQ(stream.mBuffer.GetReadPosition(), 0);
  }
}
