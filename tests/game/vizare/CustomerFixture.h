// What the customer tests share: named recording pictures for a customer kind and the
// customer resources, distinct sound ids, a small cake catalogue and a fake board.
#pragma once

#include "game/base/ResourceIds.h"
#include "game/data/CustomerKind.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/CustomerBoard.h"
#include "game/vizare/Zeri.h"
#include "tests/game/base/FakeGameHost.h"
#include "tests/support/RecordingImage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace customertest {

using Lark::RecordingImage;

// The screen every test draws on; it names the pictures it knows.
class Pictures {
public:
  Pictures() : mScreen(800, 600) {}
  // A picture of that size, named for the screen's records.
  RecordingImage* Make(const std::string& name, int width, int height, int rows = 1, int cols = 1) {
    auto image = std::make_unique<RecordingImage>(width, height);
    image->mNumRows = rows;
    image->mNumCols = cols;
    mScreen.SetName(image.get(), name);
    mImages.push_back(std::move(image));
    return mImages.back().get();
  }
  RecordingImage mScreen;
  std::vector<std::unique_ptr<RecordingImage>> mImages;
};

// Installs pictures and distinct sound ids into the resource globals the customers use, and
// a fake game host; restores the globals afterwards.
class CustomerResources {
public:
  CustomerResources() {
    SetImage(Res::IMAGE_CIRCLE, "circle", 100, 100);
    SetImage(Res::IMAGE_CIRCLE_HL, "circle_hl", 100, 100);
    SetImage(Res::IMAGE_BOX_TOP, "box_top", 210, 60);
    SetImage(Res::IMAGE_BOX_BOTTOM, "box_bottom", 50, 20);
    SetImage(Res::IMAGE_MONEY, "money", 30, 20);
    SetImage(Res::IMAGE_MONEY_FL, "money_fl", 30, 20);
    SetImage(Res::IMAGE_CUST_PUFF_HAPPY, "puff_happy", 100, 500);
    SetImage(Res::IMAGE_CUST_PUFF_ANGRY, "puff_angry", 100, 500);
    int id = 100;
    for (int* sound :
         {&Res::SOUND_POP, &Res::SOUND_WRAP, &Res::SOUND_CUSTOMER_EAT, &Res::SOUND_CUSTOMER_HAPPY,
          &Res::SOUND_CUSTOMER_HAPPYLEAVING, &Res::SOUND_CUSTOMER_LOST,
          &Res::SOUND_CUSTOMER_ARRIVES, &Res::SOUND_WRONG_ZERI, &Res::SOUND_CUSTOMER_ANGRY}) {
      mSounds.push_back({sound, *sound});
      *sound = id++;
    }
  }
  ~CustomerResources() {
    for (auto& [global, old] : mImageGlobals)
      *global = old;
    for (auto& [global, old] : mSounds)
      *global = old;
  }
  CustomerResources(const CustomerResources&) = delete;
  CustomerResources& operator=(const CustomerResources&) = delete;

  // How often the sound was played.
  int Played(int sound) const {
    int n = 0;
    for (int s : mHost.mSounds)
      n += s == sound;
    return n;
  }

  Pictures mPictures;
  gametest::FakeGameHost mHost;

private:
  void SetImage(Lark::Image*& global, const std::string& name, int width, int height) {
    mImageGlobals.push_back({&global, global});
    global = mPictures.Make(name, width, height);
  }
  std::vector<std::pair<Lark::Image**, Lark::Image*>> mImageGlobals;
  std::vector<std::pair<int*, int>> mSounds;
};

