// Stretched blits of memory images: clipping, point sampling and the two-pass filter.
#include "lark/graphics/BlendMath.h"
#include "lark/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Lark {

namespace {

// Four channel sums of one horizontal scratch cell. The weights reaching one cell add up to
// at most 257, so a sum never exceeds 257 x 255 and fits 16 bits.
struct Cell {
  uint16_t mSum[4]; // blue, green, red, alpha

  void Add(uint32_t pixel, uint32_t weight) {
    mSum[0] = uint16_t(mSum[0] + (pixel & 0xFF) * weight);
    mSum[1] = uint16_t(mSum[1] + ((pixel >> 8) & 0xFF) * weight);
    mSum[2] = uint16_t(mSum[2] + ((pixel >> 16) & 0xFF) * weight);
    mSum[3] = uint16_t(mSum[3] + (pixel >> 24) * weight);
  }
};

// Spreads one source column or row that covers [a, b) of the scratch cells over the cells
// it overlaps, each weight its overlap x scale. Cells outside 0 .. count - 1 are dropped.
template <class AddTo> void Spread(double a, double b, double scale, int count, AddTo addTo) {
  const int first = int(std::floor(a));
  const int last = int(std::floor(b));
  if (first == last) {
    if (first >= 0 && first < count)
      addTo(first, uint32_t((b - a) * scale));
    return;
  }
  for (int cell = std::max(first, 0); cell <= std::min(last, count - 1); ++cell) {
    const double overlap = std::min(b, double(cell + 1)) - std::max(a, double(cell));
    addTo(cell, uint32_t(overlap * scale));
  }
}

} // namespace

bool MemoryImage::ClipStretch(const Rect& sourceRect, const Rect& clip, const Rect& destRect,
                              FRect& sourceWindow, Rect& clippedDest) {
  if (destRect.mWidth <= 0 || destRect.mHeight <= 0)
    return false;
  clippedDest = destRect.Intersection(clip);
  const double sx = double(sourceRect.mWidth) / destRect.mWidth;
  const double sy = double(sourceRect.mHeight) / destRect.mHeight;
  sourceWindow = FRect(sourceRect.mX + (clippedDest.mX - destRect.mX) * sx,
                       sourceRect.mY + (clippedDest.mY - destRect.mY) * sy,
                       sourceRect.mWidth + (clippedDest.mWidth - destRect.mWidth) * sx,
                       sourceRect.mHeight + (clippedDest.mHeight - destRect.mHeight) * sy);
  return sourceWindow.mWidth > 0 && sourceWindow.mHeight > 0;
}

void MemoryImage::BlitStretched(Image* source, const Rect& destRect, const Rect& sourceRect,
                                const Rect& clip, const Color& color, DrawMode mode,
                                bool unfiltered) {
  FRect window;
  Rect clipped;
  if (!ClipStretch(sourceRect, clip, destRect, window, clipped))
    return;
  if (unfiltered)
    BlitStretchedUnfiltered(source, clipped, window, color, mode);
  else
    BlitStretchedFiltered(source, clipped, window, color, mode);
}

void MemoryImage::BlitStretchedUnfiltered(Image* sourceImage, const Rect& clippedDest,
                                          const FRect& window, const Color& color, DrawMode) {
  MemoryImage* source = dynamic_cast<MemoryImage*>(sourceImage);
  if (!source)
    return;
  uint32_t* bits = GetBits();
  const Rect area = clippedDest.Intersection(Rect(0, 0, mWidth, mHeight));
  const int sourceWidth = source->GetWidth();
  const int sourceHeight = source->GetHeight();
  if (color == Color::White && area.mWidth > 0 && area.mHeight > 0 && sourceWidth > 0 &&
      sourceHeight > 0) {
    const double stepX = window.mWidth / clippedDest.mWidth;
    const double stepY = window.mHeight / clippedDest.mHeight;
    // Source columns of the destination columns, kept inside the source image.
    std::vector<int> columns(area.mWidth);
    for (int j = 0; j < area.mWidth; ++j) {
      const int column = int(window.mX + (area.mX - clippedDest.mX + j) * stepX);
      columns[j] = std::clamp(column, 0, sourceWidth - 1);
    }
    Blend::WithSourceRows(source, [&](auto rowAt) {
      for (int i = 0; i < area.mHeight; ++i) {
        const int sourceRow = int(window.mY + (area.mY - clippedDest.mY + i) * stepY);
        const auto src = rowAt(std::clamp(sourceRow, 0, sourceHeight - 1));
        uint32_t* dest = bits + size_t(area.mY + i) * mWidth + area.mX;
        for (int j = 0; j < area.mWidth; ++j) {
          const uint32_t s = src[columns[j]];
          if (s >> 24)
            dest[j] = Blend::Over(dest[j], s, s >> 24);
        }
      }
    });
  }
  MarkBitsChanged();
}

