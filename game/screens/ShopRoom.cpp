/*
 * Holds one shop room. Load or LoadTexts reset everything, read the environment definition and an
 * optional upgrades definition, and build one machine per object definition plus the animations of
 * each background layer. ApplyUpgrades adds upgrades to a list, and Refresh rebuilds every machine
 * from a copy of the file with that whole list applied, passing the avatar part to the attached
 * heroine. SetPlacement sets the offset and scale that both Draw and ObjectAt use. The room owns
 * its machines, their forms and its animations, and Clear frees them.
 */
#include "game/screens/ShopRoom.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/vizare/Heroine.h"
#include "game/vizare/ImageAnimation.h"
#include "game/vizare/machines/Equipment.h"
#include "game/vizare/machines/EquipmentFactory.h"
#include "game/vizare/machines/Form.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <cmath>

namespace {

// The forms belong to the machine; the list is emptied so that ApplyDefinition can rebuild it.
void DeleteForms(Equipment* machine) {
  for (Form* form : machine->mForms)
    delete form;
  machine->mForms.clear();
}

// With no host the window counts as active.
bool WindowActive() {
  GameHost* host = GetGameHost();
  return !host || host->IsWindowActive();
}

} // namespace

ShopRoom::~ShopRoom() { Clear(); }

void ShopRoom::Clear() {
  for (Equipment* machine : mObjects) {
    DeleteForms(machine);
    delete machine;
  }
  mObjects.clear();
  for (std::vector<ImageAnimation*>& layer : mAnimations)
    for (ImageAnimation* animation : layer)
      delete animation;
  mAnimations.clear();
}

bool ShopRoom::Load(const ConfigSource& config, const std::string& environmentFile,
                    const std::string& upgradesFile) {
  // Everything is reset, including the applied list, so no upgrades carry over from the previous
  // load.
  Clear();
  mFile = EnvironmentFile();
  mUpgrades = UpgradesFile();
  mApplied.clear();
  bool loaded = mFile.Load(environmentFile, config);
  // The result is false when either file fails, but the room is still built from whatever was
  // read.
  if (!upgradesFile.empty() && !mUpgrades.Load(upgradesFile, config))
    loaded = false;
  Build();
  return loaded;
}

void ShopRoom::LoadTexts(const std::string& environmentText, const std::string& upgradesText) {
  Clear();
  mFile = EnvironmentFile();
  mUpgrades = UpgradesFile();
  mApplied.clear();
  mFile.LoadText(environmentText, "environment");
  if (!upgradesText.empty())
    mUpgrades.LoadText(upgradesText, "upgrades");
  Build();
}

void ShopRoom::Build() {
  // The machines line up by index with mFile.mObjects; Refresh and the layers' object indexes
  // depend on that.
  for (const EquipmentDefinition& definition : mFile.mObjects) {
    Equipment* machine = CreateMachine(definition);
    if (!machine) {
      // Every kind the file reader accepts has a machine; keep the indexes aligned anyway.
      machine = CreateMachine(EquipmentDefinition());
    }
    mObjects.push_back(machine);
  }
  for (const BackgroundImageDefinition& layer : mFile.mLayers) {
    // Every layer gets a list, even an empty one, so that Draw's layer index matches.
    mAnimations.emplace_back();
    for (const ImageAnimationDefinition& animation : layer.mAnimations)
      mAnimations.back().push_back(ImageAnimation::FromDefinition(animation));
  }
}

void ShopRoom::ApplyUpgrades(const std::vector<OwnedUpgrade>& upgrades) {
  // Each upgrade is copied with its flash flag cleared. Entries are never removed, so the list
  // grows with every call.
  for (OwnedUpgrade upgrade : upgrades) {
    upgrade.mFlash = false;
    mApplied.push_back(upgrade);
  }
  Refresh();
}

