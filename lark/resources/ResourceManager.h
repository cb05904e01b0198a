// The registry of the program's images, sounds and fonts. One XML manifest declares every
// resource once (kind, id, file, options) in named groups; the manager reads it into
// records without loading anything, then loads and unloads whole groups on request, one
// resource per step so a loading thread can report progress, and hands the loaded objects
// out by id. The manager takes no lock: one group load runs at a time.
#pragma once

#include "lark/graphics/AnimInfo.h"

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SFOperator;

namespace Lark {

class DDImage;
class Font;
class ImageFont;
class MemoryImage;
class ResourceHost;
class SoundManager;
class XMLParser;
class XMLItem;

// Thrown when a missing or unloaded resource is required; carries the manager's first
// error text at the moment of the throw.
class ResourceManagerException : public std::exception {
public:
  explicit ResourceManagerException(const std::string& text) : mText(text) {}
  std::string mText;
};

class ResourceManager {
public:
  struct BaseRes {
    virtual ~BaseRes() = default;
    // Frees the loaded object; the record stays and can be loaded again.
    virtual void ReleaseObject() {}

    std::string mGroup;
    std::string mPath;
    bool mFromProgram = false;
  };

  struct ImageRes : BaseRes {
    ~ImageRes() override;
    void ReleaseObject() override;

    DDImage* mImage = nullptr; // owned once loaded
    std::string mAlphaImage;
    std::string mAlphaGridImage;
    bool mLookForAlpha = false;
    bool mPalettize = true;
    bool mA4R4G4B4 = false;
    bool mA8R8G8B8 = false;
    bool mDDSurface = false;
    bool mNoBits = false;
    bool mMinSubdivide = false;
    int mRows = 1;
    int mCols = 1;
    AnimInfo mAnimInfo; // mAnimType 0 when the image is not animated
  };

  struct SoundRes : BaseRes {
    // Forgets the sound id; the sound itself stays loaded under it (see the .cpp).
    void ReleaseObject() override;

    int mSoundId = -1;
    double mVolume = -1.0;
    int mPan = 0;
  };

  struct FontRes : BaseRes {
    ~FontRes() override;
    void ReleaseObject() override;

    Font* mFont = nullptr;               // owned once loaded
    MemoryImage* mFontPicture = nullptr; // owned; only for fonts made from a picture
    std::string mImagePath;
    std::string mTags;
  };

  // The host is not owned and may be null in tests that only read manifests.
  explicit ResourceManager(ResourceHost* host);
  // Frees the records and the images pack. Loaded objects are not released here: the
  // program unloads its groups first, while the display they belong to still exists.
  virtual ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // Opens "data\images.dat"; when that fails every file is read from disk.
  void OpenImagesPack();
  // Uses the pack file given instead of the default one; the same fallback on failure.
  void OpenImagesPack(const std::string& packFile);
  bool IsPackMode() const { return mImagesPack != nullptr; }

  // Reads the manifest into records; true when no error was recorded.
  bool ReadManifestFile(const std::string& fileName);

  // Clears the error, then loads every resource of the group (all groups for "").
  virtual bool LoadGroup(const std::string& group);
  // Restarts the step-wise load of a group; an earlier error stays.
  virtual void BeginGroupLoad(const std::string& group);
  // Loads one resource of the current group (images, then sounds, then fonts, each in id
  // order); false when none is left or an error has been recorded.
  bool LoadNextInGroup();
  // The number of resources a step-wise load of the group loads; "" counts every record.
  int CountGroup(const std::string& group);
  // Releases the loaded objects of the group ("" for all); the records stay.
  void UnloadGroup(const std::string& group);

  // The loaded object; throws ResourceManagerException when it is missing or not loaded.
  virtual DDImage* RequireImage(const std::string& id);
  virtual int RequireSound(const std::string& id);
  virtual Font* RequireFont(const std::string& id);

  bool HasError() const { return mHasError; }
  std::string GetErrorMessage() const { return mError; }

  // The records, for tests and tools.
  const std::map<std::string, std::unique_ptr<ImageRes>>& GetImageMap() const { return mImageMap; }
  const std::map<std::string, std::unique_ptr<SoundRes>>& GetSoundMap() const { return mSoundMap; }
  const std::map<std::string, std::unique_ptr<FontRes>>& GetFontMap() const { return mFontMap; }

protected:
  virtual bool LoadImageResource(ImageRes* res);
  virtual bool LoadFontResource(FontRes* res);
  bool ApplyAlphaImage(ImageRes* res, uint32_t* bits, int width, int height);
  bool ApplyAlphaGridImage(ImageRes* res, uint32_t* bits, int width, int height);

  // Records the message as the error unless one is recorded already; while the manifest
  // is read, its line and file are appended. Always false.
  bool RecordError(const std::string& message);
  // Where a resource that failed to load came from, for its message: " (the pack ... is
  // damaged: ...)" when the images pack lists it but cannot read it, " (read from the
  // pack ...)" when it could, "" when it is not in the pack.
  std::string PackNote(const std::string& path);

private:
  friend struct SoundRes;

  bool ReadSections();
  bool ReadGroupBody(XMLItem& item);
  bool ReadCommonAttributes(XMLItem& item, BaseRes* res, std::string* id);
  bool ReadImageEntry(XMLItem& item);
  bool ReadSoundEntry(XMLItem& item);
  bool ReadFontEntry(XMLItem& item);
  void ReadDefaults(XMLItem& item);
  template <class Res>
  bool InsertRecord(std::map<std::string, std::unique_ptr<Res>>& map, XMLItem& item,
                    std::unique_ptr<Res> res, Res** inserted);

  bool LoadNextImage();
  bool LoadNextSound();
  bool LoadNextFont();
  bool LoadSoundResource(SoundRes* res);

  bool InGroup(const BaseRes& res) const;
  // The pack entry's bytes, or false when the pack does not hold it.
  bool ReadPackEntry(const std::string& name, std::string* data);

  std::map<std::string, std::unique_ptr<ImageRes>> mImageMap;
  std::map<std::string, std::unique_ptr<SoundRes>> mSoundMap;
  std::map<std::string, std::unique_ptr<FontRes>> mFontMap;
  std::map<std::string, std::unique_ptr<ImageRes>>::iterator mImageCursor;
  std::map<std::string, std::unique_ptr<SoundRes>>::iterator mSoundCursor;
  std::map<std::string, std::unique_ptr<FontRes>>::iterator mFontCursor;
  int mNextSoundId = 0;
  std::unique_ptr<XMLParser> mParser; // exists only while the manifest is read
  std::string mError;
  bool mHasError = false;
  ResourceHost* mHost;
  std::string mCurGroup;
  std::string mDefaultPath;
  std::string mDefaultIdPrefix;
  std::unique_ptr<SFOperator> mImagesPack;
  // Why an image pack that exists was not opened; "" when it opened or is absent.
  std::string mPackProblem;
  // The images pack's file name, for messages.
  std::string mImagesPackFile;
};

} // namespace Lark
