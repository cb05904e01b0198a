// What the data tests share: a folder of fixture files read as loose files or through a
// configuration pack, and the reports the loaders make.
#pragma once

#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "lark/base/SFOperator.h"
#include "tests/support/TempFolder.h"
#include "tools/packer/PackBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace datatest {

// Collects the data reports while it lives.
class Reports {
public:
  Reports() {
    mPrevious = SetDataErrorSink([this](const std::string& text) { mTexts.push_back(text); });
  }
  ~Reports() { SetDataErrorSink(mPrevious); }
  const std::vector<std::string>& Texts() const { return mTexts; }
  bool Empty() const { return mTexts.empty(); }
  // The single report; fails the test when there is not exactly one.
  std::string Only() const {
    EXPECT_EQ(mTexts.size(), 1u);
    std::string all;
    for (const std::string& t : mTexts)
      all += t;
    return all;
  }
  void Clear() { mTexts.clear(); }

private:
  DataErrorSink mPrevious;
  std::vector<std::string> mTexts;
};

// Fixture files under a temporary folder, read as loose files.
class DataFolder {
public:
  DataFolder() { mConfig.SetLooseFolder(mFolder.Path() + "/loose"); }
  void Write(const std::string& name, const std::string& text) {
    mFolder.Write("loose/" + name, text);
  }
  // Writes into the folder the pack is built from.
  void WritePacked(const std::string& name, const std::string& text) {
    mFolder.Write("packed/" + name, text);
  }
  // Builds the pack of every WritePacked file and opens it as the configuration pack.
  void OpenPack() {
    std::string error;
    ASSERT_TRUE(packer::BuildPack(mFolder.Path() + "/packed", mFolder.File("config.dat"), &error))
        << error;
    mPack = std::make_unique<SFOperator>();
    ASSERT_TRUE(mPack->LoadIndex(mFolder.File("config.dat")));
    mConfig.SetPack(mPack.get());
  }
  ConfigSource& Config() { return mConfig; }
  SFOperator* Pack() { return mPack.get(); }
  // Overwrites bytes of the pack file, as a damaged copy would hold them, and opens it anew.
  void Damage(int64_t offset, int length) {
    mConfig.SetPack(nullptr);
    mPack.reset();
    {
      std::fstream file(mFolder.File("config.dat"),
                        std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(offset);
      file.write(std::string(size_t(length), '\x5A').data(), length);
    }
    mPack = std::make_unique<SFOperator>();
    ASSERT_TRUE(mPack->LoadIndex(mFolder.File("config.dat")));
    mConfig.SetPack(mPack.get());
  }
  std::string LooseFolder() const { return mFolder.Path() + "/loose"; }

private:
  larktest::TempFolder mFolder;
  ConfigSource mConfig;
  std::unique_ptr<SFOperator> mPack;
};

// Whatever RequireDataFile tells while it lives: the file and problem of each unusable file.
class UnusableFiles {
public:
  UnusableFiles() {
    mPrevious = SetUnusableFileHandler([this](const std::string& file, const std::string& problem) {
      mSeen.emplace_back(file, problem);
    });
  }
  ~UnusableFiles() { SetUnusableFileHandler(std::move(mPrevious)); }
  std::vector<std::pair<std::string, std::string>> mSeen;

private:
  UnusableFileHandler mPrevious;
};

// True when text contains every one of the parts.
inline bool Names(const std::string& text, const std::vector<const char*>& parts) {
  for (const char* part : parts)
    if (text.find(part) == std::string::npos)
      return false;
  return true;
}

} // namespace datatest
