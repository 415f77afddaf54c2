#pragma once
#include "throwing/Impact.h"

namespace veka {

/// A raven struck in flight.
class RavenImpact : public Impact {};

}  // namespace veka
