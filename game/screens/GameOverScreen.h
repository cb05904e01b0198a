// The page shown when a game ends: the closed bakery in the rain (page 0, a lost game: a cat
// and a gutter play their short strips now and then, thunder every few seconds) or the end
// of the story (page 1, a finished career). A click anywhere, or the button, goes on to the
// high scores.
#pragma once

#include "game/screens/PageScreen.h"
#include "game/vizare/ImageAnimation.h"

#include <memory>
#include <string>
#include <vector>

namespace Lark {
class Image;
}

class GameOverScreen : public PageScreen {
public:
  enum ButtonId { kBackButton = 0 };

  // A picture strip played from its last cel to its first every period; idle in between.
  struct Strip {
    Lark::Image** image; // the resource slot
    int cels;
    Lark::Rect place;
    float celTime;
    float period;
    float runTimer;
    int celCounter; // cels played of the current run; cels while idle
    float celTimer = 0.0f;
    // Advances by dt; a new run starts when the run timer passes the period.
    void Advance(float dt);
    // The cel to draw now, -1 while idle.
    int Cel() const { return celCounter < cels ? cels - 1 - celCounter : -1; }
  };

  explicit GameOverScreen(GameHost* app);

  // Creates the button (its look follows mPageIndex), takes its label and the music from
  // "Screens", every "Screen" as a page and every "ImageAnimation" into mAnimations. Always
  // true.
  bool LoadDefinition(const std::string& path);
  // One animated image from its element; a cel count below 1 reads as 1 (reported).
  void LoadImageAnimation(const TiXmlElement& element, const std::string& file);

  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  void Update() override;
  void Draw(Lark::Graphics* g) override;
  void MouseMove(int x, int y) override;
  void MouseDown(int x, int y, int clickCount) override;
  void MouseUp(int x, int y, int clickCount) override;
  void ButtonDepress(int id) override;

  std::vector<ScreenPage> mPages;
  // The page shown: 0 the game is lost, 1 the career is finished (set before loading).
  int mPageIndex = 0;
  std::vector<std::unique_ptr<ImageAnimation>> mAnimations;
  FrameClock mClock;
  float mThunderTimer = 0.0f;
  float mThunderPeriod = 5.0f;
  Strip mStrips[2];

protected:
  void Continue() override;
};
