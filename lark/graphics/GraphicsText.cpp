// Text layout of the drawing context: aligned lines, wrapped blocks and their heights, all
// understanding inline colour codes.
#include "lark/graphics/Font.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <algorithm>

namespace Lark {

namespace {

constexpr int kColorCodeLength = 8; // '^', six hex digits, one closing character

// A hexadecimal digit's value; anything else counts as 0.
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9')
    return ch - '0';
  if (ch >= 'a' && ch <= 'f')
    return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F')
    return ch - 'A' + 10;
  return 0;
}

int HexByte(const std::string& text, size_t at) {
  return HexDigit(text[at]) * 16 + HexDigit(text[at + 1]);
}

} // namespace

int Graphics::DrawStringAligned(const std::string& text, int x, int y, int width, int justification,
                                bool draw, int offset, int length) {
  if (!mFont)
    return 0;
  if (draw && (justification == 0 || justification == 1)) {
    const int measured = DrawStringAligned(text, x, y, width, -1, false, offset, length);
    x += justification == 0 ? (width - measured) / 2 : width - measured;
  }
  const size_t size = text.size();
  const size_t begin = std::min(static_cast<size_t>(std::max(offset, 0)), size);
  size_t end = size;
  if (length >= 0 && begin + static_cast<size_t>(length) < size)
    end = begin + static_cast<size_t>(length);

  int advance = 0;
  std::string run;
  for (size_t p = begin; p < end; ++p) {
    if (text[p] != '^' || !mInlineColorCodes) {
      run += text[p];
      continue;
    }
    if (p + 1 < end && text[p + 1] == '^') {
      run += '^';
      ++p;
      continue;
    }
    if (end - p < kColorCodeLength)
      break; // an unfinished code ends the line
    // Measuring leaves the colour alone: the centred and right-aligned draws measure first.
    if (draw) {
      mFont->DrawString(this, x + advance, y, run, mColor, mClipRect);
      mColor =
          Color(HexByte(text, p + 1), HexByte(text, p + 3), HexByte(text, p + 5), mColor.mAlpha);
    }
    advance += mFont->MeasureString(run);
    run.clear();
    p += kColorCodeLength - 1;
  }
  if (draw)
    mFont->DrawString(this, x + advance, y, run, mColor, mClipRect);
  return advance + mFont->MeasureString(run);
}

int Graphics::DrawStringWrapped(const Rect& rect, const std::string& text, int lineSpacing,
                                int justification, int* maxLineWidth) {
  if (!mFont)
    return 0;
  const Color savedColor = mColor;
  int baseline = mFont->GetAscent() - mFont->GetAscentPadding();
  if (lineSpacing == -1)
    lineSpacing = mFont->GetLineSpacing();

  const size_t size = text.size();
  size_t lineStart = 0;
  size_t breakAt = std::string::npos; // the last blank or newline of the line
  int lineWidth = 0;
  char previous = 0;
  int widest = 0;
  auto drawLine = [&](size_t from, size_t to) {
    const int width =
        DrawStringAligned(text, rect.mX, rect.mY + baseline, rect.mWidth, justification, true,
                          static_cast<int>(from), static_cast<int>(to - from));
    widest = std::max(widest, width);
    baseline += lineSpacing;
  };

  size_t i = 0;
  while (i < size) {
    size_t charStart = i; // where the character's bytes begin ("^^" is one caret)
    char ch = text[i];
    if (ch == '^' && mInlineColorCodes && i + 1 < size) {
      if (text[i + 1] != '^') {
        i += kColorCodeLength;
        continue;
      }
      ++i;
    }
    if (ch == ' ') {
      breakAt = i;
    } else if (ch == '\n') {
      breakAt = i;
      lineWidth = rect.mWidth + 1;
    }
    // Whether c is the first character measured on this line (colour codes before it do not
    // count): such a character stays on the line even when it does not fit.
    const bool firstOnLine = previous == 0;
    lineWidth += mFont->MeasureCharKerned(ch, previous);
    previous = ch;
    if (lineWidth <= rect.mWidth) {
      ++i;
      continue;
    }
    size_t next;
    if (breakAt != std::string::npos) {
      drawLine(lineStart, breakAt);
      next = breakAt + 1;
      if (text[breakAt] != '\n')
        while (next < size && text[next] == ' ')
          ++next;
    } else {
      // Cut before the character, but a line keeps at least one.
      next = firstOnLine ? i + 1 : charStart;
      drawLine(lineStart, next);
    }
    lineStart = next;
    i = next;
    breakAt = std::string::npos;
    lineWidth = 0;
    previous = 0;
  }
  if (lineStart < size)
    drawLine(lineStart, size);

  mColor = savedColor;
  if (maxLineWidth)
    *maxLineWidth = widest;
  return baseline - lineSpacing + mFont->GetDescent();
}

int Graphics::MeasureWrappedHeight(int width, const std::string& text, int lineSpacing,
                                   int* maxLineWidth) const {
  Graphics measure(nullptr);
  measure.SetFont(mFont);
  return measure.DrawStringWrapped(Rect(0, 0, width, 0), text, lineSpacing, -1, maxLineWidth);
}

} // namespace Lark
