#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/events/Event.h"

namespace veka {

/// Rescales a scene object by the screen's shape against the reference size, matched on the width (0) or the
/// height (1), and tells the factor; again whenever the window is resized.
class ScaleByScreenSize : public Component {
public:
    /// Defaults to the transform of the same object.
    Ref<Transform> _transform;
    Vector2 _referenceSizeScreen{1920, 1080};
    /// Per-axis weight of the rescale, 0 (none) to 1 (full).
    Vector3 _percentImpactRation{1, 1, 1};
    float _match = 1.f;
    /// Raised with the factor once the scale is applied.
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
