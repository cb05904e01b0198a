/*
 * Writes and reads the bit-packed record stream of a demo. When recording, BeginRecord stamps each
 * record with the update delta since the previous record, and the mouse writers then append their
 * fields. For playback, ReadPrefix reads one prefix ahead into mLastUpdate, mShortForm and
 * mCommand and keeps it pending until TakeRecord sets mRecordNeeded again. Scan checks a loaded
 * stream before playback by walking every record with FieldBits, and Load and Reset return the
 * shared state to the front.
 */
#include "lark/app/DemoStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Lark {

void DemoStream::BeginRecord(int updateCount, bool shortForm, int command) {
  int delta = updateCount - mLastUpdate;
  if (delta < 0) // the count never runs backwards; a bad caller must not corrupt the stream
    delta = 0;
  // A prefix holds at most 15 updates, so a longer gap is bridged by field-less idle records of 10
  // bits each. For example, a delta of 40 writes two idle records and leaves 10 for the real
  // prefix.
  while (delta > 15) {
    mBuffer.WriteNumBits(15, 4);
    mBuffer.WriteNumBits(0, 1);
    mBuffer.WriteNumBits(DEMO_IDLE, 5);
    delta -= 15;
  }
  mBuffer.WriteNumBits(delta, 4);
  // This is set even when the delta was clamped to 0, so the next record's delta counts from this
  // call's update.
  mLastUpdate = updateCount;
  mBuffer.WriteNumBits(shortForm ? 1 : 0, 1);
  mBuffer.WriteNumBits(command, shortForm ? 1 : 5);
}

void DemoStream::WriteMouseMove(int updateCount, int fromX, int fromY, int toX, int toY,
                                bool evenUnmoved) {
  const int dx = toX - fromX, dy = toY - fromY;
  if (dx == 0 && dy == 0 && !evenUnmoved)
    return;
  // Both offsets lie within -31..31, so each fits a signed 6-bit field. A move of (-5, 20) then
  // costs 18 bits, against 34 for the absolute form.
  if (std::abs(dx) < 32 && std::abs(dy) < 32) {
    BeginRecord(updateCount, true, DEMO_SHORT_MOUSE_MOVE);
    mBuffer.WriteNumBits(dx, 6);
    mBuffer.WriteNumBits(dy, 6);
    return;
  }
  BeginRecord(updateCount, false, DEMO_MOUSE_POSITION);
  // The position is clamped to the signed 12-bit range, so an x of 3000 is stored as 2047.
  mBuffer.WriteNumBits(std::clamp(toX, -2048, 2047), 12);
  mBuffer.WriteNumBits(std::clamp(toY, -2048, 2047), 12);
}

void DemoStream::WriteMouseButton(int updateCount, bool down, int clickCode) {
  BeginRecord(updateCount, true, DEMO_SHORT_MOUSE_BUTTON);
  mBuffer.WriteNumBits(down ? 1 : 0, 1);
  mBuffer.WriteNumBits(clickCode, 3);
}

bool DemoStream::ReadPrefix(int updateCount) {
  if (mRecordNeeded) {
    mPrefixPosition = mBuffer.GetReadPosition();
    // Deltas accumulate, so mLastUpdate becomes the absolute update of the pending record.
    mLastUpdate += mBuffer.ReadNumBits(4, false);
    mShortForm = mBuffer.ReadNumBits(1, false) != 0;
    mCommand = mBuffer.ReadNumBits(mShortForm ? 1 : 5, false);
    mRecordNeeded = false;
  }
  // A record due later stays pending: until TakeRecord, later calls only compare. For example, a
  // pending record at update 12 answers false at updates 10 and 11 and true at 12.
  return mLastUpdate == updateCount;
}

// Any 5-bit value missing from this list, such as 10 or 13, marks a damaged stream.
bool DemoStream::IsKnownLongCommand(int command) {
  switch (command) {
  case DEMO_MOUSE_POSITION:
  case DEMO_ACTIVATE:
  case DEMO_SIZE:
  case DEMO_KEY_DOWN:
  case DEMO_KEY_UP:
  case DEMO_KEY_CHAR:
  case DEMO_CLOSE:
  case DEMO_MOUSE_ENTER:
  case DEMO_MOUSE_EXIT:
  case DEMO_LOADING_COMPLETE:
  case DEMO_REGISTRY_READ:
  case DEMO_REGISTRY_WRITE:
  case DEMO_FILE_READ:
  case DEMO_HTTP_RESULT:
  case DEMO_SYNC:
  case DEMO_MOUSE_WHEEL:
  case DEMO_DISPLAY_SETUP:
  case DEMO_IDLE:
    return true;
  default:
    return false;
  }
}

