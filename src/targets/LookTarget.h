#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class RectTransform;
class Transform;

/// Keeps an object facing the world point under a screen marker (an interface element; its screen position
/// in pixels).
class LookTarget : public Component {
public:
    Ref<Transform> _transform;
    Ref<RectTransform> target;
    /// Layers of the aiming surfaces the marker is projected on.
    int projectionPlane = -1;
    Vector3 lastPositionScreen{1, 1, 1};

    void Awake() override;
    void Update() override;
    /// The point of the aiming surfaces under `screenPosition`, raised by `offsetY` along the surface's
    /// up; the world origin when the ray meets none within 1000 units.
    Vector3 GetWorldPositionOnPlane(const Vector3& screenPosition, float offsetY) const;
};

}  // namespace veka