// A kind with four-row strips of 40 x 400 (cels 40 x 100), patience 10, four of five hearts.
inline CustomerKind MakeKind(Pictures& pictures, int id = 0) {
  CustomerKind kind;
  kind.mName = "Kind" + std::to_string(id);
  kind.mId = id;
  kind.mGuid = "kind" + std::to_string(id);
  kind.mMaxHearts = 5;
  kind.mStartHearts = 4;
  kind.mPatience = 10;
  kind.mTip = 2;
  kind.mCookieHearts = 1;
  kind.mMenuHearts = 1;
  kind.mMenuTime = 2.0f;
  kind.mMood = kind.mPatience * (kind.mStartHearts + 1) - 0.01f;
  const char* states[] = {"normal", "menu", "happy", "bored", "eat"};
  for (int s = 0; s < kCustomerStates; ++s) {
    kind.mStrips[size_t(s)].mImage = pictures.Make(kind.mName + "_" + states[s], 40, 400, 4);
    kind.mStrips[size_t(s)].mRows = 4;
    kind.mStrips[size_t(s)].mCols = 1;
    kind.mStrips[size_t(s)].mScale = 1.0f;
  }
  kind.mHearts.mSlotImages[0] = pictures.Make(kind.mName + "_heart", 20, 20, 1);
  kind.mHearts.mSlotImages[1] = pictures.Make(kind.mName + "_heart_in", 20, 160, 8);
  kind.mHearts.mSlotImages[2] = pictures.Make(kind.mName + "_heart_out", 20, 160, 8);
  kind.mHearts.mSlotImages[3] = pictures.Make(kind.mName + "_heart_flyin", 20, 160, 8);
  kind.mHearts.mSlotImages[4] = pictures.Make(kind.mName + "_heart_flyout", 20, 160, 8);
  return kind;
}

// Three cake types, each with a base (full and small picture), three frostings and two
// decorations, all with pictures of their own. Every type, frosting and decoration is offered.
class Cakes {
public:
  explicit Cakes(Pictures& pictures, std::vector<int> offered = {0, 1, 2}) {
    for (int t = 0; t < 3; ++t) {
      auto type = std::make_unique<ZeriType>();
      type->mId = t;
      type->mName = "cake" + std::to_string(t);
      std::string name = "c" + std::to_string(t);
      type->mBases.push_back(Part(pictures, name + "base", 0, 100, 40, 30));
      for (int f = 0; f < 3; ++f)
        type->mFrosts.push_back(Part(pictures, name + "frost" + std::to_string(f), f, 100, 20, 10));
      for (int d = 0; d < 2; ++d)
        type->mDecorations.push_back(
            Part(pictures, name + "deco" + std::to_string(d), d, 50, 30, 20));
      mCatalog.mTypes.push_back(std::move(type));
    }
    for (int id : offered)
      mCatalog.AddOfferedZeriId(id);
    for (int f = 0; f < 3; ++f)
      mCatalog.AddOfferedFrostId(f);
    for (int d = 0; d < 2; ++d)
      mCatalog.AddOfferedDecorationId(d);
  }
  ZeriCatalog mCatalog;

private:
  static ZeriPart Part(Pictures& pictures, const std::string& name, int id, int width, int height,
                       int stacking) {
    ZeriPart part;
    part.mId = id;
    part.mImage = pictures.Make(name, width, height);
    part.mImageSm = pictures.Make(name + "_sm", width / 2, height / 2);
    part.mHeight = stacking;
    part.mHeightSm = stacking / 2;
    return part;
  }
};

// The names of a cake's layer pictures, bottom up ("c0base c0frost2 c0deco1").
inline std::string Layers(const Pictures& pictures, const Zeri* cake) {
  std::string text;
  if (!cake)
    return "(none)";
  for (const ZeriLayer* layer : cake->mLayers)
    text += (text.empty() ? "" : " ") + pictures.mScreen.Name(layer->mImage);
  return text;
}

class FakeBoard : public CustomerBoard {
public:
  std::vector<Zeri*> CollectDisplayedCakes() override { return mDisplayed; }
  void OpenDoors() override { ++mDoorOpenings; }
  bool HasMachineOfType(int type) const override { return type == 2 && mHasDecorator; }
  void RefreshHover() override { ++mHoverRefreshes; }
  std::vector<Equipment*> Machines() override { return mMachines; }

  std::vector<Zeri*> mDisplayed;
  std::vector<Equipment*> mMachines;
  bool mHasDecorator = true;
  int mDoorOpenings = 0;
  int mHoverRefreshes = 0;
};

} // namespace customertest
