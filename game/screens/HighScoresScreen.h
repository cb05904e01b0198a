// The high-score screen: ten rows a page of the local list or of one of the online lists
// (day, week, month, all time), each list over its own background page, with a column of
// buttons for the pages, the lists and the way back to the main menu. The online lists are
// offered only when the all-time list could be fetched at construction.
#pragma once

#include "game/base/ScreenFader.h"
#include "game/data/HighScores.h"
#include "game/vizare/ScreenPage.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/Widget.h"

#include <string>
#include <vector>

class GameHost;
class PlayerProfile;

namespace Lark {
class ButtonWidget;
class Font;
} // namespace Lark

class HighScoresScreen : public Lark::Widget, public Lark::ButtonListener {
public:
  enum ButtonId {
    kNextButton = 0,
    kPrevButton = 1,
    kLocalButton = 2, // 2..6: the lists 0..4
    kAllTimeButton = 6,
    kBackButton = 7,
    kButtonCount = 8
  };

  // Fetches the all-time list, or the local one when the online service fails.
  explicit HighScoresScreen(GameHost* app);
  ~HighScoresScreen() override;

  // Creates the buttons and reads the labels, the rows' place, the music and the background
  // pages. A missing or damaged file leaves what was read; always true.
  bool LoadDefinition(const std::string& path);
  // After a finished career: submits the player's career points when there are any (and
  // clears them), fetches the list on show again and opens the page holding that score.
  void ShowGameResult(PlayerProfile& player);
  // Which page and list buttons can be seen and used.
  void UpdatePageButtons();

  // The left text of a row, "rank. name " followed by dots up to the score's left edge; no
  // dots once the text reaches it, and none when a dot does not widen the text.
  static std::string PaddedRowText(Lark::Font* font, int rank, const std::string& name,
                                   int widthBeforeScore);

  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  void Update() override;
  void Draw(Lark::Graphics* g) override;
  // Clicks on the screen itself are ignored.
  void MouseDown(int, int, int) override {}
  void ButtonMouseEnter(int id) override;
  void ButtonDepress(int id) override;

  ScreenFadeOut mFadeOut;
  ScreenFadeIn mFadeIn;
  bool mLeaving = false;
  HighScores mScores;
  int mCurrentPage = 0;
  int mList = HighScores::kAllTime;
  int mPageCount = 0;
  std::vector<ScreenPage> mPages;
  int mRowX = 0;
  int mRowY = 0;
  int mRowWidth = 0;
  int mRowSpacing = 0;
  std::vector<Lark::Widget*> mButtons; // ButtonWidgets by id; also the fades' widget list
  GameHost* mApp;
  std::string mPrevLabel;
  std::string mNextLabel;
  bool mOnline = false;
  std::vector<ScoreEntry> mRows;
  // The leaving fade has ended and the main menu was asked for.
  bool mHandedOver = false;

private:
  Lark::ButtonWidget* Button(int id) const;
  void CreateButtons();
  void FetchRows();
};
