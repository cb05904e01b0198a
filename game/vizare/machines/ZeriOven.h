// The cake oven: each form is a cake kind. A click on a form of an idle oven picks the kind;
// the board starts the bake. While it bakes, a looping work sound plays and the tray, flame
// and door animate through six stages; shortly before the end a new cake is made in the
// oven and gets its base layer. Starting the oven while a cake is still inside burns it.
#pragma once

#include "game/vizare/machines/Equipment.h"

class MoneyCounter;

class ZeriOven : public Equipment {
public:
  ZeriOven();
  // Stops the work sound, so a bake left running does not sound on.
  ~ZeriOven() override;

  void Update(std::vector<Zeri*>& cakesInPlay, float dt) override;
  void Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) override;
  // Puts the base layer of the kind on the cake in the oven.
  void Start(int kind, ZeriCatalog* catalog) override;
  // Selects the form under the point; an idle oven also takes its kind for the next bake.
  bool ClickForm(float x, float y) override;
  // Also the trash and door images, and the phases for the element's time.
  void ApplyDefinition(const EquipmentDefinition& definition) override;

  // The shared tray and flame strips' cel grids, and the five phase times from mTotalTime.
  void SetupPhases();
  // The money counter and the day's wasted-cake value of the board the oven belongs to,
  // which a burnt cake is charged to; either may be null.
  void SetAccounts(MoneyCounter* money, int* wasted);

  Lark::Image* mTrashImage = nullptr;
  // The door while the oven is idle.
  Lark::Image* mDoorImage = nullptr;
  // Seconds of elapsed bake time dividing a bake into its six stages.
  float mPhaseTime[5] = {0, 0, 0, 0, 0};
  // A cake left in the oven is being burnt by the running bake.
  bool mBurning = false;

private:
  void StopWorkSound();
  void DrawTray(Lark::Graphics* g, const Lark::Rect& rect, int cel) const;

  MoneyCounter* mMoney = nullptr;
  int* mWasted = nullptr;
};
