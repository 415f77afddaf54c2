#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/events/Event.h"

namespace veka {

/// Rescales a scene object by how much wider or narrower than the reference the screen is: smaller on a
/// screen narrower than the reference, larger on a wider one; again whenever the window is resized.
class ScaleScreenRatio : public Component {
public:
    /// Defaults to the transform of the same object.
    Ref<Transform> _transform;
    Vector2 _referenceSizeScreen{1920, 1080};
    /// Per-axis weight of the rescale, 0 (none) to 1 (full).
    Vector3 _percentImpactRation{1, 1, 1};
    float _match = 1.f;
    Event<float> _onApplyScale;
    Vector3 _defaultScale{1, 1, 1};

    void Awake() override;
    void LateUpdate() override;

private:
    void Adapt();
    int _screenWidth = 0;
    int _screenHeight = 0;
};

}  // namespace veka
