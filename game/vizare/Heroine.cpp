/*
 * Reads the avatar file into owned walking and standing animations plus upgrade overlays, loads
 * the walk graph, and then moves, animates and draws the heroine. WalkTo fills mPath from the
 * graph, and each StepWalk moves her along it and calls Arrive, which hands mTask to the arrival
 * callback. Update advances mFrame and ages the particles that walking spawns; Draw uses mFrame,
 * mAnimIndex and the cake held in mTask. Load must succeed first: without animations Current is
 * null, so drawing and hit tests do nothing.
 */
#include "game/vizare/Heroine.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/data/DataFileWalk.h"
#include "game/data/GameData.h"
#include "game/data/UpgradesFile.h"
#include "game/vizare/Zeri.h"
#include "lark/base/MersenneTwister.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <cmath>
#include <cstdlib>

namespace {

// The image a data file names; an unknown name is a fault of the file.
bool ReadImage(AttributeReader& reader, Lark::Image*& image) {
  // A failure is left in the reader, so callers that ignore the result still catch it at their own
  // Ok check.
  std::string name = reader.RequiredText("image");
  if (!reader.Ok())
    return false;
  ResourceId id;
  if (!FindResourceId(name, id)) {
    reader.Fail("attribute \"image\" names no image resource: \"" + name + "\"");
    return false;
  }
  image = static_cast<Lark::Image*>(ResourceById(id));
  return true;
}

// A strip's grid: "count" rows of one column when vertical, else one row of "count" columns.
void SetGrid(Lark::Image* image, bool vertical, int count) {
  if (!image)
    return;
  // The grid is written onto the shared resource image itself, so every user of that image sees
  // the new rows and columns.
  image->mNumRows = vertical ? count : 1;
  image->mNumCols = vertical ? 1 : count;
}

} // namespace

Heroine::Heroine() = default;

Heroine::~Heroine() { ClearPathAndAnimations(); }

void Heroine::ClearPathAndAnimations() {
  mPath.clear();
  // The animations are held through raw pointers, and this is where they are freed; the path goes
  // with them.
  for (HeroineAnimation* animation : mAnimations)
    delete animation;
  mAnimations.clear();
}

bool Heroine::Load(const char* avatarFile, const std::string& graphFile) {
  GameHost* host = GetGameHost();
  GameData* data = host ? host->GetGameData() : nullptr;
  if (!data) {
    ReportDataError(DataErrorText(avatarFile, 0, "", "no game data to read the heroine from"));
    return false;
  }
  return Load(data->GetConfig(), avatarFile, graphFile);
}

bool Heroine::Load(const ConfigSource& config, const char* avatarFile,
                   const std::string& graphFile) {
  // Starting empty keeps a reload from mixing two files; animations are appended in file order,
  // and that order, not the id attribute, is their index.
  ClearPathAndAnimations();
  std::string file = avatarFile ? avatarFile : "";
  std::string error;
  bool walked = WalkStartElements(config, file, [&](const Lark::XMLItem& item, int line) {
    if (item.value == "Avatar") {
      AttributeReader reader(file, line, item);
      mSpeed = reader.Float("speed", 0, 0, float(kMaxDataCoordinate));
      // cakelines is the index offset of the carrying set; its top, kOverlayAnimations - 9 = 9,
      // keeps the highest carrying index, 9 + 8 = 17, inside the overlay table.
      mZeriLines = reader.Int("cakelines", 0, 0, kOverlayAnimations - 9);
      if (mSpeed <= 0)
        reader.Fail("attribute \"speed\" must be above 0");
      if (!reader.Ok())
        error = reader.Error();
    } else if (item.section == "Avatar" && item.value == "Animation") {
      ReadAnimation(file, line, item, error);
    } else if (item.section == "Avatar" && item.value == "Upgrade") {
      ReadUpgrade(file, line, item, error);
    }
    // Returning false stops the walk at the first bad element; that is how a set error is told
    // apart from a walk failure below.
    return error.empty();
  });
  if (!walked && error.empty()) {
    ClearPathAndAnimations(); // missing file or syntax error, reported by the walk
    return false;
  }
  // Every direction and the standing animation, empty-handed and carrying.
  int needed = mZeriLines + kStanding + 1;
  if (error.empty() && static_cast<int>(mAnimations.size()) < needed)
    error = DataErrorText(file, 0, "Animation",
                          "the avatar has " + std::to_string(mAnimations.size()) +
                              " animations; it needs " + std::to_string(needed) +
                              " (the nine directions, empty-handed and carrying)");
  if (!error.empty()) {
    ReportDataRefusal(error);
    ClearPathAndAnimations();
    return false;
  }
  SetDirection(Lark::FPoint(), Lark::FPoint());
  // An empty graphFile is replaced by the current sub-level's paths file only when game data
  // exists; otherwise the empty name is passed on.
  const std::string paths = graphFile.empty() && GetGameHost() && GetGameHost()->GetGameData()
                                ? GetGameHost()->GetGameData()->GetCurrentSubLevel().mPathsFile
                                : graphFile;
  // Without its walk graph the heroine cannot move: the paths file is one the game needs.
  RequireDataFile(paths, [&] { return mWalkGraph.Load(config, paths); });
  if (!mWalkGraph.Nodes().empty()) {
    mX = mWalkGraph.Nodes()[0].mX;
    mY = mWalkGraph.Nodes()[0].mY;
  }
  return true;
}

