/*
 * Stores the registered host atomically and supplies SafeDeleteWidget's default, which deletes the
 * widget at once.
 */
#include "game/base/GameHost.h"

#include "lark/widgets/Widget.h"

#include <atomic>

namespace {
std::atomic<GameHost*> gGameHost{nullptr};
}

GameHost* GetGameHost() { return gGameHost.load(); }

void SetGameHost(GameHost* host) { gGameHost = host; }

void GameHost::SafeDeleteWidget(Lark::Widget* widget) { delete widget; }
