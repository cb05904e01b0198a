// The room a day is played in: the render layers of the background with their animations,
// the machines standing in it and the gnomes raiding them. The career board, the tutorial
// board and the career shop each hold one; the shop draws it shifted and scaled. The room
// runs the machines every frame, finishes the cakes the ovens have just made, passes a TV
// programme to the customers, draws layer by layer while its owner slips the heroine in
// between, and answers which machine, slot or gnome is under a screen point.
//
// Every point question is inclusive on all four edges and finds nothing while the
// application's window is inactive.
#pragma once

#include "game/data/EnvironmentFile.h"

#include <functional>
#include <string>
#include <vector>

class ConfigSource;
class Equipment;
class Form;
class Gnome;
class Customer;
class Heroine;
class ImageAnimation;
class Zeri;
class ZeriCatalog;
namespace Lark {
class Graphics;
class Image;
} // namespace Lark

// One render layer: a picture, the machines drawn after it and its animations.
class BackgroundImage {
public:
  BackgroundImage() = default;
  // Deletes the animations; the machines are the environment's.
  ~BackgroundImage();
  BackgroundImage(const BackgroundImage&) = delete;
  BackgroundImage& operator=(const BackgroundImage&) = delete;

  Lark::Image* mImage = nullptr;
  int mX = 0;
  int mY = 0;
  // Not owned: they point into the environment's machines.
  std::vector<Equipment*> mObjects;
  std::vector<ImageAnimation*> mAnimations;
  // Drawn tinted with mAlpha, and hidden in a shifted view.
  bool mFlash = false;
  int mAlpha = 255;
};

class LevelEnvironment {
public:
  // Called after each layer is drawn, with the layer's index.
  using LayerCallback = std::function<void(int layer, Lark::Graphics* g)>;

  LevelEnvironment();
  // Deletes every machine with its forms and the cake it holds, then every layer with its
  // animations.
  ~LevelEnvironment();
  LevelEnvironment(const LevelEnvironment&) = delete;
  LevelEnvironment& operator=(const LevelEnvironment&) = delete;

  // Reads an environment file (the game data's configuration files) and adds its layers and
  // machines to the room. With registerOffers the cake, frost and decoration kinds of its
  // machines are added to the catalogue's offered lists. False, with the room unchanged, when
  // the file cannot be read.
  bool Load(const std::string& fileName, bool registerOffers);
  bool Load(const ConfigSource& config, const std::string& fileName, bool registerOffers);
  // Applies the owned upgrades to the machines of the files read so far and builds the room
  // again from them (before play: nothing in the room has moved yet). The heroine, when set,
  // takes the avatar upgrade.
  void ApplyUpgrades(const std::vector<OwnedUpgrade>& upgrades, const UpgradesFile& file,
                     bool registerOffers);

  // ---- every frame ----
  // Runs every machine, collects the gnomes, completes the cakes that cookie ovens and cake
  // ovens have just made, hands a TV programme to the current board's customers, and
  // advances the animations of an unshifted view.
  void Update(float dt, std::vector<Zeri*>& cakesInPlay);
  // Draws the layers in order, each with its animations and machines, then calls perLayer.
  void Draw(Lark::Graphics* g, const LayerCallback& perLayer);
  // Whether the first layer, as Draw draws it, hides the whole width x height board (an
  // opaque picture at its own size over all of it), so nothing needs drawing beneath.
  bool CoversBoard(int width, int height) const;
  // The last layer's picture again, over the heroine and the customers.
  void DrawForeground(Lark::Graphics* g);
  // The foreground is the last layer drawn again over the heroine and the customers. When
  // it is the very layer she stands in front of (a room of floor and tables, with her below
  // the middle line), it would hide her behind tables she stands before: she is drawn over
  // it, then again what stands in front of her: the customers further down and the last
  // layer from her feet down. Nothing in rooms with a layer of their own in front.
  void DrawHeroineInFront(Lark::Graphics* g, const std::vector<Customer*>& customers);
  // Whether DrawHeroineInFront draws her, so the boards leave her out between the layers.
  bool HeroineInFrontOfForeground() const;
  // Every "daylight" animation runs once over the day (nothing for a length of 0 or less).
  void SetDaylight(float dayLength);
  // Every "door" animation at rest plays once.
  void OpenDoors();
  // Whether a machine of the type (an EquipmentType value) stands in the room.
  bool HasMachineOfType(int type) const;

  // ---- questions about a screen point ----
  // The machine under the point; one whose slot is under it wins over an earlier one whose
  // rectangle only holds it.
  Equipment* ObjectAt(float x, float y);
  // The slot under the point of a machine holding a cake, or of a cookie oven or display
  // case.
  Form* FormAt(float x, float y);
  // The slot of the machine under the point, whatever the machine holds; null for none.
  static Form* SlotAt(const Equipment* machine, float x, float y);
  // The machine of the first gnome under the point that has not been smacked.
  Equipment* GnomeOwnerAt(float x, float y);
  // Starts the machine holding a cake whose slot is under the point, for that slot's kind.
  bool StartAt(float x, float y);
  void UpdateHover(float x, float y);
  void ClearSelectionAt(float x, float y);
  void ClearAllSelections();

  // ---- level start and end ----
  // Deletes the machines not bought (upgrade step below 1) and rebuilds the offered cakes
  // from the remaining cake ovens plus the last cake type (the cookies').
  void PruneUnavailable();
  // Moves display cases and the trash to the front of the machine list, which is the
  // priority of the point questions and the order of the updates.
  void MoveCasesAndTrashFirst();
  void EnableAll();
  void PurgeRetiredAnimations();
  // The cakes on the display cases' shelves, in machine and slot order (not handed over).
  std::vector<Zeri*> CollectDisplayedCakes() const;
  // The cakes standing in or on the machines at the end of the day (not handed over).
  std::vector<Zeri*> CollectLeftoverCakes() const;
  // Takes the cake out of the list (its first entry, when there) and deletes it.
  static void RemoveZeri(std::vector<Zeri*>& cakes, Zeri* cake);

  // A shifted view (both offsets set) hides flashing layers and tinted animations and
  // does not advance the animations.
  bool IsShifted() const { return mOffsetX != 0 && mOffsetY != 0; }

  ZeriCatalog* mCatalog = nullptr;
  int mOffsetX = 0;
  int mOffsetY = 0;
  float mScaleY = 1.0f;
  float mScaleX = 1.0f;
  // Rebuilt by every update; the gnomes belong to their machines.
  std::vector<Gnome*> mGnomes;
  // The heroine the avatar upgrade changes; not owned.
  Heroine* mHeroine = nullptr;
  // Owned, in file order.
  std::vector<Equipment*> mObjects;
  std::vector<BackgroundImage*> mLayers;

private:
  // Deletes the machines and layers.
  void Clear();
  // Builds the machines and layers from the files read.
  void Build();
  // The machine's rectangle with the view's offset and scale.
  Lark::Rect ScaledRect(const Equipment* machine) const;

  // The definitions the room was built from, kept so upgrades can be applied to them.
  EnvironmentFile mFile;
};
