// Services of the application object for screens, dialogs and resources: the dialogs by id,
// custom cursor images, sound requests and web pages.
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/D3DInterface.h"
#include "lark/sound/SoundInstance.h"
#include "lark/sound/SoundManager.h"
#include "lark/widgets/Dialog.h"
#include "lark/widgets/WidgetManager.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <algorithm>

namespace Lark {

namespace {

// Lets any object wait in the deferred-delete list.
template <class T> class DeferredObject : public DeferredDeletable {
public:
  // Takes ownership of the pointer; the wrapper's destructor deletes it, so the object lives until
  // the deferred-delete list destroys the wrapper.
  explicit DeferredObject(T* object) : mObject(object) {}
  ~DeferredObject() override { delete mObject; }

private:
  T* mObject;
};

} // namespace

// ---- dialogs ----

WidgetManager* LarkAppBase::GetWidgetTree() {
  // Yields null when the widget manager is not a WidgetManager, and every caller below then skips
  // its widget-tree steps while the map and list are still updated.
  return dynamic_cast<WidgetManager*>(mWidgetManager.get());
}

// Only constructs the dialog; it reaches the map, the list and the widget tree only through
// AddDialog, and until then the caller holds it.
Dialog* LarkAppBase::NewDialog(int id, bool modal, const std::string& header,
                               const std::string& lines, const std::string& footer,
                               int buttonMode) {
  return new Dialog(this, nullptr, nullptr, id, modal, header, lines, footer, buttonMode);
}

Dialog* LarkAppBase::ShowDialog(int id, bool modal, const std::string& header,
                                const std::string& lines, const std::string& footer,
                                int buttonMode) {
  // Any dialog already under this id is detached and queued for deferred deletion before the new
  // one is built.
  RemoveDialog(id);
  Dialog* dialog = NewDialog(id, modal, header, lines, footer, buttonMode);
  AddDialog(id, dialog);
  return dialog;
}

void LarkAppBase::AddDialog(int id, Dialog* dialog) {
  if (!dialog)
    return;
  // The same object added again is taken out first without being deleted: deleting it
  // would leave the map holding a dead dialog.
  for (auto it = mDialogMap.begin(); it != mDialogMap.end(); ++it) {
    if (it->second == dialog) {
      DetachDialog(it->first);
      break;
    }
  }
  // Whatever other dialog holds this id is removed and queued for deletion, so each id maps to one
  // dialog.
  RemoveDialog(id);
  // A dialog with no width yet gets a default layout: half the app width, centred across, top at a
  // fifth of the height, and the height the dialog asks for at that width; e.g. an 800x600 app
  // gives width 400 at x 200, y 120.
  if (dialog->mWidth == 0) {
    const int width = mWidth / 2;
    const int height = dialog->GetPreferredHeight(width);
    dialog->SetBounds((mWidth - width) / 2, mHeight / 5, width, height);
  }
  mDialogMap[id] = dialog;
  // The map answers lookups by id while the list keeps the order in which dialogs were added.
  mDialogList.push_back(dialog);
  if (WidgetManager* tree = GetWidgetTree()) {
    tree->AddWidget(dialog);
    // A modal dialog also becomes a base modal and ModalOpened is called; DetachDialog undoes
    // both.
    if (dialog->IsModal()) {
      tree->AddBaseModal(dialog);
      ModalOpened();
    }
  }
}

void LarkAppBase::AddDialogObj(Dialog* dialog) {
  if (dialog)
    AddDialog(dialog->mId, dialog);
}

// False for null or when nothing is under the dialog's own id; whatever dialog holds that id is
// the one removed.
bool LarkAppBase::RemoveDialogObj(Dialog* dialog) { return dialog && RemoveDialog(dialog->mId); }

// Unregisters without deleting and hands the dialog to the caller; null when the id is unknown.
Dialog* LarkAppBase::DetachDialog(int id) {
  auto it = mDialogMap.find(id);
  if (it == mDialogMap.end())
    return nullptr;
  Dialog* dialog = it->second;
  // Only the answer -1 reads as 0; an unanswered dialog keeps NO_RESULT.
  if (dialog->mResult == -1)
    dialog->mResult = 0;
  // Taken out of the list, the map and the widget tree before being returned, so later lookups and
  // widget events no longer reach it.
  mDialogList.remove(dialog);
  mDialogMap.erase(it);
  if (WidgetManager* tree = GetWidgetTree()) {
    tree->RemoveWidget(dialog);
    if (dialog->IsModal()) {
      ModalClosed();
      tree->RemoveBaseModal(dialog);
    }
  }
  return dialog;
}

bool LarkAppBase::RemoveDialog(int id) {
  Dialog* dialog = DetachDialog(id);
  if (!dialog)
    return false;
  // Deletion waits in the deferred-delete list instead of happening here, and true tells the
  // caller a dialog was found.
  SafeDelete(new DeferredObject<Dialog>(dialog));
  return true;
}

void LarkAppBase::DeleteDialogs() {
  // Deletes at once rather than deferring; each pass detaches whichever entry is first, so the
  // loop ends only when the map is empty.
  while (!mDialogMap.empty())
    delete DetachDialog(mDialogMap.begin()->first);
}

Dialog* LarkAppBase::GetDialog(int id) {
  auto it = mDialogMap.find(id);
  return it == mDialogMap.end() ? nullptr : it->second;
}

void LarkAppBase::DialogButtonPress(int dialogId, int buttonId) {
  // Yes and No are forwarded as ordinary button ids offset by 2000 and 3000, e.g. Yes on dialog 5
  // arrives as 2005 and No as 3005; other buttons are not forwarded.
  if (buttonId == Dialog::ID_YES)
    ButtonPress(dialogId + 2000);
  else if (buttonId == Dialog::ID_NO)
    ButtonPress(dialogId + 3000);
}

void LarkAppBase::DialogButtonDepress(int dialogId, int buttonId) {
  // Uses the same offsets as DialogButtonPress, so press and release of one dialog button share
  // one id.
  if (buttonId == Dialog::ID_YES)
    ButtonDepress(dialogId + 2000);
  else if (buttonId == Dialog::ID_NO)
    ButtonDepress(dialogId + 3000);
}

// ---- cursor ----

void LarkAppBase::SetCursorImage(int kind, Image* image) {
  // Kinds outside the table are ignored; EnforceCursor then shows the new image at once when this
  // kind is current.
  if (kind < 0 || kind >= int(mCursorImages.size()))
    return;
  mCursorImages[size_t(kind)] = image;
  EnforceCursor();
}

void LarkAppBase::SetCustomCursorsEnabled(bool enabled) {
  // EnforceCursor reapplies the cursor so the switch takes effect without waiting for the next
  // cursor change.
  mCustomCursorsEnabled = enabled;
  EnforceCursor();
}

// ---- sound ----

void LarkAppBase::PlaySample(int soundId) {
  if (!mSoundManager)
    return;
  // When CreateInstance yields null, nothing plays and nothing is reported.
  if (SoundInstance* instance = mSoundManager->CreateInstance(unsigned(soundId)))
    instance->Play(false, true);
}

void LarkAppBase::PlaySamplePan(int soundId, int pan) {
  if (!mSoundManager)
    return;
  if (SoundInstance* instance = mSoundManager->CreateInstance(unsigned(soundId))) {
    // The pan is set before Play so the sound starts at that position.
    instance->SetPan(pan);
    instance->Play(false, true);
  }
}

double LarkAppBase::GetMasterVolume() {
  // 0 without a sound manager, whatever mSfxVolume holds.
  return mSoundManager ? mSoundManager->GetMasterVolume() : 0.0;
}

void LarkAppBase::SetMasterVolume(double volume) {
  // mSfxVolume is set even without a sound manager, so SaveSettings still stores the chosen
  // volume.
  mSfxVolume = volume;
  if (mSoundManager)
    mSoundManager->SetMasterVolume(volume);
}

// ---- 3D ----

void LarkAppBase::AskToKeep3D() {
  // Decides whether the 3D choice is stored under Is3D, asking the user when the hardware test
  // gave no clean answer.
  if (!mDDInterface)
    return;
  const std::string title = mConfirmTitlePrefix + " Hardware Acceleration Confirmation";
  auto keep = [&](const char* text) {
    return platform::GetMessageBoxes().Show(title, text, platform::BoxButtons::YesNo,
                                            platform::BoxIcon::Question) == platform::IDYES;
  };
  auto store = [&](bool is3D) {
    // Stored as four little-endian bytes, the same layout MakeWindow reads back.
    const uint8_t bytes[4] = {uint8_t(is3D ? 1 : 0), 0, 0, 0};
    RegistryWrite("Is3D", platform::REG_DWORD, bytes, 4);
  };
  if (m3DSettingChanged) {
    uint32_t type = 0, length = 4;
    uint8_t bytes[4] = {};
    const bool stored =
        RegistryRead("Is3D", &type, bytes, &length) && type == platform::REG_DWORD && length == 4;
    const D3DTestResult& test = mDDInterface->mTestResult;
    // Doubtful means the test never ran or left failure or warning text.
    const bool doubtful = !mDDInterface->mTestRan || !test.failure.empty() || !test.warning.empty();
    bool asked = false;
    // The user is asked only when no valid Is3D value is stored yet, the test was doubtful and 3D
    // is currently on.
    if (!stored && doubtful && mDDInterface->mIs3D) {
      asked = true;
      mDDInterface->mIs3D =
          keep("Hardware Acceleration was switched on during this session.\r\n"
               "If this resulted in slower performance, it should be switched "
               "off.\r\nWould you like to keep Hardware Acceleration switched on?");
      if (!mDDInterface->mIs3D)
        return; // unsaved: the next start tests the hardware again
    }
    // The choice is saved when a value was already stored, when the test was clean, or when the
    // user was asked and kept 3D; a doubtful test with 3D off and nothing stored saves nothing.
    if (stored || !doubtful || asked)
      store(mDDInterface->mIs3D);
    // Having asked once, the render-target question below is not asked too.
    if (asked)
      return;
  }
  // A failed render target gets its own question, except in screen-saver mode; answering No stores
  // false but leaves mIs3D as it is for this session.
  if (D3DInterface::RenderTargetFailed() && !mScreenSaverMode &&
      !keep("Hardware Acceleration may not have been working correctly during this session.\r\n"
            "If you noticed graphics problems, you may want to turn off Hardware "
            "Acceleration.\r\nWould you like to keep Hardware Acceleration switched on?"))
    store(false);
}

bool LarkAppBase::Is3DSupported() const {
  // Supported needs the test to have run without failure; Is3DRecommended further needs it to have
  // no warning.
  return mDDInterface && mDDInterface->mTestRan && mDDInterface->mTestResult.failure.empty();
}

bool LarkAppBase::Is3DRecommended() const {
  return Is3DSupported() && mDDInterface->mTestResult.warning.empty();
}

// ---- web pages ----

bool LarkAppBase::OpenUrl(const std::string& url, bool quitWhenOpened, UrlOpenFailure onFailed) {
  if (mUrlOpenPending && mUrlToOpen == url) {
    // The handler already at work tells the newest caller.
    for (UrlOpener& opener : mUrlOpeners)
      if (opener.url == url)
        opener.onFailed = std::move(onFailed);
    // A repeated request keeps the first quitWhenOpened choice and still reports true.
    return true;
  }
  mQuitWhenUrlOpened = quitWhenOpened;
  mUrlOpenPending = true;
  mUrlToOpen = url;
  // The start time is taken before the platform call so UrlOpenTimeout measures from the request.
  mUrlOpenTime = platform::GetClock().TickCount();
  const int id = platform::StartOpenUrl(url);
  // A positive id means the platform began opening and is kept for PollUrlOpeners; otherwise
  // failure is reported at once to both UrlOpenFailed and the callback.
  if (id > 0) {
    mUrlOpeners.push_back({id, url, std::move(onFailed)});
    return true;
  }
  UrlOpenFailed(url);
  if (onFailed)
    onFailed(url);
  return false;
}

void LarkAppBase::PollUrlOpeners() {
  // i advances only past running openers, because erasing shifts the next entry into slot i.
  for (size_t i = 0; i < mUrlOpeners.size();) {
    const platform::UrlOpenState state = platform::PollUrlOpen(mUrlOpeners[i].id);
    if (state == platform::UrlOpenState::Running) {
      ++i;
      continue;
    }
    // Moved out before erasing, so its callback runs after the entry has left the list.
    UrlOpener done = std::move(mUrlOpeners[i]);
    mUrlOpeners.erase(mUrlOpeners.begin() + static_cast<std::ptrdiff_t>(i));
    // Any end other than Failed only drops the entry; success is judged by losing activation or by
    // UrlOpenTimeout.
    if (state != platform::UrlOpenState::Failed)
      continue;
    // The pending state is cleared only while this URL is still the one awaited; an older URL's
    // failure reaches just its own callback.
    if (mUrlOpenPending && mUrlToOpen == done.url)
      UrlOpenFailed(done.url);
    if (done.onFailed)
      done.onFailed(done.url);
  }
}

void LarkAppBase::UrlOpenTimeout(uint32_t now) {
  // Nothing is decided within 5000 ticks after the last stall; unsigned subtraction keeps these
  // gaps right across a counter wrap.
  if (!mUrlOpenPending || now - mLastStallTime <= 5000)
    return;
  const uint32_t since = now - mUrlOpenTime;
  // Past 8000 ticks without activation the page counts as opened, past 12000 while still active as
  // failed; e.g. at 10000 ticks and still active, neither happens yet.
  if (since > 8000 && !mActive)
    UrlOpenSucceeded(mUrlToOpen);
  else if (since > 12000 && mActive)
    UrlOpenFailed(mUrlToOpen);
}

// Only clears the pending flag; callbacks are invoked by the callers.
void LarkAppBase::UrlOpenFailed(const std::string& /*url*/) { mUrlOpenPending = false; }

void LarkAppBase::UrlOpenSucceeded(const std::string& /*url*/) {
  // The flag is cleared before Shutdown, when the caller asked to quit once the page opened.
  mUrlOpenPending = false;
  if (mQuitWhenUrlOpened)
    Shutdown();
}

} // namespace Lark
