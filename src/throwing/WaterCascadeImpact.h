#pragma once
#include "throwing/Impact.h"

namespace veka {

/// The water of a waterfall.
class WaterCascadeImpact : public Impact {};

}  // namespace veka
