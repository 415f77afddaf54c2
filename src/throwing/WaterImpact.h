#pragma once
#include "throwing/Impact.h"

namespace veka {

/// Water: a splash, and the projectile sinks out of sight.
class WaterImpact : public Impact {};

}  // namespace veka
