#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace veka {

/// Keeps an interface element over a world object, as a camera sees it, every frame.
class KeepWorldToScreenPoint : public Component {
public:
    /// The main camera when none is set.
    Ref<Camera> cameraToConvert;
    Ref<Transform> targetTransform;

    void Start() override;
    void Update() override;

private:
    Ref<RectTransform> _element;
};

}  // namespace veka
