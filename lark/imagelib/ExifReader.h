// Walks the marker sections of a JPEG stream and reads the camera information of its
// EXIF block and its first comment.
#pragma once

#include <cstdint>

class CxFile;

struct ExifInfo {
  char version[5];
  char cameraMake[32];
  char cameraModel[40];
  char dateTime[20];
  int height, width;
  int orientation;
  int isColor;
  int process;
  int flashUsed;
  float focalLength, exposureTime, apertureFNumber, distance, ccdWidth, exposureBias;
  int whiteBalance, meteringMode, exposureProgram, isoEquivalent, compressionLevel;
  float focalPlaneXRes, focalPlaneYRes, focalPlaneUnits, xResolution, yResolution, resolutionUnit,
      brightness;
  char comments[1000];
  // Points into the reader's section data, so it is valid while the reader lives.
  const uint8_t* thumbnailPointer;
  uint32_t thumbnailSize;
  bool isExif;
};

class ExifReader {
public:
  static constexpr int kMaxSections = 20;
  // Mode bits of ReadSections.
  static constexpr int kReadExif = 1;
  static constexpr int kReadImage = 2;

  // Fills the given record, or one of its own (zeroed) when given none.
  explicit ExifReader(ExifInfo* info = nullptr);
  ~ExifReader();
  ExifReader(const ExifReader&) = delete;
  ExifReader& operator=(const ExifReader&) = delete;

  bool ReadSections(CxFile* stream, int mode);
  bool ReadExifBlock(const uint8_t* data, unsigned length);
  void ReadComment(const uint8_t* data, unsigned length);
  void ReadFrameHeader(const uint8_t* data, int marker);

  const char* GetLastError() const { return mLastError; }
  const ExifInfo& GetInfo() const { return *mInfo; }
  int GetSectionCount() const { return mSectionCount; }

  unsigned Read16(const uint8_t* p) const;
  unsigned Read32(const uint8_t* p) const;
  double ValueAsDouble(const uint8_t* p, int format) const;

private:
  struct Section {
    uint8_t* data = nullptr;
    int marker = 0;
    unsigned size = 0;
  };

  // Walks one directory of the block whose TIFF header is at base (length bytes).
  bool ReadDirectory(const uint8_t* directory, const uint8_t* base, unsigned length, ExifInfo* info,
                     int depth);
  bool Fail(const char* text);

  ExifInfo* mInfo;
  char mLastError[256] = {};
  int mDirectoryWalks = 0; // directories walked for the current block
  int mLargestDimension = 0;
  bool mBigEndian = false;
  Section mSections[kMaxSections + 1];
  int mSectionCount = 0;
  bool mOwnsInfo;
  // Thumbnail location found by the directory walk.
  unsigned mThumbnailOffset = 0;
  unsigned mThumbnailSize = 0;
};
