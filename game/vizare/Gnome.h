// A gnome raiding a machine: a copy of a gnome kind of the customer catalogue, attached to a
// froster, decoration machine or cake oven that holds a cake. It plays its strip over the
// machine and, when its steal frame comes while the machine still holds the cake, takes the
// cake away; then it leaves and the machine deletes it.
//
// The machine whose mGnome points to the gnome owns it: the machine updates it from its own
// update (unless it is leaving), draws it from its own draw and deletes it once it leaves.
#pragma once

#include "game/data/CustomerParts.h"
#include "lark/graphics/Rect.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class Equipment;
class Zeri;
struct GnomeKind;
namespace Lark {
class Graphics;
class Image;
} // namespace Lark

class Gnome {
public:
  static constexpr int kStates = 2; // 0 raiding, 1 smacked

  Gnome();
  // A fresh raider of the kind: state 0, frame 0, ten seconds to live.
  explicit Gnome(const GnomeKind& kind);
  ~Gnome();
  Gnome(const Gnome&) = default;
  Gnome& operator=(const Gnome&) = default;

  // Places the gnome on the machine and links the two; nothing when the machine already
  // carries a gnome.
  void AttachTo(Equipment* machine);
  // One step of dt seconds: the timers, leaving, the theft at the steal frame, and last the
  // next frame once this one has lasted its time. A stolen cake is taken out of cakesInPlay
  // (when there) and deleted.
  void Update(float dt, std::vector<Zeri*>& cakesInPlay);
  // Draws the frame's cel stretched into mRect.
  void Draw(Lark::Graphics* g) const;
  // The point lies in mRect, edges included; false while the window is inactive.
  bool HitTest(float x, float y) const;
  // The next frame once the current one has lasted its time.
  void StepFrame();
  bool IsSmacked() const { return mSmacked; }
  // Seconds that frame of the state lasts: 0.1 unless a Timing covers it (the last one
  // covering it wins); 0 for a state other than 0 and 1.
  float FrameDuration(int state, int frame) const;
  // The cel of the strip that the current frame shows (frame 0 is the bottom cel); kept
  // within the strip when the frame runs past the Sequence or the strip.
  int CurrentCel() const;
  // The cels of a state's strip (its image's rows); 0 without an image.
  int Rows(int state) const;

  std::array<Lark::Image*, kStates> mImage{};
  std::array<std::pair<float, float>, kStates> mOffset{};
  // Carried, not used in drawing.
  std::array<float, kStates> mScale{};
  std::array<std::vector<FrameTiming>, kStates> mTimings;
  // Cel numbers of each state, stored last entry first.
  std::array<std::vector<int>, kStates> mSequences;
  std::string mName;
  int mId = 0;
  std::string mGuid;
  // The machine kind raided (1 froster, 2 decoration machine, 6 cake oven).
  int mTargetType = 0;
  // Done: the machine deletes the gnome at its next update.
  bool mLeaving = false;
  int mState = 0;
  Lark::Rect mRect;
  int mStealFrame = 0;
  // Seconds from a smack to the smacked state.
  float mSmackDelay = 0.5f;
  // Carried for the smacked state.
  float mAvatarSmack = 0;
  // Seconds left before the gnome gives up.
  float mLifeTime = 10.0f;
  // Not owned.
  Equipment* mMachine = nullptr;
  float mFrameTimer = 0;
  int mFrame = 0;
  bool mSmacked = false;
};
