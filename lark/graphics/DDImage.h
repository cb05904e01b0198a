// The image kind that reaches the screen: a memory image that can also hold its picture on
// a DirectDraw surface of the display. Three kinds exist: the screen image (attached to the
// display's draw surface), the two cursor images (attached to the cursor area surfaces),
// and pictures, which start as 32-bit bits and move onto a surface of their own on demand.
//
// Each drawing operation takes one of three roads: the Direct3D road when the display runs
// in 3D and this image is its draw surface; the software road (the memory image's blitters
// on the 32-bit bits) when this image has partial alpha or transparency, is forced to it,
// or the display runs in 3D; otherwise the surface road (the locked-surface blitters),
// after which the surface is the only copy of the picture.
//
// Which forms hold the current picture after each operation (bits = 32-bit pixels, palette
// = palette form, native = premultiplied display pixels and run tables):
// - SetBits, Create, ClearRect, any software-road draw: bits only. MarkBitsChanged drops the
//   surface without reading it back (an attached image writes the bits onto its surface
//   instead and keeps both).
// - GenerateSurface: surface and bits (palette form turned into bits first).
// - Any surface-road draw: surface only (DiscardMemoryData drops bits, palette and native),
//   unless the surface could not be made or locked, when nothing changes.
// - GetBits with a surface and no bits: surface and bits (read back).
// - ReleaseBits with wantSurface, outside 3D: surface (plus native data if it existed).
//   In 3D: the surface is read back and given up; bits then go to textures as for memory
//   images. Otherwise: as the memory image (native data stands in for the bits).
// - ConvertToPalette: palette only; the surface is given up.
// - FreeNativeData, FreeDerivedAndTextureData, SetUseVideoMemory: bits (read back first);
//   the surface is given up. Attached images keep their surface through all of these.
// - Textures are never made or kept current here; the 3D path compares change counts.
#pragma once

#include "lark/graphics/MemoryImage.h"
#include "platform/display/DirectDraw.h"

#include <memory>

namespace Lark {

class D3DDrawPath;
class DDInterface;

class DDImage : public MemoryImage {
public:
  // An empty image of the display, registered with the host's image set (a null host
  // registers nowhere) and with the display's set of surface images.
  explicit DDImage(DDInterface* display, ImageHost* host = nullptr);
  DDImage(const DDImage&) = delete;
  DDImage& operator=(const DDImage&) = delete;
  // Releases the surface (unlocking it first) and leaves both image sets.
  ~DDImage() override;

  // ---- drawing: the dispatch between the three roads ----
  bool FillPolygonHardware(const Point* vertices, int count, const Rect& clip, const Color& color,
                           DrawMode mode, int offsetX, int offsetY) override;
  void FillRect(const Rect& rect, const Color& color, DrawMode mode) override;
  void DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                DrawMode mode) override;
  void Blit(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
            DrawMode mode) override;
  void BlitAtFloat(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                   const Color& color, DrawMode mode) override;
  void BlitRotated(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                   const Color& color, DrawMode mode, double angle, float centreX,
                   float centreY) override;
  void BlitStretched(Image* source, const Rect& destRect, const Rect& sourceRect, const Rect& clip,
                     const Color& color, DrawMode mode, bool unfiltered) override;
  void BlitTransformed(Image* source, float x, float y, const Transform3x3& transform,
                       const Rect& clip, const Color& color, DrawMode mode, const Rect& sourceRect,
                       bool bilinear) override;
  void BlitTriangles(Image* source, const TriVertex (*triangles)[3], int count, const Rect& clip,
                     const Color& color, DrawMode mode, float offsetX, float offsetY,
                     bool bilinear) override;
  void BlitMirrored(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                    DrawMode mode) override;
  void BlitStretchedMirrored(Image* source, const Rect& destRect, const Rect& sourceRect,
                             const Rect& clip, const Color& color, DrawMode mode,
                             bool unfiltered) override;

  // ---- the locked-surface blitters (the surface road) ----
  // Each generates and locks the surface, draws in the display's format and unlocks; a
  // failed lock draws nothing. Areas are clipped to the surface and the source. They leave
  // the memory copies alone: the dispatch discards them. True when the surface was drawn
  // on (or videoOnly returned at once).
  bool FillRectNormal(const Rect& rect, const Color& color);
  bool FillRectAdditive(const Rect& rect, const Color& color);
  void BlitNormal(Image* source, int x, int y, const Rect& sourceRect, const Color& color) override;
  void BlitAdditive(Image* source, int x, int y, const Rect& sourceRect,
                    const Color& color) override;
  void DrawLineNormal(double startX, double startY, double endX, double endY,
                      const Color& color) override;
  void DrawLineAdditive(double startX, double startY, double endX, double endY,
                        const Color& color) override;
  // The source rectangle flipped left to right with its left edge at x.
  void BlitMirroredNormal(Image* source, int x, int y, const Rect& sourceRect, const Color& color);
  void BlitMirroredAdditive(Image* source, int x, int y, const Rect& sourceRect,
                            const Color& color);

