#pragma once
#include "throwing/Impact.h"

namespace veka {

/// A surface that makes the projectile vanish.
class DisappearImpact : public Impact {};

}  // namespace veka
