#pragma once
#include "throwing/Impact.h"

namespace veka {

/// A plant or wooden surface the projectile sticks into.
class PlantImpact : public Impact {};

}  // namespace veka
