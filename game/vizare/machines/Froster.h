// The froster: puts a frost layer on the cake standing on it. Its forms are the frost kinds
// it offers; during the work time the new layer fades in, the working form's animation
// plays with its three sounds and a progress dial runs.
#pragma once

#include "game/vizare/machines/Equipment.h"

class Froster : public Equipment {
public:
  Froster() : Equipment(EquipmentType::Froster, true) {}
  // Stops the sounds still playing.
  ~Froster() override;

  void Update(std::vector<Zeri*>& cakesInPlay, float dt) override;
  void Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) override;
  // Adds the frost layer of the kind to the held cake at once; without a cake, or on a cake
  // already frosted or decorated, the start is undone (mRemainingTime = 0).
  void Start(int kind, ZeriCatalog* catalog) override;
  bool ClickForm(float x, float y) override { return SelectFormAt(x, y); }

  // Draws one form: its work animation while it works, else its image and highlight.
  void DrawFormAnimation(Lark::Graphics* g, Form* form, int offsetX, int offsetY, float scaleX,
                         float scaleY);

  Lark::SoundInstance* mBeginSound = nullptr;
  Lark::SoundInstance* mSpraySound = nullptr;
  Lark::SoundInstance* mEndSound = nullptr;

private:
  // The begin, spray and end sounds follow the frame the form's work animation shows.
  void StepFormSounds(Form& form);
  static void StartSound(Lark::SoundInstance*& sound, int soundId);
  static void StopSound(Lark::SoundInstance*& sound);
};