void MemoryImage::BlitStretchedFiltered(Image* sourceImage, const Rect& clippedDest,
                                        const FRect& window, const Color&, DrawMode) {
  MemoryImage* source = dynamic_cast<MemoryImage*>(sourceImage);
  if (!source)
    return;
  const int destWidth = clippedDest.mWidth;
  const int destHeight = clippedDest.mHeight;
  if (destWidth <= 0 || destHeight <= 0)
    return;

  // The whole source pixels the window touches, kept inside the source image.
  int left = int(std::floor(window.mX));
  int top = int(std::floor(window.mY));
  int columns = int(std::ceil(window.mX - left + window.mWidth));
  int rows = int(std::ceil(window.mY - top + window.mHeight));
  left = std::max(left, 0);
  top = std::max(top, 0);
  columns = std::min(columns, source->GetWidth() - left);
  rows = std::min(rows, source->GetHeight() - top);
  if (columns < 1 || rows < 1)
    return;

  uint32_t* bits = GetBits();
  const int lastColumn = left + columns - 1;
  const int stride = destWidth + 4;

  // Horizontal taps, the same for every row: scratch cell, source column, weight.
  struct Tap {
    int mCell;
    int mSource;
    uint32_t mWeight;
  };
  std::vector<Tap> across;
  if (destWidth > window.mWidth && destWidth > 1) {
    // Widening: linear between neighbouring columns; the last column of the window stands
    // in for its missing right neighbour.
    const double step = std::max(0.0, (window.mWidth - 1) / (destWidth - 1));
    across.reserve(size_t(destWidth) * 2);
    for (int j = 1; j <= destWidth; ++j) {
      const double p = window.mX + (j - 1) * step;
      const int i = std::clamp(int(p), left, lastColumn);
      const uint32_t f = uint32_t(std::clamp(int((1 - (p - int(p))) * 257), 0, 257));
      across.push_back({j, i, f});
      across.push_back({j, std::min(i + 1, lastColumn), 257 - f});
    }
  } else {
    // Narrowing: each source column spreads over the cells it covers.
    const double s = destWidth / window.mWidth;
    for (int k = 0; k < columns; ++k) {
      const double a = (left - window.mX) * s + 1 + k * s;
      Spread(a, a + s, 257.0, stride, [&](int cell, uint32_t w) {
        across.push_back({cell, left + k, w});
      });
    }
  }

  // Vertical taps per scratch row: window row and weight; scratch row r + 1 holds
  // destination row r.
  std::vector<std::vector<std::pair<int, uint32_t>>> down(size_t(destHeight) + 4);
  if (destHeight > window.mHeight && destHeight > 1) {
    const double step = std::max(0.0, (window.mHeight - 1) / (destHeight - 1));
    const double start = window.mY - int(window.mY);
    for (int j = 1; j <= destHeight; ++j) {
      const double p = start + (j - 1) * step;
      const int i = std::clamp(int(p), 0, rows - 1);
      const uint32_t f = uint32_t(std::clamp(int((1 - (p - int(p))) * 256), 0, 256));
      down[j].emplace_back(i, f);
      down[j].emplace_back(std::min(i + 1, rows - 1), 256 - f);
    }
  } else {
    const double s = destHeight / window.mHeight;
    for (int r = 0; r < rows; ++r) {
      const double a = (top - window.mY) * s + 1 + r * s;
      Spread(a, a + s, 256.0, destHeight + 4,
             [&](int cell, uint32_t w) { down[cell].emplace_back(r, w); });
    }
  }

  // Horizontal pass over every window row; a fully covered cell holds 257 x the channel.
  // The scratch rows stay allocated between calls, so a steady stream of stretches does not
  // fault in fresh pages each time.
  thread_local std::vector<Cell> rowSums;
  rowSums.assign(size_t(rows) * stride, Cell{});
  Blend::WithSourceRows(source, [&](auto rowAt) {
    for (int r = 0; r < rows; ++r) {
      const auto src = rowAt(top + r);
      Cell* out = &rowSums[size_t(r) * stride];
      for (const Tap& tap : across)
        out[tap.mCell].Add(src[tap.mSource], tap.mWeight);
    }
  });

  // Vertical pass one destination row at a time (a fully covered cell holds 257 x 256 x the
  // channel), composed straight over the destination inside the destination image.
  const Rect area = clippedDest.Intersection(Rect(0, 0, mWidth, mHeight));
  const int firstCell = area.mX - clippedDest.mX + 1;
  std::vector<const Cell*> inputs;
  std::vector<uint32_t> weights;
  std::vector<uint32_t> line(size_t(std::max(area.mWidth, 0)) * 4);
  for (int y = area.mY; y < area.mY + area.mHeight; ++y) {
    inputs.clear();
    weights.clear();
    for (const auto& [windowRow, weight] : down[size_t(y - clippedDest.mY + 1)]) {
      inputs.push_back(&rowSums[size_t(windowRow) * stride + firstCell]);
      weights.push_back(weight);
    }
    const size_t taps = inputs.size();
    uint32_t* dest = bits + size_t(y) * mWidth + area.mX;
    // Channel sums of the row, 257 x 256 x the channel when fully covered.
    std::fill(line.begin(), line.end(), 0u);
    for (size_t t = 0; t < taps; ++t) {
      const uint16_t* in = inputs[t]->mSum;
      const uint32_t weight = weights[t];
      for (size_t i = 0; i < line.size(); ++i)
        line[i] += uint32_t(in[i]) * weight;
    }
    for (int i = 0; i < area.mWidth; ++i) {
      const uint32_t* sum = &line[size_t(i) * 4];
      const uint32_t a = std::min(sum[3] >> 16, 255u);
      if (a == 0)
        continue;
      const uint32_t s = Blend::Pack(a, sum[2] >> 16, sum[1] >> 16, sum[0] >> 16);
      dest[i] = Blend::Over(dest[i], s, a);
    }
  }
  MarkBitsChanged();
}

} // namespace Lark
