/*
 * Gives the simulation's loaders the game data's config source and mode when game data exists;
 * otherwise a shared fallback source and mode 0.
 */
#include "game/vizare/GameConfigSource.h"

#include "game/base/GameHost.h"
#include "game/data/ConfigSource.h"
#include "game/data/GameData.h"

const ConfigSource& GameConfigSource() {
  GameHost* host = GetGameHost();
  if (host != nullptr && host->GetGameData() != nullptr)
    return host->GetGameData()->GetConfig();
  static ConfigSource fallback;
  // The pack is set again on every call, so the fallback follows whatever pack the host holds now.
  fallback.SetPack(host != nullptr ? host->GetConfigPack() : nullptr);
  return fallback;
}

int GameMode() {
  GameHost* host = GetGameHost();
  if (host != nullptr && host->GetGameData() != nullptr)
    return host->GetGameData()->mMode;
  return 0;
}
