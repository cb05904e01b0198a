// The decoration machine: puts a decoration layer on the frosted cake standing on it. Its
// forms are the decoration kinds it offers; the working form's animation plays two sounds
// at its frames 2 and 20.
#pragma once

#include "game/vizare/machines/Equipment.h"

class Decoration : public Equipment {
public:
  Decoration() : Equipment(EquipmentType::Decoration, true) {}

  void Update(std::vector<Zeri*>& cakesInPlay, float dt) override;
  void Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) override;
  // Adds the decoration layer of the kind to the held cake at once; without a cake, or when
  // the cake's top is not frost, the start is undone (mRemainingTime = 0).
  void Start(int kind, ZeriCatalog* catalog) override;
  bool ClickForm(float x, float y) override { return SelectFormAt(x, y); }

  // Keep each sound from repeating while the animation rests on its frame.
  bool mSmallSoundPlayed = false;
  bool mBigSoundPlayed = false;
};
