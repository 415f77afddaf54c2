#pragma once
#include "platform/core/Math.h"

namespace veka {

/// One line of a pirate grid, in the local space of the grid's parent.
struct GridLine {
    Vector3 start{0, 0, 0};
    Vector3 end{0, 0, 0};
};

}  // namespace veka
