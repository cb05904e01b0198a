// The fade both level panels run over the career board: the board dims from clear to the
// panel's alpha in a second while the panel comes in (to near black when no definition was
// read), then stays dimmed while the panel shows its content and buttons. The start panel
// leaves by a fade of its own; the end panel is deleted by the board while it shows. The
// board's music is left alone.
#pragma once

#include "game/base/ScreenFader.h"

namespace Lark {
class Graphics;
} // namespace Lark

class LevelPanelFade {
public:
  enum State { kDimmingIn, kShowing, kLeaving };
  // How dark the board stays behind a panel read from its definition.
  static constexpr int kPanelAlpha = 125;

  LevelPanelFade();

  // The panel's definition was read: the dimming stops at kPanelAlpha.
  void DefinitionRead();
  // One update of the board; true on the update the dimming in ends, which turns the state
  // to showing. Nothing in the other states.
  bool Update();
  // The dimming while dimming in and showing; nothing while leaving, whose fade the panel
  // draws.
  void Draw(Lark::Graphics* g) const;

  State mState = kDimmingIn;
  ScreenFadeOut mDimIn;
};
