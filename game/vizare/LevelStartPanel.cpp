/*
 * Loads the start panel's texts, pictures, labels and play position from the level's panel file,
 * then moves through three fade states. When the dim-in ends it creates the buttons and gives them
 * to the board. It shows them while showing. After Leave it hides them, runs the dim-out and asks
 * the board to start play. mLevel and mSubLevelIndex must be set before loading, and buttons
 * appear only once mApp is set.
 */
#include "game/vizare/LevelStartPanel.h"

#include "game/base/GameHelpers.h"
#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/vizare/GameConfigSource.h"
#include "game/vizare/LevelPanelHost.h"
#include "game/vizare/LevelPanelText.h"
#include "lark/resources/XMLParser.h"
#include "lark/widgets/ButtonWidget.h"

// Both buttons start centred on x 470, and only the play button can be moved by the file.
LevelStartPanel::LevelStartPanel() : mPlayX(PanelButtonDefaultX()), mSaveX(PanelButtonDefaultX()) {}

LevelStartPanel::~LevelStartPanel() {
  mFade.mDimIn.Reset();
  mDimOut.Reset();
}

bool LevelStartPanel::LoadDefinition(const std::string& fileName) {
  return LoadDefinition(fileName, GameConfigSource(), GameMode());
}

bool LevelStartPanel::LoadDefinition(const std::string& fileName, const ConfigSource& config,
                                     int mode) {
  // Everything is cleared and the fade alphas set before any reading, so even a missing file gives
  // an empty panel that dims to 125.
  mTexts.clear();
  mImages.clear();
  mPlayLabel.clear();
  mFade.DefinitionRead();
  mDimOut.mStartAlpha = LevelPanelFade::kPanelAlpha;

  const std::string panelFile = FindPanelFile(fileName, config, mode, mLevel);
  std::string text;
  if (panelFile.empty() || !config.ReadText(panelFile, text)) {
    ReportDataRefusal(DataErrorText(panelFile.empty() ? fileName : panelFile, 0, "",
                                    "no start panel for level " + std::to_string(mLevel)));
    return true;
  }

  // Read into a copy first: a broken file leaves an empty panel, not half of one.
  std::vector<ScreenText> texts;
  std::vector<ScreenImage> images;
  std::string playLabel;
  // The save label and the play position start from their current values, so a file that lacks
  // them keeps the previous ones.
  std::string saveLabel = mSaveLabel;
  float playX = mPlayX;
  float playY = mPlayY;
  bool levelMatches = false;
  bool subLevelMatches = false;
  int spacing = 0;

  Lark::XMLParser parser;
  parser.OpenString(text);
  Lark::XMLItem item;
  // Matching follows nesting. levelMatches holds for the elements after a Level with this id, and
  // subLevelMatches for those after a matching SubLevel inside it. For example, with mLevel 2 and
  // mSubLevelIndex 0, only the StartScreen under Level id 2 and SubLevel id 0 is read.
  while (parser.ReadElement(&item)) {
    if (item.type != Lark::XMLItem::TagStart)
      continue;
    auto& attributes = item.attributes;
    auto number = [&](const char* name) { return CheckedInt(panelFile, parser.line, item, name); };
    if (item.section == "Levels" && item.value == "Level") {
      levelMatches = number("id") == mLevel;
      // Each new Level resets the sub-level match, so a SubLevel under an earlier Level cannot
      // carry over.
      subLevelMatches = false;
      if (levelMatches) {
        if (attributes.count("x_play") != 0)
          playX = static_cast<float>(number("x_play"));
        if (attributes.count("y_play") != 0)
          playY = static_cast<float>(number("y_play"));
      }
    } else if (item.section == "Levels/Level" && item.value == "SubLevel") {
      subLevelMatches = levelMatches && number("id") == mSubLevelIndex;
    } else if (!subLevelMatches) {
      continue;
    } else if (item.section == "Levels/Level/SubLevel" && item.value == "StartScreen") {
      // This spacing is copied into each Text read after it.
      spacing = number("spacing");
    } else if (item.section == "Levels/Level/SubLevel/StartScreen") {
      if (item.value == "Text") {
        texts.push_back(ScreenText{attributes["text"], number("x"), number("y"), number("w"),
                                   number("h"), spacing});
      } else if (item.value == "Image") {
        // A missing picture is reported but still listed, with a null image that DrawPanelImage
        // skips.
        Lark::Image* image = ResourceImage(ResourceNameToId(attributes["img"]));
        if (image == nullptr)
          ReportDataError(DataErrorText(panelFile, parser.line, "Image",
                                        "no loaded image \"" + attributes["img"] + "\""));
        images.push_back(ScreenImage{number("x"), number("y"), number("w"), number("h"), image});
      } else if (item.value == "Button") {
        // A later Button replaces both labels.
        playLabel = attributes["text"];
        saveLabel = attributes["text_save"];
      }
    }
  }
  // A parse error discards everything read, leaving the panel cleared above.
  if (parser.failed) {
    ReportDataRefusal(DataErrorText(panelFile, parser.line, "", parser.GetErrorMessage()));
    return true;
  }
  mTexts = std::move(texts);
  mImages = std::move(images);
  mPlayLabel = playLabel;
  mSaveLabel = saveLabel;
  mPlayX = playX;
  mPlayY = playY;
  return true;
}

