// The folder the game keeps its players and scores in: the desktop's data folder
// ($XDG_DATA_HOME, or ~/.local/share) with the maker's and the product's folders below it.
#pragma once

#include <string>

// "Brindle Games/Sugar Loft Hearthside/": written with a space, unlike the settings key.
extern const char* const kUserDataSuffix;

// Creates every folder of the path; true when the whole path is a folder afterwards,
// whether it was made now or existed before. A path longer than 260 characters is refused.
bool CreateDirectoryPath(const std::string& path);

// The base folder for the user data: $XDG_DATA_HOME, else $HOME/.local/share; "" when
// neither is set.
std::string CommonDataFolder();

// base + the suffix, with exactly one separator between them.
std::string JoinUserDataPath(const std::string& base);
