// The TV set entertains the waiting customers. Its forms are its programmes in channel
// order, and the first form's rectangle is its only click area. Dark, it shows moving noise;
// a click switches it on or to the next channel: a grey still of the programme with its
// channel number for a second, then the programme moves for the set's time with its sound,
// and its bonus rules are pending for the level environment to apply.
#pragma once

#include "game/vizare/machines/Equipment.h"

#include <cstdint>
#include <string>

class TVSet : public Equipment {
public:
  TVSet() : Equipment(EquipmentType::TVSet, false) {}

  void Update(std::vector<Zeri*>& cakesInPlay, float dt) override;
  void Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) override;
  void Start(int, ZeriCatalog*) override {}
  // True for every click on the first form's place: it switches a dark or switching set.
  bool ClickForm(float x, float y) override;
  // Also gives the noise strip its cel grid.
  void ApplyDefinition(const EquipmentDefinition& definition) override;

  // The grey of an ARGB pixel, its alpha kept.
  static uint32_t GreyPixel(uint32_t argb);

  // Guid of the programme that has just started; emptied by the level environment.
  std::string mPendingBonus;
  // Cel counter of the noise or programme animation.
  float mFrame = 0;
  // The programme tuned in; null while the set is dark.
  Form* mProgramme = nullptr;

private:
  void DrawGreyStill(Lark::Graphics* g, const Lark::Rect& screen) const;
};
