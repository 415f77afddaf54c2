#pragma once
#include "throwing/Impact.h"

namespace veka {

/// A bouncing surface: scenes bind it to the projectile's bounce.
class BounceImpact : public Impact {};

}  // namespace veka
