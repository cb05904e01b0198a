// Where the game's configuration files come from: the configuration pack when one is open,
// else the loose file of the same relative path (the working folder's data folder).
#pragma once

#include <string>

class SFOperator;

class ConfigSource {
public:
  // pack may be null (loose-file mode); not owned, it must outlive this source.
  // packName names the pack in messages.
  void SetPack(SFOperator* pack, const std::string& packName = "data/config_eng.dat") {
    mPack = pack;
    mPackName = packName;
  }
  SFOperator* GetPack() const { return mPack; }
  // The folder loose files are read from; "" (the default) is the working folder.
  void SetLooseFolder(const std::string& folder) { mLooseFolder = folder; }

  // The file's whole text. The pack is asked first; an entry it lacks (or whose text is
  // "error", in any case, as the pack reader answers for a missing entry) is read from
  // disk. False when neither has it.
  bool ReadText(const std::string& fileName, std::string& text) const;
  // Why ReadText found nothing: "the file is missing", or, when the pack lists the file but
  // its data cannot be read, that the pack is damaged (naming the pack and the fault).
  std::string MissingText(const std::string& fileName) const;
  // How a message names the file: with " (in the pack ...)" when the pack holds it.
  std::string Describe(const std::string& fileName) const;

private:
  SFOperator* mPack = nullptr;
  std::string mPackName;
  std::string mLooseFolder;
};
