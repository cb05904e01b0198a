// The layout of our own boxes: no backend, so tests check it against any screen.
#include "platform/BoxWindow.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kMargin = 10;
constexpr int kButtonHeight = 28;
constexpr int kButtonWidth = 96;
constexpr int kScrollBarWidth = 14;
constexpr int kMinTextWidth = 280;

using Measure = int (*)(std::string_view, void*);

// Greedy wrapping at blanks; a word wider than the room is cut where it stops fitting.
void WrapLine(std::string_view line, int room, Measure measure, void* context,
              std::vector<std::string>* out) {
  bool wrapped = false;
  while (!line.empty() && measure(line, context) > room) {
    wrapped = true;
    size_t fit = 0; // the longest prefix that fits
    size_t lo = 1, hi = line.size();
    while (lo <= hi) {
      const size_t mid = (lo + hi) / 2;
      if (measure(line.substr(0, mid), context) <= room) {
        fit = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    fit = std::max<size_t>(fit, 1);
    size_t cut = fit;
    const size_t blank = line.substr(0, fit + 1).find_last_of(' ');
    if (blank != std::string_view::npos && blank > 0)
      cut = blank;
    out->emplace_back(line.substr(0, cut));
    line.remove_prefix(cut);
    while (!line.empty() && line.front() == ' ')
      line.remove_prefix(1);
  }
  if (!line.empty() || !wrapped)
    out->emplace_back(line);
}

std::vector<std::string_view> SplitLines(const std::string& text) {
  std::vector<std::string_view> lines;
  std::string_view rest(text);
  while (true) {
    const size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    if (end == std::string_view::npos)
      break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

} // namespace

BoxLayout LayoutBox(int screenWidth, int screenHeight, const std::string& text, int buttonCount,
                    int lineHeight, int maxTextWidth, Measure measure, void* context) {
  BoxLayout box;
  lineHeight = std::max(lineHeight, 1);
  buttonCount = std::max(buttonCount, 1);
  const int roomWidth = std::max(screenWidth - kBoxFrameWidth, 160);
  const int roomHeight = std::max(screenHeight - kBoxFrameHeight, 120);
  const int buttonsWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kMargin;

  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != '\r')
      clean += c == '\t' ? ' ' : c;
  const std::vector<std::string_view> raw = SplitLines(clean);
  int widest = 0;
  for (std::string_view line : raw)
    widest = std::max(widest, measure(line, context));

  // The text area: as wide as the widest line up to the limit and the screen, room kept for
  // a scroll bar; then the lines wrap to it.
  const int maxText = std::min(maxTextWidth, roomWidth - 2 * kMargin - kScrollBarWidth - 4);
  int textWidth = std::clamp(widest + 8, std::min(kMinTextWidth, maxText), std::max(maxText, 40));
  textWidth = std::max(textWidth, std::min(buttonsWidth, maxText));
  for (std::string_view line : raw)
    WrapLine(line, textWidth - 8, measure, context, &box.lines);
  while (box.lines.size() > 1 && box.lines.back().empty())
    box.lines.pop_back();

  const int chrome = kMargin + 4 + kMargin + kButtonHeight + kMargin;
  const int maxLines = std::max((roomHeight - chrome) / lineHeight, 1);
  const int lineCount = int(box.lines.size());
  box.visibleLines = std::min(lineCount, maxLines);
  const bool scrolls = lineCount > maxLines;

  box.width = std::min(textWidth + (scrolls ? kScrollBarWidth : 0) + 4 + 2 * kMargin, roomWidth);
  box.width = std::max(box.width, std::min(buttonsWidth + 2 * kMargin, roomWidth));
  box.text = {kMargin + 2, kMargin + 2,
              box.width - 2 * kMargin - 4 - (scrolls ? kScrollBarWidth : 0),
              box.visibleLines * lineHeight};
  if (scrolls)
    box.scrollBar = {box.text.x + box.text.width, box.text.y, kScrollBarWidth, box.text.height};
  box.height = box.text.y + box.text.height + 2 + kMargin + kButtonHeight + kMargin;

  // Buttons centred in a row below the text; narrower when the window is.
  const int width = std::min(kButtonWidth, (box.width - kMargin * (buttonCount + 1)) / buttonCount);
  const int rowWidth = buttonCount * width + (buttonCount - 1) * kMargin;
  int x = (box.width - rowWidth) / 2;
  const int y = box.height - kMargin - kButtonHeight;
  for (int i = 0; i < buttonCount; ++i, x += width + kMargin)
    box.buttons.push_back({x, y, width, kButtonHeight});
  return box;
}

} // namespace platform
