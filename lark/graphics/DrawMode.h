// How a source combines with the destination.
#pragma once

namespace Lark {

// Plain int values so that stored and passed modes keep their numbers; only 0 and 1 draw.
using DrawMode = int;

inline constexpr DrawMode DRAWMODE_NORMAL = 0;   // source over destination, alpha blended
inline constexpr DrawMode DRAWMODE_ADDITIVE = 1; // source added, saturating per channel

} // namespace Lark