void LevelStartPanel::CreateButtons() {
  if (mApp == nullptr)
    return;
  // Without a board the buttons are created with no listener.
  Lark::ButtonListener* listener = mBoard != nullptr ? mBoard->GetPanelButtonListener() : nullptr;
  // The board deletes the buttons these replace when it keeps the new ones.
  mPlayButton = CreatePanelButton(1, listener, mPlayLabel, static_cast<int>(mPlayX),
                                  static_cast<int>(mPlayY));
  mSaveButton = CreatePanelButton(2, listener, mSaveLabel, static_cast<int>(mSaveX),
                                  static_cast<int>(mSaveY));
  if (mBoard != nullptr) {
    mBoard->KeepPanelButton(1, mPlayButton);
    mBoard->KeepPanelButton(2, mSaveButton);
  }
}

std::string LevelStartPanel::ShownText(const ScreenText& item) const {
  return ReplacePlaceholder(ReplacePlaceholder(item.text, "[%BAKER_GOAL]", mBakerGoal),
                            "[%MASTER_BAKER_GOAL]", mMasterGoal);
}

void LevelStartPanel::Update() {
  switch (mFade.mState) {
  case LevelPanelFade::kDimmingIn:
    // The buttons are created on the one update the dim-in ends.
    if (mFade.Update())
      CreateButtons();
    break;
  case LevelPanelFade::kShowing:
    // Made visible on each update while showing, not only once.
    if (mPlayButton != nullptr)
      mPlayButton->SetVisible(true);
    // The career can be saved before the day, into a slot that starts it again.
    if (mSaveButton != nullptr)
      mSaveButton->SetVisible(true);
    break;
  case LevelPanelFade::kLeaving:
    for (Lark::ButtonWidget* button : {mPlayButton, mSaveButton})
      if (button != nullptr)
        button->SetVisible(false);
    mDimOut.Step();
    // The board deletes the panel as the day starts: nothing may follow this call.
    if (mDimOut.IsExpired() && mApp != nullptr && mBoard != nullptr)
      mBoard->StartPlay();
    break;
  }
}

void LevelStartPanel::Draw(Lark::Graphics* g, Lark::Widget* host) const {
  // mFade draws the held dimming while dimming in and showing and nothing while leaving, where the
  // dim-out below takes over.
  mFade.Draw(g);
  if (mFade.mState == LevelPanelFade::kShowing) {
    for (const ScreenImage& image : mImages)
      DrawPanelImage(g, image);
    for (const ScreenText& text : mTexts)
      DrawPanelText(g, host, text, ShownText(text));
  } else if (mFade.mState == LevelPanelFade::kLeaving) {
    mDimOut.Draw(g);
  }
}
