/*
 * Walks a JPEG's marker sections from the start-of-image bytes, keeping each section's bytes, and
 * parses the frame header, the EXIF block and a comment into an ExifInfo. ReadExifBlock checks the
 * EXIF header and sets the byte order that Read16, Read32 and ValueAsDouble use. ReadDirectory
 * then walks the directories recursively, following sub-directory tags and next-directory links.
 * The walk count, the thumbnail offset and size, and the largest dimension are members shared
 * across that recursion and reset for each block.
 */
#include "lark/imagelib/ExifReader.h"

#include "lark/imagelib/CxFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int kFormatBytes[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
// Directories nested deeper than this (or linked in a loop) are refused.
const int kMaxDirectoryDepth = 16;
// Directories one block may walk in all. A camera writes about five; without a bound,
// directories that each link several times to the next would be walked exponentially often.
const int kMaxDirectoryWalks = 64;

bool IsStartOfFrame(int marker) {
  return (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Copies a text value of at most count bytes, stopping at a zero byte, cut to max chars.
void CopyText(char* target, size_t max, const uint8_t* value, unsigned count) {
  // The zero terminator goes at index n, so target needs max + 1 bytes.
  size_t n = std::min<size_t>(max, count);
  size_t i = 0;
  for (; i < n && value[i]; ++i)
    target[i] = static_cast<char>(value[i]);
  target[i] = 0;
}

// Values come from the file: anything outside the target's range is clamped, NaN is 0.
int ToInt(double value) {
  if (!(value == value))
    return 0;
  return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

float ToFloat(double value) {
  if (!(value == value))
    return 0;
  return static_cast<float>(std::clamp(value, -3.4e38, 3.4e38));
}

// Codes 1 and 2 give the same factor; any other code keeps the caller's previous value.
float ResolutionUnit(int value, float previous) {
  switch (value) {
  case 1:
  case 2:
    return 1.0f;
  case 3:
    return 0.3937f;
  case 4:
    return 0.03937f;
  case 5:
    return 0.00003937f;
  default:
    return previous;
  }
}

} // namespace

// Without a record from the caller, the reader allocates a zeroed one and frees it in the
// destructor.
ExifReader::ExifReader(ExifInfo* info) : mInfo(info), mOwnsInfo(info == nullptr) {
  if (!mInfo)
    mInfo = static_cast<ExifInfo*>(calloc(1, sizeof(ExifInfo)));
}

ExifReader::~ExifReader() {
  for (int i = 0; i < mSectionCount; ++i)
    free(mSections[i].data);
  if (mOwnsInfo)
    free(mInfo);
}

bool ExifReader::Fail(const char* text) {
  std::snprintf(mLastError, sizeof mLastError, "%s", text);
  return false;
}

unsigned ExifReader::Read16(const uint8_t* p) const {
  // mBigEndian comes from the block's byte-order mark in ReadExifBlock, and both readers depend on
  // it.
  return mBigEndian ? unsigned(p[0]) << 8 | p[1] : unsigned(p[1]) << 8 | p[0];
}

unsigned ExifReader::Read32(const uint8_t* p) const {
  return mBigEndian ? unsigned(p[0]) << 24 | unsigned(p[1]) << 16 | unsigned(p[2]) << 8 | p[3]
                    : unsigned(p[3]) << 24 | unsigned(p[2]) << 16 | unsigned(p[1]) << 8 | p[0];
}

double ExifReader::ValueAsDouble(const uint8_t* p, int format) const {
  switch (format) {
  case 1:
    return p[0];
  case 3:
    return Read16(p);
  case 4:
    return Read32(p);
  case 5:
  case 10: {
    // Both halves are read as signed ints, and a zero denominator yields 0 instead of a division.
    int numerator = static_cast<int>(Read32(p));
    int denominator = static_cast<int>(Read32(p + 4));
    return denominator == 0 ? 0.0 : double(numerator) / denominator;
  }
  case 6:
    return static_cast<int8_t>(p[0]);
  case 8:
    return static_cast<int16_t>(Read16(p));
  case 9:
    return static_cast<int>(Read32(p));
  case 11: {
    uint32_t bits = Read32(p);
    float f;
    memcpy(&f, &bits, 4);
    return f;
  }
  case 12: {
    uint64_t hi = Read32(mBigEndian ? p : p + 4), lo = Read32(mBigEndian ? p + 4 : p);
    uint64_t bits = hi << 32 | lo;
    double d;
    memcpy(&d, &bits, 8);
    return d;
  }
  default:
    return 0;
  }
}

bool ExifReader::ReadSections(CxFile* stream, int mode) {
  if (stream->GetC() != 0xFF || stream->GetC() != 0xD8)
    return false;
  bool commentRead = false;
  while (mSectionCount < kMaxSections) {
    int marker = 0;
    int padding = 0;
    // Skips 0xFF fill bytes before the marker code; a seventh 0xFF in a row ends the walk.
    for (;;) {
      long c = stream->GetC();
      if (c < 0)
        return Fail("Premature end of file?");
      if (c != 0xFF) {
        marker = static_cast<int>(c);
        break;
      }
      if (++padding >= 7) {
        std::printf("too many padding bytes\n");
        return false;
      }
    }
    long hi = stream->GetC(), lo = stream->GetC();
    if (hi < 0 || lo < 0)
      return Fail("Premature end of file?");
    unsigned length = unsigned(hi) << 8 | unsigned(lo);
    if (length < 2)
      return Fail("invalid marker");
    uint8_t* data = static_cast<uint8_t*>(malloc(length));
    if (!data)
      return Fail("Could not allocate memory");
    // The two length bytes are kept at the start of the stored section, which is the layout that
    // ReadFrameHeader and ReadComment index into.
    data[0] = static_cast<uint8_t>(hi);
    data[1] = static_cast<uint8_t>(lo);
    if (stream->Read(data + 2, 1, length - 2) != length - 2) {
      free(data);
      return Fail("Premature end of file?");
    }
    Section& section = mSections[mSectionCount++];
    section = {data, marker, length};
    // Removes the section just stored, so it uses no slot; sections of marker 0xE0 go this way, as
    // do 0xE1 and 0xFE sections that are not parsed.
    auto drop = [&] {
      free(section.data);
      section = Section();
      --mSectionCount;
    };

    if (IsStartOfFrame(marker)) {
      ReadFrameHeader(data, marker);
    } else if (marker == 0xD9) {
      std::printf("No image in jpeg!\n");
      return false;
    } else if (marker == 0xDA) {
      // At the start of scan, when kReadImage is set, every remaining byte of the stream goes into
      // one more section. Either way the walk ends here with success.
      if (mode & kReadImage) {
        long start = stream->Tell();
        stream->Seek(0, 2);
        long end = stream->Tell();
        stream->Seek(start, 0);
        long size = end - start;
        if (size < 0 || size > 0x7FFFFFFF)
          return Fail("could not allocate data for entire image");
        uint8_t* rest = static_cast<uint8_t*>(malloc(size_t(size) + 1));
        if (!rest)
          return Fail("could not allocate data for entire image");
        if (stream->Read(rest, 1, size_t(size)) != size_t(size)) {
          free(rest);
          return Fail("could not read the rest of the image");
        }
        mSections[mSectionCount++] = {rest, 0x123, unsigned(size)};
      }
      return true;
    } else if (marker == 0xE0) {
      drop();
    } else if (marker == 0xE1) {
      // The section is kept only when it is parsed as EXIF; data + 2 skips the length bytes.
      if ((mode & kReadExif) && length >= 6 && memcmp(data + 2, "Exif", 4) == 0)
        mInfo->isExif = ReadExifBlock(data + 2, length);
      else
        drop();
    } else if (marker == 0xFE) {
      if ((mode & kReadExif) && !commentRead) {
        ReadComment(data, length);
        commentRead = true;
      } else {
        drop();
      }
    }
  }
  return Fail("Too many sections in jpg file");
}

void ExifReader::ReadFrameHeader(const uint8_t* data, int marker) {
  // The section always holds its two length bytes; the rest may be short.
  unsigned length = unsigned(data[0]) << 8 | data[1];
  // Fewer than eight bytes cannot hold the height, width and component count read below from
  // data[3] to data[7].
  if (length < 8)
    return;
  mInfo->height = data[3] << 8 | data[4];
  mInfo->width = data[5] << 8 | data[6];
  mInfo->isColor = data[7] == 3 ? 1 : 0;
  mInfo->process = marker;
}

void ExifReader::ReadComment(const uint8_t* data, unsigned length) {
  // Reads at most 1000 bytes from index 2, past the length bytes. A carriage return followed by a
  // line feed is dropped, and any other byte outside printable ASCII, newline and tab becomes '?'.
  unsigned end = std::min(length, 1000u);
  size_t n = 0;
  for (unsigned i = 2; i < end; ++i) {
    uint8_t c = data[i];
    if (c == '\r' && i + 1 < end && data[i + 1] == '\n')
      continue;
    if ((c >= 0x20 && c < 0x7F) || c == '\n' || c == '\t')
      mInfo->comments[n++] = static_cast<char>(c);
    else
      mInfo->comments[n++] = '?';
  }
  mInfo->comments[n] = 0;
}

bool ExifReader::ReadExifBlock(const uint8_t* data, unsigned length) {
  // Resets the fields that ReadDirectory's recursion builds up, so each block starts from zero.
  mInfo->flashUsed = 0;
  mInfo->comments[0] = 0;
  mLargestDimension = 0;
  mThumbnailOffset = mThumbnailSize = 0;
  mDirectoryWalks = 0;
  // data holds length - 2 bytes (the section's length counts its two length bytes).
  if (length < 2 + 14 || memcmp(data, "Exif\0\0", 6) != 0)
    return Fail("Incorrect Exif header");
  if (memcmp(data + 6, "II", 2) == 0)
    mBigEndian = false;
  else if (memcmp(data + 6, "MM", 2) == 0)
    mBigEndian = true;
  else
    return Fail("Invalid Exif alignment marker.");
  if (Read16(data + 8) != 42)
    return Fail("Invalid Exif start (1)");
  const uint8_t* base = data + 6;
  // base points at the byte-order mark, six bytes into data, which holds length - 2 bytes; usable
  // = length - 8 therefore counts the bytes from base, so a 100-byte section leaves 92.
  unsigned usable = length - 8;
  // The first directory is read at base + 8 whatever the header's offset says; an offset past 8 is
  // walked afterwards as well, with the same shared counters.
  if (!ReadDirectory(base + 8, base, usable, mInfo, 0))
    return false;
  unsigned first = Read32(data + 10);
  if (first > 8) {
    if (first >= usable)
      return Fail("Illegal subdirectory link");
    if (!ReadDirectory(base + first, base, usable, mInfo, 0))
      return false;
  }
  // The thumbnail is published only when both tags were seen and offset plus size, summed in 64
  // bits, fit in the block.
  if (mThumbnailOffset && mThumbnailSize && uint64_t(mThumbnailOffset) + mThumbnailSize <= usable) {
    mInfo->thumbnailPointer = base + mThumbnailOffset;
    mInfo->thumbnailSize = mThumbnailSize;
  }
  // Sensor width is the largest pixel dimension times the unit factor, divided by the focal-plane
  // resolution: 3000 pixels, factor 1 and a resolution of 1500 give 2.
  if (mInfo->focalPlaneXRes != 0)
    mInfo->ccdWidth =
        ToFloat(double(mLargestDimension) * mInfo->focalPlaneUnits / mInfo->focalPlaneXRes);
  return true;
}

bool ExifReader::ReadDirectory(const uint8_t* directory, const uint8_t* base, unsigned length,
                               ExifInfo* info, int depth) {
  // Depth bounds nesting and loops along one chain. The walk count is shared through the whole
  // block and bounds the total, even when several links lead to the same directory.
  if (depth > kMaxDirectoryDepth || ++mDirectoryWalks > kMaxDirectoryWalks)
    return Fail("Illegal subdirectory link");
  // Offsets, not pointers, so that nothing past the block is ever formed.
  size_t start = static_cast<size_t>(directory - base);
  if (directory < base || start + 2 > length)
    return Fail("Illegally sized directory");
  unsigned count = Read16(directory);
  // Each entry is 12 bytes: a 2-byte tag, a 2-byte format, a 4-byte component count and a 4-byte
  // value or offset.
  if (start + 2 + 12 * size_t(count) > length)
    return Fail("Illegally sized directory");

  for (unsigned i = 0; i < count; ++i) {
    const uint8_t* entry = directory + 2 + 12 * i;
    unsigned tag = Read16(entry);
    unsigned format = Read16(entry + 2);
    unsigned components = Read32(entry + 4);
    if (format >= 13)
      return Fail("Illegal format code in EXIF dir");
    // The value's size is computed in 64 bits, so a large component count cannot wrap. Up to 4
    // bytes sit in the entry itself; a longer value lies at an offset from base and must end
    // inside the block.
    uint64_t byteCount = uint64_t(components) * kFormatBytes[format];
    const uint8_t* value = entry + 8;
    if (byteCount > 4) {
      uint64_t offset = Read32(entry + 8);
      if (offset + byteCount > length)
        return Fail("Illegal pointer offset value in EXIF.");
      value = base + offset;
    }
    // Numeric tags need one whole value of their format.
    bool numeric = byteCount >= uint64_t(kFormatBytes[format]) && format != 0;
    auto number = [&] { return numeric ? ValueAsDouble(value, static_cast<int>(format)) : 0.0; };
    // Text copies take at most 4096 bytes of the value, and each CopyText call cuts them further
    // to fit its field.
    unsigned textBytes = static_cast<unsigned>(std::min<uint64_t>(byteCount, 4096));

    switch (tag) {
    case 0x010F:
      CopyText(info->cameraMake, 31, value, textBytes);
      break;
    case 0x0110:
      CopyText(info->cameraModel, 39, value, textBytes);
      break;
    case 0x0112: {
      // An orientation outside 1 to 8 becomes 0 and records the message, but the walk goes on.
      info->orientation = ToInt(number());
      if (info->orientation < 1 || info->orientation > 8) {
        info->orientation = 0;
        Fail("Undefined rotation value");
      }
      break;
    }
    case 0x011A:
      info->xResolution = ToFloat(number());
      break;
    case 0x011B:
      info->yResolution = ToFloat(number());
      break;
    case 0x0128:
      info->resolutionUnit = ResolutionUnit(ToInt(number()), info->resolutionUnit);
      break;
    case 0x0201:
      mThumbnailOffset = static_cast<unsigned>(ToInt(number()));
      break;
    case 0x0202:
      mThumbnailSize = static_cast<unsigned>(ToInt(number()));
      break;
    case 0x829A:
      info->exposureTime = ToFloat(number());
      break;
    case 0x829D:
      info->apertureFNumber = ToFloat(number());
      break;
    case 0x8822:
      info->exposureProgram = ToInt(number());
      break;
    case 0x8827:
      // Values below 50 are scaled by 200, so a stored 1 becomes 200.
      info->isoEquivalent = ToInt(number());
      if (info->isoEquivalent < 50)
        info->isoEquivalent = ToInt(info->isoEquivalent * 200.0);
      break;
    case 0x9000:
      CopyText(info->version, 4, value, textBytes);
      break;
    case 0x9003:
      CopyText(info->dateTime, 19, value, textBytes);
      break;
    case 0x9102:
      info->compressionLevel = ToInt(number());
      break;
    case 0x9201:
      // These tags fill a field only when it is still 0 at this point in the walk. An exposure
      // value of 6 gives 1/64, and an aperture value of 4 gives an f-number of 4.
      if (info->exposureTime == 0)
        info->exposureTime = ToFloat(1 / std::exp2(number()));
      break;
    case 0x9202:
    case 0x9205:
      if (info->apertureFNumber == 0)
        info->apertureFNumber = ToFloat(std::exp2(number() / 2));
      break;
    case 0x9203:
      info->brightness = ToFloat(number());
      break;
    case 0x9204:
      info->exposureBias = ToFloat(number());
      break;
    case 0x9206:
      info->distance = ToFloat(number());
      break;
    case 0x9207:
      info->meteringMode = ToInt(number());
      break;
    case 0x9208:
      info->whiteBalance = ToInt(number());
      break;
    case 0x9209:
      info->flashUsed = (ToInt(number()) & 7) != 0 ? 1 : 0;
      break;
    case 0x920A:
      info->focalLength = ToFloat(number());
      break;
    case 0x9286: {
      // Trailing spaces are trimmed. For a value that opens with ASCII, the text starts at the
      // first byte from index 5 to 9 that is neither zero nor a space; if there is no such byte,
      // the comment is left unchanged.
      unsigned n = textBytes;
      while (n > 0 && value[n - 1] == ' ')
        --n;
      const uint8_t* text = value;
      if (n >= 5 && memcmp(value, "ASCII", 5) == 0) {
        text = nullptr;
        for (unsigned k = 5; k < 10 && k < n; ++k)
          if (value[k] != 0 && value[k] != ' ') {
            text = value + k;
            n -= k;
            break;
          }
      }
      if (text)
        CopyText(info->comments, 199, text, n);
      break;
    }
    case 0xA002:
    case 0xA003:
      mLargestDimension = std::max(mLargestDimension, ToInt(number()));
      break;
    case 0xA20E:
      info->focalPlaneXRes = ToFloat(number());
      break;
    case 0xA20F:
      info->focalPlaneYRes = ToFloat(number());
      break;
    case 0xA210:
      info->focalPlaneUnits = ResolutionUnit(ToInt(number()), info->focalPlaneUnits);
      break;
    case 0x8769:
    case 0xA005: {
      // The value field holds an offset from base. An offset of 8 or less is ignored; any other
      // must lie inside the block before the nested directory is read one level deeper.
      unsigned offset = Read32(value);
      if (offset > 8) {
        if (offset >= length)
          return Fail("Illegal subdirectory link");
        if (!ReadDirectory(base + offset, base, length, info, depth + 1))
          return false;
      }
      break;
    }
    default:
      break;
    }
  }

  // The 4-byte link after the last entry names the next directory; it is followed only when it
  // fits in the block and is non-zero.
  size_t link = start + 2 + 12 * size_t(count);
  if (link + 4 <= length) {
    unsigned offset = Read32(base + link);
    if (offset != 0) {
      if (offset >= length)
        return Fail("Illegal subdirectory link");
      if (!ReadDirectory(base + offset, base, length, info, depth + 1))
        return false;
    }
  }
  return true;
}
