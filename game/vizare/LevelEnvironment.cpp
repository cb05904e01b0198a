/*
 * Owns and runs the room of a day. Load reads an environment file into mFile, and Build turns its
 * definitions into heap-allocated machines and render layers. ApplyUpgrades edits mFile and builds
 * again, so earlier machines are deleted each time. Every frame, Update steps the machines,
 * gathers their gnomes and finishes fresh cakes. Draw then walks the layers, drawing each picture,
 * its animations and the machines listed for it, while the point queries search mObjects in list
 * order. Layers hold pointers into mObjects without owning them, so a machine removed from the
 * room must also leave every layer.
 */
#include "game/vizare/LevelEnvironment.h"

#include "game/vizare/Customer.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/GameData.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/CustomerManager.h"
#include "game/vizare/Gnome.h"
#include "game/vizare/Heroine.h"
#include "game/vizare/ImageAnimation.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/machines/CookieOven.h"
#include "game/vizare/machines/EquipmentFactory.h"
#include "game/vizare/machines/FormShelf.h"
#include "game/vizare/machines/TVSet.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <algorithm>
#include <cmath>

namespace {

const Lark::Color kOpaqueWhite(255, 255, 255, 255);

// Returns null when there is no host or the host has no current board, and callers then skip the
// board work.
CareerBoard* CurrentBoard() {
  GameHost* host = GetGameHost();
  return host ? host->GetCurrentBoard() : nullptr;
}

bool InRect(const Lark::Rect& r, float x, float y) {
  return PointInRect(r.mX, r.mY, r.mWidth, r.mHeight, x, y);
}

// A form's rectangle in the scene: relative to its machine's global rectangle.
bool InForm(const Equipment* machine, const Form* form, float x, float y) {
  // Form rectangles are stored relative to their machine, so the machine's unscaled global origin
  // is added. The view's offset and scale are not applied here.
  return PointInRect(form->mRect.mX + machine->mGlobalRect.mX,
                     form->mRect.mY + machine->mGlobalRect.mY, form->mRect.mWidth,
                     form->mRect.mHeight, x, y);
}

// When forms overlap, the first one in the machine's list wins.
Form* FormUnder(const Equipment* machine, float x, float y) {
  for (Form* form : machine->mForms)
    if (InForm(machine, form, x, y))
      return form;
  return nullptr;
}

bool HasShelves(const Equipment* machine) {
  return machine->mType == EquipmentType::CookieOven ||
         machine->mType == EquipmentType::DisplayCase;
}

// A null catalogue makes this do nothing. Otherwise the cake, frost and decoration ids are added
// in the order the file lists them.
void AddOffers(ZeriCatalog* catalog, const EnvironmentFile& file) {
  if (!catalog)
    return;
  for (int id : file.mOfferedCakes)
    catalog->AddOfferedZeriId(id);
  for (int id : file.mOfferedFrosts)
    catalog->AddOfferedFrostId(id);
  for (int id : file.mOfferedDecorations)
    catalog->AddOfferedDecorationId(id);
}

} // namespace

BackgroundImage::~BackgroundImage() {
  for (ImageAnimation* animation : mAnimations)
    delete animation;
}

LevelEnvironment::LevelEnvironment() = default;

LevelEnvironment::~LevelEnvironment() { Clear(); }

// Each machine is deleted with its forms and the cake it holds. mGnomes is only cleared, because
// its gnomes belong to the deleted machines. Layers delete their own animations in their
// destructor.
void LevelEnvironment::Clear() {
  for (Equipment* machine : mObjects) {
    for (Form* form : machine->mForms)
      delete form;
    machine->mForms.clear();
    // A cake standing in a machine belongs to nobody else.
    if (machine->mZeri) {
      delete machine->mZeri;
      machine->mZeri = nullptr;
    }
    delete machine;
  }
  mObjects.clear();
  for (BackgroundImage* layer : mLayers)
    delete layer;
  mLayers.clear();
  mGnomes.clear();
}

