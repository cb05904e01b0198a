/*
 * Keeps save files readable across crashes and damage. Writes go through WriteDocument, which
 * first copies the file it replaces to the ".bak" backup. Reads go through ReadSave or
 * ReadPlainFile, which use IndexPack and ReadPackEntry. Any unreadable file reaches
 * SetAsideDamaged, which moves it aside through KeepAside and renames the backup into its place,
 * so a read tries the file, then its backup, then a fresh file from the creator. Messages and
 * damage notices collect in two lists until the Take methods hand them over and empty them.
 */
#include "game/data/SaveStore.h"

#include "game/data/DataError.h"
#include "game/data/SavePack.h"
#include "lark/base/Common.h"
#include "lark/base/SFOperator.h"
#include "platform/Files.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

// A file that exists with something in it: an empty file is what an interrupted
// writability test leaves, not a damaged save.
bool HasContents(const std::string& path) {
  // The error_code form turns a missing file into false instead of an exception.
  std::error_code ec;
  const auto size = std::filesystem::file_size(platform::NativePath(path), ec);
  return !ec && size > 0;
}

// When the file was last written, as the player reads a date: "13 December 2026 at 03:10".
std::string WrittenAt(const std::string& path) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(platform::NativePath(path), ec);
  // Any step that fails gives an empty text, and the notice then leaves the date out.
  if (ec)
    return std::string();
  const auto system = std::chrono::file_clock::to_sys(written);
  const std::time_t time = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  if (!localtime_r(&time, &local))
    return std::string();
  char text[64];
  // strftime returns 0 when the text does not fit in the 64 bytes.
  if (std::strftime(text, sizeof(text), "%d %B %Y at %H:%M", &local) == 0)
    return std::string();
  return text;
}

// What the file holds, as the player knows it.
std::string ListOf(const std::string& path) {
  // Any path containing "score" is described as the high scores; every other path as players and
  // saved games.
  return path.find("score") != std::string::npos ? "high scores" : "players and saved games";
}

} // namespace

SaveStore::SaveStore(std::string userDataFolder, bool packsPresent, std::string looseFolder)
    : mUserDataFolder(std::move(userDataFolder)), mPacksPresent(packsPresent),
      mLooseFolder(std::move(looseFolder)) {}

std::string SaveStore::PlainPath(const std::string& entryName) const {
  return mLooseFolder.empty() ? entryName : mLooseFolder + "/" + entryName;
}

bool SaveStore::CanWriteFile(const std::string& path) {
  SFOperator probe;
  return probe.CanWriteFile(path);
}

std::string SaveStore::ChooseWritablePack(const std::string& sharedName,
                                          const std::string& limitedName) {
  const std::string shared = PackPath(sharedName);
  // Checking writability can create the shared file empty, which IsDamaged does not count as
  // damage.
  return CanWriteFile(shared) ? shared : PackPath(limitedName);
}

bool SaveStore::WriteDocument(const std::string& packPath, const std::string& entryName,
                              const std::string& entryPath, const std::string& text) {
  bool written;
  std::string shown;
  // The backup and the write both use this file: the pack when there are packs, the plain file
  // when there are not.
  const std::string target = mPacksPresent ? packPath : PlainPath(entryName);
  // The file being replaced stays as the backup a damaged file is replaced by.
  if (HasContents(target)) {
    if (std::optional<std::string> old = platform::ReadWholeFile(target))
      platform::WriteFileAtomic(target + kBackupSuffix, *old);
  }
  if (mPacksPresent) {
    written = WriteSavePack(packPath, entryName, entryPath, text);
    shown = packPath;
  } else {
    shown = PlainPath(entryName);
    const std::string folder = platform::GetFolderOf(shown);
    // A folder that cannot be made counts as a failed write.
    written =
        (folder.empty() || platform::MakeFolders(folder)) && platform::WriteFileAtomic(shown, text);
  }
  if (!written)
    Report("The saved game file \"" + shown +
           "\" could not be written; the previous file was kept.");
  return written;
}

bool SaveStore::IsDamaged(const std::string& path) const {
  // A missing file, or an empty one without a backup, is not damaged. An empty file next to a
  // backup with contents is damaged, so the backup is restored rather than the file started anew.
  return HasContents(path) || (platform::FileExists(path) && HasContents(path + kBackupSuffix));
}

bool SaveStore::IndexPack(SFOperator& pack, const std::string& path, const Creator& create) {
  if (pack.LoadIndex(path))
    return true;
  // Round 0 sets the damaged file aside and restores its backup. If the backup's index does not
  // load either, round 1 sets that aside too, and with nothing left create writes a fresh pack. An
  // empty file with no backup skips the loop and is written over by create.
  for (int round = 0; round < 2 && IsDamaged(path); ++round) {
    if (!SetAsideDamaged(path))
      return false;
    if (pack.LoadIndex(path))
      return true;
  }
  create(path);
  return pack.LoadIndex(path);
}

bool SaveStore::ReadPackEntry(SFOperator& pack, const std::string& path,
                              const std::string& entryName, const Acceptor& accept,
                              std::string& text) {
  if (std::optional<std::string> entry = pack.ReadEntryText(entryName)) {
    // An entry holding the text "error" counts as missing.
    text = std::move(*entry);
    // "error" matches in any case, for example "ERROR". A refusal by accept counts the same as a
    // missing entry.
    if (Lark::StringToLower(text) != "error" && accept(text))
      return true;
  }
  // The pack can no longer be read once it is moved; its index goes with it.
  pack.CloseRead();
  // Its result is ignored; false is returned either way.
  SetAsideDamaged(path);
  return false;
}

