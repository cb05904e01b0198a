// The application as the resource manager sees it, for tests: the surface display of the
// graphics tests, a sound manager that records what it is asked, picture loading through
// the image library, and a list of the fatal messages shown.
#pragma once

#include "lark/graphics/DDImage.h"
#include "lark/imagelib/ImageLib.h"
#include "lark/resources/ResourceHost.h"
#include "lark/sound/SoundManager.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace larktest {

// Logs each load, volume, pan and release call as a line of text in mLog and tracks loaded ids in
// mLoaded; the other calls do nothing or return fixed values.
class RecordingSoundManager : public Lark::SoundManager {
public:
  bool IsReady() override { return true; }
  // The overload that picks its own id always fails with -1.
  int LoadSound(const std::string&) override { return -1; }
  bool LoadSound(unsigned id, const std::string& fileName) override {
    return Load(id, fileName, false);
  }
  // A non-null pack appends " pack" to the logged line.
  bool LoadSound(unsigned id, const std::string& fileName, SFOperator* pack) override {
    return Load(id, fileName, pack != nullptr);
  }
  void ReleaseSound(unsigned id) override {
    // Frees the id so it can be loaded again.
    mLoaded.erase(id);
    mLog.push_back("release " + std::to_string(id));
  }
  void SetVolume(double) override {}
  bool SetBaseVolume(unsigned id, double volume) override {
    mLog.push_back("volume " + std::to_string(id) + " " + std::to_string(volume));
    return true;
  }
  bool SetBasePan(unsigned id, int pan) override {
    mLog.push_back("pan " + std::to_string(id) + " " + std::to_string(pan));
    return true;
  }
  Lark::SoundInstance* CreateInstance(unsigned) override { return nullptr; }
  void FreeAllSounds() override {}
  void FreeAllInstances() override {}
  double GetMasterVolume() override { return 1.0; }
  void SetMasterVolume(double) override {}
  void Flush() override {}
  void AttachWindow(void*) override {}
  void StopAllSounds() override {}

  std::vector<std::string> mLog;
  std::set<unsigned> mLoaded;
  std::set<std::string> mMissing; // file names whose load fails

private:
  // Fails for names in mMissing, for ids above 255 and for ids already loaded, so at most 256 ids,
  // 0 to 255, can be held at once; a failure logs nothing.
  bool Load(unsigned id, const std::string& fileName, bool fromPack) {
    if (mMissing.count(fileName) || id > 255 || mLoaded.count(id))
      return false;
    mLoaded.insert(id);
    mLog.push_back("load " + std::to_string(id) + " " + fileName + (fromPack ? " pack" : ""));
    return true;
  }
};

// Decodes pictures through the image library into new DDImages on the fixture's display and image
// host, so both pointers must be set before any load.
class TestResourceHost : public Lark::ResourceHost {
public:
  Lark::MemoryImage* LoadImage(const std::string& fileName) override {
    std::unique_ptr<ImageLib::Image> picture(ImageLib::LoadImageFile(fileName, true));
    // A picture that fails to decode yields nullptr, which the manager reports as a failed image
    // load.
    if (!picture)
      return nullptr;
    auto* image = new Lark::DDImage(mDisplay, mImageHost);
    image->SetBits(picture->GetBits(), picture->GetWidth(), picture->GetHeight());
    return image;
  }
  Lark::MemoryImage* CopyImage(Lark::MemoryImage* image) override {
    auto* copy = new Lark::DDImage(mDisplay, mImageHost);
    copy->SetBits(image->GetBits(), image->GetWidth(), image->GetHeight());
    // The copy takes the source's pixels first and then its attributes.
    copy->CopyAttributes(*image);
    return copy;
  }
  Lark::ImageHost* GetImageHost() override { return mImageHost; }
  void FatalMessage(const std::string& text) override { mFatalMessages.push_back(text); }
  Lark::DDInterface* GetDisplay() override { return mDisplay; }
  // m3D stays false in these tests, so the manager takes its non-3D path.
  bool Is3DAccelerated() override { return m3D; }
  Lark::SoundManager* GetSoundManager() override { return &mSounds; }

  Lark::DDInterface* mDisplay = nullptr;
  Lark::ImageHost* mImageHost = nullptr;
  bool m3D = false;
  RecordingSoundManager mSounds;
  // Every FatalMessage text, in the order shown; the font test counts them.
  std::vector<std::string> mFatalMessages;
};

} // namespace larktest
