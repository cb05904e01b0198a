// Image services of the application object: loading and copying images for the display, and
// the set of live memory images that display changes walk.
#include "lark/app/LarkAppBase.h"
#include "lark/base/Common.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/Graphics.h"
#include "lark/imagelib/ImageLib.h"

#include <memory>
#include <mutex>

namespace Lark {

CritSect& LarkAppBase::ImageSetLock() { return mDDInterface ? mDDInterface->mLock : mImageSetLock; }

void LarkAppBase::AddMemoryImage(MemoryImage* image) {
  std::lock_guard<CritSect> lock(ImageSetLock());
  mMemoryImages.insert(image);
}

void LarkAppBase::RemoveMemoryImage(MemoryImage* image) {
  std::lock_guard<CritSect> lock(ImageSetLock());
  mMemoryImages.erase(image);
  if (mDDInterface)
    mDDInterface->RemoveImageTexture(image);
}

void LarkAppBase::Remove3DData(MemoryImage* image) {
  if (mDDInterface)
    mDDInterface->RemoveImageTexture(image);
}

NativeDisplay* LarkAppBase::GetNativeDisplay() { return mDDInterface.get(); }

// These walks run at display set-up on the main thread, but the loading thread may be
// creating images meanwhile: the set is walked under its lock too.
void LarkAppBase::ApplyAllImagePendingChanges() {
  {
    std::lock_guard<CritSect> lock(ImageSetLock());
    for (MemoryImage* image : std::set<MemoryImage*>(mMemoryImages))
      image->ApplyPendingChanges();
  }
  // After a display change every picture has moved between forms.
  ReturnFreeMemoryToSystem();
}

void LarkAppBase::FreeAllNativeImageData() {
  std::lock_guard<CritSect> lock(ImageSetLock());
  for (MemoryImage* image : std::set<MemoryImage*>(mMemoryImages))
    image->FreeNativeData();
}

void LarkAppBase::FreeAllDerivedImageData() {
  std::lock_guard<CritSect> lock(ImageSetLock());
  for (MemoryImage* image : mMemoryImages)
    image->FreeDerivedAndTextureData();
}

DDImage* LarkAppBase::LoadImage(const std::string& fileName) {
  std::unique_ptr<ImageLib::Image> decoded(ImageLib::LoadImageFile(fileName, true));
  if (!decoded)
    return nullptr;
  auto* image = new DDImage(mDDInterface.get(), this);
  image->SetBits(decoded->GetBits(), decoded->GetWidth(), decoded->GetHeight());
  return image;
}

DDImage* LarkAppBase::CopyImageRect(Image* image, const Rect& rect) {
  auto* copy = new DDImage(mDDInterface.get(), this);
  copy->Create(rect.mWidth, rect.mHeight);
  Graphics g(copy);
  g.DrawImage(image, -rect.mX, -rect.mY);
  copy->CopyAttributes(*image);
  return copy;
}

DDImage* LarkAppBase::CopyImage(Image* image) {
  return CopyImageRect(image, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

MemoryImage* LarkAppBase::CopyImage(MemoryImage* image) {
  return CopyImage(static_cast<Image*>(image));
}

bool LarkAppBase::CopyTexturesToImage(MemoryImage* image) {
  return mDDInterface && mDDInterface->CopyTexturesToImage(image);
}

} // namespace Lark