void ShopRoom::Refresh() {
  // Each refresh starts from the unmodified file, so the applied list does not stack on a
  // definition that was already upgraded.
  EnvironmentFile records = mFile;
  AvatarUpgrade avatar;
  records.ApplyUpgrades(mApplied, mUpgrades, false, &avatar);
  for (size_t i = 0; i < mObjects.size() && i < records.mObjects.size(); ++i) {
    Equipment* machine = mObjects[i];
    // The dimmed flag is kept across ApplyDefinition.
    const bool dimmed = machine->mDimmed;
    DeleteForms(machine);
    machine->ApplyDefinition(records.mObjects[i]);
    machine->mDimmed = dimmed;
  }
  if (mHeroine)
    mHeroine->ApplyAvatarUpgrade(avatar);
}

void ShopRoom::SetPlacement(int x, int y, float scaleX, float scaleY) {
  mOffsetX = x;
  mOffsetY = y;
  mScaleX = scaleX;
  mScaleY = scaleY;
}

void ShopRoom::Draw(Lark::Graphics* g) const {
  for (size_t i = 0; i < mFile.mLayers.size(); ++i) {
    const BackgroundImageDefinition& layer = mFile.mLayers[i];
    // Flashing layers belong to the intro of a day, not to the shop's view.
    Lark::Image* image = ResourceImage(layer.mImage);
    if (image && !layer.mFlash) {
      // Rounds to the nearest pixel: layer x 101 at scale 0.5 with offset 10 gives floor(50.5 + 10
      // + 0.5) = 61.
      const int x =
          static_cast<int>(std::floor(float(layer.mX) * mScaleX + float(mOffsetX) + 0.5f));
      const int y =
          static_cast<int>(std::floor(float(layer.mY) * mScaleY + float(mOffsetY) + 0.5f));
      const int w = static_cast<int>(std::floor(float(image->GetWidth()) * mScaleX + 0.5f));
      const int h = static_cast<int>(std::floor(float(image->GetHeight()) * mScaleY + 0.5f));
      g->DrawImage(image, x, y, w, h);
    }
    if (i < mAnimations.size())
      for (ImageAnimation* animation : mAnimations[i]) {
        // Placement is copied into each animation on every draw.
        animation->mOffsetX = mOffsetX;
        animation->mOffsetY = mOffsetY;
        animation->mScaleX = mScaleX;
        animation->mScaleY = mScaleY;
        // Tinted animations are not drawn in the shop.
        if (!animation->mTinted)
          animation->Draw(g);
      }
    for (int index : layer.mObjects)
      if (index >= 0 && size_t(index) < mObjects.size())
        mObjects[size_t(index)]->Draw(g, mOffsetX, mOffsetY, mScaleX, mScaleY);
  }
}

Equipment* ShopRoom::ObjectAt(float x, float y) const {
  if (!WindowActive())
    return nullptr;
  // Tests the point against the machine's rect after placement.
  auto scaledHolds = [&](const Equipment* machine) {
    const Lark::Rect& r = machine->mGlobalRect;
    return PointInRect(static_cast<int>(float(r.mX) * mScaleX + float(mOffsetX)),
                       static_cast<int>(float(r.mY) * mScaleY + float(mOffsetY)),
                       static_cast<int>(float(r.mWidth) * mScaleX),
                       static_cast<int>(float(r.mHeight) * mScaleY), x, y);
  };
  // The first pass needs the point inside one of the forms as well, tested unplaced at the global
  // rect plus the form's offset; the second pass takes the first machine whose placed rect holds
  // the point.
  for (Equipment* machine : mObjects) {
    if (!scaledHolds(machine))
      continue;
    for (const Form* form : machine->mForms)
      if (PointInRect(machine->mGlobalRect.mX + form->mRect.mX,
                      machine->mGlobalRect.mY + form->mRect.mY, form->mRect.mWidth,
                      form->mRect.mHeight, x, y))
        return machine;
  }
  for (Equipment* machine : mObjects)
    if (scaledHolds(machine))
      return machine;
  return nullptr;
}