bool Heroine::ReadAnimation(const std::string& file, int line, const Lark::XMLItem& item,
                            std::string& error) {
  AttributeReader reader(file, line, item);
  auto* animation = new HeroineAnimation;
  // The result is ignored: a bad image fails the reader and is caught by the Ok check below.
  ReadImage(reader, animation->mImage);
  animation->mScale = reader.Float("scale", 0, 0, 100);
  animation->mCount = reader.Int("count", 0, 1, 1000);
  animation->mId = reader.Int("id", 0);
  animation->mSpeed = reader.Float("speed", 0, 0);
  animation->mXDec =
      reader.Float("x_dec", 0, -float(kMaxDataCoordinate), float(kMaxDataCoordinate));
  animation->mYDec =
      reader.Float("y_dec", 0, -float(kMaxDataCoordinate), float(kMaxDataCoordinate));
  animation->mXZeri =
      reader.Float("x_zeri", 0, -float(kMaxDataCoordinate), float(kMaxDataCoordinate));
  animation->mYZeri =
      reader.Float("y_zeri", 0, -float(kMaxDataCoordinate), float(kMaxDataCoordinate));
  animation->mRenderAfterZeri = reader.Int("render", 0) != 0;
  if (!reader.Has("count"))
    reader.Fail("attribute \"count\" is missing");
  // The half-read animation was never handed to mAnimations, so it is freed here.
  if (!reader.Ok()) {
    delete animation;
    error = reader.Error();
    return false;
  }
  // The grid is applied only once the element is sound, so a refused element leaves its image
  // untouched.
  SetGrid(animation->mImage, reader.Int("is_vertical", 0) != 0, animation->mCount);
  mAnimations.push_back(animation);
  return true;
}

bool Heroine::ReadUpgrade(const std::string& file, int line, const Lark::XMLItem& item,
                          std::string& error) {
  AttributeReader reader(file, line, item);
  int step = reader.Int("idupg", 0, 0, kUpgradeSteps - 1);
  // Step 0 has no overlay; Draw shows overlays only for steps 1 to 3. An out-of-range idupg does
  // not return here and fails at the Ok check.
  if (reader.Ok() && step == 0)
    return true;
  int id = reader.Int("id", 0, 0, kOverlayAnimations - 1);
  HeroineAnimation overlay;
  ReadImage(reader, overlay.mImage);
  overlay.mScale = reader.Float("scale", 0, 0, 100);
  overlay.mCount = reader.Int("count", 0, 1, 1000);
  overlay.mXDec = reader.Float("x_dec", 0, -float(kMaxDataCoordinate), float(kMaxDataCoordinate));
  overlay.mYDec = reader.Float("y_dec", 0, -float(kMaxDataCoordinate), float(kMaxDataCoordinate));
  if (!reader.Has("count"))
    reader.Fail("attribute \"count\" is missing");
  if (!reader.Ok()) {
    error = reader.Error();
    return false;
  }
  SetGrid(overlay.mImage, reader.Int("is_vertical", 0) != 0, overlay.mCount);
  // Stored by value; a later element with the same id and step replaces the earlier one.
  mOverlays[id][step] = overlay;
  return true;
}

int Heroine::CarryOffset() const { return mTask.mZeri ? mZeriLines : 0; }

const HeroineAnimation* Heroine::Current() const {
  if (mAnimIndex < 0 || mAnimIndex >= static_cast<int>(mAnimations.size()))
    return nullptr;
  return mAnimations[mAnimIndex];
}

