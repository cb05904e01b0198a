// The window of our own boxes, drawn with SDL2 and SDL2_ttf in the box's own process (see
// PosixBoxProcess.cpp): the text wraps and scrolls (wheel, arrow and page keys, the scroll
// bar), Enter answers the first button, Escape and closing the window the last.
#include "platform/BoxWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform {

// Returned by RunBoxChild when no box can be shown; it lies above any button index, which is at
// most 7.
constexpr int kBoxUnavailable = 254;

namespace {

// Reads the whole request with pread from offset 0, whatever the descriptor's position, and closes
// the descriptor on every path. The layout is an eight-byte tag, a monospace flag byte, a button
// count digit from 1 to 8, then the title, the text and each label as "length:bytes"; e.g. after
// the tag, "01" + "5:Hello" + "3:Hi!" + "2:OK" gives a proportional box titled Hello, with text
// Hi! and one OK button.
bool ReadRequest(int fd, BoxRequest* request) {
  std::string bytes;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t got = pread(fd, buffer, sizeof(buffer), at);
    if (got <= 0)
      break;
    bytes.append(buffer, size_t(got));
    at += got;
  }
  close(fd);
  if (bytes.size() < 10 || bytes.compare(0, 8, "LARKBOX1") != 0)
    return false;
  request->monospace = bytes[8] == '1';
  const int buttons = bytes[9] - '0';
  size_t at = 10;
  // Reads one "length:bytes" field starting at at and moves at past it, so at "5:Hello3:Hi!" it
  // yields Hello and leaves at on "3:Hi!"; a length running past the end of the bytes fails.
  auto field = [&](std::string* out) {
    const size_t colon = bytes.find(':', at);
    if (colon == std::string::npos)
      return false;
    const size_t length = std::strtoul(bytes.c_str() + at, nullptr, 10);
    if (length > bytes.size() - colon - 1)
      return false;
    *out = bytes.substr(colon + 1, length);
    at = colon + 1 + length;
    return true;
  };
  if (buttons < 1 || buttons > 8 || !field(&request->title) || !field(&request->text))
    return false;
  request->buttons.resize(size_t(buttons));
  for (std::string& label : request->buttons)
    if (!field(&label))
      return false;
  return true;
}

// Asks fontconfig for the closest installed font file, so its substitution rules pick another
// family when the named one is missing; empty when fontconfig cannot start or nothing matches.
std::string FontFile(bool monospace) {
  std::string path;
  if (!FcInit())
    return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(
      monospace ? "DejaVu Sans Mono:style=Book" : "DejaVu Sans:style=Book"));
  if (!pattern)
    return path;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

// The measuring callback for LayoutBox, with the font passed as context; the view is copied to get
// a NUL-terminated string, and a failed measurement gives width 0.
int MeasureWithFont(std::string_view line, void* context) {
  int width = 0, height = 0;
  const std::string text(line);
  TTF_SizeText(static_cast<TTF_Font*>(context), text.c_str(), &width, &height);
  return width;
}

// Half-open: the right and bottom edges count as outside.
bool Inside(const BoxRect& r, int x, int y) {
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

void Fill(SDL_Renderer* renderer, const BoxRect& r, Uint8 grey) {
  SDL_SetRenderDrawColor(renderer, grey, grey, grey, 255);
  const SDL_Rect rect{r.x, r.y, r.width, r.height};
  SDL_RenderFillRect(renderer, &rect);
}

// Draws thickness rings just outside r, each one pixel further out; thickness 2 around
// {10,10,50,20} draws {9,9,52,22} and {8,8,54,24}.
void Frame(SDL_Renderer* renderer, const BoxRect& r, Uint8 grey, int thickness) {
  SDL_SetRenderDrawColor(renderer, grey, grey, grey, 255);
  for (int i = 0; i < thickness; ++i) {
    const SDL_Rect rect{r.x - 1 - i, r.y - 1 - i, r.width + 2 + 2 * i, r.height + 2 + 2 * i};
    SDL_RenderDrawRect(renderer, &rect);
  }
}

// Renders black anti-aliased text through a texture made and freed on each call; empty text draws
// nothing.
void Text(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int x, int y) {
  if (text.empty())
    return;
  SDL_Surface* surface = TTF_RenderText_Blended(font, text.c_str(), SDL_Color{0, 0, 0, 255});
  if (!surface)
    return;
  if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface)) {
    const SDL_Rect to{x, y, surface->w, surface->h};
    SDL_RenderCopy(renderer, texture, nullptr, &to);
    SDL_DestroyTexture(texture);
  }
  SDL_FreeSurface(surface);
}