namespace {

// The bits of a record's fields that follow its prefix; -1 when the stream does not hold them
// all. Variable fields (lengths, strings) are read past as they are found.
int64_t FieldBits(Buffer& in, bool shortForm, int command) {
  // This count is taken before any field is read. The flag checks below need it, because they read
  // a bit before skip does its own bounds check.
  const int64_t left = in.GetBitLength() - in.GetReadPosition();
  // This refuses a negative count or one past the end without moving the read position.
  auto skip = [&](int64_t bits) -> int64_t {
    if (bits < 0 || bits > in.GetBitLength() - in.GetReadPosition())
      return -1;
    in.SetReadPosition(in.GetReadPosition() + int(bits));
    return bits;
  };
  // This reads a signed 32- or 16-bit length, then skips that many bytes. For example, a 16-bit
  // length of 3 skips 24 bits.
  auto bytesWithLength = [&](int lengthBits) -> int64_t {
    if (in.GetBitLength() - in.GetReadPosition() < lengthBits)
      return -1;
    const int64_t length = lengthBits == 32 ? int64_t(int32_t(in.ReadLong()))
                                            : int64_t(int16_t(uint16_t(in.ReadNumBits(16, false))));
    // A negative string length reads as empty; a negative byte count is damage.
    if (length < 0)
      return lengthBits == 32 ? -1 : 0;
    return skip(length * 8);
  };
  // A short mouse move holds 6+6 bits; a short button holds 1+3.
  if (shortForm)
    return skip(command == DEMO_SHORT_MOUSE_MOVE ? 12 : 4);
  switch (command) {
  case DEMO_MOUSE_POSITION:
    return skip(24);
  case DEMO_ACTIVATE:
    return skip(1);
  case DEMO_SIZE:
  case DEMO_KEY_DOWN:
  case DEMO_KEY_UP:
  case DEMO_KEY_CHAR:
  case DEMO_MOUSE_WHEEL:
    return skip(8);
  case DEMO_DISPLAY_SETUP:
    return skip(16);
  case DEMO_REGISTRY_WRITE:
    return skip(1);
  case DEMO_REGISTRY_READ:
    if (left < 1)
      return -1;
    // A 0 flag means the record carries nothing more than the flag.
    if (in.ReadNumBits(1, false) == 0)
      return 1;
    // When present, a 32-bit field comes first, then the length-prefixed bytes.
    return skip(32) < 0 ? -1 : bytesWithLength(32);
  case DEMO_FILE_READ:
    if (left < 1)
      return -1;
    if (in.ReadNumBits(1, false) == 0)
      return 1;
    return bytesWithLength(32);
  case DEMO_SYNC:
    return bytesWithLength(32);
  case DEMO_HTTP_RESULT:
    // The 40 bits are the 32-bit id and the 8-bit result, followed by the length-prefixed content
    // string.
    return skip(40) < 0 ? -1 : bytesWithLength(16);
  default:
    // Commands with no fields, such as close, mouse enter or exit, loading complete and idle, add
    // nothing.
    return 0;
  }
}

} // namespace

bool DemoStream::Scan(int totalUpdates, std::string* problem) {
  Buffer& in = mBuffer;
  in.SeekFront();
  int update = 0, records = 0;
  bool ok = true;
  // Fewer than 8 bits left is padding, matching AtEnd.
  while (in.GetBitLength() - in.GetReadPosition() >= 8) {
    const int left = in.GetBitLength() - in.GetReadPosition();
    const int delta = in.ReadNumBits(4, false);
    const bool shortForm = in.ReadNumBits(1, false) != 0;
    // The remaining bits are counted before the prefix is read. A short prefix needs 6 bits
    // (4+1+1) and a long one needs 10 (4+1+5), so 8 bits with form 0 are cut short.
    if (left < (shortForm ? 6 : 10)) {
      *problem = "The last record is cut short";
      ok = false;
      break;
    }
    const int command = in.ReadNumBits(shortForm ? 1 : 5, false);
    // Deltas are summed the same way ReadPrefix sums them, so the update named in a problem is the
    // one playback would reach.
    update += delta;
    ++records;
    if (!shortForm && !IsKnownLongCommand(command)) {
      *problem = "Record " + std::to_string(records) + " (update " + std::to_string(update) +
                 ") holds the unknown command " + std::to_string(command);
      ok = false;
      break;
    }
    if (FieldBits(in, shortForm, command) < 0) {
      *problem = "Record " + std::to_string(records) + " (update " + std::to_string(update) +
                 ") is cut short";
      ok = false;
      break;
    }
    if (update > totalUpdates) {
      *problem = "Record " + std::to_string(records) + " is stamped at update " +
                 std::to_string(update) + ", after the recorded end at update " +
                 std::to_string(totalUpdates);
      ok = false;
      break;
    }
  }
  // The stream is rewound so that playback starts at the first prefix.
  in.SeekFront();
  return ok;
}

// Reset comes first, so mLastUpdate is 0 and a prefix is needed, which matches reading the stream
// from its start.
void DemoStream::Load(const Buffer& bytes) {
  Reset();
  mBuffer.SetData(bytes.GetDataPtr(), bytes.GetDataLen());
  mBuffer.SeekFront();
}

void DemoStream::Reset() {
  mBuffer.Clear();
  mLastUpdate = 0;
  mRecordNeeded = true;
  mShortForm = false;
  mCommand = 0;
  mPrefixPosition = 0;
}

} // namespace Lark
