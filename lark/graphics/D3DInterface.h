// The Direct3D path of the display: in 3D mode every draw whose destination is the display's
// draw surface becomes primitives of a Direct3D 7 device rendering into that surface. Also
// the polygon clipper the textured draws use.
#pragma once

#include "lark/graphics/D3DDrawPath.h"
#include "lark/graphics/DDInterface.h"
#include "lark/graphics/TextureData.h"
#include "platform/Registry.h"
#include "platform/d3d/Direct3D.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Lark {

class D3DInterface;
class MemoryImage;

// What the Direct3D path and the hardware test need of the application. The application
// implements it; every hook has the default of a program without registry or demos.
class D3DHost {
public:
  virtual ~D3DHost() = default;
  // The settings store and the application's key in it ("SOFTWARE\Maker\Product"); no
  // store or an empty key: nothing is cached and no error is recorded.
  virtual platform::Registry* GetRegistry() { return nullptr; }
  virtual std::string GetRegistryKey() const { return {}; }
  // While the window is minimised no 3D draw touches the device.
  virtual bool IsMinimized() const { return false; }
  // A recorded demo is being played back: the hardware test is not run.
  virtual bool IsPlayingDemo() const { return false; }
  // The demo hand-over of the test outcome: recording writes it into the demo, playback
  // replaces it with the recorded one.
  virtual void SyncD3DTestResult(std::string& /*failure*/, std::string& /*warning*/,
                                 bool& /*fresh*/) {}

  // The application's string-value writer under its key: name may hold "Subkey\Value".
  virtual bool RegistryWriteString(const std::string& name, const std::string& value);
};

// Limits of the device last set up; shared by the textures of every image.
struct D3DLimits {
  int maxTextureWidth = 64;
  int maxTextureHeight = 64;
  int minTextureWidth = 64;
  int minTextureHeight = 64;
  int maxTextureAspect = 1;
  TextureFormatKind supportedTextureKinds = 0;
};

// A growable list of vertices with room for 100 inline, so clipping a quad or a triangle
// allocates nothing.
class VertexList {
public:
  VertexList() = default;
  VertexList(const VertexList& other);
  VertexList& operator=(const VertexList& other);

  void Add(const platform::TLVertex& v);
  void Clear() { mCount = 0; }
  int Count() const { return mCount; }
  platform::TLVertex* Data() { return mData; }
  const platform::TLVertex* Data() const { return mData; }
  platform::TLVertex& operator[](int i) { return mData[i]; }
  const platform::TLVertex& operator[](int i) const { return mData[i]; }

private:
  platform::TLVertex mInline[100];
  std::unique_ptr<platform::TLVertex[]> mHeap;
  platform::TLVertex* mData = mInline;
  int mCount = 0;
  int mCapacity = 100;
};

// Polygon clipping (Sutherland-Hodgman). Components: 0 sx, 1 sy, 2 sz, 3 tu, 4 tv.
float VertexComponent(const platform::TLVertex& v, int index);
platform::TLVertex InterpolateVertex(const platform::TLVertex& a, const platform::TLVertex& b,
                                     float t);
// Min keeps component >= limit, Max keeps component < limit.
void ClipEdgeMin(int component, float limit, const platform::TLVertex& previous,
                 const platform::TLVertex& current, VertexList& out);
void ClipEdgeMax(int component, float limit, const platform::TLVertex& previous,
                 const platform::TLVertex& current, VertexList& out);
void ClipPolygonMin(int component, float limit, const VertexList& in, VertexList& out);
void ClipPolygonMax(int component, float limit, const VertexList& in, VertexList& out);
// Clips to 0 <= tu < 1, 0 <= tv < 1 in place.
void ClipToTextureSquare(VertexList& list);

class D3DInterface : public D3DPath, public D3DDrawPath {
public:
  // host is not owned and must outlive the path; none behaves as the default host.
  explicit D3DInterface(D3DHost* host = nullptr);
  ~D3DInterface() override;
  D3DInterface(const D3DInterface&) = delete;
  D3DInterface& operator=(const D3DInterface&) = delete;