void Heroine::SetDirection(Lark::FPoint to, Lark::FPoint from) {
  // The ranges share their borders and later tests override earlier ones: 20 gives c + 5, 70 gives
  // c + 1, and 360 matches c + 3 first, then c + 7. An angle in no range that is not -1 keeps the
  // previous index.
  float a = DirectionAngle(to.mX - from.mX, to.mY - from.mY);
  int c = CarryOffset();
  int index = mAnimIndex;
  if ((a >= 0 && a <= 20) || a >= 360)
    index = c + 3;
  if (a >= 20 && a <= 70)
    index = c + 5;
  if (a >= 70 && a <= 110)
    index = c + 1;
  if (a >= 110 && a <= 160)
    index = c + 4;
  if (a >= 160 && a <= 200)
    index = c + 2;
  if (a >= 200 && a <= 250)
    index = c + 6;
  if (a >= 250 && a <= 270)
    index = c + 0;
  if (a >= 270 && a <= 360)
    index = c + 7;
  if (a == -1)
    index = c + kStanding;
  mAnimIndex = index;
  if (const HeroineAnimation* animation = Current())
    mAnimScale = animation->mScale;
}

float Heroine::GetDrawScale() const {
  // Depth scale by height, linear from mScaleAt0 at y 0 to mScaleAt600 at y 600, rounded to two
  // decimals and then multiplied by the animation's scale. With the defaults at y 300: 1.0 + (0.7
  // - 1.0) * 300 / 600 = 0.85.
  double s = mScaleAt600 + (mScaleAt0 - mScaleAt600) * (600.0 - mY) / 600.0;
  return static_cast<float>(std::floor(s * 100.0 + 0.5) * 0.01 * mAnimScale);
}

void Heroine::WalkTo(Lark::FPoint target) {
  // State 2 is refused as well as walking, so the task must be reset to 0 before a new walk
  // starts.
  if (mTask.mWalkState != 0)
    return;
  // The path runs from her start at the back to the target at the front, the order StepWalk
  // follows.
  mPath = mWalkGraph.FindPath(Lark::FPoint(mX, mY), target);
  mTask.mWalkState = 1;
}

void Heroine::Arrive() {
  SetDirection(Lark::FPoint(mX, mY), Lark::FPoint(mX, mY));
  // State 2 marks a put-on-machine arrival for the callback; every other action is already idle
  // when the callback runs.
  mTask.mWalkState = mTask.mAction == ACTION_PUT_ON_MACHINE ? 2 : 0;
  if (mArrivalCallback)
    mArrivalCallback(mTask);
}

void Heroine::StepWalk() {
  if (mTask.mWalkState != 1) {
    // Each step while not walking picks the standing animation for the current hand, so picking up
    // or putting down a cake swaps it without a walk.
    mAnimIndex = CarryOffset() + kStanding;
    if (const HeroineAnimation* animation = Current())
      mAnimScale = animation->mScale;
    return;
  }
  SpawnParticle();
  if (mPath.size() >= 2) {
    // mPath[k] is a segment's near end b and mPath[k - 1] its far end a. A step that lands exactly
    // on a node puts her at the near end of the next segment in this same loop, so one call can
    // take more than one step. The test k >= 1 ends the loop before the unsigned index wraps.
    for (size_t k = mPath.size() - 1; k >= 1 && mTask.mWalkState == 1; --k) {
      Lark::FPoint b = mPath[k];
      Lark::FPoint a = mPath[k - 1];
      if (mX == b.mX && mY == b.mY)
        SetDirection(a, b);
      int r = LocateOnSegment(b, a);
      // Only the last node, mPath[0], ends the walk; at an inner node the next segment moves her
      // on.
      if (r == 2 && k == 1) {
        Arrive();
      } else if (r == 0 || r == 1) {
        Lark::FPoint next = StepToward(a);
        mX = next.mX;
        mY = next.mY;
      }
    }
  }
  // An empty path ends the walk at once where she stands.
  if (mTask.mWalkState == 1 && mPath.empty())
    Arrive();
  if (mTask.mWalkState != 1)
    mPath.clear();
}

