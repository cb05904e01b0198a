/*
 * Builds and runs the end-of-day panel. LoadDefinition reads the level's panel file into
 * per-outcome lists of pictures and texts, and also reads the button labels and positions. The
 * fade object then drives the rest. On the step where the fade reports true, Update has
 * CreateButtons make or restyle the continue and save buttons, hidden. While the fade is showing,
 * Update reveals them, the save button only when GoalReached holds. Draw paints the fade and, once
 * it is showing, the content of mOutcome, with ShownText filling in the day's numbers from mStats.
 */
#include "game/vizare/LevelEndPanel.h"

#include "game/base/GameHelpers.h"
#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/vizare/DayStats.h"
#include "game/vizare/GameConfigSource.h"
#include "game/vizare/LevelPanelHost.h"
#include "game/vizare/LevelPanelText.h"
#include "game/vizare/MoneyCounter.h"
#include "lark/graphics/Image.h"
#include "lark/resources/XMLParser.h"
#include "lark/widgets/ButtonWidget.h"

// Both x positions start at the shared panel default, and the y positions take the header's 530. A
// Level tag in the panel file overrides all four.
LevelEndPanel::LevelEndPanel() : mSaveX(PanelButtonDefaultX()), mContinueX(PanelButtonDefaultX()) {}

LevelEndPanel::~LevelEndPanel() = default;

std::string LevelEndPanel::FindLevelFile(const std::string& fileName) const {
  return FindPanelFile(fileName, GameConfigSource(), GameMode(), mLevel);
}

bool LevelEndPanel::LoadDefinition(const std::string& fileName) {
  return LoadDefinition(fileName, GameConfigSource(), GameMode());
}

bool LevelEndPanel::LoadDefinition(const std::string& fileName, const ConfigSource& config,
                                   int mode) {
  const std::string panelFile = FindPanelFile(fileName, config, mode, mLevel);
  std::string text;
  // An empty path means no panel file was found, so the refusal names the requested file name
  // instead. Either way the panel keeps what it held before.
  if (panelFile.empty() || !config.ReadText(panelFile, text)) {
    ReportDataRefusal(DataErrorText(panelFile.empty() ? fileName : panelFile, 0, "",
                                    "no end panel for level " + std::to_string(mLevel)));
    return false;
  }

  // This is the id of the last SubLevel tag seen, or -1 before any, so elements outside a
  // sub-level never match a non-negative mSubLevelIndex.
  int subLevel = -1;
  // Spacing per outcome is taken from the EndScreen tag and copied into each Text read after it. A
  // Text read before that tag gets 0.
  std::array<int, 2> spacing{0, 0};
  static const std::array<std::string, 2> kScreens{"EndScreenSuccess", "EndScreenFailed"};
  Lark::XMLParser parser;
  parser.OpenString(text);
  Lark::XMLItem item;
  while (parser.ReadElement(&item)) {
    if (item.type != Lark::XMLItem::TagStart)
      continue;
    auto& attributes = item.attributes;
    auto number = [&](const char* name) { return CheckedInt(panelFile, parser.line, item, name); };
    // Button positions come from the Level tag itself, ahead of the sub-level filter, so they
    // apply whichever sub-level is chosen. The last Level tag in the file wins.
    if (item.section == "Levels" && item.value == "Level") {
      mSaveX = static_cast<float>(number("x_save"));
      mSaveY = static_cast<float>(number("y_save"));
      mContinueX = static_cast<float>(number("x_continue"));
      mContinueY = static_cast<float>(number("y_continue"));
      continue;
    }
    if (item.section == "Levels/Level" && item.value == "SubLevel") {
      subLevel = number("id");
      continue;
    }
    if (subLevel != mSubLevelIndex)
      continue;
    // Index 0 of kScreens is success and index 1 is failure, matching kSuccess and kFailure. Each
    // element therefore lands in the list of the screen whose section it sits under.
    for (int outcome = 0; outcome < 2; ++outcome) {
      if (item.section == "Levels/Level/SubLevel" && item.value == kScreens[outcome]) {
        spacing[outcome] = number("spacing");
      } else if (item.section == "Levels/Level/SubLevel/" + kScreens[outcome]) {
        if (item.value == "Text") {
          mTexts[outcome].push_back(ScreenText{attributes["text"], number("x"), number("y"),
                                               number("w"), number("h"), spacing[outcome]});
        } else if (item.value == "Image") {
          // A missing image is reported, but it is still stored as an entry with a null pointer.
          Lark::Image* image = ResourceImage(ResourceNameToId(attributes["img"]));
          if (image == nullptr)
            ReportDataError(DataErrorText(panelFile, parser.line, "Image",
                                          "no loaded image \"" + attributes["img"] + "\""));
          mImages[outcome].push_back(
              ScreenImage{number("x"), number("y"), number("w"), number("h"), image});
        } else if (item.value == "Button") {
          mContinueLabels[outcome] = attributes["text"];
          // There is a single save label, so the Button of whichever screen comes later in the
          // file sets it.
          mSaveLabel = attributes["text_save"];
        }
      }
    }
  }
  // A syntax error ends the loop early. It is reported, but what was read before it stays and the
  // function still returns true.
  if (parser.failed)
    ReportDataRefusal(DataErrorText(panelFile, parser.line, "", parser.GetErrorMessage()));
  mFade.DefinitionRead();
  return true;
}

