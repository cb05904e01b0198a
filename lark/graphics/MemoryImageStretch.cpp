// Stretched blits of memory images: clipping, point sampling and the two-pass filter.
#include "lark/graphics/BlendMath.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/PixelKernels.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace Lark {

namespace {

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
  // The differences are taken wide: a damaged rectangle's edges can lie far apart.
  sourceWindow = FRect(sourceRect.mX + (double(clippedDest.mX) - destRect.mX) * sx,
                       sourceRect.mY + (double(clippedDest.mY) - destRect.mY) * sy,
                       sourceRect.mWidth + (double(clippedDest.mWidth) - destRect.mWidth) * sx,
                       sourceRect.mHeight + (double(clippedDest.mHeight) - destRect.mHeight) * sy);
  // A window past any image's size comes from a damaged size; the blitters turn its edges
  // into ints.
  constexpr double kLimit = 1 << 30;
  for (double edge : {sourceWindow.mX, sourceWindow.mY, sourceWindow.mX + sourceWindow.mWidth,
                      sourceWindow.mY + sourceWindow.mHeight})
    if (!(edge > -kLimit && edge < kLimit))
      return false;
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
    // The sampled row is gathered first, then composed in one pass; a stretch of an image
    // onto itself composes pixel by pixel, reading what it has already written.
    const auto overRow = PixelKernels::Active().overRow;
    std::vector<uint32_t> sampled(source == this ? 0 : area.mWidth);
    Blend::WithSourceRows(source, [&](auto rowAt) {
      for (int i = 0; i < area.mHeight; ++i) {
        const int sourceRow = int(window.mY + (area.mY - clippedDest.mY + i) * stepY);
        const auto src = rowAt(std::clamp(sourceRow, 0, sourceHeight - 1));
        uint32_t* dest = bits + size_t(area.mY + i) * mWidth + area.mX;
        if (source != this) {
          for (int j = 0; j < area.mWidth; ++j)
            sampled[j] = src[columns[j]];
          overRow(dest, sampled.data(), area.mWidth);
          continue;
        }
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

  // The tap lists live from call to call, so a steady stream of stretches allocates nothing.
  thread_local std::vector<PixelKernels::StretchTap> across;
  thread_local std::vector<std::pair<int, uint32_t>> downTaps;
  thread_local std::vector<int> downStart;
  across.clear();

  // Horizontal taps, the same for every row: scratch cell, source column, weight.
  if (destWidth > window.mWidth && destWidth > 1) {
    // Widening: linear between neighbouring columns; the last column of the window stands
    // in for its missing right neighbour.
    const double step = std::max(0.0, (window.mWidth - 1) / (destWidth - 1));
    across.reserve(size_t(destWidth) * 2);
    for (int j = 1; j <= destWidth; ++j) {
      const double p = window.mX + (j - 1) * step;
      const int i = std::clamp(int(p), left, lastColumn);
      const uint32_t f = uint32_t(std::clamp(int((1 - (p - int(p))) * 257), 0, 257));
      across.push_back({j, i, f, 0});
      across.push_back({j, std::min(i + 1, lastColumn), 257 - f, 0});
    }
  } else {
    // Narrowing: each source column spreads over the cells it covers.
    const double s = destWidth / window.mWidth;
    for (int k = 0; k < columns; ++k) {
      const double a = (left - window.mX) * s + 1 + k * s;
      Spread(a, a + s, 257.0, stride, [&](int cell, uint32_t w) {
        across.push_back({cell, left + k, w, 0});
      });
    }
  }

  // Vertical taps per scratch row (window row and weight), row r + 1 holding destination
  // row r: the taps of scratch row c are downTaps[downStart[c] .. downStart[c + 1]).
  const int scratchRows = destHeight + 4;
  downStart.assign(size_t(scratchRows) + 1, 0);
  downTaps.clear();
  if (destHeight > window.mHeight && destHeight > 1) {
    const double step = std::max(0.0, (window.mHeight - 1) / (destHeight - 1));
    const double start = window.mY - int(window.mY);
    for (int j = 1; j <= destHeight; ++j) {
      const double p = start + (j - 1) * step;
      const int i = std::clamp(int(p), 0, rows - 1);
      const uint32_t f = uint32_t(std::clamp(int((1 - (p - int(p))) * 256), 0, 256));
      downStart[size_t(j)] = int(downTaps.size());
      downTaps.emplace_back(i, f);
      downTaps.emplace_back(std::min(i + 1, rows - 1), 256 - f);
    }
    for (int j = destHeight + 1; j <= scratchRows; ++j)
      downStart[size_t(j)] = int(downTaps.size());
  } else {
    // Each window row spreads over the scratch rows it covers; the taps are counted per
    // scratch row first, then placed in window-row order within each.
    const double s = destHeight / window.mHeight;
    auto spreadRows = [&](auto addTo) {
      for (int r = 0; r < rows; ++r) {
        const double a = (top - window.mY) * s + 1 + r * s;
        Spread(a, a + s, 256.0, scratchRows, [&](int cell, uint32_t w) { addTo(cell, r, w); });
      }
    };
    spreadRows([&](int cell, int, uint32_t) { ++downStart[size_t(cell) + 1]; });
    for (int c = 0; c < scratchRows; ++c)
      downStart[size_t(c) + 1] += downStart[size_t(c)];
    downTaps.resize(size_t(downStart[size_t(scratchRows)]));
    thread_local std::vector<int> filled;
    filled.assign(downStart.begin(), downStart.end() - 1);
    spreadRows([&](int cell, int r, uint32_t w) {
      downTaps[size_t(filled[size_t(cell)]++)] = {r, w};
    });
  }

  // Horizontal pass over every window row; a fully covered cell holds 257 x the channel.
  // The first tap reaching a cell sets it, and only cells no tap reaches are cleared, so the
  // scratch rows (kept between calls, so a steady stream of stretches does not fault in
  // fresh pages each time) are not cleared as a whole on every call.
  thread_local std::vector<bool> reached;
  reached.assign(size_t(stride), false);
  for (PixelKernels::StretchTap& tap : across) {
    tap.source -= left;
    tap.first = reached[size_t(tap.cell)] ? 0 : 1;
    reached[size_t(tap.cell)] = true;
  }
  thread_local std::vector<int> unreached;
  unreached.clear();
  for (int cell = 0; cell < stride; ++cell)
    if (!reached[size_t(cell)])
      unreached.push_back(cell);
  thread_local std::vector<uint16_t> rowSums;
  if (rowSums.size() < size_t(rows) * stride * 4)
    rowSums.resize(size_t(rows) * stride * 4);
  const auto spreadTaps = PixelKernels::Active().spreadTaps;
  thread_local std::vector<uint32_t> expanded;
  Blend::WithSourceRows(source, [&](auto rowAt) {
    for (int r = 0; r < rows; ++r) {
      const auto src = rowAt(top + r);
      uint16_t* out = &rowSums[size_t(r) * stride * 4];
      for (int cell : unreached)
        std::fill(out + size_t(cell) * 4, out + size_t(cell) * 4 + 4, uint16_t(0));
      const uint32_t* pixels;
      if constexpr (std::is_same_v<decltype(src), const Blend::BitsRow>) {
        pixels = src.mPixels + left;
      } else {
        expanded.resize(size_t(columns));
        for (int k = 0; k < columns; ++k)
          expanded[size_t(k)] = src[left + k];
        pixels = expanded.data();
      }
      spreadTaps(out, pixels, across.data(), int(across.size()));
    }
  });

  // Vertical pass one destination row at a time (a fully covered cell holds 257 x 256 x the
  // channel), composed straight over the destination inside the destination image.
  const Rect area = clippedDest.Intersection(Rect(0, 0, mWidth, mHeight));
  const int firstCell = area.mX - clippedDest.mX + 1;
  thread_local std::vector<const uint16_t*> inputs;
  thread_local std::vector<uint32_t> weights;
  const auto gatherOver = PixelKernels::Active().gatherOver;
  for (int y = area.mY; y < area.mY + area.mHeight; ++y) {
    inputs.clear();
    weights.clear();
    const size_t row = size_t(y - clippedDest.mY + 1);
    for (int t = downStart[row]; t < downStart[row + 1]; ++t) {
      const auto [windowRow, weight] = downTaps[size_t(t)];
      inputs.push_back(&rowSums[(size_t(windowRow) * stride + firstCell) * 4]);
      weights.push_back(weight);
    }
    // Channel sums of the row, 257 x 256 x the channel when fully covered, composed over
    // the destination.
    gatherOver(bits + size_t(y) * mWidth + area.mX, area.mWidth, inputs.data(), weights.data(),
               int(inputs.size()));
  }
  MarkBitsChanged();
}

} // namespace Lark
