#pragma once
#include <vector>

#include "gestures/IVolleyTargets.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"

namespace veka {

class GameObject;
class Target;
class ZoomBow;

/// What the two bow missions share: the camera shake of their scene events, the powers offered only to a
/// character strong with the bow, and the volley list filled from the targets in play.
struct BowMission {
    float _magnitude = 4.f;
    float _roughness = 4.f;
    float _fadeInTime = 0.1f;
    float _fadeOutTime = 0.3f;
    Ref<ZoomBow> zoomBow;
    InterfaceRef<IVolleyTargets> chainArrow;
    /// The volley's staging, offered with the powers.
    Ref<Component> chainStaging;
    /// The zoom's button and gauge, hidden with it.
    std::vector<Ref<GameObject>> zoomControls;
    /// The volley's button and gauge, hidden with it.
    std::vector<Ref<GameObject>> chainControls;

    void ShakerCamera() const;
    /// Deactivates both powers unless the current player's character favours the bow.
    void OfferPowers() const;
    /// Reloads the zoom, then fills the volley list with each target's lightning and auto-target points.
    void InitPowers(const std::vector<Ref<Target>>& pool);
    void RemoveFromVolley(Target& target);
};

}  // namespace veka