void LevelEnvironment::Build() {
  // Build always starts from an empty room, so calling it again after new definitions or upgrades
  // does not duplicate machines.
  Clear();
  for (const EquipmentDefinition& definition : mFile.mObjects)
    mObjects.push_back(CreateMachine(definition));
  for (const BackgroundImageDefinition& definition : mFile.mLayers) {
    auto* layer = new BackgroundImage;
    layer->mImage = ResourceImage(definition.mImage);
    layer->mX = definition.mX;
    layer->mY = definition.mY;
    layer->mFlash = definition.mFlash;
    for (const ImageAnimationDefinition& animation : definition.mAnimations)
      layer->mAnimations.push_back(ImageAnimation::FromDefinition(animation));
    // An index outside the list, or one naming a machine that was not created, is skipped. For
    // example, index 3 with two machines adds nothing.
    for (int index : definition.mObjects)
      if (index >= 0 && size_t(index) < mObjects.size() && mObjects[size_t(index)])
        layer->mObjects.push_back(mObjects[size_t(index)]);
    mLayers.push_back(layer);
  }
  // Null entries are dropped from the owned list only after every layer has resolved its indices.
  std::erase(mObjects, nullptr);
}

bool LevelEnvironment::Load(const std::string& fileName, bool registerOffers) {
  GameHost* host = GetGameHost();
  GameData* data = host ? host->GetGameData() : nullptr;
  // Without game data, a default-constructed ConfigSource is used.
  if (data)
    return Load(data->GetConfig(), fileName, registerOffers);
  return Load(ConfigSource(), fileName, registerOffers);
}

bool LevelEnvironment::Load(const ConfigSource& config, const std::string& fileName,
                            bool registerOffers) {
  // On a failed read nothing below runs: the offers do not change and the room is not rebuilt.
  if (!mFile.Load(fileName, config))
    return false;
  if (registerOffers) {
    // The room replaces whatever the previous day offered, so no order asks for a layer
    // that no machine here makes.
    if (mCatalog)
      mCatalog->ClearAvailable();
    AddOffers(mCatalog, mFile);
  }
  Build();
  return true;
}

void LevelEnvironment::ApplyUpgrades(const std::vector<OwnedUpgrade>& upgrades,
                                     const UpgradesFile& file, bool registerOffers) {
  AvatarUpgrade avatar;
  // mFile fills in avatar with what the upgrades give the heroine. The room is then rebuilt from
  // the changed definitions, which deletes the old machines and any cakes they held.
  mFile.ApplyUpgrades(upgrades, file, registerOffers, &avatar);
  if (mHeroine)
    mHeroine->ApplyAvatarUpgrade(avatar);
  if (registerOffers)
    AddOffers(mCatalog, mFile);
  Build();
}

