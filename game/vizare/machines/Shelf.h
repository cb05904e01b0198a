// A plain shelf where the heroine may set one cake down.
#pragma once

#include "game/vizare/machines/Equipment.h"

class Shelf : public Equipment {
public:
  Shelf() : Equipment(EquipmentType::Shelf, true) {}

  void Update(std::vector<Zeri*>&, float) override {}
  void Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) override;
  void Start(int, ZeriCatalog*) override {}
  bool ClickForm(float, float) override { return false; }
};
