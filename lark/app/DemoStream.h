// The record stream of a demo: each record is a prefix (4-bit update delta, form bit, 1-bit
// short or 5-bit long command) followed by the command's fields, all in a bit buffer.
// Recording appends records stamped with the update count; playback reads one prefix ahead
// and keeps it pending until its update comes.
#pragma once

#include "lark/base/Buffer.h"

#include <string>

namespace Lark {

// Short-form commands.
enum DemoShortCommand {
  DEMO_SHORT_MOUSE_MOVE = 0,   // dx, dy: 6 bits signed each
  DEMO_SHORT_MOUSE_BUTTON = 1, // down: 1 bit, click code: 3 bits signed
};

// Long-form commands.
enum DemoLongCommand {
  DEMO_MOUSE_POSITION = 0, // x, y: 12 bits each
  DEMO_ACTIVATE = 1,
  DEMO_SIZE = 2,
  DEMO_KEY_DOWN = 3,
  DEMO_KEY_UP = 4,
  DEMO_KEY_CHAR = 5,
  DEMO_CLOSE = 6,
  DEMO_MOUSE_ENTER = 7,
  DEMO_MOUSE_EXIT = 8,
  DEMO_LOADING_COMPLETE = 9,
  DEMO_REGISTRY_READ = 11,
  DEMO_REGISTRY_WRITE = 12,
  DEMO_FILE_READ = 15,
  DEMO_HTTP_RESULT = 17,
  DEMO_SYNC = 18,
  DEMO_MOUSE_WHEEL = 21,
  DEMO_DISPLAY_SETUP = 23,
  DEMO_IDLE = 31,
};

class DemoStream {
public:
  // Recording: the prefix of a record at this update (idle fillers first when more than 15
  // updates passed), then the form bit and the command; the caller writes the fields.
  void BeginRecord(int updateCount, bool shortForm, int command);
  // The move record of a mouse message: none without movement (unless evenUnmoved, then a
  // short move of 0, 0), the short form for moves below 32 in both directions, else the
  // absolute position. Positions are signed 12-bit, so a drag held outside the window
  // (negative coordinates) replays where it went.
  void WriteMouseMove(int updateCount, int fromX, int fromY, int toX, int toY,
                      bool evenUnmoved = false);
  void WriteMouseButton(int updateCount, bool down, int clickCode);

  // Playback: reads the next prefix when none is pending; whether the pending record is
  // due at this update count. Callers take it with TakeRecord before reading its fields.
  bool ReadPrefix(int updateCount);
  void TakeRecord() { mRecordNeeded = true; }
  // Only padding (fewer bits than the smallest record) is left.
  bool AtEnd() const { return BitsLeft() < 8; }
  int BitsLeft() const { return mBuffer.GetBitLength() - mBuffer.GetReadPosition(); }
  // A long-form command that no record uses: a stream holding one is damaged.
  static bool IsKnownLongCommand(int command);
  // Walks every record of a loaded stream from the front without applying any, checking that
  // each has a known command and all of its fields, and that none is stamped after the
  // recorded total. False with the problem named when one is not; the read position is put
  // back to the front either way.
  bool Scan(int totalUpdates, std::string* problem);
  // Replaces the stream with recorded bytes and starts reading them from the front.
  void Load(const Buffer& bytes);
  void Reset();

  Buffer mBuffer;
  // The update of the record last written, or of the pending record read.
  int mLastUpdate = 0;
  bool mRecordNeeded = true;
  bool mShortForm = false;
  int mCommand = 0;
  int mPrefixPosition = 0;
};

} // namespace Lark