void LevelEnvironment::Update(float dt, std::vector<Zeri*>& cakesInPlay) {
  // The gnome list is rebuilt each frame from the machines that currently have a gnome.
  mGnomes.clear();
  for (Equipment* machine : mObjects) {
    machine->Update(cakesInPlay, dt);
    if (machine->mGnome)
      mGnomes.push_back(machine->mGnome);
    switch (machine->mType) {
    case EquipmentType::CookieOven: {
      // Cakes the oven has just set on its slots get their cookie layer now.
      bool fresh = false;
      for (Form* form : machine->mForms)
        if (auto* shelf = dynamic_cast<FormShelf*>(form))
          if (shelf->mZeri && shelf->mZeri->mLayers.empty())
            fresh = true;
      // A shelf cake with no layers yet counts as fresh, and one Start call covers every such
      // shelf.
      if (fresh)
        machine->Start(0, mCatalog);
      break;
    }
    case EquipmentType::ZeriOven:
      // A bare cake in a cake oven is started with the oven's current work kind, which gives it
      // its first layer.
      if (machine->mZeri && machine->mZeri->mLayers.empty())
        machine->Start(machine->mWorkKind, mCatalog);
      break;
    case EquipmentType::TVSet: {
      auto* tv = static_cast<TVSet*>(machine);
      // The bonus is cleared even when no board is current, so each programme is applied at most
      // once and may be dropped.
      if (!tv->mPendingBonus.empty()) {
        if (CareerBoard* board = CurrentBoard())
          board->mCustomers.ApplyBonus(0, tv->mPendingBonus);
        tv->mPendingBonus.clear();
      }
      break;
    }
    default:
      break;
    }
  }
  // Animations advance only when both offsets are zero. An offset on either axis alone already
  // freezes them.
  if (mOffsetX == 0 && mOffsetY == 0)
    for (BackgroundImage* layer : mLayers)
      for (ImageAnimation* animation : layer->mAnimations)
        animation->Update(dt);
  // The flashing layers, animations and machines pulse and blink with the board's intro.
  if (CareerBoard* board = CurrentBoard()) {
    // While a board is current, this overwrites the layer and animation alpha and the blink phase
    // of layer-listed machines every frame.
    for (BackgroundImage* layer : mLayers) {
      layer->mAlpha = board->mPulseAlpha;
      for (ImageAnimation* animation : layer->mAnimations)
        animation->mAlpha = board->mPulseAlpha;
      for (Equipment* machine : layer->mObjects)
        machine->mBlinkPhase = board->mBlinkPhase;
    }
  }
}

bool LevelEnvironment::CoversBoard(int width, int height) const {
  // Only a non-flashing first layer with a picture can cover the board. Otherwise the area beneath
  // still has to be drawn.
  if (mLayers.empty() || !mLayers[0]->mImage || mLayers[0]->mFlash)
    return false;
  const BackgroundImage* layer = mLayers[0];
  const int x = int(std::floor(float(layer->mX) * mScaleX + float(mOffsetX) + 0.5f));
  const int y = int(std::floor(float(layer->mY) * mScaleY + float(mOffsetY) + 0.5f));
  // Sizes are rounded as Draw rounds them and must equal the picture's own size. For example, an
  // 800-wide picture gives 800 at scale 1.0 but 792 at scale 0.99.
  const int w = int(std::floor(float(layer->mImage->GetWidth()) * mScaleX + 0.5f));
  const int h = int(std::floor(float(layer->mImage->GetHeight()) * mScaleY + 0.5f));
  return w == layer->mImage->GetWidth() && h == layer->mImage->GetHeight() &&
         CoversOpaquely(layer->mImage, x, y, width, height);
}

void LevelEnvironment::Draw(Lark::Graphics* g, const LayerCallback& perLayer) {
  // A shifted view skips the pictures of flashing layers and any tinted animations.
  const bool shifted = IsShifted();
  for (size_t i = 0; i < mLayers.size(); ++i) {
    BackgroundImage* layer = mLayers[i];
    // A flashing layer draws with tinting on and its mAlpha as the colour's alpha. The state is
    // reset to opaque white afterwards so later layers draw untinted.
    if (layer->mFlash) {
      g->SetTintImages(true);
      g->SetColor(Lark::Color(255, 255, 255, layer->mAlpha));
    }
    if (layer->mImage && !(shifted && layer->mFlash)) {
      // Adding 0.5 before the floor rounds to the nearest pixel. For example, mX 100 at scale 0.5
      // with offset 10 gives 60.
      const int x = int(std::floor(float(layer->mX) * mScaleX + float(mOffsetX) + 0.5f));
      const int y = int(std::floor(float(layer->mY) * mScaleY + float(mOffsetY) + 0.5f));
      const int w = int(std::floor(float(layer->mImage->GetWidth()) * mScaleX + 0.5f));
      const int h = int(std::floor(float(layer->mImage->GetHeight()) * mScaleY + 0.5f));
      DrawImageFitted(g, layer->mImage, Lark::Rect(x, y, w, h),
                      Lark::Rect(0, 0, layer->mImage->GetWidth(), layer->mImage->GetHeight()));
    }
    if (layer->mFlash) {
      g->SetTintImages(false);
      g->SetColor(kOpaqueWhite);
    }
    for (ImageAnimation* animation : layer->mAnimations) {
      // In a shifted view, each animation receives the view's offset and scale before it draws.
      if (shifted) {
        animation->mOffsetX = mOffsetX;
        animation->mOffsetY = mOffsetY;
        animation->mScaleX = mScaleX;
        animation->mScaleY = mScaleY;
      }
      if (!(shifted && animation->mTinted))
        animation->Draw(g);
    }
    for (Equipment* machine : layer->mObjects)
      machine->Draw(g, mOffsetX, mOffsetY, mScaleX, mScaleY);
    // The callback runs after the layer's machines, letting the owner draw figures between layers.
    if (perLayer)
      perLayer(int(i), g);
  }
}

