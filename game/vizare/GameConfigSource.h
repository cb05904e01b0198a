// The configuration files as the application reads them (its pack first, then loose files),
// and its game mode, for the simulation's own loaders.
#pragma once

class ConfigSource;

// The game data's source when there is game data; else the application's pack (when there
// is one) and loose files of the working folder.
const ConfigSource& GameConfigSource();
// GameData's mode (0 the career); 0 without game data.
int GameMode();