bool SaveStore::ReadPlainFile(const std::string& entryName, const Creator& create,
                              const Acceptor& accept, std::string& text) {
  const std::string path = PlainPath(entryName);
  // The three rounds read the file, then its restored backup, then a file written by create. A
  // third refusal gives up with false.
  for (int round = 0; round < 3; ++round) {
    if (!platform::FileExists(path))
      create(entryName);
    std::optional<std::string> contents = platform::ReadWholeFile(path);
    // A file that exists but cannot be read ends the attempt without being set aside.
    if (!contents)
      return false;
    if (accept(*contents)) {
      text = std::move(*contents);
      return true;
    }
    if (!SetAsideDamaged(path))
      return false;
  }
  return false;
}

bool SaveStore::ReadSave(const std::string& sharedName, const std::string& limitedName,
                         const std::string& entryName, const Creator& createShared,
                         const Creator& createLimited, const Acceptor& accept, std::string& text) {
  if (!mPacksPresent)
    return ReadPlainFile(entryName, createShared, accept, text);
  SFOperator pack;
  std::string path = PackPath(sharedName);
  const Creator* create = &createShared;
  if (!IndexPack(pack, path, createShared))
    return false;
  // Writability is checked only after the shared pack is indexed. The limited pack is used when
  // the shared one cannot be opened for update.
  if (!CanWriteFile(path)) {
    path = PackPath(limitedName);
    create = &createLimited;
    if (!IndexPack(pack, path, createLimited))
      return false;
  }
  // A damaged entry is set aside; the backup, and then a new file, take its place.
  for (int round = 0; round < 3; ++round) {
    if (ReadPackEntry(pack, path, entryName, accept, text))
      return true;
    // There is no reindex after round 2: three failed reads (file, backup, fresh) end the read
    // with false.
    if (round < 2 && !IndexPack(pack, path, *create))
      return false;
  }
  return false;
}

void SaveStore::RemoveTemporaries(const std::vector<std::string>& packNames,
                                  const std::vector<std::string>& plainNames) {
  std::vector<std::string> paths;
  for (const std::string& name : packNames)
    paths.push_back(PackPath(name));
  for (const std::string& name : plainNames)
    paths.push_back(PlainPath(name));
  for (const std::string& path : paths) {
    // A pack's ".tmp" is deleted directly; the temporaries of backups and plain files are left to
    // RemoveStaleTempFiles.
    if (platform::FileExists(path + ".tmp"))
      platform::DeleteFile(path + ".tmp");
    platform::RemoveStaleTempFiles(path);
    platform::RemoveStaleTempFiles(path + kBackupSuffix);
  }
}

bool SaveStore::KeepAside(const std::string& path, std::string* keptAs) {
  std::string aside = path + ".damaged";
  // The names tried are ".damaged", then ".damaged2" through ".damaged999".
  for (int n = 2; platform::FileExists(aside) && n < 1000; ++n)
    aside = path + ".damaged" + std::to_string(n);
  std::error_code ec;
  // The error_code form lets a failed move be reported instead of throwing.
  std::filesystem::rename(platform::NativePath(path), platform::NativePath(aside), ec);
  if (ec) {
    Report("The saved game file \"" + path +
           "\" is damaged and could not be set aside; it was left as it is.");
    return false;
  }
  Report("The saved game file \"" + path +
         "\" is damaged and could not be read. "
         "It was kept as \"" +
         aside + "\" and a new file was started.");
  if (keptAs)
    *keptAs = aside;
  return true;
}

bool SaveStore::SetAsideDamaged(const std::string& path) {
  std::string aside;
  // The damaged file moves first, so its path is free for the backup's rename.
  if (!KeepAside(path, &aside))
    return false;
  const std::string backup = path + kBackupSuffix;
  std::error_code ec;
  bool restored = false;
  std::string when;
  if (HasContents(backup)) {
    when = WrittenAt(backup);
    // The backup is renamed, not copied, so it is used up. If the restored file fails later, no
    // backup is found and the file starts anew.
    std::filesystem::rename(platform::NativePath(backup), platform::NativePath(path), ec);
    restored = !ec;
    if (restored)
      Report("The previous save \"" + backup + "\" was put in its place.");
  }
  std::string notice =
      "The file of " + ListOf(path) + " \"" + path + "\" was damaged and could not be read. ";
  if (restored)
    notice += "The copy saved before it" + (when.empty() ? "" : ", on " + when + ",") +
              " was restored in its place; what changed after that is only in the damaged copy. ";
  else
    notice += "There was no earlier copy, so the list of " + ListOf(path) + " starts empty. ";
  notice += "The damaged copy was kept as \"" + aside + "\".";
  // Notices are kept apart from messages, and both lists keep growing until their Take method is
  // called.
  mDamageNotices.push_back(notice);
  return true;
}

void SaveStore::Report(const std::string& message) {
  mMessages.push_back(message);
  // Each message goes both to the player's list and to the error log.
  ReportDataError(message);
}

std::vector<std::string> SaveStore::TakeDamageNotices() {
  std::vector<std::string> notices;
  // Swapping hands over the list and leaves the member empty, so each notice is delivered once.
  notices.swap(mDamageNotices);
  return notices;
}

std::vector<std::string> SaveStore::TakeMessages() {
  std::vector<std::string> messages;
  messages.swap(mMessages);
  return messages;
}
