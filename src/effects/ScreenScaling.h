#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/events/Event.h"

namespace veka {

/// Rescales a scene object by a factor of the screen's shape against the reference size, weighted per axis;
/// again whenever the window is resized. The subclasses say which factor.
class ScreenScaling : public Component {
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

protected:
    /// The factor for a screen of `width` by `height` pixels (both above 0).
    virtual float Factor(float width, float height) const = 0;
    /// Called with the factor once the scale is applied.
    virtual void Applied(float /*factor*/) {}

private:
    void Adapt();
    int _screenWidth = 0;
    int _screenHeight = 0;
};

}  // namespace veka
