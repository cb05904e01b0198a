// Where the game's configuration files come from: the configuration pack when one is open,
// else the loose file of the same relative path (the working folder's data folder).
#pragma once

#include <string>

class SFOperator;

class ConfigSource {
public:
  // pack may be null (loose-file mode); not owned, it must outlive this source.
  void SetPack(SFOperator* pack) { mPack = pack; }
  SFOperator* GetPack() const { return mPack; }
  // The folder loose files are read from; "" (the default) is the working folder.
  void SetLooseFolder(const std::string& folder) { mLooseFolder = folder; }

  // The file's whole text. The pack is asked first; an entry it lacks (or whose text is
  // "error", in any case, as the pack reader answers for a missing entry) is read from
  // disk. False when neither has it.
  bool ReadText(const std::string& fileName, std::string& text) const;

private:
  SFOperator* mPack = nullptr;
  std::string mLooseFolder;
};
