// The trash can: the board drops the heroine's cake into it and starts its lid timer; the
// next update deletes the cake and the lid strip plays while the timer runs down.
#pragma once

#include "game/vizare/machines/Equipment.h"

class Trash : public Equipment {
public:
  Trash() : Equipment(EquipmentType::Trash, true) {}

  void Update(std::vector<Zeri*>& cakesInPlay, float dt) override;
  void Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) override;
  void Start(int, ZeriCatalog*) override {}
  bool ClickForm(float, float) override { return false; }
  // Also gives the lid strip its cel grid.
  void ApplyDefinition(const EquipmentDefinition& definition) override;

  // The cel of the lid strip: the last at rest, 0 right after a drop.
  int LidCel() const;
};
