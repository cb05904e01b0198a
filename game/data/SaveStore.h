// Where the save files live and how they are read and written: one-entry packs in the
// user-data folder, or plain XML files below the working folder when the game runs from
// loose files. Shared by the players file, the saved slots and the high scores.
//
// Every write goes to a temporary file beside the target that is renamed over it, so an
// interrupted write leaves the old file; the file replaced is kept as a backup
// ("players.sav.bak"). A file that exists but cannot be read is never overwritten: it is
// kept aside under a new name, a message says so, and the backup, or else a fresh file,
// takes its place.
#pragma once

#include <functional>
#include <string>
#include <vector>

class SFOperator;

class SaveStore {
public:
  // Writes a fresh save file at the path it is given.
  using Creator = std::function<void(const std::string& path)>;
  // Whether a text is a readable save document of the kind expected.
  using Acceptor = std::function<bool(const std::string& text)>;

  // userDataFolder ends in a separator (or is empty: the working folder); looseFolder is
  // the folder the plain files' names are relative to ("" for the working folder).
  SaveStore(std::string userDataFolder, bool packsPresent, std::string looseFolder = "");
  virtual ~SaveStore() = default;

  bool PacksPresent() const { return mPacksPresent; }
  // A pack file of the user-data folder.
  std::string PackPath(const std::string& fileName) const { return mUserDataFolder + fileName; }
  // A plain save file named relative to the loose-file folder.
  std::string PlainPath(const std::string& entryName) const;

  // Whether the current account can open the file for update; creates it empty when it
  // did not exist. Tests stand in for a shared file that belongs to another account.
  virtual bool CanWriteFile(const std::string& path);
  // The shared pack, or the limited one when the shared one cannot be opened for update.
  std::string ChooseWritablePack(const std::string& sharedName, const std::string& limitedName);

  // With packs: the text as the one entry of the pack at packPath; without: the plain file
  // entryName. False (and a message) when it could not be written; the old file stays.
  bool WriteDocument(const std::string& packPath, const std::string& entryName,
                     const std::string& entryPath, const std::string& text);

  // Opens the index of a save pack. A missing pack, or a damaged one (kept aside), is
  // written by create and opened again; false when even that fails.
  bool IndexPack(SFOperator& pack, const std::string& path, const Creator& create);
  // Reads the named entry of an indexed pack into text. False when the entry is missing,
  // cannot be read or is refused by accept: the pack is then kept aside as damaged.
  bool ReadPackEntry(SFOperator& pack, const std::string& path, const std::string& entryName,
                     const Acceptor& accept, std::string& text);
  // Reads a plain save file; a missing one is written by create first, a damaged one is
  // kept aside and written anew. False when no readable file could be had.
  bool ReadPlainFile(const std::string& entryName, const Creator& create, const Acceptor& accept,
                     std::string& text);

  // The whole reading procedure of a save pack: the shared pack (written by createShared
  // when missing), or the limited one when the shared one cannot be opened for update
  // (written by createLimited when missing); a pack whose entry cannot be read is kept
  // aside and started anew once. Without packs the plain file entryName, written by
  // createShared when missing or damaged.
  bool ReadSave(const std::string& sharedName, const std::string& limitedName,
                const std::string& entryName, const Creator& createShared,
                const Creator& createLimited, const Acceptor& accept, std::string& text);

  // Deletes what saves cut short (the program killed, the power lost) left beside the save
  // files: a pack's ".tmp", and the temporary files of interrupted backups and plain files.
  // Called at start, before the files are read; only one copy of the game runs at a time.
  void RemoveTemporaries(const std::vector<std::string>& packNames,
                         const std::vector<std::string>& plainNames);

  // Whether a save file that cannot be read is damaged, to be set aside rather than written
  // over: it holds something, or it is empty while its backup holds something. An empty
  // file without a backup is what an interrupted writability test leaves, and nothing is
  // lost by starting it anew.
  bool IsDamaged(const std::string& path) const;
  // Keeps a damaged save file aside and puts its backup, when there is one, in its place.
  // False when the damaged file could not be moved.
  bool SetAsideDamaged(const std::string& path);
  // Moves a damaged save file aside ("players.sav" becomes "players.sav.damaged", or
  // ".damaged2" and on when that name is taken) and records a message. False when it
  // could not be moved.
  bool KeepAside(const std::string& path, std::string* keptAs = nullptr);

  static constexpr const char* kBackupSuffix = ".bak";

  // The messages for the player about damaged or unwritable save files, oldest first;
  // each is also written to the error log.
  const std::vector<std::string>& GetMessages() const { return mMessages; }
  std::vector<std::string> TakeMessages();
  // For the player, one text per damaged file set aside since the last call: which file,
  // what its backup gave back and from when (or that its list starts empty), and where the
  // damaged copy was kept.
  std::vector<std::string> TakeDamageNotices();

private:
  void Report(const std::string& message);

  std::string mUserDataFolder;
  bool mPacksPresent;
  std::string mLooseFolder;
  std::vector<std::string> mMessages;
  std::vector<std::string> mDamageNotices;
};