// Runs the box's modal loop over a layout made beforehand, keeping references to the request and
// layout, which must outlive it. mTop is the first line shown, mPressed the button held down (-1
// for none), and mDragFrom the grab offset inside the scroll thumb (-1 when not dragging).
class BoxWindow {
public:
  BoxWindow(const BoxRequest& request, const BoxLayout& layout, TTF_Font* font, TTF_Font* ui,
            SDL_Renderer* renderer)
      : mRequest(request), mLayout(layout), mFont(font), mUi(ui), mRenderer(renderer) {}

  // The button chosen.
  int Run() {
    const int last = int(mRequest.buttons.size()) - 1;
    Draw();
    for (;;) {
      SDL_Event event;
      // A failed wait answers as if the box were closed.
      if (!SDL_WaitEvent(&event))
        return last;
      switch (event.type) {
      case SDL_QUIT:
        return last;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
          return last;
        break;
      case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          return 0;
        case SDLK_ESCAPE:
          return last;
        case SDLK_UP:
          Scroll(-1);
          break;
        case SDLK_DOWN:
          Scroll(1);
          break;
        case SDLK_PAGEUP:
          Scroll(-mLayout.visibleLines);
          break;
        case SDLK_PAGEDOWN:
        case SDLK_SPACE:
          Scroll(mLayout.visibleLines);
          break;
        case SDLK_HOME:
          Scroll(-MaxTop());
          break;
        case SDLK_END:
          Scroll(MaxTop());
          break;
        default:
          break;
        }
        break;
      case SDL_MOUSEWHEEL:
        // Wheel y is positive away from the user, so one notch that way scrolls three lines
        // towards the top.
        Scroll(-3 * event.wheel.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT)
          break;
        mPressed = ButtonAt(event.button.x, event.button.y);
        // A press in the bar above the thumb pages up, below it pages down, and on the thumb
        // starts a drag that remembers where in the thumb it was grabbed.
        if (mPressed < 0 && Inside(mLayout.scrollBar, event.button.x, event.button.y)) {
          const BoxRect thumb = Thumb();
          if (event.button.y < thumb.y)
            Scroll(-mLayout.visibleLines);
          else if (event.button.y >= thumb.y + thumb.height)
            Scroll(mLayout.visibleLines);
          else
            mDragFrom = event.button.y - thumb.y;
        }
        break;
      case SDL_MOUSEMOTION:
        if (mDragFrom >= 0)
          DragTo(event.motion.y - mDragFrom);
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          mDragFrom = -1;
          // A button answers only when released over the same button it was pressed on; sliding
          // off before release cancels it.
          if (mPressed >= 0 && ButtonAt(event.button.x, event.button.y) == mPressed)
            return mPressed;
          mPressed = -1;
        }
        break;
      default:
        break;
      }
      Draw();
    }
  }

