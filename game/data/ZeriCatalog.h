// The cake catalogue: every cake type of "MainConfig/cakes.xml" with its parts, and the
// offered-id lists of the level being played. Every part lookup goes through the offered
// lists, so a part of a cake type the current level does not offer is not found.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ConfigSource;
namespace Lark {
class Image;
}

// The layer kinds of a cake, and the part lists of a cake type in that order.
enum ZeriPartKind {
  ZERI_BASE = 0,
  ZERI_FILL = 1,
  ZERI_FROST = 2,
  ZERI_DECORATION = 3,
  ZERI_COOKIE = 4
};

// One part element, copied freely. The pictures belong to the resources.
struct ZeriPart {
  // On a cake's first tier.
  Lark::Image* mImage = nullptr;
  // On an upper tier; null when the part has none.
  Lark::Image* mImageSm = nullptr;
  int mId = 0;
  // Stacking height of the full-size layer and the vertical displacement of its picture.
  int mHeight = 0;
  int mHeightD = 0;
  // The same for the small layer.
  int mHeightSm = 0;
  int mHeightSmD = 0;
  // Carried into the layer made from the part; 0 for bases and cookies.
  int mXDec = 0;
  // Resource ids of the two pictures (-1: no small picture).
  int mImageId = -1;
  int mImageSmId = -1;
};

// One "Zeri" element. Its id is its position in the catalogue; a frost's and a
// decoration's id is its position in its list.
struct ZeriType {
  int mId = 0;
  std::string mName;
  std::vector<ZeriPart> mBases;
  std::vector<ZeriPart> mFills;
  std::vector<ZeriPart> mFrosts;
  std::vector<ZeriPart> mDecorations;
  std::vector<ZeriPart> mCookies;

  // The list of a kind; null for no kind.
  const std::vector<ZeriPart>* Parts(int kind) const;
  std::vector<ZeriPart>* Parts(int kind) {
    return const_cast<std::vector<ZeriPart>*>(static_cast<const ZeriType*>(this)->Parts(kind));
  }
};

class ZeriCatalog {
public:
  ZeriCatalog();
  ~ZeriCatalog();
  ZeriCatalog(const ZeriCatalog&) = delete;
  ZeriCatalog& operator=(const ZeriCatalog&) = delete;

  // Reads the cake file and appends its types. A missing or unsound file (an id out of its
  // place, a picture no resource is named, a bad number, a syntax error) is reported and
  // nothing is added.
  bool Load(const ConfigSource& config, const std::string& fileName);

  // Empties the three offered lists.
  void ClearAvailable();
  // Each appends the id unless the list already holds it.
  void AddOfferedZeriId(int id);
  void AddOfferedFrostId(int id);
  void AddOfferedDecorationId(int id);

  // The part of an offered cake type. For kinds base, fill and cookie the part argument is
  // a part id; for frost and decoration a position in the offered frosts or decorations.
  // A part that cannot be found is reported with the cake type's name and answers nothing,
  // so no caller draws a part without a picture.
  std::optional<ZeriPart> FindPart(int cakeId, int kind, int part) const;
  // For bases, fills and cookies the number of the offered cake type's parts; for frosts
  // and decorations the length of the offered list; 0 when the type is not offered.
  int CountParts(int cakeId, int kind) const;

  // Cake types, owned, in file order.
  std::vector<std::unique_ptr<ZeriType>> mTypes;
  // Ids offered by the current level's cake ovens, frosters and decorators.
  std::vector<int> mOfferedCakes;
  std::vector<int> mOfferedFrosts;
  std::vector<int> mOfferedDecorations;

private:
  // The offered type of that id, or null.
  const ZeriType* FindOfferedType(int cakeId) const;
};
