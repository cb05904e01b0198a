// The display case: a cabinet where the heroine sets finished cakes on free shelf slots for
// the customers' orders; its front is drawn over the cakes.
#pragma once

#include "game/vizare/machines/Equipment.h"

class DisplayCase : public Equipment {
public:
  DisplayCase() : Equipment(EquipmentType::DisplayCase, true) {}

  void Update(std::vector<Zeri*>&, float) override {}
  void Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) override;
  void Start(int, ZeriCatalog*) override {}
  bool ClickForm(float x, float y) override { return SelectFormAt(x, y); }
};