void LevelEnvironment::DrawForeground(Lark::Graphics* g) {
  if (mLayers.empty())
    return;
  const BackgroundImage* layer = mLayers.back();
  if (!layer->mImage)
    return;
  // Unlike Draw, these casts truncate toward zero instead of rounding.
  DrawImageFitted(g, layer->mImage,
                  Lark::Rect(int(float(layer->mX) * mScaleX + float(mOffsetX)),
                             int(float(layer->mY) * mScaleY + float(mOffsetY)),
                             int(float(layer->mImage->GetWidth()) * mScaleX),
                             int(float(layer->mImage->GetHeight()) * mScaleY)),
                  Lark::Rect(0, 0, layer->mImage->GetWidth(), layer->mImage->GetHeight()));
}

bool LevelEnvironment::HeroineInFrontOfForeground() const {
  if (!mHeroine || mLayers.empty() || !mLayers.back()->mImage)
    return false;
  // She counts as standing on layer 0 at y 420 or above, and on layer 1 below it. She is in front
  // when that index reaches the last layer: with one layer always, with two only below 420, with
  // three or more never.
  const int heroineLayer = mHeroine->mY <= 420 ? 0 : 1;
  return heroineLayer >= int(mLayers.size()) - 1;
}

void LevelEnvironment::DrawHeroineInFront(Lark::Graphics* g,
                                          const std::vector<Customer*>& customers) {
  if (!HeroineInFrontOfForeground())
    return;
  mHeroine->Draw(g);
  // Customers are walked from the end of the list, and only those lower on screen than her are
  // drawn again over her.
  for (auto it = customers.rbegin(); it != customers.rend(); ++it)
    if ((*it)->mY > mHeroine->mY)
      (*it)->Draw(g);
  const int feet = int(mHeroine->mY);
  g->PushState();
  // The clip keeps the band from her feet to the bottom of an 800 by 600 area. At feet 450 the
  // band is 150 pixels tall, so only the foreground below her feet covers her.
  g->IntersectClip(0, feet, 800, 600 - feet);
  DrawForeground(g);
  g->PopState();
}

void LevelEnvironment::SetDaylight(float dayLength) {
  // The negated test also rejects NaN.
  if (!(dayLength > 0))
    return;
  for (BackgroundImage* layer : mLayers)
    for (ImageAnimation* animation : layer->mAnimations)
      if (animation->mAnimKind == "daylight") {
        // Each daylight animation's period becomes the whole day, and it restarts from zero
        // elapsed with its timing at half the period.
        animation->mPeriod = dayLength;
        animation->mElapsed = 0;
        animation->mTiming = animation->mPeriod / 2;
      }
}

bool LevelEnvironment::HasMachineOfType(int type) const {
  for (const Equipment* machine : mObjects)
    if (int(machine->mType) == type)
      return true;
  return false;
}

