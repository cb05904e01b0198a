#include "game/base/GameHost.h"

#include "lark/app/LarkAppBase.h"
#include "lark/sound/SoundManager.h"
#include "lark/widgets/Widget.h"

#include <atomic>

namespace {
std::atomic<GameHost*> gGameHost{nullptr};
}

GameHost* GetGameHost() { return gGameHost.load(); }

void SetGameHost(GameHost* host) { gGameHost = host; }

void GameHost::SafeDeleteWidget(Lark::Widget* widget) { delete widget; }

Lark::SoundInstance* GameHost::CreateSoundInstance(int soundId) {
  Lark::LarkAppBase* app = GetApp();
  Lark::SoundManager* sounds = app ? app->GetSoundManager() : nullptr;
  return sounds && soundId >= 0 ? sounds->CreateInstance(static_cast<unsigned int>(soundId))
                                : nullptr;
}
