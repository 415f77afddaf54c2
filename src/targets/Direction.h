#pragma once
#include <cstdint>

namespace veka {

/// The way a stroke crosses a cut target, which picks the half-sprite pairs shown.
enum class Direction : int32_t { HORIZONTAL = 0, VERTICAL = 1, LEFTDIAGONAL = 2, RIGHTDIAGONAL = 3 };

}  // namespace veka
