// A machine of the bakery: a cake oven, froster, decoration machine, cookie oven, display
// case, shelf, trash can or TV set. The level environment owns the machines and their forms,
// updates and draws them every frame and finds the machine and slot under the mouse; the
// boards move cakes between the heroine and the machines and start them.
//
// Timers are float seconds: a machine is started by setting mRemainingTime to mTotalTime
// and is idle at 0.
#pragma once

#include "game/data/EquipmentDefinition.h"
#include "lark/graphics/Rect.h"

#include <string>
#include <vector>

class Form;
class Gnome;
class Zeri;
class ZeriCatalog;
namespace Lark {
class Graphics;
class Image;
class SoundInstance;
} // namespace Lark

class Equipment {
public:
  Equipment(EquipmentType type, bool running);
  // Deletes the gnome raiding the machine, but neither the forms (the level environment's)
  // nor the held cake.
  virtual ~Equipment();
  Equipment(const Equipment&) = delete;
  Equipment& operator=(const Equipment&) = delete;

  // Advances the machine by dt seconds; a cake the machine disposes of is taken out of
  // cakesInPlay (when there) and deleted.
  virtual void Update(std::vector<Zeri*>& cakesInPlay, float dt) = 0;
  // Offset and scale are the level environment's.
  virtual void Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) = 0;
  // Begins work on the held cake (or the shelf slots) for a form kind.
  virtual void Start(int kind, ZeriCatalog* catalog) = 0;
  // A click at a scene point; true when it hit one of the machine's forms.
  virtual bool ClickForm(float x, float y) = 0;

  // Takes the values of the machine's element: images, rectangles, times and the other
  // attributes, and one new form per slot element (appended to mForms, owned by the
  // caller). Kinds with images or values of their own extend it.
  virtual void ApplyDefinition(const EquipmentDefinition& definition);

  // Selects the first form, in list order, whose rectangle holds the point (edges
  // included); false when none does.
  bool SelectFormAt(float x, float y);

  // Takes the cake out of the list (its first entry, when there) and deletes it.
  static void RemoveZeri(std::vector<Zeri*>& cakesInPlay, Zeri* cake);

  Lark::Image* mMainImage = nullptr;
  // A TV set's noise strip.
  Lark::Image* mSecondImage = nullptr;
  Lark::Image* mThirdImage = nullptr;
  // Shown by the career shop.
  Lark::Image* mIcon = nullptr;
  // The machine's main part; x and y relative to mGlobalRect for the kinds that read it
  // apart, equal to mGlobalRect for trash, shelf and cake oven.
  Lark::Rect mMainRect;
  // The clickable slots in file order (owned by the level environment).
  std::vector<Form*> mForms;
  // The cake standing in or on the machine; not owned.
  Zeri* mZeri = nullptr;
  // Offset of the held cake's anchor from the centre of the main part.
  Lark::FPoint mZeriPoint;
  // Where the machine is in the scene: the level environment's hit tests and every form's
  // anchor.
  Lark::Rect mGlobalRect;
  // The walk-graph point where the heroine stands to use the machine.
  int mWalkPoint = 0;
  EquipmentType mType;
  float mTotalTime = 0;
  // 0 means idle or finished.
  float mRemainingTime = 0;
  // The form kind the machine works on; a cake oven's kind for its next bake.
  int mWorkKind = 0;
  // Clicked outside its forms: draws the click marker.
  bool mClicked = false;
  int mPurchasePoints = 0;
  // The render layer after which the machine is drawn.
  int mRenderAfter = 0;
  std::string mName;
  std::string mDescription;
  std::string mExtDescription;
  // The machine blinks: parts are hidden while mBlinkPhase is set.
  bool mFlash = false;
  bool mBlinkPhase = false;
  // Takes part in play; set on every machine when play starts.
  bool mRunning = false;
  // A TV set's switching second.
  bool mSwitching = false;
  // Drawn darkened (the career shop).
  bool mDimmed = false;
  int mUpgradeStep = 0;
  std::string mGuid;
  // A cake oven's looping work sound.
  Lark::SoundInstance* mWorkSound = nullptr;
  // The gnome raiding the machine, or null; owned.
  Gnome* mGnome = nullptr;

protected:
  bool IsBlinking() const { return mFlash && mBlinkPhase; }
  // Dimming: images are tinted black at half opacity until EndDimming.
  void BeginDimming(Lark::Graphics* g) const;
  void EndDimming(Lark::Graphics* g) const;
  // Once per update: R counts down to 0.
  void CountDown(float dt);
  // The end of the update of the machines a gnome raids: a leaving gnome is deleted and
  // detached, any other advances (a cake it steals leaves cakesInPlay).
  void HostGnome(std::vector<Zeri*>& cakesInPlay, float dt);
  void DrawGnome(Lark::Graphics* g) const;

  // A scene rectangle placed with the level environment's offset and scale.
  static Lark::Rect ScaledRect(float x, float y, float w, float h, int offsetX, int offsetY,
                               float scaleX, float scaleY);
  static Lark::Rect UnscaledRect(float x, float y, float w, float h);
  // The image stretched into the rectangle, or its cel (cel grid read row by row).
  static void DrawImageIn(Lark::Graphics* g, Lark::Image* image, const Lark::Rect& rect);
  static void DrawCelIn(Lark::Graphics* g, Lark::Image* image, const Lark::Rect& rect, int cel);
  // The 30 x 30 click marker centred on the point (unscaled).
  static void DrawClickMarker(Lark::Graphics* g, float cx, float cy);
  // The progress dial centred on the point: its last cel at the start of a cycle, cel 0 at
  // its end.
  void DrawProgressDial(Lark::Graphics* g, float cx, float cy) const;
  // Draws the held cake with its anchor at (x, y).
  void DrawHeldZeri(Lark::Graphics* g, float x, float y, float alpha) const;

  // The forms in drawing order: every form not of mWorkKind in list order, then the last
  // form of mWorkKind (earlier ones of that kind are left out), so the working form is on top.
  std::vector<Form*> FormsWorkingLast() const;
  // The held cake's top-layer opacity: fading in over the work time, 254 at rest.
  float WorkAlpha() const;

  // A new instance of the sound from the application (null when none); the application's
  // sound manager keeps owning it.
  static Lark::SoundInstance* CreateSoundInstance(int soundId);
  static void PlaySound(int soundId);
};
