// The baker the player steers: she stands on the nodes of her walk graph, walks the shortest
// way to a node when a board gives her a task, faces the way she goes, carries one cake and
// calls the board back when she arrives.
#pragma once

#include "game/vizare/WalkGraph.h"

#include <functional>
#include <string>
#include <vector>

class ConfigSource;
class Customer;
class Equipment;
class Zeri;
namespace Lark {
class Graphics;
class Image;
class XMLItem;
} // namespace Lark

// What the heroine is sent to do; its action codes are read by the boards on arrival.
enum HeroineAction {
  ACTION_NONE = 0,
  ACTION_PUT_ON_MACHINE = 4,
  ACTION_PUT_INTO = 5,
  ACTION_SERVE = 6,
  ACTION_TAKE = 7,
  ACTION_TAKE_ORDER = 8,
  ACTION_START_OVEN = 9,
  ACTION_GIVE_SPECIAL = 10,
  ACTION_STACK = 11,
  ACTION_START_MACHINE = 12,
  ACTION_COLLECT = 13,
  ACTION_GNOME = 14
};

struct HeroineTask {
  // The cake she holds; null for empty hands.
  Zeri* mZeri = nullptr;
  Equipment* mTarget = nullptr;
  Customer* mCustomer = nullptr;
  float mClickX = -1;
  float mClickY = -1;
  // 0 idle, 1 walking, 2 arrived with action 4 (seen only inside the arrival callback).
  int mWalkState = 0;
  int mAction = ACTION_NONE;
};

struct HeroineAnimation {
  Lark::Image* mImage = nullptr;
  int mId = 0;
  float mScale = 1;
  int mCount = 1;
  // Cycles per second.
  float mSpeed = 0;
  float mXDec = 0;
  float mYDec = 0;
  // Where the held cake stands, at scale 1.
  float mXZeri = 0;
  float mYZeri = 0;
  // The frame is drawn in front of the held cake.
  bool mRenderAfterZeri = false;
};

struct HeroineParticle {
  Lark::Image* mImage = nullptr;
  int mX = 0;
  int mY = 0;
  float mPeriod = 0;
  float mTimer = 0;
  // Cel counter; the particle dies below 0.
  int mCount = 4;
};

struct AvatarUpgrade;

class Heroine {
public:
  // Animation indices 0 to 7 are the walking directions, 8 standing; the overlay table has
  // room for 18 animations and four upgrade steps.
  static constexpr int kStanding = 8;
  static constexpr int kOverlayAnimations = 18;
  static constexpr int kUpgradeSteps = 4;

  Heroine();
  ~Heroine();
  Heroine(const Heroine&) = delete;
  Heroine& operator=(const Heroine&) = delete;

  // Reads the avatar file, loads the walk graph (an empty name: the current sub-level's
  // paths file) and puts her on node 0. A missing or unsound avatar file is reported and
  // gives false; she is then left without animations.
  bool Load(const char* avatarFile, const std::string& graphFile);
  bool Load(const ConfigSource& config, const char* avatarFile, const std::string& graphFile);

  // Plans and starts a walk to a node when she is idle; nothing while she walks.
  void WalkTo(Lark::FPoint target);
  // One walking step; calls the arrival callback at the end of a walk.
  void StepWalk();
  // Advances the animation cel, the idle hold and the particles.
  void Update(float seconds);
  // Particles, frame, held cake, overlay.
  void Draw(Lark::Graphics* g);
  // Whether the point lies in her current frame (never while the window is inactive).
  bool HitTest(int x, int y) const;
  // Chooses the animation for the direction from the second point to the first.
  void SetDirection(Lark::FPoint to, Lark::FPoint from);
  float GetDrawScale() const;
  // 1 on a, 2 on b, 0 on the segment between them, 3 off it.
  int LocateOnSegment(Lark::FPoint a, Lark::FPoint b) const;
  // Her position after one step toward the target.
  Lark::FPoint StepToward(Lark::FPoint target) const;
  // Takes the values an owned avatar upgrade sets (speed, step, names, icon, particles).
  void ApplyAvatarUpgrade(const AvatarUpgrade& avatar);
  void SpawnParticle();
  void ClearPathAndAnimations();

  float mSpeed = 4.2f;
  int mUpgradeStep = 0;
  Lark::Image* mIcon = nullptr;
  float mX = 0;
  float mY = 0;
  WalkGraph mWalkGraph;
  float mAnimScale = 1.0f;
  HeroineTask mTask;
  int mAnimIndex = kStanding;
  int mZeriLines = 0;
  std::string mGuid = "bexa";
  std::string mUpgradeName;
  std::string mUpgradeDescription;
  std::string mUpgradeExtDescription;
  int mPurchasePoints = 0;
  Lark::Image* mParticleImage = nullptr;
  float mParticleTime = 0;
  std::vector<Lark::FPoint> mPath;
  float mScaleAt600 = 1.0f;
  float mScaleAt0 = 0.7f;
  std::function<void(HeroineTask)> mArrivalCallback;
  std::vector<HeroineAnimation*> mAnimations;
  HeroineAnimation mOverlays[kOverlayAnimations][kUpgradeSteps];
  float mFrame = 0;
  float mIdleTime = 0;
  std::vector<HeroineParticle> mParticles;

private:
  bool ReadAnimation(const std::string& file, int line, const Lark::XMLItem& item,
                     std::string& error);
  bool ReadUpgrade(const std::string& file, int line, const Lark::XMLItem& item,
                   std::string& error);
  void Arrive();
  // Index offset while she holds a cake.
  int CarryOffset() const;
  const HeroineAnimation* Current() const;
  // Her frame rectangle at the current animation and depth scale.
  bool FrameRect(Lark::Rect& rect) const;
};