int Heroine::LocateOnSegment(Lark::FPoint a, Lark::FPoint b) const {
  // These exact comparisons work because StepToward puts her exactly on a node once she is within
  // one step of it.
  if (mX == a.mX && mY == a.mY)
    return 1;
  if (mX == b.mX && mY == b.mY)
    return 2;
  float dx = b.mX - a.mX, dy = b.mY - a.mY;
  float px = mX - a.mX, py = mY - a.mY;
  // The cross product is not divided by the length, so the tolerance is tighter on long segments:
  // from (0,0) to (10,0), a point at (5, 0.05) gives 0.5 and counts as off.
  float cross = py * dx - dy * px;
  if (cross > 0.1f || cross < -0.1f)
    return 3;
  if (std::sqrt(px * px + py * py) > std::sqrt(dx * dx + dy * dy))
    return 3;
  if (px * dx < 0 || dy * py < 0)
    return 3;
  return 0;
}

Lark::FPoint Heroine::StepToward(Lark::FPoint target) const {
  float dx = target.mX - mX, dy = target.mY - mY;
  float d = std::sqrt(dx * dx + dy * dy);
  // Within one step she lands exactly on the target rather than stopping short of it.
  if (d < mSpeed)
    return target;
  return Lark::FPoint(mX + dx * mSpeed / d, mY + dy * mSpeed / d);
}

void Heroine::Update(float seconds) {
  if (const HeroineAnimation* animation = Current(); animation && animation->mImage) {
    Lark::Image* image = animation->mImage;
    // n is the cel count of a strip in either orientation; mFrame counts down through it at mSpeed
    // cycles per second.
    int n = image->mNumCols > image->mNumRows ? image->mNumCols : image->mNumRows;
    mFrame -= n * animation->mSpeed * seconds;
    // The cast truncates toward zero, so -0.5 still counts as cel 0; only -1 or below wraps to the
    // top cel n - 1.
    int cel = static_cast<int>(mFrame);
    if (cel < 0 || cel > n - 1)
      mFrame = static_cast<float>(n - 1);
    if (mTask.mWalkState == 1) {
      mIdleTime = 0;
    } else {
      mIdleTime += seconds;
      // For the first 2 s of standing, the frame is pinned to mNumRows - 1: the top cel of a
      // vertical strip, or cel 0 of a horizontal one.
      if (mIdleTime < 2.0f)
        mFrame = static_cast<float>(image->mNumRows - 1);
    }
  }
  for (HeroineParticle& particle : mParticles) {
    particle.mTimer += seconds;
    // Starting at 4, a particle is removed after its fifth drop, when the counter reaches -1.
    if (particle.mTimer > particle.mPeriod) {
      --particle.mCount;
      particle.mTimer = 0;
    }
  }
  std::erase_if(mParticles, [](const HeroineParticle& p) { return p.mCount < 0; });
}

void Heroine::SpawnParticle() {
  if (mUpgradeStep <= 0 || !mParticleImage)
    return;
  mParticleImage->mNumRows = 4;
  mParticleImage->mNumCols = 1;
  int w = mParticleImage->GetWidth();
  int h = mParticleImage->GetHeight();
  int r1 = static_cast<int>(static_cast<unsigned>(Lark::Rand()) % 100);
  int r2 = static_cast<int>(static_cast<unsigned>(Lark::Rand()) % 100);
  HeroineParticle particle;
  particle.mImage = mParticleImage;
  // Random offsets within half the width either way in x and an eighth of the height in y.
  // Example: w 40 and r1 75 give mX - 40 * 25 / 100 = mX - 10.
  particle.mX = static_cast<int>(mX) - w * (r1 - 50) / 100;
  particle.mY = static_cast<int>(mY) - h * (r2 - 50) / 400;
  particle.mPeriod = mParticleTime;
  particle.mTimer = 0;
  particle.mCount = 4;
  mParticles.push_back(particle);
}

bool Heroine::FrameRect(Lark::Rect& rect) const {
  const HeroineAnimation* animation = Current();
  if (!animation || !animation->mImage)
    return false;
  Lark::Image* image = animation->mImage;
  double s = GetDrawScale();
  double w = image->GetWidth(), h = image->GetHeight();
  // The rectangle is centred on her x with its bottom on her y, and the animation's offsets are
  // added unscaled. Example: an 800-wide strip of 8 columns at scale 0.85 is 85 wide and starts
  // 42.5 to the left of her x.
  rect.mX = static_cast<int>(mX - w * s / (2 * image->mNumCols) + animation->mXDec);
  rect.mY = static_cast<int>(mY - h * s / image->mNumRows + animation->mYDec);
  rect.mWidth = static_cast<int>(w * s / image->mNumCols);
  rect.mHeight = static_cast<int>(h * s / image->mNumRows);
  return true;
}

