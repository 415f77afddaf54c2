#pragma once
#include <optional>

#include "mission/HitReport.h"

namespace veka {

class Transform;

/// The scorer of a struck object, as a projectile's impact detector reaches it: it classifies the contact
/// of `other` (the projectile, already at the contact point), fires its own events and hands back the typed
/// report, or none when the contact does not count (outside all of its shapes).
class IImpactScore {
public:
    virtual ~IImpactScore() = default;
    virtual std::optional<HitReport> OnHit(Transform* other) = 0;
};

}  // namespace veka
