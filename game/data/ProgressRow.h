// A player's twelve progress cells of one career level: cell k belongs to sub-level k + 1.
#pragma once

#include <array>
#include <cstdint>

struct ProgressRow {
  static constexpr int kCells = 12;
  // -1 never reached, 0 open (the sub-level to play), 1 done.
  std::array<int32_t, kCells> mCells;

  ProgressRow() { mCells.fill(-1); }
  int32_t& operator[](int cell) { return mCells.at(static_cast<size_t>(cell)); }
  int32_t operator[](int cell) const { return mCells.at(static_cast<size_t>(cell)); }
  bool operator==(const ProgressRow&) const = default;
};
