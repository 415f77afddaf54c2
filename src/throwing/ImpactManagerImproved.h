#pragma once
#include "platform/core/Ref.h"
#include "throwing/ImpactManager.h"

namespace veka {

class Collider;

/// An impact detector that also keeps a fast projectile from passing through a thin object between two
/// physics steps: a move longer than the projectile's smallest half-size is cast, and the projectile is
/// pulled back in front of whatever the cast strikes (unless only its aim point may be struck).
class ImpactManagerImproved : public ImpactManager {
public:
    /// The projectile's collider (its size sets the threshold).
    Ref<Collider> _collider;
    /// Fraction of the smallest half-size kept between the pulled-back projectile and the surface.
    float skinWidth = 0.1f;
    float minimumExtent = 0.f;
    float partialExtent = 0.f;
    float sqrMinimumExtent = 0.f;
    Vector3 previousPosition{0, 0, 0};

    void Start() override;
    void FixedUpdate() override;
    /// A new flight starts where it stands: the move from the last flight's end is no move to cast.
    void Launched() override;
};

}  // namespace veka
