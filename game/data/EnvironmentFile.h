// A level's room as its environment file describes it ("TutorialScreen/level_env.xml" or
// a sub-level's "name_xml_stuff"): the render layers of the background with their
// animations, and the machines with their forms. The file has no single root: its
// top-level elements "RenderBackground", "Frosters", "Decorations", "OtherStuff", "Shelfs"
// and "ZeriOvens" come in any number and order, and each element counts only at its own
// path. The owned upgrades of the player are applied to the machines read.
//
// A machine or animation that could not be used in play (a work time or cel count that is
// not positive, a machine that is there from the start without upgr_step="1") is left
// out, with a message naming the file and the element; so is a name that is no resource
// id, which then stands for no image.
#pragma once

#include "game/data/ConfigSource.h"
#include "game/data/EquipmentDefinition.h"
#include "game/data/OwnedUpgrade.h"
#include "game/data/UpgradesFile.h"

#include <string>
#include <vector>

// An animated image of a render layer.
struct ImageAnimationDefinition {
  // The image strip; its cel grid becomes mCount rows by one column.
  ResourceId mImage = RESOURCE_ID_MAX;
  // Seconds per frame.
  float mTiming = 0.0f;
  int mCount = 0;
  // Seconds of one run, and the seconds into it at load.
  float mTime = 0.0f;
  float mStartTime = 0.0f;
  std::vector<Lark::Point> mCurve;
  // The summed straight distances between consecutive points of the curve.
  float mPathLength = 0.0f;
  // "curved", "rotated", "door" or "daylight".
  std::string mType;
  bool mTinted = false;
  bool mRetired = false;
};

// A render layer: an image and the machines drawn after it.
struct BackgroundImageDefinition {
  ResourceId mImage = RESOURCE_ID_MAX;
  int mX = 0;
  int mY = 0;
  bool mFlash = false;
  std::vector<ImageAnimationDefinition> mAnimations;
  // Indexes into the environment's machines, in file order.
  std::vector<int> mObjects;
};

class EnvironmentFile {
public:
  // Reads the file from the configuration pack when it holds it, else the loose file, and
  // appends its layers and machines. False, with nothing changed, when it is in neither
  // place. A syntax error ends the reading; what came before it is kept.
  bool Load(const std::string& fileName, const ConfigSource& config);
  // The same from the file's text; fileName names it in messages.
  void LoadText(const std::string& text, const std::string& fileName);

  // Applies the owned upgrades in list order (see ApplyUpgrade). The avatar entries go to
  // the heroine's upgrade when one is given.
  void ApplyUpgrades(const std::vector<OwnedUpgrade>& upgrades, const UpgradesFile& file,
                     bool registerOffers, AvatarUpgrade* avatar);
  // Marks the machines of the upgrade's guid (and, for a new purchase, their forms) to
  // blink, then re-reads onto the last of them every entry of that guid whose step the
  // upgrade reaches, in file order; an entry's forms replace the forms of the same kind.
  void ApplyUpgrade(const OwnedUpgrade& upgrade, const UpgradesFile& file, bool registerOffers,
                    AvatarUpgrade* avatar);

  std::vector<BackgroundImageDefinition> mLayers;
  std::vector<EquipmentDefinition> mObjects;
  // The kinds of the cake oven, froster and decoration forms, in the order first read; the
  // level's offer when the file is a career level's.
  std::vector<int> mOfferedCakes;
  std::vector<int> mOfferedFrosts;
  std::vector<int> mOfferedDecorations;
  // What was left out and why, naming file, line and element; each is also reported as a
  // data error.
  std::vector<std::string> mMessages;

private:
  void Register(EquipmentType type, int kind);
  // Reports the machine's (and its forms') names that are no resource id, and forgets them.
  void ReportUnknownNames(EquipmentDefinition& machine, const std::string& file, int line,
                          const std::string& element);
  void Report(const std::string& file, int line, const std::string& element,
              const std::string& problem);
  // The same for a value the file cannot be used with: the file counts as unusable where it
  // is required.
  void Refuse(const std::string& file, int line, const std::string& element,
              const std::string& problem);
};
