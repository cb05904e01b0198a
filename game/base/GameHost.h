// What the lower game folders (data, simulation, screens) use of the game's application,
// without including it: the application implements this interface and registers itself;
// tests register a fake.
#pragma once

#include <cstdint>
#include <string>

class CareerBoard;
class GameData;
class PausableBoard;
class SFOperator;

namespace Lark {
class LarkAppBase;
class MemoryImage;
class MusicInterface;
class SoundInstance;
class Widget;
} // namespace Lark

// The box that tells of damaged save files at start-up; the main menu's name prompt waits
// until it is closed.
constexpr int kSaveNoticeDialogId = 20;

class GameHost {
public:
  virtual ~GameHost() = default;

  // The active-time clock every game timer reads (milliseconds): it stands still while the
  // window is inactive or minimised.
  virtual uint32_t GetUpdateTime() const = 0;
  // True while the application's window is the active window.
  virtual bool IsWindowActive() const = 0;

  // Plays a loaded sound once (nothing when sound is off or no channel is free).
  virtual void PlaySample(int soundId) = 0;
  virtual void PlaySamplePan(int soundId, int pan) = 0;
  // A new instance of a loaded sound from the application's sound manager, which keeps
  // owning it; null when there is none (no sound manager, or no free channel).
  virtual Lark::SoundInstance* CreateSoundInstance(int soundId) = 0;
  // A copy of the picture, with its pixels, for the caller to change and delete; null when
  // none can be made.
  virtual Lark::MemoryImage* CopyMemoryImage(Lark::MemoryImage* image) = 0;
  // The music interface, or null when there is none.
  virtual Lark::MusicInterface* GetMusic() = 0;

  // The folder the players and scores files go to, ending in '/'; "" when none is known.
  virtual std::string GetUserDataFolder() const = 0;
  // The opened configuration and music packs, or null (loose files are read instead).
  virtual SFOperator* GetConfigPack() = 0;
  virtual SFOperator* GetMusicPack() = 0;
  // False in loose-file mode: profiles, slots and scores are then saved as plain XML files.
  virtual bool ArePacksPresent() const = 0;

  // The game data the application owns.
  virtual GameData* GetGameData() = 0;
  // The board in play: the tutorial board while a tutorial runs, else the career board of
  // the running day, else null.
  virtual CareerBoard* GetCurrentBoard() = 0;
  // Gives the keyboard focus back to the career board, when there is one.
  virtual void FocusBoard() = 0;

  // Blocks (or frees) the mouse buttons for every widget, as the screen faders do while they
  // run.
  virtual void SetMouseBlocked(bool /*blocked*/) {}
  // Deletes a widget that has left the widget manager. The application defers the deletion
  // to the end of the current step, so a screen may hand itself over from its own update;
  // without an application it is deleted at once.
  virtual void SafeDeleteWidget(Lark::Widget* widget);

  // ---- what screens and boards ask of the application ----
  // The framework application (widget manager, dialogs, cursors, screen size); null in tests
  // of the lower folders.
  virtual Lark::LarkAppBase* GetApp() = 0;
  // The main menu on show, or null.
  virtual Lark::Widget* GetMainMenu() = 0;
  // The continuations of the screen flow. The caller has removed itself from the widget
  // manager where the flow replaces it.
  virtual void BackToMainMenu() = 0;
  // The main menu's choice after its fade-out: 0 continue, 3 high scores, 4 new game (1 and
  // 2 open help and credits).
  virtual void OnMainMenuChoice(int choice) = 0;
  virtual void ComicsDone() = 0;
  virtual void ShopTutorialDone() = 0;
  // A new career board for the current level and sub-level (the shop's finish button).
  virtual void StartCareerLevel() = 0;
  virtual void OnTutorialDone() = 0;
  // A career day has ended: the career position moves on, or the game is over.
  virtual void OnLevelEnded() = 0;
  // The board ends the game: the main menu when asked, else the game-over pages.
  virtual void ShowGameOver(bool toMainMenu) = 0;
  virtual void ShowHighScoresAfterGame() = 0;
  // Opens the options and pause dialog (dialog id 9) at the bounds, acting on the board that
  // paused itself. False when no dialog was opened (none is part of the build): the board
  // then does not pause.
  virtual bool OpenOptionsDialog(int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                                 PausableBoard* /*board*/) {
    return false;
  }
  // Opens the saved-slots dialog: over the main menu to restore (a restored slot makes the
  // menu hand over the choice 0), or over a finished day's end panel to store the player's
  // career in a slot. False when none is part of the build.
  virtual bool OpenSavedSlots(bool /*store*/ = false) { return false; }
};

// The registered application, or null (tests of lower folders run without one).
GameHost* GetGameHost();
// Registers the application (null unregisters it).
void SetGameHost(GameHost* host);
