#include "lark/app/DemoStream.h"

#include <algorithm>
#include <cstdlib>

namespace Lark {

void DemoStream::BeginRecord(int updateCount, bool shortForm, int command) {
  int delta = updateCount - mLastUpdate;
  if (delta < 0) // the count never runs backwards; a bad caller must not corrupt the stream
    delta = 0;
  while (delta > 15) {
    mBuffer.WriteNumBits(15, 4);
    mBuffer.WriteNumBits(0, 1);
    mBuffer.WriteNumBits(DEMO_IDLE, 5);
    delta -= 15;
  }
  mBuffer.WriteNumBits(delta, 4);
  mLastUpdate = updateCount;
  mBuffer.WriteNumBits(shortForm ? 1 : 0, 1);
  mBuffer.WriteNumBits(command, shortForm ? 1 : 5);
}

void DemoStream::WriteMouseMove(int updateCount, int fromX, int fromY, int toX, int toY) {
  const int dx = toX - fromX, dy = toY - fromY;
  if (dx == 0 && dy == 0)
    return;
  if (std::abs(dx) < 32 && std::abs(dy) < 32) {
    BeginRecord(updateCount, true, DEMO_SHORT_MOUSE_MOVE);
    mBuffer.WriteNumBits(dx, 6);
    mBuffer.WriteNumBits(dy, 6);
    return;
  }
  BeginRecord(updateCount, false, DEMO_MOUSE_POSITION);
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
    mLastUpdate += mBuffer.ReadNumBits(4, false);
    mShortForm = mBuffer.ReadNumBits(1, false) != 0;
    mCommand = mBuffer.ReadNumBits(mShortForm ? 1 : 5, false);
    mRecordNeeded = false;
  }
  return mLastUpdate == updateCount;
}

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
