/*
 * Steps the dim-in only while dimming in, turns to showing on the one update it expires, and keeps
 * drawing the dimmed board until leaving.
 */
#include "game/vizare/LevelPanelFade.h"

LevelPanelFade::LevelPanelFade() { mDimIn.mMusic = false; }

void LevelPanelFade::DefinitionRead() { mDimIn.mEndAlpha = kPanelAlpha; }

bool LevelPanelFade::Update() {
  if (mState != kDimmingIn)
    return false;
  mDimIn.Step();
  if (!mDimIn.IsExpired())
    return false;
  mState = kShowing;
  return true;
}

void LevelPanelFade::Draw(Lark::Graphics* g) const {
  if (mState != kLeaving)
    mDimIn.Draw(g);
}