  // ---- memory operations ----
  void ReleaseBits() override;
  void FreeDerivedAndTextureData() override;
  void ApplyPendingChanges() override;
  void MarkBitsChanged() override;
  void UpdateOpacityFlags() override;
  void FreeNativeData() override;
  // A new size without pixels; unlike the memory image the opacity flags stay.
  void Create(int width, int height) override;
  // The bits; with a surface and no bits the surface is read back. A surface that cannot
  // be read gives an all-zero picture (callers draw into what this returns).
  uint32_t* GetBits() override;
  bool ConvertToPalette() override;
  // The next surface is made in video memory instead of system memory; the picture moves
  // through the bits.
  void SetUseVideoMemory(bool useVideoMemory);
  // Uses the surface's first pixel as its colour key; false when the surface cannot be made
  // or the image does not key on its first pixel.
  bool SetColorKeyFromFirstPixel();

  // ---- the surface ----
  // The surface, generated first when there is none; null when it cannot be made.
  platform::DirectDrawSurface* GetSurface();
  // Moves the picture onto a new surface in the display's format; false for pictures with
  // partial alpha, or when the surface cannot be made or locked (the bits stay).
  bool GenerateSurface();
  // Gives the surface up, reading it back first when it is the only copy.
  void DeleteSurface();
  // Frees every memory form, leaving the surface as the only copy.
  void DiscardMemoryData();
  // The clipping of a mirrored stretch: what the clip cuts off at the destination's right
  // edge is cut off at the source's left edge. False when nothing of the source is left.
  static bool ClipStretchMirrored(const Rect& sourceRect, const Rect& clip, const Rect& destRect,
                                  FRect& sourceWindow, Rect& clippedDest);
  // Nested: only the first lock locks and the last unlock unlocks. False when the surface
  // belongs to Direct3D, cannot be made, or refuses the lock (the count then stays).
  bool LockSurface();
  bool UnlockSurface();
  // Wraps a surface made elsewhere (screen, cursor areas); the image keeps it for life.
  void AttachSurface(std::shared_ptr<platform::DirectDrawSurface> surface);
  // The display is going away: the surface is released and the display forgotten.
  void ForgetDisplay();

  bool HasSurface() const { return mSurface != nullptr; }
  int GetLockCount() const { return mLockCount; }
  DDInterface* GetDisplay() const { return mDisplay; }
  // Valid while locked: pitch, first pixel, bit count and masks.
  const platform::SurfaceDesc& GetLockedDesc() const { return mLockedDesc; }

  bool mSurfaceAttached = false;
  // Never set by the framework: draws through a locked surface return at once.
  bool mVideoOnly = false;
  bool mUseVideoMemory = false;
  // Transparent pixels carry the first pixel's colour instead of alpha 0.
  bool mColorKeyFromFirstPixel = false;
  bool mWantSurface = false;
  bool mForceSoftware = false;

private:
  // The display runs in 3D and this image is its draw surface.
  bool Is3DHere() const;
  bool Is3DOn() const;
  D3DDrawPath* D3D() const;
  bool IsCursorImage() const;
  // A surface-road draw is about to run: false when there is no surface and none can be
  // made, so the software road takes the draw instead of losing it.
  bool SurfaceRoadAvailable();
  // Whether a blit onto this image takes the memory image's blitters for what the image
  // holds (part-transparent pixels, transparency not keyed by the first pixel).
  bool BlitsPicturesInSoftware() const;
  // Copies between surfaces with DirectDraw, keyed when the source has transparency;
  // unlocks around the Blt when a lock is open. False when the relock failed.
  bool PlainSurfaceBlt(DDImage* source, const platform::DisplayRect& from,
                       const platform::DisplayRect& to);
  // Writes the bits onto the locked surface in its format; transparent pixels become key.
  void WriteBitsToSurface(bool keyTransparent, uint32_t key);
  // The colour key for the transparent pixels of the bits (see GenerateSurface).
  uint32_t ChooseColorKey();
  uint32_t ToSurfacePixel(uint32_t argb) const;
  void ReleaseSurface();

  bool SurfaceFillRect(const Rect& rect, const Color& color, bool additive);
  bool SurfaceBlitNormal(Image* source, int x, int y, const Rect& sourceRect, const Color& color);
  bool SurfaceBlitRuns(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                       bool additive, bool mirrored);
  bool SurfaceDrawLine(double startX, double startY, double endX, double endY, const Color& color,
                       bool additive);
  // The surface forms of the draws off the integer grid (DDImageTransformed.cpp). True when
  // the surface was drawn on, so that it is the picture; false when nothing was drawn
  // (empty area, no memory-image source, failed lock) and the memory copies stay.
  bool SurfaceBlitRotated(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                          const Color& color, DrawMode mode, double angle, float centreX,
                          float centreY);
  bool SurfaceBlitStretched(Image* source, const Rect& destRect, const Rect& sourceRect,
                            const Rect& clip, const Color& color, DrawMode mode, bool unfiltered,
                            bool mirrored);
  bool SurfaceBlitTransformed(Image* source, float x, float y, const Transform3x3& transform,
                              const Rect& clip, const Color& color, DrawMode mode,
                              const Rect& sourceRect, bool bilinear);
  bool SurfaceBlitTriangles(Image* source, const TriVertex (*triangles)[3], int count,
                            const Rect& clip, const Color& color, DrawMode mode, float offsetX,
                            float offsetY, bool bilinear);
  // The rasterizer's format code of the locked surface, 0 when it has none.
  int LockedRasterFormat() const;

  DDInterface* mDisplay;
  std::shared_ptr<platform::DirectDrawSurface> mSurface;
  int mLockCount = 0;
  platform::SurfaceDesc mLockedDesc;
};

} // namespace Lark
