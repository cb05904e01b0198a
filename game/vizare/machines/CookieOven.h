// The cookie oven bakes by itself once play has started: whenever all its shelf slots are
// empty it bakes for its time, then after a short pause fills every slot with a cookie, and
// waits until the heroine has taken them all.
#pragma once

#include "game/vizare/machines/Equipment.h"

class CookieOven : public Equipment {
public:
  CookieOven() : Equipment(EquipmentType::CookieOven, false) {}
  // Deletes the slots still in its list.
  ~CookieOven() override;

  void Update(std::vector<Zeri*>& cakesInPlay, float dt) override;
  void Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) override;
  // Puts a cookie layer on the cake of every slot; the kind is not used.
  void Start(int kind, ZeriCatalog* catalog) override;
  bool ClickForm(float x, float y) override { return SelectFormAt(x, y); }

  // Seconds between the end of a bake and the cookies appearing.
  float mReadyDelay = 0;
};
