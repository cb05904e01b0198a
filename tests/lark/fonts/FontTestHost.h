// The application as image fonts see it, for tests: pictures decoded by the image library
// into memory images, and a list of the fatal messages shown.
#pragma once

#include "lark/fonts/FontHost.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/imagelib/ImageLib.h"

#include <memory>
#include <string>
#include <vector>

namespace larktest {

class TestFontHost : public Lark::FontHost {
public:
  Lark::MemoryImage* LoadImage(const std::string& fileName) override {
    ++mLoads;
    std::unique_ptr<ImageLib::Image> picture(ImageLib::LoadImageFile(fileName, true));
    if (!picture)
      return nullptr;
    auto* image = new Lark::MemoryImage(nullptr);
    ImageLib::CopyToMemoryImage(*picture, image);
    return image;
  }
  Lark::MemoryImage* CopyImage(Lark::MemoryImage* image) override {
    ++mCopies;
    return new Lark::MemoryImage(*image);
  }
  Lark::ImageHost* GetImageHost() override { return nullptr; }
  void FatalMessage(const std::string& text) override { mMessages.push_back(text); }

  // The messages without the descriptor header and the command that caused them.
  std::vector<std::string> Reasons() const {
    std::vector<std::string> reasons;
    for (std::string text : mMessages) {
      text = text.substr(text.find("\r\n") + 2);
      reasons.push_back(text.substr(0, text.find(" on Line ")));
    }
    return reasons;
  }

  std::vector<std::string> mMessages;
  int mLoads = 0;
  int mCopies = 0;
};

} // namespace larktest