  // ---- D3DPath ----
  bool Init(DDInterface& display) override;
  void Cleanup() override;
  void EndScene() override;
  std::string GetLastError() const override { return LastError(); }
  D3DTestResult RunTest(DDInterface& display, int minVidMemory, int recVidMemory) override;
  void RemoveImageTexture(MemoryImage* image) override;

  bool InitDevice();
  // Opens the scene when needed; false: draw nothing.
  bool PreDraw();
  void SetupDrawMode(DrawMode mode);
  void SetLinearFilter(bool linear);
  void SetViewport();
  // True when result is a failure; then LastError = "<step>: <error name>", also written to
  // the registry value "Test3D\RuntimeError".
  bool CheckResult(platform::DDResult result, const char* step);

  // ---- D3DDrawPath ----
  void FillRect(const Rect& rect, const Color& color, DrawMode mode) override;
  void DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                DrawMode mode) override;
  void FillPoly(const Point* points, int count, const Rect* clip, const Color& color, DrawMode mode,
                int offsetX, int offsetY) override;
  void Blit(Image* image, float x, float y, const Rect& source, const Color& color, DrawMode mode,
            bool linear) override;
  void BlitAtFloat(Image* image, float x, float y, const Rect& source, const Color& color,
                   const Rect& clip, DrawMode mode) override;
  void BlitMirrored(Image* image, float x, float y, const Rect& source, const Color& color,
                    DrawMode mode, bool linear) override;
  void BlitStretched(Image* image, const Rect& dest, const Rect& source, const Rect& clip,
                     const Color& color, DrawMode mode, bool unfiltered, bool mirrored) override;
  void BlitRotated(Image* image, float x, float y, const Rect& clip, const Color& color,
                   DrawMode mode, double angle, float centreX, float centreY,
                   const Rect& source) override;
  void BlitTransformed(Image* image, const Rect* clip, const Color& color, DrawMode mode,
                       const Rect& source, const Transform3x3& matrix, bool linear, float x,
                       float y, bool centred) override;
  void BlitTriangles(const TriVertex (*triangles)[3], int count, const Color& color, DrawMode mode,
                     Image* image, float offsetX, float offsetY, bool linear) override;
  // Clips the polygon to the rectangle and draws what is left as a fan.
  void DrawClippedPolygon(const VertexList& list, const Rect& clip);

  // ---- textures ----
  // Makes or refreshes the image's texture data; true when it holds textures.
  bool PrepareTexture(MemoryImage* image);
  std::shared_ptr<platform::DirectDrawSurface> CreateTextureSurface(int width, int height,
                                                                    TextureFormatKind kind);
  void CopyImageToTexture(platform::DirectDrawSurface* texture, MemoryImage& image, int x, int y,
                          int width, int height, TextureFormatKind kind);
  // Reads every piece back into the image's (allocated) 32-bit pixels.
  bool CopyTexturesToImage(MemoryImage* image) override;
  bool DrawsOpaqueAs565() const override {
    return (Limits().supportedTextureKinds & TEXTURE_R5G6B5) != 0;
  }

  // Process-wide: the last failed step, the device limits, the render-target failure flag.
  static std::string& LastError();
  static D3DLimits& Limits();
  static bool& RenderTargetFailed();

  D3DHost* mHost;
  D3DHost mDefaultHost;
  DDInterface* mDisplay = nullptr;
  std::shared_ptr<platform::DirectDraw> mDirectDraw7;
  std::shared_ptr<platform::DirectDrawSurface> mDrawSurface;
  std::shared_ptr<platform::Direct3D7> mDirect3D;
  std::shared_ptr<platform::Direct3DDevice7> mDevice;
  // The next hardware test ignores its cached outcome (a retest the user asked for).
  bool mRetestRequested = false;
  bool mSceneOpen = false;
  bool mLinearFilter = false;
  std::set<MemoryImage*> mTexturedImages;

private:
  // The image's texture data, made or refreshed, with the scene open; none: draw nothing.
  TextureData* PrepareDraw(Image* image, DrawMode mode, bool linear);
};

} // namespace Lark
