/*
 * Implements the generator. SetSeed fills the 624-word state; Regenerate twists the whole state in
 * one go once every word has been used; Next tempers one word per call. SRand and Rand share one
 * global instance, built on first use.
 */
#include "lark/base/MersenneTwister.h"

namespace Lark {

namespace {
constexpr int kMiddle = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

MersenneTwister& GlobalGenerator() {
  static MersenneTwister generator;
  return generator;
}
} // namespace

void MersenneTwister::SetSeed(uint32_t seed) {
  if (seed == 0)
    seed = 4357;
  mState[0] = seed;
  for (int i = 1; i < kStateSize; ++i)
    mState[i] = mState[i - 1] * 69069u;
  mIndex = kStateSize;
}

void MersenneTwister::Regenerate() {
  for (int i = 0; i < kStateSize; ++i) {
    uint32_t y = (mState[i] & kUpperMask) | (mState[(i + 1) % kStateSize] & kLowerMask);
    mState[i] = mState[(i + kMiddle) % kStateSize] ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
  }
  mIndex = 0;
}

int MersenneTwister::Next() {
  if (mIndex >= kStateSize)
    Regenerate();
  uint32_t y = mState[mIndex++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  // Clearing the top bit keeps every result a non-negative int.
  return int(y & 0x7FFFFFFFu);
}

void SRand(uint32_t seed) { GlobalGenerator().SetSeed(seed); }

int Rand() { return GlobalGenerator().Next(); }

} // namespace Lark