private:
  // With 50 lines and 20 visible this gives 30; Home and End scroll by this much and the clamp in
  // Scroll stops at the ends.
  int MaxTop() const { return std::max(int(mLayout.lines.size()) - mLayout.visibleLines, 0); }
  void Scroll(int lines) { mTop = std::clamp(mTop + lines, 0, MaxTop()); }
  int ButtonAt(int x, int y) const {
    for (size_t i = 0; i < mLayout.buttons.size(); ++i)
      if (Inside(mLayout.buttons[i], x, y))
        return int(i);
    return -1;
  }
  BoxRect Thumb() const {
    const BoxRect& bar = mLayout.scrollBar;
    const int total = std::max(int(mLayout.lines.size()), 1);
    // The thumb's height is the visible share of the bar, at least 16 pixels; with a 300-pixel
    // bar, 20 of 50 lines visible and mTop 15 of 30, it is 120 high and sits 90 pixels into its
    // 180 pixels of travel.
    const int height = std::max(bar.height * mLayout.visibleLines / total, 16);
    const int travel = bar.height - height;
    const int y = bar.y + (MaxTop() > 0 ? travel * mTop / MaxTop() : 0);
    return {bar.x + 2, y, bar.width - 4, height};
  }
  // The inverse of Thumb: a thumb top 90 pixels into 180 pixels of travel, with MaxTop 30, gives
  // mTop 90 * 30 / 180 = 15.
  void DragTo(int thumbY) {
    const BoxRect& bar = mLayout.scrollBar;
    const int travel = bar.height - Thumb().height;
    if (travel > 0)
      mTop = std::clamp((thumbY - bar.y) * MaxTop() / travel, 0, MaxTop());
  }
  // Redraws the whole window after every event, ignored ones included.
  void Draw() {
    Fill(mRenderer, {0, 0, mLayout.width, mLayout.height}, 224);
    Fill(mRenderer, mLayout.text, 255);
    Frame(mRenderer, mLayout.text, 128, 1);
    const int lineHeight = TTF_FontLineSkip(mFont);
    // The clip keeps a partly visible last line inside the text area.
    SDL_Rect clip{mLayout.text.x, mLayout.text.y, mLayout.text.width, mLayout.text.height};
    SDL_RenderSetClipRect(mRenderer, &clip);
    for (int i = 0; i < mLayout.visibleLines && mTop + i < int(mLayout.lines.size()); ++i)
      Text(mRenderer, mFont, mLayout.lines[size_t(mTop + i)], mLayout.text.x + 4,
           mLayout.text.y + i * lineHeight);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    if (mLayout.scrollBar.width > 0) {
      Fill(mRenderer, mLayout.scrollBar, 200);
      Fill(mRenderer, Thumb(), 140);
    }
    for (size_t i = 0; i < mLayout.buttons.size(); ++i) {
      const BoxRect& b = mLayout.buttons[i];
      Fill(mRenderer, b, int(i) == mPressed ? 200 : 240);
      // The first button, the one Enter answers, gets the thicker frame.
      Frame(mRenderer, b, 96, i == 0 ? 2 : 1);
      int w = 0, h = 0;
      TTF_SizeText(mUi, mRequest.buttons[i].c_str(), &w, &h);
      Text(mRenderer, mUi, mRequest.buttons[i], b.x + (b.width - w) / 2, b.y + (b.height - h) / 2);
    }
    SDL_RenderPresent(mRenderer);
  }

  const BoxRequest& mRequest;
  const BoxLayout& mLayout;
  TTF_Font* mFont;
  TTF_Font* mUi;
  SDL_Renderer* mRenderer;
  int mTop = 0;
  int mPressed = -1;
  int mDragFrom = -1;
};

} // namespace

// Runs in the box's own process: reads the request, starts SDL video and the fonts, lays the box
// out within the display's usable bounds and returns the chosen button index, or kBoxUnavailable
// when any step fails.
int RunBoxChild(int fd) {
  BoxRequest request;
  if (!ReadRequest(fd, &request))
    return kBoxUnavailable;
  // Keeps SDL from installing its own SIGINT and SIGTERM handlers in this process.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
    return kBoxUnavailable;
  const std::string textFile = FontFile(request.monospace);
  const std::string uiFile = FontFile(false);
  TTF_Font* font = textFile.empty() ? nullptr : TTF_OpenFont(textFile.c_str(), 12);
  TTF_Font* ui = uiFile.empty() ? nullptr : TTF_OpenFont(uiFile.c_str(), 12);
  if (!font || !ui)
    return kBoxUnavailable;
  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  const BoxLayout layout =
      LayoutBox(usable.w, usable.h, request.text, int(request.buttons.size()),
                TTF_FontLineSkip(font), request.monospace ? 900 : 560, MeasureWithFont, font);
  SDL_Window* window =
      SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       layout.width, layout.height, SDL_WINDOW_ALWAYS_ON_TOP);
  // A software renderer needs no graphics driver.
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer)
    return kBoxUnavailable;
  SDL_RaiseWindow(window);
  // The BoxWindow temporary lives until Run returns, so its references to request and layout stay
  // valid throughout.
  const int choice = BoxWindow(request, layout, font, ui, renderer).Run();
  // The process ends right away; the window goes with it.
  return choice;
}

} // namespace platform