void LevelEnvironment::OpenDoors() {
  for (BackgroundImage* layer : mLayers)
    for (ImageAnimation* animation : layer->mAnimations)
      if (animation->mAnimKind == "door" && animation->mElapsed == 0) {
        animation->mElapsed = animation->mPeriod;
        // The period is split over twice the count: a period of 2 with a count of 2 gives 0.5. A
        // count below 1 gives 1, which avoids dividing by zero.
        animation->mTiming =
            animation->mCount < 1 ? 1.0f : animation->mPeriod / float(2 * animation->mCount);
      }
}

Lark::Rect LevelEnvironment::ScaledRect(const Equipment* machine) const {
  const Lark::Rect& r = machine->mGlobalRect;
  // The view's scale and offset are applied, and each value is truncated toward zero.
  return Lark::Rect(int(float(r.mX) * mScaleX + float(mOffsetX)),
                    int(float(r.mY) * mScaleY + float(mOffsetY)), int(float(r.mWidth) * mScaleX),
                    int(float(r.mHeight) * mScaleY));
}

Equipment* LevelEnvironment::ObjectAt(float x, float y) {
  // The first pass prefers a machine whose slot is under the point. It tests the scaled rectangle
  // but uses unscaled slot coordinates. The second pass takes any machine whose scaled rectangle
  // holds the point.
  for (Equipment* machine : mObjects)
    if (InRect(ScaledRect(machine), x, y) && FormUnder(machine, x, y))
      return machine;
  for (Equipment* machine : mObjects)
    if (InRect(ScaledRect(machine), x, y))
      return machine;
  return nullptr;
}

Form* LevelEnvironment::FormAt(float x, float y) {
  for (Equipment* machine : mObjects) {
    // Unlike ObjectAt, this tests the unscaled global rectangle.
    if (!InRect(machine->mGlobalRect, x, y))
      continue;
    // Slots are searched only in machines holding a cake, cookie ovens and display cases. Other
    // machines under the point are passed over.
    if (machine->mZeri || HasShelves(machine))
      if (Form* form = FormUnder(machine, x, y))
        return form;
  }
  return nullptr;
}

Form* LevelEnvironment::SlotAt(const Equipment* machine, float x, float y) {
  return machine ? FormUnder(machine, x, y) : nullptr;
}

Equipment* LevelEnvironment::GnomeOwnerAt(float x, float y) {
  // Smacked gnomes are passed over. mGnomes is filled by Update, so nothing is found before the
  // first update.
  for (Gnome* gnome : mGnomes)
    if (gnome->HitTest(x, y) && !gnome->IsSmacked())
      return gnome->mMachine;
  return nullptr;
}

bool LevelEnvironment::StartAt(float x, float y) {
  for (Equipment* machine : mObjects) {
    // Only a machine holding a cake can be started. The first one whose slot is under the point
    // runs with that slot's kind.
    if (!machine->mZeri || !InRect(machine->mGlobalRect, x, y))
      continue;
    if (Form* form = FormUnder(machine, x, y)) {
      machine->Start(form->mKind, mCatalog);
      return true;
    }
  }
  return false;
}

void LevelEnvironment::UpdateHover(float x, float y) {
  // Every form's hover flag is recomputed, so the one under the point is set and all the others
  // are cleared.
  for (Equipment* machine : mObjects)
    for (Form* form : machine->mForms)
      form->mHover = InForm(machine, form, x, y);
}

void LevelEnvironment::ClearSelectionAt(float x, float y) {
  for (Equipment* machine : mObjects) {
    if (!InRect(machine->mGlobalRect, x, y))
      continue;
    bool anyForm = false;
    for (Form* form : machine->mForms)
      if (InForm(machine, form, x, y)) {
        form->mSelected = false;
        anyForm = true;
      }
    // A machine loses its clicked state only when the point hits its rectangle but none of its
    // forms.
    if (!anyForm)
      machine->mClicked = false;
  }
}

void LevelEnvironment::ClearAllSelections() {
  for (Equipment* machine : mObjects) {
    for (Form* form : machine->mForms)
      form->mSelected = false;
    machine->mClicked = false;
  }
}