void LevelEndPanel::CreateButtons() {
  if (mApp == nullptr)
    return;
  // Any outcome other than kFailure shows the success content, which keeps the index inside the
  // two-entry arrays.
  const int outcome = mOutcome == kFailure ? kFailure : kSuccess;
  Lark::ButtonListener* listener = mBoard != nullptr ? mBoard->GetPanelButtonListener() : nullptr;
  const int continueX = static_cast<int>(mContinueX);
  const int continueY = static_cast<int>(mContinueY);
  // A button left by an earlier panel is reused: it is restyled, relabelled for this outcome,
  // moved, and hidden until Update shows it.
  if (mContinueButton == nullptr) {
    mContinueButton =
        CreatePanelButton(1, listener, mContinueLabels[outcome], continueX, continueY);
  } else {
    mContinueButton->SetFont(Res::FONT_DEFAULT);
    mContinueButton->mLabel = mContinueLabels[outcome];
    mContinueButton->mButtonImage = Res::IMAGE_BUTTON_MMENU_NORMAL;
    mContinueButton->mOverImage = Res::IMAGE_BUTTON_MMENU_OVER;
    mContinueButton->mDownImage = Res::IMAGE_BUTTON_MMENU_OVER;
    mContinueButton->SetHandCursor(true);
    mContinueButton->SetBounds(continueX, continueY, mContinueButton->mWidth,
                               mContinueButton->mHeight);
    mContinueButton->SetVisible(false);
  }
  const int saveX = static_cast<int>(mSaveX);
  const int saveY = static_cast<int>(mSaveY);
  if (mSaveButton == nullptr) {
    mSaveButton = CreatePanelButton(2, listener, mSaveLabel, saveX, saveY);
  } else {
    // It keeps the label it was made with.
    mSaveButton->SetBounds(saveX, saveY, mSaveButton->mWidth, mSaveButton->mHeight);
    mSaveButton->SetVisible(false);
  }
  // Without a board, the buttons are made with no listener and handed to no one.
  if (mBoard != nullptr) {
    mBoard->KeepPanelButton(1, mContinueButton);
    mBoard->KeepPanelButton(2, mSaveButton);
  }
}

bool LevelEndPanel::GoalReached() const {
  // This is false without a money counter. Cash equal to the goal counts as reached, for example
  // 500 against a goal of 500.
  return mMoney != nullptr && mMoney->mCash >= mMoney->mBakerGoal;
}

std::string LevelEndPanel::ShownText(const ScreenText& item) const {
  if (mStats == nullptr)
    return item.text;
  std::string text = item.text;
  // Each placeholder is replaced in turn in the result of the previous replacement. Placeholders
  // missing from the text leave it as it was.
  text = ReplacePlaceholder(text, "[%CUSTOMERS_LOST_MONEY]", mStats->mMoneyLost);
  text = ReplacePlaceholder(text, "[%CAKES_SERVED]", mStats->mSales);
  text = ReplacePlaceholder(text, "[%CAKES_LOST]", mStats->mWasted);
  text = ReplacePlaceholder(text, "[%CUSTOMER_TIP]", mStats->mTips);
  text = ReplacePlaceholder(text, "[%TOTAL_LEVEL_MONEY]", mStats->mDayCash);
  text = ReplacePlaceholder(text, "[%TOTAL_MONEY]", mStats->mTotalCash);
  return text;
}

void LevelEndPanel::Update() {
  // The buttons are made hidden on the step the fade reports true. In later showing steps they are
  // revealed, the save button only once the goal is reached.
  if (mFade.Update()) {
    CreateButtons();
  } else if (mFade.mState == LevelPanelFade::kShowing) {
    if (mContinueButton != nullptr)
      mContinueButton->SetVisible(true);
    if (mSaveButton != nullptr && GoalReached())
      mSaveButton->SetVisible(true);
  }
}

void LevelEndPanel::Draw(Lark::Graphics* g, Lark::Widget* host) const {
  mFade.Draw(g);
  if (mFade.mState != LevelPanelFade::kShowing)
    return;
  const int outcome = mOutcome == kFailure ? kFailure : kSuccess;
  // Images are drawn before texts, so the texts lie over the pictures.
  for (const ScreenImage& image : mImages[outcome])
    DrawPanelImage(g, image);
  for (const ScreenText& text : mTexts[outcome])
    DrawPanelText(g, host, text, ShownText(text));
}
