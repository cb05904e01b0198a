#include "game/vizare/Gnome.h"

#include "game/base/GameHelpers.h"
#include "game/data/GnomeKind.h"
#include "game/vizare/machines/Equipment.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <algorithm>
#include <cmath>

namespace {

// A strip image's cel height; 0 for a strip without rows.
int CelHeight(const Lark::Image* image) {
  if (!image || image->mNumRows <= 0)
    return 0;
  return image->GetHeight() / image->mNumRows;
}

} // namespace

Gnome::Gnome() = default;

Gnome::Gnome(const GnomeKind& kind)
    : mImage(kind.mImage), mOffset(kind.mOffset), mScale(kind.mScale), mTimings(kind.mTimings),
      mSequences(kind.mSequences), mName(kind.mName), mId(kind.mId), mGuid(kind.mGuid),
      mTargetType(kind.mTargetType), mStealFrame(kind.mStealFrame),
      mAvatarSmack(kind.mAvatarSmack) {}

Gnome::~Gnome() = default;

void Gnome::AttachTo(Equipment* machine) {
  if (!machine || machine->mGnome)
    return;
  float x = float(machine->mGlobalRect.mX) + mOffset[0].first;
  float y = float(machine->mGlobalRect.mY) + mOffset[0].second;
  // A cake oven's main part is its whole rectangle; the others sit their main part apart.
  if (machine->mType != EquipmentType::ZeriOven) {
    x += float(machine->mMainRect.mX);
    y += float(machine->mMainRect.mY);
  }
  mRect.mX = int(std::trunc(x));
  mRect.mY = int(std::trunc(y));
  mRect.mWidth = mImage[0] ? mImage[0]->GetWidth() : 0;
  mRect.mHeight = CelHeight(mImage[0]);
  machine->mGnome = this;
  mMachine = machine;
}

void Gnome::StepFrame() {
  if (FrameDuration(mState, mFrame) < mFrameTimer) {
    mFrame += 1;
    mFrameTimer = 0;
  }
}

void Gnome::Update(float dt, std::vector<Zeri*>& cakesInPlay) {
  mFrameTimer += dt;
  mLifeTime -= dt;
  if (mSmacked) {
    if (mState != 1) {
      mSmackDelay -= dt;
      if (mSmackDelay < 0) {
        mState = 1;
        mRect.mWidth = mImage[1] ? mImage[1]->GetWidth() : 0;
        mRect.mHeight = CelHeight(mImage[1]);
        mSmackDelay = 0;
        mFrame = 0;
        mFrameTimer = 0;
      }
    }
    // A smacked gnome neither leaves nor steals.
    StepFrame();
    return;
  }
  if (mMachine && !mMachine->mZeri && mFrame >= Rows(mState)) {
    mLeaving = true;
    mLifeTime = 0;
  }
  if (mLifeTime < 0) {
    mLeaving = true;
    mLifeTime = 0;
  }
  if (mMachine && mMachine->mZeri && mFrame == mStealFrame) {
    // The theft costs and pays nothing; the cake is simply gone.
    Equipment::RemoveZeri(cakesInPlay, mMachine->mZeri);
    mMachine->mZeri = nullptr;
  }
  StepFrame();
}

void Gnome::Draw(Lark::Graphics* g) const {
  Lark::Image* image = mImage[size_t(std::clamp(mState, 0, kStates - 1))];
  if (!g || !image || Rows(mState) <= 0)
    return;
  g->DrawImageCell(image, mRect, CurrentCel());
}

bool Gnome::HitTest(float x, float y) const {
  return PointInRect(mRect.mX, mRect.mY, mRect.mWidth, mRect.mHeight, x, y);
}

float Gnome::FrameDuration(int state, int frame) const {
  if (state < 0 || state >= kStates)
    return 0;
  float seconds = 0.1f;
  for (const FrameTiming& timing : mTimings[size_t(state)])
    if (timing.mFrameStart <= frame && frame < timing.mFrameEnd)
      seconds = timing.mSecondsPerFrame;
  return seconds;
}

int Gnome::Rows(int state) const {
  if (state < 0 || state >= kStates || !mImage[size_t(state)])
    return 0;
  return std::max(mImage[size_t(state)]->mNumRows, 0);
}

int Gnome::CurrentCel() const {
  const int rows = Rows(mState);
  if (rows <= 0)
    return 0;
  // Past the end the last frame stays on show until the gnome leaves.
  int step = std::max(mFrame, 0);
  const std::vector<int>& sequence = mSequences[size_t(std::clamp(mState, 0, kStates - 1))];
  if (!sequence.empty()) {
    step = std::min(step, int(sequence.size()) - 1);
    // Stored last entry first: entry f of the file is at the back minus f.
    step = sequence[sequence.size() - 1 - size_t(step)];
  }
  return std::clamp(rows - 1 - step, 0, rows - 1);
}
