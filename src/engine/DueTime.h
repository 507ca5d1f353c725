#pragma once
// Shared by the frame's schedulers.

namespace engine {

// Delays arrive as floats; a due time within this of the clock counts as reached.
inline constexpr double kTimeEpsilon = 1e-5;

}  // namespace engine