void LevelEnvironment::PruneUnavailable() {
  std::vector<Equipment*> kept;
  for (Equipment* machine : mObjects) {
    // Machines at upgrade step 1 or more stay. The rest are deleted together with their forms and
    // the cake they hold.
    if (machine->mUpgradeStep >= 1) {
      kept.push_back(machine);
      continue;
    }
    // Out of every layer that draws it, so no layer keeps a dangling pointer.
    for (BackgroundImage* layer : mLayers)
      std::erase(layer->mObjects, machine);
    for (Form* form : machine->mForms)
      delete form;
    machine->mForms.clear();
    delete machine->mZeri;
    machine->mZeri = nullptr;
    delete machine;
  }
  mObjects = std::move(kept);
  if (!mCatalog)
    return;
  // The offered cakes are rebuilt from scratch: first the form kinds of each remaining cake oven,
  // then the last type index, for example 4 when the catalogue has five types.
  mCatalog->mOfferedCakes.clear();
  for (Equipment* machine : mObjects)
    if (machine->mType == EquipmentType::ZeriOven)
      for (Form* form : machine->mForms)
        mCatalog->AddOfferedZeriId(form->mKind);
  // With no types in the catalogue, no extra id is added.
  if (!mCatalog->mTypes.empty())
    mCatalog->AddOfferedZeriId(int(mCatalog->mTypes.size()) - 1);
}

void LevelEnvironment::MoveCasesAndTrashFirst() {
  for (size_t i = 0; i < mObjects.size(); ++i)
    if (mObjects[i]->mType == EquipmentType::DisplayCase ||
        mObjects[i]->mType == EquipmentType::Trash)
      std::swap(mObjects[0], mObjects[i]);
}

void LevelEnvironment::EnableAll() {
  for (Equipment* machine : mObjects)
    machine->mRunning = true;
}

// Retired animations are deleted, and the rest are kept in their original order.
void LevelEnvironment::PurgeRetiredAnimations() {
  for (BackgroundImage* layer : mLayers) {
    std::vector<ImageAnimation*> kept;
    for (ImageAnimation* animation : layer->mAnimations) {
      if (animation->mRetired)
        delete animation;
      else
        kept.push_back(animation);
    }
    layer->mAnimations = std::move(kept);
  }
}

std::vector<Zeri*> LevelEnvironment::CollectDisplayedCakes() const {
  // The pointers are copied, and the cakes stay on their shelves.
  std::vector<Zeri*> cakes;
  for (const Equipment* machine : mObjects)
    if (machine->mType == EquipmentType::DisplayCase)
      for (const Form* form : machine->mForms)
        if (auto* shelf = dynamic_cast<const FormShelf*>(form); shelf && shelf->mZeri)
          cakes.push_back(shelf->mZeri);
  return cakes;
}

std::vector<Zeri*> LevelEnvironment::CollectLeftoverCakes() const {
  std::vector<Zeri*> cakes;
  for (const Equipment* machine : mObjects) {
    // Display cases contribute their shelf cakes. Frosters, decorations, shelves and cake ovens
    // contribute their single held cake. Every other type, cookie ovens included, contributes
    // nothing.
    switch (machine->mType) {
    case EquipmentType::DisplayCase:
      for (const Form* form : machine->mForms)
        if (auto* shelf = dynamic_cast<const FormShelf*>(form); shelf && shelf->mZeri)
          cakes.push_back(shelf->mZeri);
      break;
    case EquipmentType::Froster:
    case EquipmentType::Decoration:
    case EquipmentType::Shelf:
    case EquipmentType::ZeriOven:
      if (machine->mZeri)
        cakes.push_back(machine->mZeri);
      break;
    default:
      break;
    }
  }
  return cakes;
}

void LevelEnvironment::RemoveZeri(std::vector<Zeri*>& cakes, Zeri* cake) {
  Equipment::RemoveZeri(cakes, cake);
}
