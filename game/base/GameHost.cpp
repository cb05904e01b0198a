#include "game/base/GameHost.h"

#include <atomic>

namespace {
std::atomic<GameHost*> gGameHost{nullptr};
}

GameHost* GetGameHost() { return gGameHost.load(); }

void SetGameHost(GameHost* host) { gGameHost = host; }
