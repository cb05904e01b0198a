// What a played run leaves behind, as text: the current player's career in memory and the
// players file as it lies in the user-data folder. A recorded run keeps this next to its
// demo; a replay of the demo must leave the same text.
#pragma once

#include <string>

class GameApp;

namespace playrun {

std::string DescribeRunEnd(GameApp& app);

} // namespace playrun
