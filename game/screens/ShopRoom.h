// The career shop's view of the bakery: the render layers and machines of a sub-level's
// environment file, drawn shifted and scaled into the shop's window, and the upgrade steps
// applied to them from the level's upgrades file. Each upgrade list applied adds to the ones
// before; the machines are rebuilt in place from the file's records, so pointers to them stay
// valid for the room's life. "Avatar" upgrades change the heroine the room is given.
#pragma once

#include "game/data/EnvironmentFile.h"
#include "game/data/OwnedUpgrade.h"
#include "game/data/UpgradesFile.h"

#include <string>
#include <vector>

class ConfigSource;
class Equipment;
class Heroine;
class ImageAnimation;
namespace Lark {
class Graphics;
}

class ShopRoom {
public:
  ShopRoom() = default;
  ~ShopRoom();
  ShopRoom(const ShopRoom&) = delete;
  ShopRoom& operator=(const ShopRoom&) = delete;

  // Reads the environment file and the level's upgrades file (an empty upgrades name: no
  // upgrades are offered) and builds the machines at the file's steps. False when the
  // environment file is in neither the pack nor the folder (the room is then empty), or the
  // upgrades file is missing or unusable.
  bool Load(const ConfigSource& config, const std::string& environmentFile,
            const std::string& upgradesFile);
  // The same from texts (tests); the names only label messages.
  void LoadTexts(const std::string& environmentText, const std::string& upgradesText);

  // Applies the upgrades on top of every list applied before: each machine of a listed guid
  // (and the heroine for "bexa") ends at the highest step the upgrades file defines up to the
  // step asked, with that step's name, texts, icon and price.
  void ApplyUpgrades(const std::vector<OwnedUpgrade>& upgrades);

  // Offset and scale of the view, for drawing and hit tests.
  void SetPlacement(int x, int y, float scaleX, float scaleY);
  // The layers with their animations (standing still at their first cel; tinted ones, which
  // belong to a day's intro, left out) and the machines on them; machines with mDimmed set are
  // dark shapes.
  void Draw(Lark::Graphics* g) const;
  // The machine under a screen point: the first whose scaled rectangle holds the point and
  // one of whose forms holds it (in scene coordinates), else the first whose scaled
  // rectangle holds it; null when none, or while the window is inactive.
  Equipment* ObjectAt(float x, float y) const;

  // The heroine "Avatar" upgrades apply to; not owned, may be null.
  void SetHeroine(Heroine* heroine) { mHeroine = heroine; }
  Heroine* GetHeroine() const { return mHeroine; }

  const std::vector<Equipment*>& Objects() const { return mObjects; }
  int mOffsetX = 0;
  int mOffsetY = 0;
  float mScaleX = 1.0f;
  float mScaleY = 1.0f;

private:
  void Clear();
  void Build();
  // Rebuilds each machine from the records with every upgrade applied so far.
  void Refresh();

  // The records as the environment file gave them; upgrades are applied to copies.
  EnvironmentFile mFile;
  UpgradesFile mUpgrades;
  std::vector<OwnedUpgrade> mApplied;
  std::vector<Equipment*> mObjects;
  // Each layer's animations, owned.
  std::vector<std::vector<ImageAnimation*>> mAnimations;
  Heroine* mHeroine = nullptr;
};
