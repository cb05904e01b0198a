// Services of the application object for screens, dialogs and resources: the dialogs by id,
// custom cursor images, sound requests and web pages.
#include "lark/app/LarkAppBase.h"
#include "lark/sound/SoundInstance.h"
#include "lark/sound/SoundManager.h"
#include "lark/widgets/Dialog.h"
#include "lark/widgets/WidgetManager.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <algorithm>

namespace Lark {

namespace {

// Lets any object wait in the deferred-delete list.
template <class T> class DeferredObject : public DeferredDeletable {
public:
  explicit DeferredObject(T* object) : mObject(object) {}
  ~DeferredObject() override { delete mObject; }

private:
  T* mObject;
};

} // namespace

// ---- dialogs ----

WidgetManager* LarkAppBase::GetWidgetTree() {
  return dynamic_cast<WidgetManager*>(mWidgetManager.get());
}

Dialog* LarkAppBase::NewDialog(int id, bool modal, const std::string& header,
                               const std::string& lines, const std::string& footer,
                               int buttonMode) {
  return new Dialog(this, nullptr, nullptr, id, modal, header, lines, footer, buttonMode);
}

Dialog* LarkAppBase::ShowDialog(int id, bool modal, const std::string& header,
                                const std::string& lines, const std::string& footer,
                                int buttonMode) {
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
  RemoveDialog(id);
  if (dialog->mWidth == 0) {
    const int width = mWidth / 2;
    const int height = dialog->GetPreferredHeight(width);
    dialog->SetBounds((mWidth - width) / 2, mHeight / 5, width, height);
  }
  mDialogMap[id] = dialog;
  mDialogList.push_back(dialog);
  if (WidgetManager* tree = GetWidgetTree()) {
    tree->AddWidget(dialog);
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

bool LarkAppBase::RemoveDialogObj(Dialog* dialog) { return dialog && RemoveDialog(dialog->mId); }

Dialog* LarkAppBase::DetachDialog(int id) {
  auto it = mDialogMap.find(id);
  if (it == mDialogMap.end())
    return nullptr;
  Dialog* dialog = it->second;
  if (dialog->mResult == Dialog::NO_RESULT)
    dialog->mResult = 0;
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
  SafeDelete(new DeferredObject<Dialog>(dialog));
  return true;
}

void LarkAppBase::DeleteDialogs() {
  while (!mDialogMap.empty())
    delete DetachDialog(mDialogMap.begin()->first);
}

Dialog* LarkAppBase::GetDialog(int id) {
  auto it = mDialogMap.find(id);
  return it == mDialogMap.end() ? nullptr : it->second;
}

void LarkAppBase::DialogButtonPress(int dialogId, int buttonId) {
  if (buttonId == Dialog::ID_YES)
    ButtonPress(dialogId + 2000);
  else if (buttonId == Dialog::ID_NO)
    ButtonPress(dialogId + 3000);
}

void LarkAppBase::DialogButtonDepress(int dialogId, int buttonId) {
  if (buttonId == Dialog::ID_YES)
    ButtonDepress(dialogId + 2000);
  else if (buttonId == Dialog::ID_NO)
    ButtonDepress(dialogId + 3000);
}

// ---- cursor ----

void LarkAppBase::SetCursorImage(int kind, Image* image) {
  if (kind < 0 || kind >= int(mCursorImages.size()))
    return;
  mCursorImages[size_t(kind)] = image;
  EnforceCursor();
}

void LarkAppBase::SetCustomCursorsEnabled(bool enabled) {
  mCustomCursorsEnabled = enabled;
  EnforceCursor();
}

// ---- sound ----

void LarkAppBase::PlaySample(int soundId) {
  if (!mSoundManager)
    return;
  if (SoundInstance* instance = mSoundManager->CreateInstance(unsigned(soundId)))
    instance->Play(false, true);
}

void LarkAppBase::PlaySamplePan(int soundId, int pan) {
  if (!mSoundManager)
    return;
  if (SoundInstance* instance = mSoundManager->CreateInstance(unsigned(soundId))) {
    instance->SetPan(pan);
    instance->Play(false, true);
  }
}

double LarkAppBase::GetMasterVolume() {
  return mSoundManager ? mSoundManager->GetMasterVolume() : 0.0;
}

void LarkAppBase::SetMasterVolume(double volume) {
  mSfxVolume = volume;
  if (mSoundManager)
    mSoundManager->SetMasterVolume(volume);
}

// ---- 3D ----

bool LarkAppBase::Is3DSupported() const {
  return mDDInterface && mDDInterface->mTestRan && mDDInterface->mTestResult.failure.empty();
}

bool LarkAppBase::Is3DRecommended() const {
  return Is3DSupported() && mDDInterface->mTestResult.warning.empty();
}

// ---- web pages ----

bool LarkAppBase::OpenUrl(const std::string& url, bool quitWhenOpened) {
  if (mUrlOpenPending && mUrlToOpen == url)
    return true;
  mQuitWhenUrlOpened = quitWhenOpened;
  mUrlOpenPending = true;
  mUrlToOpen = url;
  mUrlOpenTime = platform::GetClock().TickCount();
  if (platform::OpenUrl(url))
    return true;
  UrlOpenFailed(url);
  return false;
}

void LarkAppBase::UrlOpenTimeout(uint32_t now) {
  if (!mUrlOpenPending || now - mLastStallTime <= 5000)
    return;
  const uint32_t since = now - mUrlOpenTime;
  if (since > 8000 && !mActive)
    UrlOpenSucceeded(mUrlToOpen);
  else if (since > 12000 && mActive)
    UrlOpenFailed(mUrlToOpen);
}

void LarkAppBase::UrlOpenFailed(const std::string& /*url*/) { mUrlOpenPending = false; }

void LarkAppBase::UrlOpenSucceeded(const std::string& /*url*/) {
  mUrlOpenPending = false;
  if (mQuitWhenUrlOpened)
    Shutdown();
}

} // namespace Lark