void Heroine::ApplyAvatarUpgrade(const AvatarUpgrade& avatar) {
  // Only the fields the upgrade sets are copied, so values from earlier upgrades remain for the
  // rest.
  if (avatar.mUpgradeStep)
    mUpgradeStep = *avatar.mUpgradeStep;
  if (avatar.mSpeed)
    mSpeed = *avatar.mSpeed;
  if (avatar.mName)
    mUpgradeName = *avatar.mName;
  if (avatar.mDescription)
    mUpgradeDescription = *avatar.mDescription;
  if (avatar.mExtDescription)
    mUpgradeExtDescription = *avatar.mExtDescription;
  if (avatar.mPurchasePoints)
    mPurchasePoints = *avatar.mPurchasePoints;
  if (avatar.mIcon)
    mIcon = ResourceImage(*avatar.mIcon);
  if (avatar.mParticleImage)
    mParticleImage = ResourceImage(*avatar.mParticleImage);
  if (avatar.mParticleTime)
    mParticleTime = *avatar.mParticleTime;
}

void Heroine::Draw(Lark::Graphics* g) {
  for (const HeroineParticle& particle : mParticles) {
    int w = particle.mImage->GetWidth(), h = particle.mImage->GetHeight();
    // Particles are drawn first, behind her, with each cel a quarter of the image height to match
    // the four rows SpawnParticle sets.
    g->DrawImageCell(particle.mImage, Lark::Rect(particle.mX, particle.mY, w, h / 4),
                     particle.mCount);
  }
  const HeroineAnimation* animation = Current();
  Lark::Rect frame;
  if (!animation || !FrameRect(frame))
    return;
  int cel = static_cast<int>(mFrame);
  if (!animation->mRenderAfterZeri)
    DrawImageCellFitted(g, animation->mImage, frame, cel);
  float s = GetDrawScale();
  if (Zeri* cake = mTask.mZeri) {
    float at600 = cake->mScaleAt600, at0 = cake->mScaleAt0;
    // The cake's depth scales are shrunk by 0.7 only for this draw and restored afterwards; its
    // position stays at her hand point.
    cake->mScaleAt600 *= 0.7f;
    cake->mScaleAt0 *= 0.7f;
    cake->mX = s * animation->mXZeri + frame.mX;
    cake->mY = s * animation->mYZeri + frame.mY;
    Lark::Image* tray = Res::IMAGE_CAKETRAY;
    // There is no tray under a cake whose bottom layer is a cookie; the tray is centred on the
    // cake point and raised by 80% of its height.
    bool cookie = !cake->mLayers.empty() && cake->mLayers.front()->mStage == STAGE_COOKIE;
    if (tray && !cookie)
      g->DrawImage(tray, static_cast<int>(cake->mX - tray->GetWidth() * 0.5),
                   static_cast<int>(cake->mY - tray->GetHeight() * 0.8));
    cake->DrawFixed(g);
    cake->mScaleAt600 = at600;
    cake->mScaleAt0 = at0;
  }
  if (animation->mRenderAfterZeri)
    DrawImageCellFitted(g, animation->mImage, frame, cel);
  if (mAnimIndex >= 0 && mAnimIndex < kOverlayAnimations && mUpgradeStep > 0 &&
      mUpgradeStep < kUpgradeSteps) {
    // The overlay shows the body's cel, and its offsets are scaled by the draw scale, unlike the
    // body frame's offsets.
    const HeroineAnimation& overlay = mOverlays[mAnimIndex][mUpgradeStep];
    if (Lark::Image* image = overlay.mImage) {
      Lark::Rect rect(static_cast<int>(s * overlay.mXDec + frame.mX),
                      static_cast<int>(s * overlay.mYDec + frame.mY),
                      static_cast<int>(image->GetWidth() * overlay.mScale * s / image->mNumCols),
                      static_cast<int>(image->GetHeight() * overlay.mScale * s / image->mNumRows));
      DrawImageCellFitted(g, image, rect, cel);
    }
  }
}

bool Heroine::HitTest(int x, int y) const {
  Lark::Rect frame;
  if (!FrameRect(frame))
    return false;
  return PointInRect(frame.mX, frame.mY, frame.mWidth, frame.mHeight, static_cast<float>(x),
                     static_cast<float>(y));
}
